// The main window's commands that open the other parts' windows: the task commands with the
// task dialog, holidays, search, moving tasks, categories, abbreviations, the completed-tasks
// log, and the alarms.
#include "mainwindow/TfrmMain.h"

#include "alarms/AlarmController.h"
#include "alarms/AlarmSound.h"
#include "alarms/TimerPool.h"
#include "editing/EditLook.h"
#include "editing/TfrmAbbreviation.h"
#include "editing/TfrmComplete.h"
#include "editing/TfrmEdit.h"
#include "editing/TfrmListBox.h"
#include "editing/TfrmTimePopup.h"
#include "filters/TfrmFilter.h"
#include "holidays/HolidayTable.h"
#include "holidays/TfrmHoliday.h"
#include "mainwindow/CalendarPanel.h"
#include "mainwindow/TaskCommands.h"
#include "mainwindow/TaskListView.h"
#include "mainwindow/TextSearch.h"
#include "mainwindow/TfrmFind.h"
#include "passwords/PasswordCommands.h"
#include "passwords/TfrmPasswords.h"
#include "platform/Clock.h"
#include "platform/DesktopColour.h"
#include "platform/Prompts.h"
#include "settings/TfrmMoveTasks.h"
#include "settings/TfrmOptions.h"
#include "store/GridFile.h"
#include "store/GridTableModel.h"
#include "store/Utility.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>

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
    // A menu item and a tool button may share the name's command; either or both exist.
    if (QAction *a = action(name)) {
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, slot);
    }
    if (auto *b = findChild<QToolButton *>(name)) {
        b->setEnabled(true);
        connect(b, &QToolButton::clicked, this, slot);
    }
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
    commitMemo(); // typing in the memo belongs to the rows the command reads
    // A tool button of one side works on its own list; so do the context menus' "Mark as
    // completed" items.
    if (origin == Origin::DayTool || (origin == Origin::DayMenu && command == Command::Complete))
        m_dayView->setFocus();
    if (origin == Origin::TodoTool || (origin == Origin::TodoMenu && command == Command::Complete))
        m_todoView->setFocus();

    // A tool button, a "Mark as completed" menu item or a double click names its list: the
    // focus given above decides the same only while the window is active, which a click does
    // not guarantee.
    const bool dayNamed
        = origin == Origin::DayTool || (origin == Origin::DayMenu && command == Command::Complete);
    const bool todoNamed = origin == Origin::TodoTool
        || (origin == Origin::TodoMenu && command == Command::Complete);
    if (command == Command::Add || command == Command::Delete || origin == Origin::DoubleClick) {
        // the list of the control that started it
    } else if (dayNamed) {
        list = List::Day;
    } else if (todoNamed) {
        list = List::Todo;
    } else if (command == Command::Edit || command == Command::Complete) {
        if (m_todoView->hasFocus())
            list = List::Todo;
        else if (m_dayView->hasFocus() || (origin == Origin::DayMenu && command == Command::Edit))
            list = List::Day;
        else
            list = List::Todo;
    } else if (command == Command::Clone) {
        list = m_todoView->hasFocus() ? List::Todo : List::Day;
    }

    const auto side = list == List::Day ? TaskCommands::List::Day : TaskCommands::List::Todo;
    const QDate today = m_context.clock.today();
    try {
        switch (command) {
        case Command::Add:
            m_commands->add(side, m_selectedDate, today);
            break;
        case Command::Edit:
        case Command::Complete:
            m_commands->edit(
                side, currentRow(list),
                command == Command::Edit ? EditRequest::Mode::Edit : EditRequest::Mode::Complete,
                m_selectedDate, today, m_context.clock.now().time(), origin == Origin::TodoTool);
            break;
        case Command::Clone:
            m_commands->clone(side, currentRow(list), m_selectedDate);
            break;
        case Command::Delete:
            m_commands->remove(side, currentRow(list), m_selectedDate);
            break;
        }
    } catch (const GridFileError &e) {
        m_context.prompts.error(e.message());
    }
    refreshLists();
    view(list)->setFocus();
}

