/*
 * Filters the events of the two lists, the titles, the status line and the central area before
 * those parts handle them, and turns some into calls on the main window and its calendars. Both
 * the filter and windowKey pass their keys through arrowKey, which decides whether the date may
 * move. Only a key that was used is swallowed; other events go on to the part.
 */
#include "mainwindow/MainInput.h"

#include "mainwindow/ArrowKeys.h"
#include "mainwindow/CalendarPanel.h"
#include "mainwindow/LinkMemo.h"
#include "mainwindow/MainLook.h"
#include "mainwindow/TaskListView.h"
#include "mainwindow/TfrmMain.h"
#include "platform/Clock.h"
#include "store/DateFormat.h"
#include "store/GridTableModel.h"
#include "widgets/ShadowLabel.h"

#include <QKeyEvent>
#include <QLabel>

MainInput::MainInput(TfrmMain &main, const Parts &parts, QWidget *central)
    : QObject(&main)
    , m_main(main)
    , m_parts(parts)
{
    for (QObject *part :
         {static_cast<QObject *>(parts.dayView), static_cast<QObject *>(parts.todoView),
          static_cast<QObject *>(parts.dateTitle), static_cast<QObject *>(parts.todoTitle),
          static_cast<QObject *>(parts.status), static_cast<QObject *>(central)})
        part->installEventFilter(this);
}

bool MainInput::windowKey(QKeyEvent &event)
{
    m_main.calendars()->hidePopup();
    return arrowKey(&m_main, event);
}

bool MainInput::isList(QObject *watched) const
{
    return watched == m_parts.dayView || watched == m_parts.todoView;
}

bool MainInput::arrowKey(QObject *watched, QKeyEvent &event)
{
    // The notes memo keeps its arrow keys for the text cursor. Keys seen on the titles, the status
    // line or the central area are refused here too.
    if (m_main.memo()->hasFocus() || !(watched == &m_main || isList(watched)))
        return false;
    // The last row is the row count less one, so -1 for an empty day list; the current row is -1
    // when there is none.
    return ArrowKeys::navigate(event, watched == m_parts.dayView,
                               m_parts.dayView->currentIndex().row(),
                               m_main.dayModel()->rowCount() - 1, *m_main.calendars());
}

bool MainInput::eventFilter(QObject *watched, QEvent *event)
{
    const bool title = watched == m_parts.dateTitle || watched == m_parts.todoTitle;
    switch (event->type()) {
    case QEvent::Resize:
        if (isList(watched))
            m_main.reDivideColumns();
        else if (title)
            MainLook::fitTitle(*static_cast<ShadowLabel *>(watched), m_main.options().titleFont);
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == m_parts.dateTitle || watched == m_parts.status)
            m_main.calendars()->today();
        break;
    case QEvent::Enter:
        if (isList(watched) || title)
            m_main.calendars()->hidePopup();
        break;
    case QEvent::KeyPress: {
        m_main.calendars()->hidePopup();
        auto &key = *static_cast<QKeyEvent *>(event);
        if (arrowKey(watched, key))
            return true;
        // Insert with a modifier is left to the list. A plain Insert is swallowed, so the list
        // does not handle it as well.
        if (key.key() == Qt::Key_Insert && key.modifiers() == Qt::NoModifier && isList(watched)) {
            m_main.taskCommand(TaskCommands::Command::Add,
                               watched == m_parts.dayView ? TaskLists::List::Day
                                                          : TaskLists::List::Todo,
                               TaskCommands::Origin::Key);
            return true;
        }
        break;
    }
    // The date is read from the clock again at a key release, so the text catches up after
    // midnight.
    case QEvent::KeyRelease:
        m_parts.status->setText(
            QStringLiteral("Today is ")
            + DateFormat::format(QStringLiteral("dddddd"), m_main.context().clock.now()));
        break;
    default:
        break;
    }
    return false;
}
