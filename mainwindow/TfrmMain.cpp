/*
 * Builds the main window, ties its parts together and takes it from first showing to exit. Changes
 * to the data flow one way: a command, calendar or memo alters the lists held in m_lists, the
 * lists announce it, and the slots connected in the constructor refresh the views, titles, columns
 * and notes. A new date goes through the calendars, whose dateChanged signal sets it on the lists.
 * Text typed in the memo is committed before the date moves, so that it stays with its own task.
 * Closing either hides the window or ends the program, depending on m_exiting and the exitF4
 * option.
 */
#include "mainwindow/TfrmMain.h"

#include "alarms/AlarmController.h"
#include "alarms/TimerPool.h"
#include "holidays/HolidaySource.h"
#include "mainwindow/CalendarPanel.h"
#include "mainwindow/CommandTable.h"
#include "mainwindow/EndOfRunSaves.h"
#include "mainwindow/FilterCommand.h"
#include "mainwindow/FindCommand.h"
#include "mainwindow/LinkMemo.h"
#include "mainwindow/ListCommands.h"
#include "mainwindow/ListTitles.h"
#include "mainwindow/MainCommandTable.h"
#include "mainwindow/MainIcons.h"
#include "mainwindow/MainInput.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainListViews.h"
#include "mainwindow/MainLook.h"
#include "mainwindow/MainPanels.h"
#include "mainwindow/MainTray.h"
#include "mainwindow/NotesMemo.h"
#include "mainwindow/PartCommands.h"
#include "mainwindow/PartWindows.h"
#include "mainwindow/TaskCommands.h"
#include "mainwindow/TaskListView.h"
#include "mainwindow/TfrmHelp.h"
#include "mainwindow/VersionReminder.h"
#include "output/OutputCommands.h"
#include "platform/Clock.h"
#include "platform/DesktopColour.h"
#include "platform/DesktopServices.h"
#include "platform/Prompts.h"
#include "settings/SettingsStore.h"
#include "settings/TfrmOptions.h"
#include "store/DateFormat.h"
#include "store/GridFile.h"
#include "store/GridTableModel.h"
#include "store/Utility.h"
#include "widgets/ShadowLabel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>

namespace {

const QString kOptions = QStringLiteral("Options");
// File looked for in the program folder; when it is not there, buildCommands hides the two
// countdown commands.
const QString kTickdown = QStringLiteral("tickdown");

using DayColumn = TaskLists::DayColumn;
using TodoColumn = TaskLists::TodoColumn;

} // namespace

