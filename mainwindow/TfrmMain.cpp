#include "mainwindow/TfrmMain.h"

#include "alarms/AlarmController.h"
#include "alarms/TimerPool.h"
#include "filters/TfrmFilter.h"
#include "holidays/HolidayTable.h"
#include "mainwindow/ArrowKeys.h"
#include "mainwindow/CalendarPanel.h"
#include "mainwindow/CommandTable.h"
#include "mainwindow/FinalSave.h"
#include "mainwindow/LinkMemo.h"
#include "mainwindow/ListCommands.h"
#include "mainwindow/ListTitles.h"
#include "mainwindow/MainCommandTable.h"
#include "mainwindow/MainIcons.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainListViews.h"
#include "mainwindow/MainLook.h"
#include "mainwindow/MainPanels.h"
#include "mainwindow/MainTray.h"
#include "mainwindow/NotesMemo.h"
#include "mainwindow/PartCommands.h"
#include "mainwindow/TaskCommands.h"
#include "mainwindow/TaskListView.h"
#include "mainwindow/TextSearch.h"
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
#include "store/FileWatch.h"
#include "store/GridFile.h"
#include "store/GridTableModel.h"
#include "store/RowFilter.h"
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
const QString kTickdown = QStringLiteral("tickdown");

using DayColumn = TaskLists::DayColumn;
using TodoColumn = TaskLists::TodoColumn;

const QColor kFiltersOnPanel(0xF8, 0xFC, 0xC9);

} // namespace

TfrmMain::TfrmMain(const AppContext &context, QWidget *parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_lists(std::make_unique<TaskLists>(context.dataFolder, context.prompts, m_options,
                                          context.clock))
{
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
    connect(m_lists.get(), &TaskLists::todoListChanged, this, [this] { showTodoList(); });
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
    setTrigger(TimerPool::Trigger::StatusClock, true);
    statusTick();

    connect(qApp, &QApplication::focusChanged, this, [this] {
        m_dayView->viewport()->update();
        m_todoView->viewport()->update();
    });
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { endOfLogon(); });
    // However the program is brought to an end, the data is saved once.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (m_finalSaveDone)
            return;
        m_finalSaveDone = true;
        try {
            saveAll();
        } catch (const GridFileError &) {
        }
    });
}

TfrmMain::~TfrmMain()
{
    // Deleting the lists below moves the focus; the application's signals must no longer reach
    // a window that is being taken apart.
    disconnect(qApp, nullptr, this, nullptr);
    // The store is written once more as the window goes, unless the closing saves wrote it
    // already; nothing can be reported now.
    if (m_lists->loaded() && !m_finalSaveDone) {
        try {
            m_lists->saveStore();
        } catch (const GridFileError &) {
        }
    }
    // The lists and calendars read the tables held here: they go before the tables do.
    delete takeCentralWidget();
    m_exitSettings.reset();
}

QString TfrmMain::dataPath(const QString &fileName) const
{
    return pathJoin(m_context.dataFolder, fileName);
}

void TfrmMain::showDayList(TaskLists::DayChange change)
{
    const int row = m_dayView->currentIndex().row();
    m_dayModel->refresh();
    const int rows = m_dayModel->rowCount();
    if (rows > 0) {
        m_dayView->setCurrentIndex(m_dayModel->index(
            change == TaskLists::DayChange::Reread ? 0 : std::clamp(row, 0, rows - 1), 0));
    }
    updateLabels();
    reDivideColumns();
    showNotes();
}

void TfrmMain::showTodoList()
{
    const int row = m_todoView->currentIndex().row();
    m_todoModel->refresh();
    const int rows = m_todoModel->rowCount();
    if (rows > 0)
        m_todoView->setCurrentIndex(m_todoModel->index(std::clamp(row, 0, rows - 1), 0));
    updateLabels();
    reDivideColumns();
}

// ---------------------------------------------------------------------------------------------
// Creation and showing