void TfrmMain::wireCommands()
{
    m_holidayTable = std::make_unique<HolidayTable>();
    m_search = std::make_unique<TextSearch>();

    TaskCommands::Host host;
    host.runEditor = [this](const EditRequest &request) {
        TfrmEdit dialog(m_context, m_options, m_store, completeWindow()->log(), request,
                        EditLook::fromOptions(m_options), this);
        dialog.setFilterMerge([this](const QStringList &entries, const QStringList &deleted) {
            if (m_filterWindow)
                m_filterWindow->UpdateFilterList(entries, deleted);
        });
        dialog.exec();
        return dialog.editResult();
    };
    host.sortDayList = [this] { sortDayList(); };
    host.listsChanged = [this] { refreshLists(); };
    host.redrawCalendars = [this](bool all) {
        if (all)
            colorAllCalendars();
        else
            refreshSelectedCalendar();
    };
    m_commands = std::make_unique<TaskCommands>(
        m_store, m_gridDay, m_gridNonday, m_context.prompts, m_options,
        TaskCommands::Paths {dataPath(QStringLiteral("grid.grd")),
                             dataPath(QStringLiteral("gridNon.grd"))},
        std::move(host));
    m_commands->setFilter(m_filter);

    const auto bind = [this](const QString &name, Command command, List list, Origin origin) {
        enableCommand(name, [this, command, list, origin] { taskCommand(command, list, origin); });
    };
    using C = Command;
    using O = Origin;
    bind(QStringLiteral("Insertnewtask1"), C::Add, List::Day, O::MainMenu);
    bind(QStringLiteral("Insertnewtodo1"), C::Add, List::Todo, O::MainMenu);
    bind(QStringLiteral("Editexistingtask1"), C::Edit, List::Day, O::MainMenu);
    bind(QStringLiteral("Editexistingtodo1"), C::Edit, List::Todo, O::MainMenu);
    bind(QStringLiteral("Deleteexistingtask1"), C::Delete, List::Day, O::MainMenu);
    bind(QStringLiteral("Deleteexistingtodo1"), C::Delete, List::Todo, O::MainMenu);
    bind(QStringLiteral("btAdd"), C::Add, List::Day, O::DayTool);
    bind(QStringLiteral("btEdit"), C::Edit, List::Day, O::DayTool);
    bind(QStringLiteral("btDelete"), C::Delete, List::Day, O::DayTool);
    bind(QStringLiteral("btMarkDone"), C::Complete, List::Day, O::DayTool);
    bind(QStringLiteral("btClone"), C::Clone, List::Day, O::DayTool);
    bind(QStringLiteral("btAddTodo"), C::Add, List::Todo, O::TodoTool);
    bind(QStringLiteral("btEditTodo"), C::Edit, List::Todo, O::TodoTool);
    bind(QStringLiteral("btDeleteTodo"), C::Delete, List::Todo, O::TodoTool);
    bind(QStringLiteral("btMarkDoneTodo"), C::Complete, List::Todo, O::TodoTool);
    bind(QStringLiteral("btCloneTodo"), C::Clone, List::Todo, O::TodoTool);
    for (const auto &[prefix, list, origin] :
         {std::tuple {QStringLiteral("day"), List::Day, O::DayMenu},
          std::tuple {QStringLiteral("todo"), List::Todo, O::TodoMenu}}) {
        bind(prefix + QStringLiteral("Add"), C::Add, list, origin);
        bind(prefix + QStringLiteral("Edit"), C::Edit, list, origin);
        bind(prefix + QStringLiteral("Clone"), C::Clone, list, origin);
        bind(prefix + QStringLiteral("Delete"), C::Delete, list, origin);
        bind(prefix + QStringLiteral("MarkCompleted"), C::Complete, list, origin);
    }
    connect(m_dayView, &QAbstractItemView::doubleClicked, this,
            [this] { taskCommand(C::Edit, List::Day, O::DoubleClick); });
    connect(m_todoView, &QAbstractItemView::doubleClicked, this,
            [this] { taskCommand(C::Edit, List::Todo, O::DoubleClick); });
    connect(m_calendars, &CalendarPanel::dayDoubleClicked, this, [this](QDate date) {
        // A date with a shown task opens it, an empty date adds one. The date double-clicked is
        // the one meant, even when no press selected it first.
        selectDate(date);
        m_dayView->setFocus();
        taskCommand(m_gridDay.cell(0, 1).isEmpty() ? C::Add : C::Edit, List::Day, O::DoubleClick);
    });

    const auto enable = [this](const QString &name, std::function<void()> slot) {
        enableCommand(name, std::move(slot));
    };
    enable(QStringLiteral("Holidays1"), [this] { holidaysClick(); });
    enable(QStringLiteral("btHolidays"), [this] { holidaysClick(); });
    enable(QStringLiteral("Find1"), [this] { findClick(); });
    enable(QStringLiteral("btFind"), [this] { findClick(); });
    enable(QStringLiteral("Movetasksforward1"), [this] { moveTasksClick(); });
    enable(QStringLiteral("Categories1"), [this] { categoriesClick(); });
    enable(QStringLiteral("Abbreviations1"), [this] { abbreviationsClick(); });
    enable(QStringLiteral("ViewCompletedTasks1"), [this] { completedClick(); });
    enable(QStringLiteral("btCompleted"), [this] { completedClick(); });

    m_find = new TfrmFind(*m_search, m_store, m_context.prompts, this);
    connect(m_find, &TfrmFind::found, this, &TfrmMain::searchFound);
    wirePasswords();
}

TfrmPasswords *TfrmMain::passwordsWindow()
{
    if (!m_passwordsWindow)
        m_passwordsWindow = new TfrmPasswords(m_context, nullptr, this);
    return m_passwordsWindow;
}

