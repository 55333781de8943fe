/*
 * Opens the search dialog and shows what it finds. The dialog works on m_search and signals a
 * date; found() then brings that date into the day list and asks the same m_search for the row to
 * select.
 */
#include "mainwindow/FindCommand.h"

#include "mainwindow/CalendarPanel.h"
#include "mainwindow/TaskListView.h"
#include "mainwindow/TfrmFind.h"
#include "mainwindow/TfrmMain.h"
#include "store/GridTableModel.h"

FindCommand::FindCommand(TfrmMain &main, const QWidget &dayArea)
    : m_main(main)
    , m_dayArea(dayArea)
    , m_dialog(new TfrmFind(m_search, main.store(), main.context().prompts, &main))
{
    QObject::connect(m_dialog, &TfrmFind::found, &main, [this](QDate date, int) { found(date); });
    for (const QString &name : {QStringLiteral("Find1"), QStringLiteral("btFind")})
        main.enableCommand(name, [this] { open(); });
}

FindCommand::~FindCommand()
{
    // The dialog is also a child of the main window; if that has deleted it already, the QPointer
    // is null and this does nothing.
    delete m_dialog;
}

void FindCommand::open()
{
    m_dialog->openAt(
        TfrmFind::placement(&m_main, m_dayArea.height(), m_main.layout().calendarAreaWidth()));
}

void FindCommand::found(QDate date)
{
    if (date != m_main.lists().selectedDate())
        m_main.calendars()->selectDate(date); // reads the date into the day list
    // Rows count from 1 here and from 0 in the model, so row 3 becomes index 2; 0 or less selects
    // nothing.
    const int row = m_search.dayListRow(m_main.store(), m_main.lists().day(), date);
    if (row > 0) {
        m_main.dayView()->setFocus();
        m_main.dayView()->setCurrentIndex(m_main.dayModel()->index(row - 1, 0));
    }
}