bool TfrmMain::loadData()
{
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
    auto *holidays = new FileWatch(dataPath(QStringLiteral("holiday.grd")), this);
    connect(holidays, &FileWatch::changed, this, [this] {
        loadHolidays();
        colorAllCalendars();
        updateLabels();
    });
    action(QStringLiteral("CountdownTimer1"))->setVisible(m_countdownExists);
    action(QStringLiteral("trayCountdown"))->setVisible(m_countdownExists);

    if (VersionReminder::due(m_context.settings, dayNumber(m_context.clock.today())))
        m_context.prompts.information(VersionReminder::text());

    loadHolidays();
    readSettings();
    selectDate(m_context.clock.today());
    m_output->automaticArchive();
    setTrigger(TimerPool::Trigger::PanelAnimation,
               true); // one tick re-divides the columns once the layout has settled
    updateFilterImage();
    m_dayView->setFocus();
    m_output->readPrintFontSetting();

    if (m_options.autoStart) {
        hideToTray();
    } else {
        show();
        m_dayView->setFocus();
    }
    m_alarms->firstShown();
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    reDivideColumns();
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        // The window's own update request paints and flushes whatever it shows (the lists, or
        // the alarm panel over them); the signal follows once that is done.
        if (event->type() == QEvent::UpdateRequest && !m_firstPaintSeen) {
            m_firstPaintSeen = true;
            QTimer::singleShot(0, this, &TfrmMain::firstPainted);
        }
        return QMainWindow::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Resize && (watched == m_dayView || watched == m_todoView)) {
        reDivideColumns();
    } else if (event->type() == QEvent::Resize && (watched == m_lblDate || watched == m_esLabel1)) {
        MainLook::fitTitle(*static_cast<ShadowLabel *>(watched), m_options.titleFont);
    } else if (event->type() == QEvent::MouseButtonDblClick
               && (watched == m_lblDate || watched == m_statusText)) {
        m_calendars->today();
    } else if (event->type() == QEvent::Enter
               && (watched == m_dayView || watched == m_todoView || watched == m_lblDate
                   || watched == m_esLabel1)) {
        m_calendars->hidePopup();
    } else if (event->type() == QEvent::KeyPress) {
        m_calendars->hidePopup();
        auto *key = static_cast<QKeyEvent *>(event);
        if (arrowKey(watched, key))
            return true;
        if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier
            && (watched == m_dayView || watched == m_todoView)) {
            taskCommand(Command::Add, watched == m_dayView ? List::Day : List::Todo, Origin::Key);
            return true;
        }
    } else if (event->type() == QEvent::KeyRelease) {
        m_statusText->setText(
            QStringLiteral("Today is ")
            + DateFormat::format(QStringLiteral("dddddd"), m_context.clock.now()));
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Settings

bool TfrmMain::arrowKey(QObject *watched, QKeyEvent *event)
{
    if (m_memWhat->hasFocus()
        || !(watched == this || watched == m_dayView || watched == m_todoView))
        return false;
    return ArrowKeys::navigate(*event, watched == m_dayView, m_dayView->currentIndex().row(),
                               m_dayModel->rowCount() - 1, *m_calendars);
}

void TfrmMain::setAlarmShowing(bool on)
{
    m_alarmShowing = on;
    m_calendars->setSuppressed(on);
}

void TfrmMain::setFilterWindow(TfrmFilter *filter)
{
    m_filterWindow = filter;
    if (filter)
        PartCommands::wireFilterWindow(*this, *filter);
}

void TfrmMain::filterClick()
{
    if (!m_filterWindow)
        return;
    m_filterWindow->exec();
    updateFilterImage();
}

void TfrmMain::setOptionsWindow(TfrmOptions *options)
{
    m_optionsWindow = options;
    if (options)
        PartCommands::wireOptionsWindow(*this, *options);
}

void TfrmMain::optionsClick()
{
    if (!m_optionsWindow)
        return;
    m_optionsWindow->exec();
    // Whatever the answer, the window takes the settings again.
    readSettings();
}

void TfrmMain::readOptionValues()
{
    // Until the options dialog exists the window works from the stored values.
    m_options = Options::load(m_context.settings, m_context.dataFolder);
    m_options.rowHeight = std::clamp(m_options.rowHeight, 8, 50);
}

void TfrmMain::setOptions(const Options &options)
{
    m_options = options;
    applySettings(m_options.shadows);
    showDayList(TaskLists::DayChange::Edited);
    showTodoList();
}

void TfrmMain::readSettings()
{
    const SettingsStore &s = m_context.settings;
    m_snoozeIndex = s.readNumber(kOptions, QStringLiteral("SnoozeIndex"), 1);
    m_options.shadows = s.readFlag(kOptions, QStringLiteral("Shadows"), true);
    m_options.category = s.readText(kOptions, QStringLiteral("Category"), QString());
    m_options.confirm = s.readFlag(kOptions, QStringLiteral("Confirm"), true);
    applySettings(m_options.shadows);
    m_calendars->setPopupEnabled(m_options.qPopup);
    QPalette tips = QToolTip::palette();
    tips.setColor(QPalette::ToolTipBase, fromDesktopColour(m_options.hintColorBG));
    tips.setColor(QPalette::ToolTipText, fromDesktopColour(m_options.hintColorFG));
    QToolTip::setPalette(tips);
    updateTrayIcon();
    if (m_alarms)
        m_alarms->readSettings();
}

void TfrmMain::applySettings(bool shadows)
{
    MainLook::apply(*this, shadows);
}

void TfrmMain::setRowFilter(const RowFilter *filter)
{
    m_filter = filter;
    m_lists->store().setFilter(filter);
    if (m_commands)
        m_commands->setFilter(filter);
}

bool TfrmMain::filtersOn() const
{
    return m_filter && m_filter->FiltersOn();
}

void TfrmMain::updateFilterImage()
{
    const bool on = filtersOn();
    if (QAction *filters = action(QStringLiteral("Filters1")))
        filters->setText(on ? QStringLiteral("FILTERS ON") : QStringLiteral("Filters"));
    m_btFilter->setIcon(
        MainIcons::tool(on ? MainIcons::Glyph::FilterOn : MainIcons::Glyph::FilterOff));
    QPalette p = m_panels.panel2->palette();
    p.setColor(QPalette::Window, on ? kFiltersOnPanel : palette().color(QPalette::Button));
    m_panels.panel2->setPalette(p);
}

void TfrmMain::setHolidayQuery(const HolidayQuery *holidays)
{
    m_holidaySwitch.setCurrent(holidays);
    updateLabels();
    colorAllCalendars();
}

// ---------------------------------------------------------------------------------------------
// Selected date and lists

QDate TfrmMain::selectedDate() const
{
    return m_calendars->selectedDate();
}

void TfrmMain::selectDate(QDate date)
{
    if (!date.isValid())
        return;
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

void TfrmMain::saveAll(const QString &folder)
{
    m_lists->saveAll(folder);
}

void TfrmMain::finalSave()
{
    if (!m_lists->loaded())
        return;
    FinalSave::run(m_context.prompts, m_context.dataFolder,
                   [this](const QString &folder) { saveAll(folder); });
}

void TfrmMain::updateLabels()
{
    const QDate date = m_lists->selectedDate();
    m_esLabel1->setText(ListTitles::todoTitle(m_lists->todo().rowCount() - 1));
    const auto title
        = ListTitles::dateTitle(date, m_lists->day().rowCount() - 1,
                                m_holidaySwitch.HolidayNamesFor(date), m_context.clock.today());
    m_lblDate->setText(title.text);
    MainLook::fitTitle(*m_lblDate, m_options.titleFont);
    MainLook::fitTitle(*m_esLabel1, m_options.titleFont);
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

void TfrmMain::refreshSelectedCalendar()
{
    m_calendars->refreshMarks(CalendarPanel::Refresh::Selected);
}

void TfrmMain::sortDayList()
{
    m_lists->sortDayList();
    m_dayModel->refresh();
}

void TfrmMain::dropRow(RowDrag::Row row, List target, int targetRow)
{
    ListCommands::dropRow(*this, row, target, targetRow);
}

// ---------------------------------------------------------------------------------------------
// Hiding, closing, exiting

void TfrmMain::addTrigger(QTimer *trigger)
{
    if (trigger && !m_triggers.contains(trigger))
        m_triggers << trigger;
}

void TfrmMain::setTrigger(TimerPool::Trigger trigger, bool on)
{
    m_alarms->timerPool().setEnabled(trigger, on);
}

void TfrmMain::disableAllTriggers()
{
    for (QTimer *t : std::as_const(m_triggers))
        t->stop();
    if (m_alarms)
        m_alarms->TurnOffAlarmSignals();
}

void TfrmMain::hideToTray()
{
    setTrigger(TimerPool::Trigger::StatusClock, false);
    Q_EMIT hiddenToTray();
    MainTray::hideWindow(*this, *m_tray);
}

void TfrmMain::showFromTray()
{
    setTrigger(TimerPool::Trigger::StatusClock, true);
    statusTick();
    Q_EMIT shownFromTray();
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void TfrmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // A dialog or another program taking over leaves no stale summary behind.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        m_calendars->hidePopup();
    if (event->type() == QEvent::WindowStateChange && isMinimized()
        && QSystemTrayIcon::isSystemTrayAvailable()) {
        m_tray->show();
        QTimer::singleShot(0, this, [this] {
            if (isMinimized())
                hide();
        });
    }
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    const bool ending = m_options.exitF4 || m_exiting;
    if (ending && !m_exitSettings)
        m_exitSettings.emplace(m_context.settings);
    m_output->writePrintFontSetting();
    if (!ending) {
        event->ignore();
        hideToTray();
        return;
    }
    m_alarmShowing = true;
    disableAllTriggers();
    if (!m_finalSaveDone) {
        m_layout->save(MainLayout::kMemorize);
        finalSave();
        m_finalSaveDone = true;
    }
    m_tray->hide();
    event->accept();
    Q_EMIT programEnded();
}

void TfrmMain::exitProgram()
{
    m_exiting = true;
    if (!m_exitSettings)
        m_exitSettings.emplace(m_context.settings);
    try {
        m_layout->save(MainLayout::kMemorize);
        m_alarmShowing = true;
        disableAllTriggers();
        m_alarms->sounds().playAlarmSound({}, AlarmSound::Play::Stop);
    } catch (const GridFileError &) {
    }
    finalSave();
    m_finalSaveDone = true;
    close();
}

void TfrmMain::endOfLogon()
{
    m_exiting = true;
    disableAllTriggers();
    close();
}

void TfrmMain::keyPressEvent(QKeyEvent *event)
{
    m_calendars->hidePopup();
    if (arrowKey(this, event))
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
    m_commandTable->addContainer({}, menuBar());
    m_commandTable->build(mainCommandTable(*this));
    adoptCalendarCommands(*m_commandTable, *m_calendars, *this);
    // The button stays; it looks for the companion when clicked.
    action(QStringLiteral("CountdownTimer1"))->setVisible(m_countdownExists);
    action(QStringLiteral("trayCountdown"))->setVisible(m_countdownExists);
    m_btFilter = m_commandTable->tool(QStringLiteral("btFilter"));
    m_commandTable->setHints(m_options.flyBy);
}

void TfrmMain::buildLayout()
{
    // The calendar area; the four calendars take its place when they join.
    m_calendars = new CalendarPanel(m_lists->store(), m_options, m_holidaySwitch, m_context.clock);
    m_calendars->setObjectName(QStringLiteral("pnlCalendars"));
    connect(m_calendars, &CalendarPanel::dateChanged, this, [this](QDate date) {
        commitMemo(); // to the date it was typed for
        m_lists->setSelectedDate(date);
    });
    connect(m_calendars, &CalendarPanel::taskDropped, this,
            [this](QDate target, int index, RowDrag::Row row) {
                ListCommands::calendarDrop(*this, target, index, row);
            });
    connect(m_calendars, &CalendarPanel::popupOptionChanged, this, [this](bool on) {
        m_options.qPopup = on;
        m_options.save(m_context.settings);
    });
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
    connect(m_memWhat, &LinkMemo::focusLost, this, [this] {
        if (m_notes->focusLost())
            refreshSelectedCalendar();
    });
    connect(m_memWhat, &LinkMemo::linkActivated, this,
            [this](const QString &url) { m_context.desktop.openUrl(url); });

    m_panels = MainPanels::build(m_calendars, m_dayView, m_todoView, m_memWhat, logicalDpiX());
    const MainPanels &p = m_panels;
    m_lblDate = p.lblDate;
    m_esLabel1 = p.esLabel1;
    for (QToolBar *bar : {p.toolBar1, p.dayBar, p.todoBar})
        m_commandTable->addContainer(bar->objectName(), bar);
    for (QWidget *w :
         {static_cast<QWidget *>(m_lblDate), static_cast<QWidget *>(m_esLabel1), p.central})
        w->installEventFilter(this);
    setCentralWidget(p.central);
    installEventFilter(this); // for the first paint

    m_calendars->setPopupArea(this, [this] {
        return QRect(m_panels.dayArea->mapTo(this, QPoint(0, 0)), m_panels.dayArea->size());
    });

    m_statusText = new QLabel;
    m_statusText->setObjectName(QStringLiteral("StatusBar1"));
    m_statusText->installEventFilter(this);
    statusBar()->addWidget(m_statusText, 1);
    applySettings(m_options.shadows);
}