TfrmMain::TfrmMain(const AppContext &context, QWidget *parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_lists(std::make_unique<TaskLists>(context.dataFolder, context.prompts, m_options,
                                          context.clock))
    , m_endSaves(std::make_unique<EndOfRunSaves>(*m_lists, context.prompts, context.dataFolder))
    , m_holidays(new HolidaySource(context.dataFolder, context.prompts, this))
    , m_windows(std::make_unique<PartWindows>(m_context, m_options, *this))
{
    // The order of the steps below matters. The options are read before the layout that uses them,
    // the command table exists before buildLayout registers the tool bars with it, and the alarms
    // are wired before the first setTrigger, which uses m_alarms without a null check.
    setObjectName(QStringLiteral("TfrmMain"));
    setWindowTitle(QStringLiteral("Oriel"));
    m_dayModel = new GridTableModel(&m_lists->day(), DayColumn::Done, this);
    m_todoModel = new GridTableModel(&m_lists->todo(), TodoColumn::Done, this);
    m_countdownExists = QFileInfo(pathJoin(m_context.programFolder, kTickdown)).isFile();
    readOptionValues();

    m_commandTable = new CommandTable(this);
    buildLayout();
    m_tray = MainTray::make(*this, *m_commandTable, [this] { showFromTray(); });
    buildCommands();
    wireCommands();
    m_alarms = PartCommands::wireAlarms(*this);
    m_output = PartCommands::wireOutput(*this, m_printFont);
    statusBar()->setSizeGripEnabled(true);
    // The one subscription to the lists: everything that changes them announces it.
    connect(m_lists.get(), &TaskLists::dayListChanged, this,
            [this](TaskLists::DayChange change) { showDayList(change); });
    // The to-do title carries the number of tasks, so showTodoList renews the labels as well as
    // the rows.
    connect(m_lists.get(), &TaskLists::todoListChanged, this, [this] { showTodoList(); });
    // Holiday names stand in the date title and also turn it red, so new holidays need the labels
    // renewed as well as the calendars.
    connect(m_holidays, &HolidaySource::changed, this, [this] {
        updateLabels();
        colorAllCalendars();
    });
    // Translates the lists' own scope into the calendars': a change that touches one date repaints
    // just the selected one, which spares a full refresh.
    connect(m_lists.get(), &TaskLists::marksChanged, this, [this](TaskLists::Marks marks) {
        m_calendars->refreshMarks(marks == TaskLists::Marks::All
                                      ? CalendarPanel::Refresh::All
                                      : CalendarPanel::Refresh::Selected);
    });

    // 396 pixels at 96 dpi; the window manager adds its frame outside the client area.
    setMinimumWidth(396 * logicalDpiX() / 96);
    m_layout = std::make_unique<MainLayout>(
        *this,
        MainLayout::Areas {m_panels.splitTodo, m_panels.pnlTasks, m_panels.splitMemo, m_calendars,
                           m_panels.pnlTodo, m_panels.pnlMemo},
        m_context.settings, m_context.prompts,
        MainLayout::Hooks {
            [this] { reDivideColumns(); },
            [this](bool on) { setTrigger(TimerPool::Trigger::PanelAnimation, on); }});
    m_layout->restore(MainLayout::kMemorize, false);
    updateTrayIcon();
    // The trigger brings later updates of the status text; the direct statusTick fills it at once,
    // so the bar is not blank until the first one.
    setTrigger(TimerPool::Trigger::StatusClock, true);
    statusTick();

    // A focus change can concern either list, as the one losing it or the one gaining it, so both
    // are repainted.
    connect(qApp, &QApplication::focusChanged, this, [this] {
        m_dayView->viewport()->update();
        m_todoView->viewport()->update();
    });
    // Qt sends this when the session manager asks programs to save before the session ends;
    // endOfLogon answers by closing for good.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { endOfLogon(); });
}

TfrmMain::~TfrmMain()
{
    // Deleting the lists below moves the focus; the application's signals must no longer reach
    // a window that is being taken apart.
    disconnect(qApp, nullptr, this, nullptr);
    m_endSaves->windowGoes();
    // The lists and calendars read the tables held here: they go before the tables do.
    delete takeCentralWidget();
    // Ends the settings batch opened by closeEvent or exitProgram; when neither ran, the optional
    // is empty and this does nothing.
    m_exitSettings.reset();
}

void TfrmMain::showDayList(TaskLists::DayChange change)
{
    // After a reread the old row position means nothing, so the first row becomes current. After
    // other changes the current row is kept, so the user's place in the list is not lost. The
    // notes come last because they follow the current row.
    MainListViews::refresh(*m_dayView, *m_dayModel,
                           change == TaskLists::DayChange::Reread
                               ? MainListViews::CurrentRow::First
                               : MainListViews::CurrentRow::Kept);
    updateLabels();
    reDivideColumns();
    showNotes();
}

void TfrmMain::showTodoList()
{
    MainListViews::refresh(*m_todoView, *m_todoModel, MainListViews::CurrentRow::Kept);
    updateLabels();
    reDivideColumns();
}

// ---------------------------------------------------------------------------------------------
// Creation and showing

bool TfrmMain::loadData()
{
    // An empty text means success; otherwise it is the message for the user.
    const QString failure = m_lists->load();
    if (!failure.isEmpty()) {
        // A damaged file must not be replaced by an empty one at close: end here.
        m_context.prompts.error(failure);
        return false;
    }
    return true;
}

void TfrmMain::start()
{
    // Holidays another program wrote are shown as soon as they are there.
    m_holidays->watch();

    if (VersionReminder::due(m_context.settings, dayNumber(m_context.clock.today())))
        m_context.prompts.information(VersionReminder::text());

    m_holidays->load();
    // Settings come before the date, so that the first day list is shown with the stored fonts,
    // colours and category.
    readSettings();
    selectDate(m_context.clock.today());
    m_output->automaticArchive();
    setTrigger(TimerPool::Trigger::PanelAnimation,
               true); // one tick re-divides the columns once the layout has settled
    m_filters->showIndicators();
    m_dayView->setFocus();
    m_output->readPrintFontSetting();

    if (m_options.autoStart) {
        // hideToTray also switches off the status clock the constructor started; showFromTray
        // switches it on again.
        hideToTray();
    } else {
        show();
        m_dayView->setFocus();
    }
    // Runs on both paths, so the alarms are told even when the program starts in the notification
    // area.
    m_alarms->firstShown();
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The columns are divided again here because the views may get their real width only with the
    // first showing.
    reDivideColumns();
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    // The window's own update request paints and flushes whatever it shows (the lists, or the
    // alarm panel over them); the signal follows once that is done.
    if (watched == this && event->type() == QEvent::UpdateRequest && !m_firstPaintSeen) {
        // Later repaints send the same event, so the flag limits firstPainted to one emission.
        m_firstPaintSeen = true;
        // A filter sees the event before the window handles it, so nothing is painted yet. The
        // zero timer fires only after control is back in the event loop, when the painting is
        // done.
        QTimer::singleShot(0, this, &TfrmMain::firstPainted);
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Settings

void TfrmMain::setAlarmShowing(bool on)
{
    m_alarmShowing = on;
    m_calendars->setSuppressed(on);
}

void TfrmMain::setFilterWindow(TfrmFilter *filter)
{
    // m_filters is made in buildCommands, so this works only once the constructor has got that
    // far.
    m_filters->setWindow(filter);
}

TfrmFilter *TfrmMain::filterWindow() const
{
    // The look of the window is applied once before its commands exist.
    return m_filters ? m_filters->window() : nullptr;
}

void TfrmMain::setOptionsWindow(TfrmOptions *options)
{
    if (options)
        PartCommands::wireOptionsWindow(*this, *options);
}

void TfrmMain::readOptionValues()
{
    // Until the options dialog exists the window works from the stored values.
    m_options = Options::load(m_context.settings, m_context.dataFolder);
    // Keeps a stored height within usable limits: 4 becomes 8, 60 becomes 50, and 20 stays as it
    // is.
    m_options.rowHeight = std::clamp(m_options.rowHeight, 8, 50);
}

void TfrmMain::readSettings()
{
    // Only the three values below are taken from the store again. The rest of m_options stays as
    // it is in memory, including what the options dialog has changed there.
    const SettingsStore &s = m_context.settings;
    m_options.shadows = s.readFlag(kOptions, QStringLiteral("Shadows"), true);
    m_options.category = s.readText(kOptions, QStringLiteral("Category"), QString());
    m_options.confirm = s.readFlag(kOptions, QStringLiteral("Confirm"), true);
    applySettings(m_options.shadows);
    m_calendars->setPopupEnabled(m_options.qPopup);
    QPalette tips = QToolTip::palette();
    tips.setColor(QPalette::ToolTipBase, fromDesktopColour(m_options.hintColorBG));
    tips.setColor(QPalette::ToolTipText, fromDesktopColour(m_options.hintColorFG));
    // The tool tip palette belongs to the whole application, so the colours reach tips in the
    // other windows too.
    QToolTip::setPalette(tips);
    updateTrayIcon();
    if (m_alarms)
        m_alarms->readSettings();
}

void TfrmMain::applySettings(bool shadows)
{
    MainLook::apply(*this, shadows);
}

// ---------------------------------------------------------------------------------------------
// Selected date and lists

QDate TfrmMain::selectedDate() const
{
    return m_calendars->selectedDate();
}

void TfrmMain::selectDate(QDate date)
{
    // An invalid date leaves the selection, the list and the memo untouched.
    if (!date.isValid())
        return;
    // Must come before the date moves: afterwards the day list holds other tasks and the typed
    // text would have lost its row.
    commitMemo();
    // A changed date comes back through dateChanged, which reads the day list.
    if (!m_calendars->selectDate(date))
        m_lists->setSelectedDate(m_calendars->selectedDate());
}

void TfrmMain::readSelectedDate()
{
    // Typing in the memo is never lost to a date change made from the keyboard.
    commitMemo();
    m_lists->readSelectedDate();
}

void TfrmMain::writeSelectedDate()
{
    m_lists->writeSelectedDate();
}

void TfrmMain::updateLabels()
{
    const QDate date = m_lists->selectedDate();
    // The table has one row that is not a task, so a table of 6 rows gives 5 for the title. The
    // day title below is counted in the same way.
    m_esLabel1->setText(ListTitles::todoTitle(m_lists->todo().rowCount() - 1));
    const auto title
        = ListTitles::dateTitle(date, m_lists->day().rowCount() - 1,
                                m_holidays->HolidayNamesFor(date), m_context.clock.today());
    m_lblDate->setText(title.text);
    MainLook::fitTitle(*m_lblDate, m_options.titleFont);
    MainLook::fitTitle(*m_esLabel1, m_options.titleFont);
    // Set on each call, so the red of a holiday goes away again when an ordinary date follows.
    m_lblDate->setTextColour(title.holiday ? QColor(Qt::red)
                                           : TitleLook::forShadows(m_options.shadows).colour);
}

void TfrmMain::reDivideColumns()
{
    m_dayView->reDivideColumns();
    m_todoView->reDivideColumns();
}

void TfrmMain::showNotes()
{
    // The current-row signal of the day list is connected before m_notes is made, so a call can
    // come while it is still null. commitMemo checks for the same reason.
    if (m_notes)
        m_notes->show(palette().color(QPalette::Button));
}

void TfrmMain::commitMemo()
{
    if (m_notes)
        m_notes->commit();
}

void TfrmMain::colorAllCalendars()
{
    m_calendars->refreshMarks(CalendarPanel::Refresh::All);
}

void TfrmMain::sortDayList()
{
    m_lists->sortDayList();
    // Sorting moves rows in the table behind the model, so the model has to be told to show the
    // new order.
    m_dayModel->refresh();
}

void TfrmMain::dropRow(RowDrag::Row row, List target, int targetRow)
{
    ListCommands::dropRow(*this, row, target, targetRow);
}

// ---------------------------------------------------------------------------------------------
// Hiding, closing, exiting

void TfrmMain::setTrigger(TimerPool::Trigger trigger, bool on)
{
    // Needs m_alarms, unlike disableAllTriggers, which accepts that it is still null.
    m_alarms->timerPool().setEnabled(trigger, on);
}

void TfrmMain::disableAllTriggers()
{
    if (m_alarms)
        m_alarms->TurnOffAlarmSignals();
}

void TfrmMain::hideToTray()
{
    // The clock text cannot be seen while the window is hidden, so its trigger rests until
    // showFromTray.
    setTrigger(TimerPool::Trigger::StatusClock, false);
    Q_EMIT hiddenToTray();
    MainTray::hideWindow(*this, *m_tray);
}

void TfrmMain::showFromTray()
{
    setTrigger(TimerPool::Trigger::StatusClock, true);
    // The text still holds the time of hiding; it is renewed before the window appears, without
    // waiting for the next tick.
    statusTick();
    Q_EMIT shownFromTray();
    MainTray::showWindow(*this);
}

void TfrmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // A dialog or another program taking over leaves no stale summary behind.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        m_calendars->hidePopup();
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        MainTray::windowMinimized(*this, *m_tray);
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // With exitF4 off and no exit under way, a close request only hides the window. exitProgram
    // and endOfLogon set m_exiting first, so their close() gets through whatever the option says.
    const bool ending = m_options.exitF4 || m_exiting;
    // Opened before the first write below, so that the print font and the layout join the batch.
    // exitProgram may have opened it already, and that batch must go on.
    if (ending && !m_exitSettings)
        m_exitSettings.emplace(m_context.settings);
    // Written on both paths, so the font is kept even when the window merely hides.
    m_output->writePrintFontSetting();
    if (!ending) {
        // An ignored close event leaves the window alive; without this Qt would go on to close it.
        event->ignore();
        hideToTray();
        return;
    }
    m_alarmShowing = true;
    disableAllTriggers();
    if (!m_endSaves->done())
        m_layout->save(MainLayout::kMemorize);
    // After exitProgram this is the second call to closing(), since that method calls it before
    // close().
    m_endSaves->closing();
    m_tray->hide();
    event->accept();
    Q_EMIT programEnded();
}

void TfrmMain::exitProgram()
{
    // Set first, because close() below runs closeEvent, which would otherwise send the window to
    // the notification area when exitF4 is off.
    m_exiting = true;
    if (!m_exitSettings)
        m_exitSettings.emplace(m_context.settings);
    // A GridFileError in these steps does not hold up the exit: the final saves and close() follow
    // in either case, and closeEvent switches the triggers off again.
    try {
        m_layout->save(MainLayout::kMemorize);
        m_alarmShowing = true;
        disableAllTriggers();
        m_alarms->sounds().playAlarmSound({}, AlarmSound::Play::Stop);
    } catch (const GridFileError &) {
    }
    m_endSaves->closing();
    close();
}

void TfrmMain::endOfLogon()
{
    // Without the flag closeEvent could ignore the close and leave the program running while the
    // session ends. The settings batch is opened in closeEvent on this path.
    m_exiting = true;
    disableAllTriggers();
    close();
}

void TfrmMain::keyPressEvent(QKeyEvent *event)
{
    // The window's own shortcuts get the first chance; a key they handle goes no further.
    if (m_input->windowKey(*event))
        return;
    // Escape closes nothing here.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

QString TfrmMain::statusText() const
{
    return m_statusText->text();
}

void TfrmMain::statusTick()
{
    m_statusText->setText(QStringLiteral("Today is ")
                          + DateFormat::format(QStringLiteral("dddddd tt"), m_context.clock.now()));
}

void TfrmMain::updateTrayIcon()
{
    MainTray::update(*m_tray, m_context.clock.today(), m_options.qIcons);
}

void TfrmMain::hideClick()
{
    m_alarms->sounds().playAlarmSound({}, AlarmSound::Play::Stop);
    hideToTray();
}

TfrmHelp *TfrmMain::helpWindow() const
{
    return m_help;
}

void TfrmMain::showHelp(int topic)
{
    // The pointer is null before the first call and again after the help window was deleted,
    // because QPointer clears itself. Either way a new window is made.
    if (!m_help)
        m_help = new TfrmHelp(this);
    m_help->showTopic(topic);
}

// ---------------------------------------------------------------------------------------------
// Layout

void TfrmMain::maximizeDailyTasks()
{
    m_layout->maximizeDailyTasks();
    m_dayView->setFocus();
}

void TfrmMain::maximizeTodoTasks()
{
    m_layout->maximizeTodoTasks();
    m_todoView->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Building the window

void TfrmMain::buildCommands()
{
    // The tool bars were registered in buildLayout; with the menu bar added here, these containers
    // are in place before build runs.
    m_commandTable->addContainer({}, menuBar());
    m_commandTable->build(mainCommandTable(*this));
    adoptCalendarCommands(*m_commandTable, *m_calendars, *this);
    // The button stays; it looks for the companion when clicked.
    action(QStringLiteral("CountdownTimer1"))->setVisible(m_countdownExists);
    action(QStringLiteral("trayCountdown"))->setVisible(m_countdownExists);
    // Must follow build, because the btFilter button is looked up in the table and dereferenced at
    // once.
    m_filters = std::make_unique<FilterCommand>(
        *this, *m_commandTable->tool(QStringLiteral("btFilter")), *m_panels.panel2);
    m_commandTable->setHints(m_options.flyBy);
}

void TfrmMain::buildLayout()
{
    // The calendar area; the four calendars take its place when they join.
    m_calendars = new CalendarPanel(m_lists->store(), m_options, *m_holidays, m_context.clock);
    m_calendars->setObjectName(QStringLiteral("pnlCalendars"));
    connect(m_calendars, &CalendarPanel::dateChanged, this, [this](QDate date) {
        commitMemo(); // to the date it was typed for
        m_lists->setSelectedDate(date);
    });
    connect(m_calendars, &CalendarPanel::taskDropped, this,
            [this](QDate target, int index, RowDrag::Row row) {
                ListCommands::calendarDrop(*this, target, index, row);
            });
    // A change made on the calendars is saved immediately, not left until the program ends.
    connect(m_calendars, &CalendarPanel::popupOptionChanged, this, [this](bool on) {
        m_options.qPopup = on;
        m_options.save(m_context.settings);
    });
    // The lists are not connected to the window yet, so this cannot call showDayList while the
    // views are still null.
    m_lists->setSelectedDate(m_calendars->selectedDate());

    m_dayView = MainListViews::make(*this, List::Day, m_dayModel);
    m_dayView->setObjectName(QStringLiteral("gridDay"));
    connect(m_dayView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showNotes(); });
    m_todoView = MainListViews::make(*this, List::Todo, m_todoModel);
    m_todoView->setObjectName(QStringLiteral("gridNonday"));
    m_memWhat = new LinkMemo(m_context.dataFolder);
    m_memWhat->setObjectName(QStringLiteral("memWhat"));
    m_notes = std::make_unique<NotesMemo>(*m_memWhat, *m_lists, *m_dayView, *m_dayModel);
    // The memo's focusLost tells by its result whether the marks need renewing; if so, only the
    // selected date is concerned.
    connect(m_memWhat, &LinkMemo::focusLost, this, [this] {
        if (m_notes->focusLost())
            m_calendars->refreshMarks(CalendarPanel::Refresh::Selected);
    });
    connect(m_memWhat, &LinkMemo::linkActivated, this,
            [this](const QString &url) { m_context.desktop.openUrl(url); });

    // Needs the calendars, both views and the memo, so it comes after all of them. They were made
    // without a layout of their own; the central widget set below carries them.
    m_panels = MainPanels::build(m_calendars, m_dayView, m_todoView, m_memWhat, logicalDpiX());
    const MainPanels &p = m_panels;
    m_lblDate = p.lblDate;
    m_esLabel1 = p.esLabel1;
    for (QToolBar *bar : {p.toolBar1, p.dayBar, p.todoBar})
        m_commandTable->addContainer(bar->objectName(), bar);
    setCentralWidget(p.central);
    installEventFilter(this); // for the first paint

    // The area is worked out anew on each request, in this window's coordinates, so it follows the
    // splitters and the window size.
    m_calendars->setPopupArea(this, [this] {
        return QRect(m_panels.dayArea->mapTo(this, QPoint(0, 0)), m_panels.dayArea->size());
    });

    m_statusText = new QLabel;
    m_statusText->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(m_statusText, 1);
    m_input = new MainInput(*this, {m_dayView, m_todoView, m_lblDate, m_esLabel1, m_statusText},
                            p.central);
    // Comes last because the look is applied to the widgets made above. m_filters is still null
    // here, which filterWindow allows for.
    applySettings(m_options.shadows);
}
