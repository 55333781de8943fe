// The main window's part of the commands: the command table's connections, the task commands
// of the two lists, search, holidays and the lazily made windows of other parts; the parts'
// own wiring is in PartCommands and ListCommands.
#include "mainwindow/TfrmMain.h"

#include "editing/TfrmComplete.h"
#include "holidays/HolidayTable.h"
#include "mainwindow/CalendarPanel.h"
#include "mainwindow/CommandTable.h"
#include "mainwindow/ListCommands.h"
#include "mainwindow/PartCommands.h"
#include "mainwindow/TaskListView.h"
#include "mainwindow/TextSearch.h"
#include "mainwindow/TfrmFind.h"
#include "output/TfrmPrint.h"
#include "passwords/TfrmPasswords.h"
#include "platform/Prompts.h"
#include "store/GridFile.h"
#include "store/GridTableModel.h"

TaskListView *TfrmMain::view(List list) const
{
    return list == List::Day ? m_dayView : m_todoView;
}

int TfrmMain::currentRow(List list) const
{
    const QModelIndex index = view(list)->currentIndex();
    return index.isValid() ? GridTableModel::tableRow(index) : 1;
}

void TfrmMain::enableCommand(const QString &name, std::function<void()> slot)
{
    m_commandTable->connect(name, slot);
}

QAction *TfrmMain::action(const QString &name) const
{
    return m_commandTable->action(name);
}

TfrmComplete *TfrmMain::completeWindow()
{
    // The program creates the log window after this one; a window on its own makes its own.
    if (!m_completeWindow)
        m_completeWindow = new TfrmComplete(m_context, m_options, this);
    return m_completeWindow;
}

void TfrmMain::taskCommand(Command command, List list, Origin origin)
{
    ListCommands::run(*this, command, list, origin);
}

void TfrmMain::wireCommands()
{
    m_holidayTable = std::make_unique<HolidayTable>();
    m_search = std::make_unique<TextSearch>();

    m_commands = ListCommands::make(*this);
    ListCommands::wireDoubleClicks(*this);

    const auto enable = [this](const QString &name, std::function<void()> slot) {
        enableCommand(name, std::move(slot));
    };
    enable(QStringLiteral("Find1"), [this] { findClick(); });
    enable(QStringLiteral("btFind"), [this] { findClick(); });
    PartCommands::wireTaskParts(*this);

    m_find = new TfrmFind(*m_search, store(), m_context.prompts, this);
    connect(m_find, &TfrmFind::found, this, &TfrmMain::searchFound);
    PartCommands::wirePasswords(*this);
    PartCommands::wireSettings(*this);
    PartCommands::wireOutputViews(*this);
}

TfrmPasswords *TfrmMain::passwordsWindow()
{
    if (!m_passwordsWindow)
        m_passwordsWindow = new TfrmPasswords(m_context, nullptr, this);
    return m_passwordsWindow;
}

void TfrmMain::searchFound(QDate date, int)
{
    if (date != m_lists->selectedDate())
        m_calendars->selectDate(date); // reads the date into the day list
    const int row = m_search->dayListRow(store(), gridDay(), date);
    if (row > 0) {
        m_dayView->setFocus();
        m_dayView->setCurrentIndex(m_dayModel->index(row - 1, 0));
    }
}

void TfrmMain::findClick()
{
    m_find->openAt(
        TfrmFind::placement(this, m_panels.dayArea->height(), m_layout->calendarAreaWidth()));
}

void TfrmMain::loadHolidays()
{
    try {
        m_holidayTable->loadIfExists(dataPath(QStringLiteral("holiday.grd")));
    } catch (const GridFileError &e) {
        m_context.prompts.error(e.message());
    }
    setHolidayQuery(m_holidayTable.get());
}

TfrmPrint *TfrmMain::printWindow()
{
    // The program makes the selection dialog after this window; a window on its own makes one.
    if (!m_printWindow)
        m_printWindow = new TfrmPrint(m_context.prompts, m_context.clock, this);
    return m_printWindow;
}