void TfrmMain::wirePasswords()
{
    const auto list = [this] {
        passwordsWindow()->applyTitleFont(m_options.titleFont, m_options.shadows);
        PasswordCommands::Passwordlist1Click(*passwordsWindow(), m_context.prompts);
    };
    enableCommand(QStringLiteral("PasswordList1"), list);
    enableCommand(QStringLiteral("trayPasswords"), list);
    enableCommand(QStringLiteral("Setmasterpassword1"), [this] {
        PasswordCommands::Setaccesspassword1Click(passwordsWindow()->master(), m_context.prompts,
                                                  this);
    });
    enableCommand(QStringLiteral("Setpasswordoptions1"), [this] {
        PasswordCommands::Setpasswordoptinos1Click(passwordsWindow()->master(),
                                                   m_context.prompts, this);
    });
}

void TfrmMain::searchFound(QDate date, int)
{
    if (date != m_selectedDate)
        m_calendars->selectDate(date); // reads the date into the day list
    const int row = m_search->dayListRow(m_store, m_gridDay, date);
    if (row > 0) {
        m_dayView->setFocus();
        m_dayView->setCurrentIndex(m_dayModel->index(row - 1, 0));
    }
}

void TfrmMain::findClick()
{
    m_find->openAt(TfrmFind::placement(this, m_dayArea->height(), calendarAreaWidth()));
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

void TfrmMain::holidaysClick()
{
    {
        TfrmHoliday dialog(*m_holidayTable, m_context, m_options.confirm, this);
        connect(&dialog, &TfrmHoliday::helpRequested, this, &TfrmMain::showHelp);
        dialog.exec();
    }
    loadHolidays();
    colorAllCalendars();
    updateLabels();
}

void TfrmMain::moveTasksClick()
{
    commitMemo();
    TfrmMoveTasks dialog(m_store, m_context, this);
    dialog.setTitleFont(toQFont(m_options.titleFont));
    if (dialog.exec() == QDialog::Accepted) {
        readSelectedDate();
        colorAllCalendars();
    }
}

void TfrmMain::categoriesClick()
{
    TfrmListBox::editCategoryFile(
        m_context.prompts, m_store, m_context.dataFolder,
        [this](const QStringList &entries, const QStringList &deleted) {
            if (m_filterWindow)
                m_filterWindow->UpdateFilterList(entries, deleted);
        },
        this);
}

void TfrmMain::abbreviationsClick()
{
    TfrmAbbreviation::showAbbreviations(m_context, m_options, this);
}

void TfrmMain::completedClick()
{
    completeWindow()->exec();
}

void TfrmMain::wireAlarms()
{
    m_alarms = new AlarmController(this, m_tray, m_context, m_store, m_gridDay, m_options, this);
    m_alarms->setSelection([this] { return currentRow(List::Day); },
                           [this] { return m_selectedDate; });
    m_alarms->setTimePicker([this](QWidget *parent, QTime initial) -> std::optional<QTime> {
        TfrmTimePopup picker(m_context.clock, parent);
        picker.settime(initial);
        if (picker.exec() != QDialog::Accepted)
            return std::nullopt;
        return picker.time();
    });
    m_alarms->loadDailyAlarms();
    m_alarms->engine().addHousekeepingStep([this] { updateTrayIcon(); });
    m_alarms->engine().addHousekeepingStep([this] { readSelectedDate(); });
    // The window's own triggers join the pool: status clock and panel animation.
    m_alarms->timerPool().setRoutine(TimerPool::Trigger::StatusClock, [this] { statusTick(); });
    m_alarms->timerPool().setRoutine(TimerPool::Trigger::PanelAnimation,
                                     [this] { animationTick(); });
    connect(m_alarms, &AlarmController::alarmStarted, this, [this] {
        setAlarmShowing(true);
        setTrigger(TimerPool::Trigger::StatusClock, true);
    });
    connect(m_alarms, &AlarmController::alarmEnded, this, [this] { setAlarmShowing(false); });
    connect(m_alarms, &AlarmController::dayListChanged, this, [this](QDate date) {
        if (date == m_selectedDate)
            refreshLists();
        refreshSelectedCalendar();
    });
    connect(m_alarms, &AlarmController::trayIconRefreshNeeded, this, [this] { updateTrayIcon(); });
    connect(this, &TfrmMain::hiddenToTray, m_alarms, &AlarmController::windowHidden);
    connect(this, &TfrmMain::shownFromTray, m_alarms, &AlarmController::windowRestored);

    const auto enable = [this](const QString &name, std::function<void()> slot) {
        enableCommand(name, std::move(slot));
    };
    enable(QStringLiteral("Dailyalarms1"), [this] { m_alarms->openDailyAlarms(); });
    enable(QStringLiteral("btDailyAlarms"), [this] { m_alarms->openDailyAlarms(); });
    enable(QStringLiteral("trayDailyAlarms"), [this] { m_alarms->openDailyAlarms(); });
    enable(QStringLiteral("btAlarm"), [this] {
        commitMemo();
        m_alarms->toggleAlarm();
    });
    if (QAction *mute = action(QStringLiteral("trayMute"))) {
        // The tray item becomes the alarms' own check item, in the same place.
        if (m_trayMenu) {
            m_trayMenu->insertAction(mute, m_alarms->muteChimesAction());
            m_trayMenu->removeAction(mute);
        }
    }
}
