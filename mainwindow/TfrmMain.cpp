#include "mainwindow/TfrmMain.h"

#include "alarms/AlarmController.h"
#include "alarms/AlarmSound.h"
#include "alarms/TimerPool.h"
#include "holidays/HolidayTable.h"
#include "mainwindow/TaskCommands.h"
#include "mainwindow/TextSearch.h"

#include "editing/ShadowLabel.h"
#include "filters/TaskFilter.h"
#include "filters/TfrmFilter.h"
#include "holidays/HolidayQuery.h"
#include "mainwindow/CalendarPanel.h"
#include "mainwindow/FinalSave.h"
#include "mainwindow/LinkMemo.h"
#include "mainwindow/ListTitles.h"
#include "mainwindow/MainIcons.h"
#include "mainwindow/PopupSummary.h"
#include "mainwindow/TaskListDelegate.h"
#include "mainwindow/TaskListView.h"
#include "mainwindow/TitleRow.h"
#include "mainwindow/TfrmHelp.h"
#include "mainwindow/VersionReminder.h"
#include "platform/Clock.h"
#include "platform/DesktopColour.h"
#include "platform/DesktopServices.h"
#include "platform/Prompts.h"
#include "platform/SoundOutput.h"
#include "settings/SettingsStore.h"
#include "settings/WindowPlacement.h"
#include "settings/TfrmOptions.h"
#include "store/DateFormat.h"
#include "store/GridFile.h"
#include "store/GridTableModel.h"
#include "store/RowFilter.h"
#include "store/Utility.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <vector>

namespace {

const QString kGrid = QStringLiteral("grid.grd");
const QString kGridNon = QStringLiteral("gridNon.grd");
const QString kOptions = QStringLiteral("Options");
const QString kMemorize = QStringLiteral("Memorize");
const QString kMemorizeMe = QStringLiteral("MemorizeMe");
const QString kTickdown = QStringLiteral("tickdown");

const NoHolidays kNoHolidays;

// Column widths at 96 pixels per inch; the What column takes the rest.

const QColor kMemoNotDone(248, 251, 201);
const QColor kFiltersOnPanel(0xF8, 0xFC, 0xC9);

QString toMemoText(const QString &cell)
{
    QString text = cell;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

QString fromMemoText(const QString &memo)
{
    QString text = memo;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\n', QLatin1String("\r\n"));
    return text;
}

} // namespace

TfrmMain::TfrmMain(const AppContext &context, QWidget *parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_gridDay(TaskStore::kDayColumns, 2)
    , m_gridNonday(3, 2)
{
    m_holidaySwitch.current = &kNoHolidays;
    setObjectName(QStringLiteral("TfrmMain"));
    setWindowTitle(QStringLiteral("Oriel"));
    m_gridDay.setTitles({QStringLiteral("Time"), QStringLiteral("Category"), QStringLiteral("What"),
                         QStringLiteral("Done?"), QStringLiteral("Alarm?")});
    m_gridNonday.setTitles(
        {QStringLiteral("Category"), QStringLiteral("What"), QStringLiteral("Done?")});
    m_dayModel = new GridTableModel(&m_gridDay, 3, this);
    m_todoModel = new GridTableModel(&m_gridNonday, 2, this);
    m_selectedDate = m_context.clock.today();
    m_countdownExists = QFileInfo::exists(pathJoin(m_context.programFolder, kTickdown));
    readOptionValues();

    buildLayout();
    buildMenus();
    buildToolBars();
    buildTray();
    wireCommands();
    wireAlarms();
    statusBar()->setSizeGripEnabled(true);

    // 396 pixels at 96 dpi; the window manager adds its frame outside the client area.
    setMinimumWidth(396 * logicalDpiX() / 96);
    restoreLayout(kMemorize, false);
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
    // Windows of its own (help, Find) go with it and move the focus as they do.
    disconnect(qApp, nullptr, this, nullptr);
    // The store is written once more as the window goes; nothing can be reported now.
    if (m_loaded) {
        try {
            m_store.SortGridStore(dataPath(kGrid));
        } catch (const GridFileError &) {
        }
    }
    // The lists and calendars read the tables held here: they go before the tables do.
    delete takeCentralWidget();
}

QString TfrmMain::dataPath(const QString &fileName) const
{
    return pathJoin(m_context.dataFolder, fileName);
}

// ---------------------------------------------------------------------------------------------
// Creation and showing

bool TfrmMain::loadData()
{
    if (!QFileInfo::exists(dataPath(kGrid))) {
        m_context.prompts.error(QStringLiteral("Grid.grd file not found!"));
        return false;
    }
    if (!QFileInfo::exists(dataPath(kGridNon))) {
        m_context.prompts.error(QStringLiteral("GridNon.grd file not found!"));
        return false;
    }
    try {
        m_store.load(dataPath(kGrid));
        GridTable todo(3, 2);
        GridFile::load(todo, dataPath(kGridNon));
        if (todo.columnCount() != 3)
            todo.setSize(3, todo.rowCount());
        if (todo.rowCount() < 2)
            todo.setRowCount(2);
        m_gridNonday = std::move(todo);
    } catch (const GridFileError &e) {
        // A damaged file must not be replaced by an empty one at close: end here.
        m_context.prompts.error(e.message());
        return false;
    }
    m_loaded = true;
    m_todoModel->refresh();
    readSelectedDate();
    return true;
}

void TfrmMain::start()
{
    action(QStringLiteral("CountdownTimer1"))->setVisible(m_countdownExists);
    action(QStringLiteral("trayCountdown"))->setVisible(m_countdownExists);

    if (VersionReminder::due(m_context.settings, dayNumber(m_context.clock.today())))
        m_context.prompts.information(VersionReminder::text());

    loadHolidays();
    readSettings();
    selectDate(m_context.clock.today());
    setTrigger(TimerPool::Trigger::PanelAnimation, true); // one tick re-divides the columns once the layout has settled
    updateFilterImage();
    m_dayView->setFocus();
    m_printFont.name = m_context.settings.readText(kOptions, QStringLiteral("PrintFontName"),
                                                   QStringLiteral("Arial"));
    m_printFont.size = std::clamp(
        m_context.settings.readNumber(kOptions, QStringLiteral("PrintFontSize"), 10), 1,
        Options::kMaxFontSize);
    m_printFont.bold
        = m_context.settings.readFlag(kOptions, QStringLiteral("PrintFontBold"), false);
    m_printFont.italic
        = m_context.settings.readFlag(kOptions, QStringLiteral("PrintFontItalic"), false);
    m_printFont.underline
        = m_context.settings.readFlag(kOptions, QStringLiteral("PrintFontUnder"), false);
    m_printFont.strikeOut
        = m_context.settings.readFlag(kOptions, QStringLiteral("PrintFontStrike"), false);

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
    if (event->type() == QEvent::Resize && (watched == m_dayView || watched == m_todoView)) {
        reDivideColumns();
    } else if (event->type() == QEvent::Resize && (watched == m_lblDate || watched == m_esLabel1)) {
        fitTitle(static_cast<ShadowLabel *>(watched));
    } else if (event->type() == QEvent::Paint && watched == centralWidget() && !m_firstPaintSeen) {
        m_firstPaintSeen = true;
        // Emitted once the whole window has been painted and flushed.
        QTimer::singleShot(0, this, &TfrmMain::firstPainted);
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
        m_statusText->setText(QStringLiteral("Today is ")
                              + DateFormat::format(QStringLiteral("dddddd"), m_context.clock.now()));
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Settings

bool TfrmMain::arrowKey(QObject *watched, QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
        return false;
    if (m_memWhat->hasFocus()
        || !(watched == this || watched == m_dayView || watched == m_todoView))
        return false;
    switch (event->key()) {
    case Qt::Key_Left:
        m_calendars->previousDay();
        return true;
    case Qt::Key_Right:
        m_calendars->nextDay();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (watched != m_dayView)
            return false;
        const int row = m_dayView->currentIndex().row();
        const int last = m_dayModel->rowCount() - 1;
        if (event->key() == Qt::Key_Up && row <= 0) {
            m_calendars->previousWeek();
            return true;
        }
        if (event->key() == Qt::Key_Down && (row >= last || row < 0)) {
            m_calendars->nextWeek();
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

void TfrmMain::calendarDrop(QDate target, int calendarIndex, RowDrag::Row row)
{
    const bool fromDay = row.source == RowDrag::Source::DayList;
    GridTable &from = fromDay ? m_gridDay : m_gridNonday;
    if (!target.isValid() || row.tableRow < 1 || row.tableRow >= from.rowCount())
        return;
    // An empty row carries no task to move.
    if (fromDay ? from.cell(0, row.tableRow).isEmpty() : from.isRowEmpty(row.tableRow))
        return;
    if (m_options.dragConfirm) {
        // The question's event loop may re-read the day list (the night's refresh) in another
        // order: the dragged task is looked up again afterwards.
        const auto cells = from.rowCells(row.tableRow);
        const std::vector<QString> dragged(cells.begin(), cells.end());
        if (!m_context.prompts.confirm(QStringLiteral("Really move task?")))
            return;
        row.tableRow = from.findRow(dragged, row.tableRow);
        if (row.tableRow < 1)
            return;
    }
    commitMemo();
    TaskStore::Task task;
    if (fromDay) {
        task = {from.cell(0, row.tableRow), from.cell(1, row.tableRow), from.cell(2, row.tableRow),
                from.cell(3, row.tableRow), from.cell(4, row.tableRow)};
    } else {
        task = {DateFormat::format(QStringLiteral("t"), m_context.clock.now().time()),
                from.cell(0, row.tableRow), from.cell(1, row.tableRow), from.cell(2, row.tableRow),
                QStringLiteral("No")};
    }
    // The source row goes without the question about repeats.
    from.removeDataRow(row.tableRow);
    // A failed save must not cost the task: it reaches its new date in memory either way, the
    // lists are brought in line, and only then is the failure reported.
    std::exception_ptr saveFailure;
    try {
        writeSelectedDate();
    } catch (const GridFileError &) {
        saveFailure = std::current_exception();
    }
    const int day = dayNumber(target);
    m_store.addDatedTask(day, m_store.FindNextStoreFraction(day), task);
    try {
        m_store.SortGridStore(dataPath(kGrid));
    } catch (const GridFileError &) {
        saveFailure = std::current_exception();
    }
    m_todoModel->refresh();
    m_calendars->completeDrop(calendarIndex, target);
    m_selectedDate = m_calendars->selectedDate();
    readSelectedDate();
    colorAllCalendars();
    if (saveFailure)
        std::rethrow_exception(saveFailure);
}

void TfrmMain::setAlarmShowing(bool on)
{
    m_alarmShowing = on;
    m_calendars->setSuppressed(on);
}

void TfrmMain::setFilterWindow(TfrmFilter *filter)
{
    m_filterWindow = filter;
    if (!filter)
        return;
    setRowFilter(&filter->filter());
    connect(filter, &TfrmFilter::choicesSaved, this, [this] {
        colorAllCalendars();
        readSelectedDate();
    });
    connect(filter, &TfrmFilter::helpRequested, this, [this](int topic) { showHelp(topic); });
    enableCommand(QStringLiteral("Filters1"), [this] { filterClick(); });
    enableCommand(QStringLiteral("btFilter"), [this] { filterClick(); });
    filter->applyTitleFont(m_options.titleFont, m_options.shadows);
    filter->setDoneColours(m_options.doneColorFG, m_options.doneColorBG);
    filter->setNotDoneColours(m_options.notDoneColorFG, m_options.notDoneColorBG);
    updateFilterImage();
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
    if (!options)
        return;
    options->setFilterWindow(m_filterWindow);
    connect(options, &TfrmOptions::shadowsChanged, this, [this](bool on) { applySettings(on); });
    connect(options, &TfrmOptions::strikeOutChanged, this, [this] {
        colorAllCalendars();
        readSelectedDate();
    });
    connect(options, &TfrmOptions::recolourCalendars, this, [this] { colorAllCalendars(); });
    connect(options, &TfrmOptions::monthColourPass, this, [this](bool) { colorAllCalendars(); });
    connect(options, &TfrmOptions::monthBackgroundOff, this, [this] { colorAllCalendars(); });
    connect(options, &TfrmOptions::calendarFontChanged, this,
            [this] { m_calendars->applyCalendarFont(m_options.calFont); });
    connect(options, &TfrmOptions::gridFontChanged, this,
            [this] { applySettings(m_options.shadows); });
    connect(options, &TfrmOptions::rowHeightChanged, this,
            [this](int) { applySettings(m_options.shadows); });
    connect(options, &TfrmOptions::hintColoursChanged, this, [this] { readSettings(); });
    connect(options, &TfrmOptions::helpRequested, this, [this](int topic) { showHelp(topic); });
    connect(options, &TfrmOptions::testAlarmSound, this, [this, options] {
        QPushButton *test = options->testButton();
        test->setText(m_alarms->sounds().btTestClick(test->text()));
    });
    connect(options, &TfrmOptions::testChime, this, [this](bool hour) {
        m_alarms->sounds().HourlyChime(hour ? AlarmSound::ChimeTest::Hour
                                            : AlarmSound::ChimeTest::HalfHour);
    });
    connect(options, &TfrmOptions::browseAlarmSound, this, [this, options] {
        if (const auto file = m_alarms->chooseAlarmSound(options, m_options.alarmPath))
            options->setAlarmPath(*file);
    });
    enableCommand(QStringLiteral("Options1"), [this] { optionsClick(); });
    enableCommand(QStringLiteral("btOptions"), [this] { optionsClick(); });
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
    refreshLists();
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
    const QFont title = toQFont(m_options.titleFont);
    const int height = m_options.titleFont.size * logicalDpiY() / 72 + 8 + (shadows ? 3 : 0);
    for (ShadowLabel *label : {m_lblDate, m_esLabel1}) {
        label->setFont(title);
        fitTitle(label);
        label->setFixedHeight(height);
        label->setShadowDepth(shadows ? 4 : 1);
        label->setTextColour(shadows ? QColor(Qt::blue) : QColor(0, 0, 128));
    }
    const QFont grid = toQFont(m_options.gridFont);
    const int rowHeight = m_options.rowHeight * logicalDpiY() / 96;
    for (QTableView *view :
         {static_cast<QTableView *>(m_dayView), static_cast<QTableView *>(m_todoView)}) {
        view->setFont(grid);
        view->horizontalHeader()->setFont(grid);
        view->verticalHeader()->setMinimumSectionSize(1);
        view->verticalHeader()->setDefaultSectionSize(
            std::max(rowHeight, QFontMetrics(grid).height() + 2));
    }
    m_memWhat->setFont(grid);
    m_calendars->setFirstDayOfWeek(m_options.sunday ? Qt::Sunday : Qt::Monday);
    m_calendars->applyCalendarFont(m_options.calFont);
    setHints(m_options.flyBy);
    if (m_filterWindow)
        m_filterWindow->applyTitleFont(m_options.titleFont, shadows);
    updateLabels();
    reDivideColumns();
}

void TfrmMain::setHints(bool on)
{
    for (QToolButton *button : std::as_const(m_hinted))
        button->setToolTip(on ? button->property("hint").toString() : QString());
}

void TfrmMain::setRowFilter(const RowFilter *filter)
{
    m_filter = filter;
    m_store.setFilter(filter);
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
    QPalette p = m_panel2->palette();
    p.setColor(QPalette::Window, on ? kFiltersOnPanel : palette().color(QPalette::Button));
    m_panel2->setPalette(p);
}

void TfrmMain::setHolidayQuery(const HolidayQuery *holidays)
{
    m_holidaySwitch.current = holidays ? holidays : &kNoHolidays;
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
    if (!m_calendars->selectDate(date)) {
        m_selectedDate = m_calendars->selectedDate();
        readSelectedDate();
    }
}

void TfrmMain::readSelectedDate()
{
    // Typing in the memo is never lost to a date change made from the keyboard.
    commitMemo();
    m_store.readFromStore(dayNumber(m_selectedDate), m_gridDay);
    m_dayModel->refresh();
    if (m_dayModel->rowCount() > 0)
        m_dayView->setCurrentIndex(m_dayModel->index(0, 0));
    updateLabels();
    reDivideColumns();
    showNotes();
}

void TfrmMain::writeSelectedDate()
{
    m_store.writeToStore(dayNumber(m_selectedDate), m_gridDay, dataPath(kGrid));
}

void TfrmMain::saveTodoList()
{
    GridFile::save(m_gridNonday, dataPath(kGridNon));
}

void TfrmMain::saveAll(const QString &folder)
{
    if (!m_loaded)
        return;
    const QString into = folder.isEmpty() ? m_context.dataFolder : folder;
    // A full disk may refuse the large store and still take the small to-do list.
    std::exception_ptr storeFailure;
    try {
        m_store.SortGridStore(pathJoin(into, kGrid));
    } catch (const GridFileError &) {
        storeFailure = std::current_exception();
    }
    GridFile::save(m_gridNonday, pathJoin(into, kGridNon));
    if (storeFailure)
        std::rethrow_exception(storeFailure);
}

void TfrmMain::finalSave()
{
    if (!m_loaded)
        return;
    FinalSave::run(m_context.prompts, m_context.dataFolder,
                   [this](const QString &folder) { saveAll(folder); });
}

void TfrmMain::refreshLists()
{
    const int dayRow = m_dayView->currentIndex().row();
    const int todoRow = m_todoView->currentIndex().row();
    m_dayModel->refresh();
    m_todoModel->refresh();
    const auto restore = [](QTableView *view, int row) {
        const int rows = view->model()->rowCount();
        if (rows > 0)
            view->setCurrentIndex(view->model()->index(std::clamp(row, 0, rows - 1), 0));
    };
    restore(m_dayView, dayRow);
    restore(m_todoView, todoRow);
    updateLabels();
    reDivideColumns();
    showNotes();
}

void TfrmMain::updateLabels()
{
    m_esLabel1->setText(ListTitles::todoTitle(m_gridNonday.rowCount() - 1));
    const auto title = ListTitles::dateTitle(m_selectedDate, m_gridDay.rowCount() - 1,
                                             m_holidaySwitch.HolidayNamesFor(m_selectedDate),
                                             m_context.clock.today());
    m_lblDate->setText(title.text);
    fitTitle(m_lblDate);
    fitTitle(m_esLabel1);
    m_lblDate->setTextColour(title.holiday           ? QColor(Qt::red)
                                 : m_options.shadows ? QColor(Qt::blue)
                                                     : QColor(0, 0, 128));
}

void TfrmMain::fitTitle(ShadowLabel *label)
{
    if (auto *row = qobject_cast<TitleRow *>(label->parentWidget()))
        row->fit(toQFont(m_options.titleFont));
}

void TfrmMain::reDivideColumns()
{
    m_dayView->reDivideColumns();
    m_todoView->reDivideColumns();
}

void TfrmMain::showNotes()
{
    const QModelIndex current = m_dayView->currentIndex();
    const int row = current.isValid() ? GridTableModel::tableRow(current) : 1;
    if (row < 1 || row >= m_gridDay.rowCount()) {
        m_memoRow = -1;
        m_memWhat->hide();
        return;
    }
    commitMemo(); // what the user typed is kept before the memo is refilled
    const QString what = m_gridDay.cell(2, row);
    m_memoRow = row;
    {
        // Filling the memo is not an edit of the task.
        const QSignalBlocker block(m_memWhat);
        m_memWhat->setNote(toMemoText(what));
    }
    QPalette p = m_memWhat->palette();
    p.setColor(QPalette::Base,
               m_gridDay.cell(3, row) == u"Yes" ? palette().color(QPalette::Button) : kMemoNotDone);
    m_memWhat->setPalette(p);
    m_memWhat->setVisible(!what.isEmpty());
}

void TfrmMain::commitMemo()
{
    if (!m_memWhat || !m_memWhat->hasFocus() || m_memoRow < 1)
        return;
    const int row = m_memoRow;
    m_memoRow = -1; // written once; showNotes points it at a row again
    if (row >= m_gridDay.rowCount())
        return;
    m_gridDay.setCell(2, row, fromMemoText(m_memWhat->note()));
    writeSelectedDate();
}

void TfrmMain::memoFocusLost()
{
    // Written back whenever the memo is left, changed or not.
    if (m_memoRow < 1 || m_memoRow >= m_gridDay.rowCount())
        return;
    m_gridDay.setCell(2, m_memoRow, fromMemoText(m_memWhat->note()));
    m_dayModel->refresh();
    m_dayView->setCurrentIndex(m_dayModel->index(m_memoRow - 1, 0));
    writeSelectedDate();
    refreshSelectedCalendar();
}

void TfrmMain::colorAllCalendars()
{
    m_calendars->refreshMarks(CalendarPanel::Refresh::All);
}

void TfrmMain::refreshSelectedCalendar()
{
    m_calendars->refreshMarks(CalendarPanel::Refresh::Selected);
}

int TfrmMain::sortColumn(List list) const
{
    return (list == List::Day ? m_daySort : m_todoSort).column;
}

ListSort::Direction TfrmMain::sortDirection(List list) const
{
    return (list == List::Day ? m_daySort : m_todoSort).direction;
}

void TfrmMain::sortClick(List list, int column)
{
    GridTable &table = list == List::Day ? m_gridDay : m_gridNonday;
    if (table.rowCount() - 1 < 2)
        return;
    commitMemo();
    SortState &state = list == List::Day ? m_daySort : m_todoSort;
    if (state.column == column) {
        state.direction = state.direction == ListSort::Direction::Ascending
            ? ListSort::Direction::Descending
            : ListSort::Direction::Ascending;
    } else {
        state.column = column;
        state.direction = ListSort::Direction::Ascending;
    }
    ListSort::sortRows(table, state.column, state.direction, list == List::Day ? 0 : -1);
    TaskListView *view = list == List::Day ? m_dayView : m_todoView;
    view->horizontalHeader()->setSortIndicatorShown(true);
    view->horizontalHeader()->setSortIndicator(state.column,
                                               state.direction == ListSort::Direction::Ascending
                                                   ? Qt::AscendingOrder
                                                   : Qt::DescendingOrder);
    refreshLists();
}

void TfrmMain::sortDayList()
{
    // Time ascending until the user has picked a column.
    ListSort::sortRows(m_gridDay, std::max(m_daySort.column, 0), m_daySort.direction, 0);
    m_dayModel->refresh();
}

void TfrmMain::dropRow(RowDrag::Row row, List target, int targetRow)
{
    const List source = row.source == RowDrag::Source::DayList ? List::Day : List::Todo;
    GridTable &from = source == List::Day ? m_gridDay : m_gridNonday;
    GridTable &to = target == List::Day ? m_gridDay : m_gridNonday;
    if (row.tableRow < 1 || row.tableRow >= from.rowCount() || targetRow < 1
        || targetRow >= to.rowCount())
        return;
    commitMemo();
    int selectRow = targetRow;
    if (source == target) {
        from.moveRow(row.tableRow, targetRow);
    } else {
        if (from.cell(0, row.tableRow).isEmpty())
            return;
        if (m_options.dragConfirm) {
            const QString question = source == List::Day
                ? QStringLiteral("Really move task between grids?  You will lose the Time "
                                 "and Alarm fields.")
                : QStringLiteral("Really move task between grids?");
            // As for a drop on a calendar: the dragged task is looked up again afterwards.
            const auto cells = from.rowCells(row.tableRow);
            const std::vector<QString> dragged(cells.begin(), cells.end());
            if (!m_context.prompts.confirm(question))
                return;
            row.tableRow = from.findRow(dragged, row.tableRow);
            selectRow = targetRow = std::min(targetRow, to.lastRow());
            if (row.tableRow < 1 || targetRow < 1)
                return;
        }
        to.insertRows(targetRow, 1);
        if (source == List::Day) {
            to.setCell(0, targetRow, from.cell(1, row.tableRow));
            to.setCell(1, targetRow, from.cell(2, row.tableRow));
            to.setCell(2, targetRow, from.cell(3, row.tableRow));
        } else {
            to.setCell(0, targetRow,
                       DateFormat::format(QStringLiteral("t"), m_context.clock.now().time()));
            to.setCell(1, targetRow, from.cell(0, row.tableRow));
            to.setCell(2, targetRow, from.cell(1, row.tableRow));
            to.setCell(3, targetRow, from.cell(2, row.tableRow));
            to.setCell(4, targetRow, QStringLiteral("No"));
        }
        from.removeDataRow(row.tableRow);
    }
    writeSelectedDate();
    refreshLists();
    TaskListView *view = target == List::Day ? m_dayView : m_todoView;
    view->setCurrentIndex(view->model()->index(selectRow - 1, 0));
    showNotes();
    colorAllCalendars();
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
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_tray->show();
        hide();
    } else {
        // Without a notification area the window would be lost: it goes to the task bar.
        showMinimized();
    }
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
    m_context.settings.writeText(kOptions, QStringLiteral("PrintFontName"), m_printFont.name);
    m_context.settings.writeNumber(kOptions, QStringLiteral("PrintFontSize"), m_printFont.size);
    m_context.settings.writeFlag(kOptions, QStringLiteral("PrintFontBold"), m_printFont.bold);
    m_context.settings.writeFlag(kOptions, QStringLiteral("PrintFontItalic"), m_printFont.italic);
    m_context.settings.writeFlag(kOptions, QStringLiteral("PrintFontUnder"), m_printFont.underline);
    m_context.settings.writeFlag(kOptions, QStringLiteral("PrintFontStrike"),
                                 m_printFont.strikeOut);

    if (!m_options.exitF4 && !m_exiting) {
        event->ignore();
        hideToTray();
        return;
    }
    m_alarmShowing = true;
    disableAllTriggers();
    if (!m_finalSaveDone) {
        saveLayout(kMemorize);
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
    try {
        saveLayout(kMemorize);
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

void TfrmMain::statusTick()
{
    m_statusText->setText(QStringLiteral("Today is ")
                          + DateFormat::format(QStringLiteral("dddddd tt"), m_context.clock.now()));
}

void TfrmMain::updateTrayIcon()
{
    const QDate today = m_context.clock.today();
    m_tray->setToolTip(QStringLiteral("Today is ")
                       + DateFormat::format(QStringLiteral("dddddd"), today));
    const QIcon icon = MainIcons::dayOfMonth(m_options.qIcons ? today.day() : 0);
    m_tray->setIcon(icon);
    setWindowIcon(icon);
}

void TfrmMain::startCountdown()
{
    m_context.desktop.startDetached(pathJoin(m_context.programFolder, kTickdown), {});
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

int TfrmMain::calendarAreaWidth() const
{
    return m_calendars->width();
}

int TfrmMain::todoAreaHeight() const
{
    return m_pnlTodo->height();
}

int TfrmMain::notesAreaHeight() const
{
    return m_pnlMemo->height();
}

void TfrmMain::saveLayout(const QString &section)
{
    SettingsStore &s = m_context.settings;
    s.writeFlag(section, QStringLiteral("Done"), true);
    s.writeNumber(section, QStringLiteral("Top"), pos().y());
    s.writeNumber(section, QStringLiteral("Left"), pos().x());
    s.writeNumber(section, QStringLiteral("Height"), height());
    s.writeNumber(section, QStringLiteral("Width"), width());
    s.writeNumber(section, QStringLiteral("Split1Pos"), calendarAreaWidth());
    s.writeNumber(section, QStringLiteral("Split2Pos"), todoAreaHeight());
    s.writeNumber(section, QStringLiteral("SplitDay"), notesAreaHeight());
    s.writeFlag(section, QStringLiteral("Maximized"), false);
}

namespace {

QList<QRect> availableScreens()
{
    QList<QRect> out;
    for (const QScreen *screen : QGuiApplication::screens())
        out << screen->availableGeometry();
    return out;
}

} // namespace

void TfrmMain::restoreLayout(const QString &section, bool fromCommand)
{
    const SettingsStore &s = m_context.settings;
    if (!s.readFlag(section, QStringLiteral("Done"), section == kMemorize)) {
        if (fromCommand)
            m_context.prompts.error(QStringLiteral("Screen has not yet been memorized"));
        return;
    }
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect desk = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    if (s.readFlag(section, QStringLiteral("Maximized"), false)) {
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        const int h = s.readNumber(section, QStringLiteral("Height"), desk.height() - 60);
        const int w = s.readNumber(section, QStringLiteral("Width"), desk.width() - 60);
        const QSize least(std::max(minimumWidth(), 200), 200);
        const QSize size = WindowPlacement::fitted(desk.topLeft(), QSize(w, h), availableScreens(), least)
                               .size();
        const int top = s.readNumber(section, QStringLiteral("Top"),
                                     desk.top() + (desk.height() - size.height()) / 2);
        const int left = s.readNumber(section, QStringLiteral("Left"),
                                      desk.left() + (desk.width() - size.width()) / 2);
        const QRect place
            = WindowPlacement::fitted(QPoint(left, top), size, availableScreens(), least);
        resize(place.size());
        move(place.topLeft());
    }
    // The areas are laid out at the window's size before the size bars are placed.
    if (QLayout *l = layout())
        l->activate();
    if (centralWidget() && centralWidget()->layout())
        centralWidget()->layout()->activate();
    const int split1 = s.readNumber(section, QStringLiteral("Split1Pos"), width() * 8 / 21);
    const int split2 = s.readNumber(section, QStringLiteral("Split2Pos"), height() / 4);
    const int splitDay = s.readNumber(section, QStringLiteral("SplitDay"),
                                      (centralWidget() ? centralWidget()->height() : height()) / 6);
    applySplits(split1, split2, splitDay);
}

void TfrmMain::applySplits(int split1, int split2, int splitDay)
{
    const auto place = [](QSplitter *splitter, int second, bool firstFixed) {
        const QList<int> sizes = splitter->sizes();
        int total = 0;
        for (int s : sizes)
            total += s;
        if (total <= 0)
            total = splitter->orientation() == Qt::Horizontal ? splitter->width()
                                                              : splitter->height();
        second = std::clamp(second, 0, std::max(total, 0));
        if (firstFixed)
            splitter->setSizes({second, std::max(total - second, 0)});
        else
            splitter->setSizes({std::max(total - second, 0), second});
    };
    place(m_splitTodo, split2, false);
    if (centralWidget() && centralWidget()->layout())
        centralWidget()->layout()->activate();
    place(m_pnlTasks, split1, true);
    place(m_splitMemo, splitDay, false);
    reDivideColumns();
}

void TfrmMain::memorizeClick()
{
    if (m_context.prompts.confirm(QStringLiteral("Really memorize current screen positions?")))
        saveLayout(kMemorizeMe);
}

void TfrmMain::restoreClick()
{
    restoreLayout(kMemorizeMe, true);
}

void TfrmMain::maximizeDailyTasks()
{
    const QList<int> sizes = m_splitTodo->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    m_splitTodo->setSizes({total - 8, 8});
    m_dayView->setFocus();
}

void TfrmMain::maximizeTodoTasks()
{
    const QList<int> sizes = m_splitTodo->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    m_splitTodo->setSizes({0, total});
    m_todoView->setFocus();
}

void TfrmMain::pointAtSizeBar(SizeBar bar)
{
    QSplitterHandle *handle = bar == SizeBar::Calendars ? m_pnlTasks->handle(1)
        : bar == SizeBar::Todo                          ? m_splitTodo->handle(1)
                                                        : m_splitMemo->handle(1);
    m_animated = bar;
    m_animationCounter = 15;
    const QPoint target = handle->mapToGlobal(handle->rect().center());
    if (QGuiApplication::screenAt(target))
        QCursor::setPos(target);
    setTrigger(TimerPool::Trigger::PanelAnimation, true);
}

void TfrmMain::animationTick()
{
    if (m_animated == SizeBar::None) {
        reDivideColumns();
        setTrigger(TimerPool::Trigger::PanelAnimation, false);
        return;
    }
    QSplitterHandle *handle = m_animated == SizeBar::Calendars ? m_pnlTasks->handle(1)
        : m_animated == SizeBar::Todo                          ? m_splitTodo->handle(1)
                                                               : m_splitMemo->handle(1);
    --m_animationCounter;
    const bool lit = m_animationCounter >= 1 && m_animationCounter % 2 == 1;
    handle->setAutoFillBackground(true);
    QPalette p = handle->palette();
    p.setColor(QPalette::Window,
               lit ? palette().color(QPalette::Highlight) : palette().color(QPalette::Window));
    handle->setPalette(p);
    if (m_animationCounter < 1) {
        m_animated = SizeBar::None;
        setTrigger(TimerPool::Trigger::PanelAnimation, false);
    }
}

// ---------------------------------------------------------------------------------------------
// Building the window

QAction *TfrmMain::addItem(QMenu *menu, const QString &name, const QString &text,
                           const QKeySequence &shortcut, std::function<void()> slot)
{
    auto *a = new QAction(text, this);
    a->setObjectName(name);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    if (slot)
        connect(a, &QAction::triggered, this, std::move(slot));
    else
        a->setEnabled(false); // its command joins with the part that provides it
    if (menu)
        menu->addAction(a);
    addAction(a); // shortcuts work while the menu bar is hidden or a list has the focus
    m_actions.insert(name, a);
    return a;
}

QToolButton *TfrmMain::addTool(QToolBar *bar, const QString &name, const QString &hint, QIcon icon,
                               std::function<void()> slot)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setIcon(icon);
    b->setAutoRaise(true);
    b->setProperty("hint", hint);
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    if (slot)
        connect(b, &QToolButton::clicked, this, std::move(slot));
    else
        b->setEnabled(false);
    bar->addWidget(b);
    m_hinted << b;
    return b;
}

void TfrmMain::buildMenus()
{
    QMenuBar *bar = menuBar();
    const auto later = std::function<void()>();

    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    addItem(file, QStringLiteral("Print1"), QStringLiteral("Print"));
    addItem(file, QStringLiteral("Find1"), QStringLiteral("Find"),
            QKeySequence(Qt::CTRL | Qt::Key_F));
    QAction *countdown
        = addItem(file, QStringLiteral("CountdownTimer1"), QStringLiteral("Countdown Timer"),
                  QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T), [this] { startCountdown(); });
    countdown->setVisible(m_countdownExists);
    addItem(file, QStringLiteral("ImportfromOutlook1"), QStringLiteral("Import from Outlook"));
    QMenu *exportMenu = file->addMenu(QStringLiteral("Export"));
    exportMenu->setObjectName(QStringLiteral("Export1"));
    QMenu *daily = exportMenu->addMenu(QStringLiteral("Daily Tasks"));
    addItem(daily, QStringLiteral("DailyHTML1"), QStringLiteral("HTML Format"));
    addItem(daily, QStringLiteral("DailyCSV1"), QStringLiteral("Comma-Delimited Format"));
    QMenu *todo = exportMenu->addMenu(QStringLiteral("To-do tasks"));
    addItem(todo, QStringLiteral("TodoHTML1"), QStringLiteral("HTML Format"));
    addItem(todo, QStringLiteral("TodoCSV1"), QStringLiteral("Comma Delimited Format"));
    file->addSeparator();
    addItem(file, QStringLiteral("Dailyalarms1"), QStringLiteral("Daily alarms"),
            QKeySequence(Qt::ALT | Qt::Key_D));
    addItem(file, QStringLiteral("Charts1"), QStringLiteral("Charts"));
    addItem(file, QStringLiteral("PublishCalendar1"),
            QStringLiteral("Publish Calendar as Web Page"));
    addItem(file, QStringLiteral("N12monthcalendar1"), QStringLiteral("12 - month calendar"),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    addItem(file, QStringLiteral("Holidays1"), QStringLiteral("Holidays"),
            QKeySequence(Qt::CTRL | Qt::Key_H));
    addItem(file, QStringLiteral("Options1"), QStringLiteral("Options"),
            QKeySequence(Qt::CTRL | Qt::Key_O));
    addItem(file, QStringLiteral("Abbreviations1"), QStringLiteral("Abbreviations"));
    addItem(file, QStringLiteral("Categories1"), QStringLiteral("Categories"));
    addItem(file, QStringLiteral("ViewCompletedTasks1"), QStringLiteral("View Completed Tasks"));
    addItem(file, QStringLiteral("PasswordList1"), QStringLiteral("Password List"));
    file->addSeparator();
    addItem(file, QStringLiteral("Backupcurrentdata1"), QStringLiteral("Backup current data"));
    addItem(file, QStringLiteral("Restoreolddata1"), QStringLiteral("Restore old data"));
    addItem(file, QStringLiteral("Clearalldata1"), QStringLiteral("Clear all data"));
    file->addSeparator();
    addItem(file, QStringLiteral("Hide1"), QStringLiteral("Hide"),
            QKeySequence(Qt::ALT | Qt::Key_H), [this] {
                m_alarms->sounds().playAlarmSound({}, AlarmSound::Play::Stop);
                hideToTray();
            });
    addItem(file, QStringLiteral("Exit1"), QStringLiteral("Exit"),
            QKeySequence(Qt::ALT | Qt::Key_X), [this] { exitProgram(); });

    QMenu *edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("Edit1"));
    addItem(edit, QStringLiteral("Insertnewtask1"), QStringLiteral("Insert new task"),
            QKeySequence(Qt::CTRL | Qt::Key_Insert));
    addItem(edit, QStringLiteral("Insertnewtodo1"), QStringLiteral("Insert new to-do"),
            QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    QAction *editTask
        = addItem(edit, QStringLiteral("Editexistingtask1"), QStringLiteral("Edit existing task"));
    editTask->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    QAction *editTodo
        = addItem(edit, QStringLiteral("Editexistingtodo1"), QStringLiteral("Edit existing to-do"));
    editTodo->setShortcuts(
        {QKeySequence(Qt::SHIFT | Qt::Key_Return), QKeySequence(Qt::SHIFT | Qt::Key_Enter)});
    addItem(edit, QStringLiteral("Deleteexistingtask1"), QStringLiteral("Delete existing task"),
            QKeySequence(Qt::CTRL | Qt::Key_Delete));
    addItem(edit, QStringLiteral("Deleteexistingtodo1"), QStringLiteral("Delete existing to-do"),
            QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    edit->addSeparator();
    addItem(edit, QStringLiteral("Movetasksforward1"), QStringLiteral("Move tasks forward"));
    edit->addSeparator();
    addItem(edit, QStringLiteral("Setmasterpassword1"), QStringLiteral("Set master password"));
    addItem(edit, QStringLiteral("Setpasswordoptions1"), QStringLiteral("Set password options"));

    QMenu *nav = bar->addMenu(QStringLiteral("&Navigate"));
    nav->setObjectName(QStringLiteral("Navigate1"));
    // The calendars' own commands, with their texts and shortcuts.
    const std::pair<CalendarPanel::Command, const char *> navigation[] = {
        {CalendarPanel::Command::NextHighlighted, "NextHighlightedTask1"},
        {CalendarPanel::Command::PriorHighlighted, "PriorHighlightedTask1"},
        {CalendarPanel::Command::NextMonth, "NextMonth1"},
        {CalendarPanel::Command::PriorMonth, "PriorMonth1"},
        {CalendarPanel::Command::NextYear, "NextYear1"},
        {CalendarPanel::Command::PriorYear, "PriorYear1"},
        {CalendarPanel::Command::Today, "Today1"},
    };
    for (const auto &[command, name] : navigation) {
        QAction *a = m_calendars->action(command);
        a->setObjectName(QString::fromLatin1(name));
        nav->addAction(a);
        addAction(a);
        m_actions.insert(a->objectName(), a);
    }

    // A top-level item that acts when clicked; its caption shows the filter state.
    QAction *filters = addItem(nullptr, QStringLiteral("Filters1"), QStringLiteral("Filters"));
    bar->addAction(filters);

    QMenu *resize = bar->addMenu(QStringLiteral("&Resize"));
    resize->setObjectName(QStringLiteral("Resize1"));
    addItem(resize, QStringLiteral("N4monthCalendarsWidth1"),
            QStringLiteral("4-month Calendars Width"), {},
            [this] { pointAtSizeBar(SizeBar::Calendars); });
    addItem(resize, QStringLiteral("DaytoTodoTasks1"), QStringLiteral("Day to To-do Tasks"), {},
            [this] { pointAtSizeBar(SizeBar::Todo); });
    addItem(resize, QStringLiteral("DailyTasksNotes1"), QStringLiteral("Daily Tasks/Notes"), {},
            [this] { pointAtSizeBar(SizeBar::Notes); });
    resize->addSeparator();
    addItem(resize, QStringLiteral("Maximizedailytasks1"), QStringLiteral("Maximize daily tasks"),
            QKeySequence(Qt::CTRL | Qt::Key_D), [this] { maximizeDailyTasks(); });
    addItem(resize, QStringLiteral("Maximizetodotasks1"), QStringLiteral("Maximize to-do tasks"),
            QKeySequence(Qt::CTRL | Qt::Key_T), [this] { maximizeTodoTasks(); });
    resize->addSeparator();
    addItem(resize, QStringLiteral("Memorize1"), QStringLiteral("Memorize screen size/positions"),
            {}, [this] { memorizeClick(); });
    addItem(resize, QStringLiteral("Restore1"), QStringLiteral("Restore screen size/positions"),
            QKeySequence(Qt::CTRL | Qt::Key_R), [this] { restoreClick(); });

    QMenu *help = bar->addMenu(QStringLiteral("He&lp"));
    help->setObjectName(QStringLiteral("Help1"));
    addItem(help, QStringLiteral("Help2"), QStringLiteral("Help"), QKeySequence(Qt::Key_F1),
            [this] { showHelp(100); });
    addItem(help, QStringLiteral("Versioncheck1"), QStringLiteral("Version check"));
    addItem(help, QStringLiteral("About1"), QStringLiteral("About"));
    Q_UNUSED(later)
}

void TfrmMain::buildToolBars()
{
    using G = MainIcons::Glyph;
    QToolBar *bar = m_toolBar1;
    addTool(bar, QStringLiteral("btDailyAlarms"), QStringLiteral("Daily alarms"),
            MainIcons::tool(G::DailyAlarms));
    addTool(bar, QStringLiteral("btFind"), QStringLiteral("Find text in date oriented task"),
            MainIcons::tool(G::Find));
    m_btFilter = addTool(bar, QStringLiteral("btFilter"), QStringLiteral("Filter tasks"),
                         MainIcons::tool(G::FilterOff));
    addTool(bar, QStringLiteral("btPrint"), QStringLiteral("Print"), MainIcons::tool(G::Print));
    addTool(bar, QStringLiteral("btPublish"), QStringLiteral("Publish calendar as web page"),
            MainIcons::tool(G::Publish));
    QToolButton *countdown
        = addTool(bar, QStringLiteral("btCountdown"), QStringLiteral("Countdown Timer"),
                  MainIcons::tool(G::Countdown), [this] { startCountdown(); });
    countdown->setEnabled(m_countdownExists);
    addTool(bar, QStringLiteral("btCompleted"), QStringLiteral("View Completed Tasks"),
            MainIcons::tool(G::Completed));
    addTool(bar, QStringLiteral("btOptions"), QStringLiteral("Options"),
            MainIcons::tool(G::Options));
    addTool(bar, QStringLiteral("btHolidays"), QStringLiteral("Holidays"),
            MainIcons::tool(G::Holidays));
    addTool(bar, QStringLiteral("btCharts"), QStringLiteral("Charts"), MainIcons::tool(G::Charts));
    addTool(bar, QStringLiteral("btYear"), QStringLiteral("12-month calendar"),
            MainIcons::tool(G::YearView));
    addTool(bar, QStringLiteral("btHide"), QStringLiteral("Hide calendar"),
            MainIcons::tool(G::Hide), [this] { hideToTray(); });
}

TaskListView *TfrmMain::makeList(List list, GridTableModel *model)
{
    auto *view = new TaskListView(list == List::Day ? RowDrag::Source::DayList
                                                    : RowDrag::Source::TodoList);
    view->setModel(model);
    view->setItemDelegate(new TaskListDelegate([this] { return m_options.strikeOut; }, view));
    view->horizontalHeader()->setStretchLastSection(false);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view->horizontalHeader()->setMinimumSectionSize(10);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette p = view->palette();
    p.setColor(QPalette::Highlight, QApplication::palette().color(QPalette::Highlight));
    p.setColor(QPalette::HighlightedText, QApplication::palette().color(QPalette::HighlightedText));
    view->setPalette(p);
    view->installEventFilter(this);
    connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, list](int column) { sortClick(list, column); });
    connect(view, &TaskListView::rowDropped, this,
            [this, list](RowDrag::Row row, int target) { dropRow(row, list, target); });
    buildListMenu(view);
    if (list == List::Day)
        view->setColumnLayout({{62, QStringLiteral("88:88 PM")},
                               {78, QStringLiteral("Appointment")},
                               {},
                               {46, QStringLiteral("Yes")},
                               {46, QStringLiteral("Yes")}},
                              2);
    else
        view->setColumnLayout({{84, QStringLiteral("Appointment")}, {}, {54, QStringLiteral("Yes")}},
                              1);
    return view;
}

void TfrmMain::buildListMenu(TaskListView *view)
{
    const QString prefix = view->source() == RowDrag::Source::DayList ? QStringLiteral("day")
                                                                      : QStringLiteral("todo");
    auto *menu = new QMenu(view);
    menu->setObjectName(prefix + QStringLiteral("ListMenu"));
    addItem(menu, prefix + QStringLiteral("Add"), QStringLiteral("Add"));
    addItem(menu, prefix + QStringLiteral("Edit"), QStringLiteral("Edit"));
    addItem(menu, prefix + QStringLiteral("Clone"), QStringLiteral("Clone"));
    addItem(menu, prefix + QStringLiteral("Delete"), QStringLiteral("Delete"));
    addItem(menu, prefix + QStringLiteral("Print"), QStringLiteral("Print"));
    QMenu *exportMenu = menu->addMenu(QStringLiteral("Export"));
    addItem(exportMenu, prefix + QStringLiteral("ExportHTML"), QStringLiteral("HTML Format"));
    addItem(exportMenu, prefix + QStringLiteral("ExportCSV"), QStringLiteral("CSV Format"));
    addItem(menu, prefix + QStringLiteral("MarkCompleted"), QStringLiteral("Mark as completed"));
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this,
            [view, menu](const QPoint &pos) { menu->popup(view->viewport()->mapToGlobal(pos)); });
}

void TfrmMain::buildLayout()
{
    using G = MainIcons::Glyph;
    auto *central = new QWidget;
    central->setObjectName(QStringLiteral("central"));
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_pnlTop = new QWidget;
    m_pnlTop->setObjectName(QStringLiteral("pnlTop"));
    auto *topLayout = new QHBoxLayout(m_pnlTop);
    topLayout->setContentsMargins(2, 0, 2, 0);
    m_toolBar1 = new QToolBar;
    m_toolBar1->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar1->setIconSize(QSize(24, 24) * logicalDpiX() / 96);
    topLayout->addWidget(m_toolBar1);
    topLayout->addStretch();
    layout->addWidget(m_pnlTop);

    // The calendar area; the four calendars take its place when they join.
    m_calendars = new CalendarPanel(m_store, m_options, m_holidaySwitch, m_context.clock);
    m_calendars->setObjectName(QStringLiteral("pnlCalendars"));
    connect(m_calendars, &CalendarPanel::dateChanged, this, [this](QDate date) {
        commitMemo(); // to the date it was typed for
        m_selectedDate = date;
        readSelectedDate();
    });
    connect(
        m_calendars, &CalendarPanel::taskDropped, this,
        [this](QDate target, int index, RowDrag::Row row) { calendarDrop(target, index, row); });
    connect(m_calendars, &CalendarPanel::popupOptionChanged, this, [this](bool on) {
        m_options.qPopup = on;
        m_options.save(m_context.settings);
    });
    m_selectedDate = m_calendars->selectedDate();

    // The day area: title panel with the day tool bar, the day list, the notes.
    auto *dayArea = m_dayArea = new QWidget;
    dayArea->setObjectName(QStringLiteral("pnlDay"));
    auto *dayLayout = new QVBoxLayout(dayArea);
    dayLayout->setContentsMargins(0, 0, 0, 0);
    dayLayout->setSpacing(0);
    auto *dayTitle = new TitleRow;
    m_panel2 = dayTitle;
    m_panel2->setObjectName(QStringLiteral("Panel2"));
    m_panel2->setAutoFillBackground(true);
    m_lblDate = new ShadowLabel;
    m_lblDate->setObjectName(QStringLiteral("lblDate"));
    m_lblDate->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_lblDate->setContentsMargins(6, 0, 0, 0);
    m_lblDate->installEventFilter(this);
    auto *dayBar = new QToolBar;
    dayBar->setObjectName(QStringLiteral("ToolBarDay"));
    dayBar->setIconSize(QSize(20, 20) * logicalDpiX() / 96);
    addTool(dayBar, QStringLiteral("btAdd"), QStringLiteral("Add new task - Ctrl+Ins"),
            MainIcons::tool(G::Add));
    addTool(dayBar, QStringLiteral("btEdit"), QStringLiteral("Edit task - Ctrl+Enter"),
            MainIcons::tool(G::Edit));
    addTool(dayBar, QStringLiteral("btDelete"), QStringLiteral("Delete task - Ctrl+Del"),
            MainIcons::tool(G::Delete));
    addTool(dayBar, QStringLiteral("btPrintDay"), QStringLiteral("Print date tasks"),
            MainIcons::tool(G::Print));
    addTool(dayBar, QStringLiteral("btMarkDone"), QStringLiteral("Mark as completed"),
            MainIcons::tool(G::MarkDone));
    addTool(dayBar, QStringLiteral("btClone"), QStringLiteral("Clone existing task"),
            MainIcons::tool(G::Clone));
    addTool(dayBar, QStringLiteral("btAlarm"), QStringLiteral("Toggle alarm (yes/no)"),
            MainIcons::tool(G::ToggleAlarm));
    addTool(dayBar, QStringLiteral("btToday"), QStringLiteral("Today - Ctrl-Home"),
            MainIcons::tool(G::Today), [this] { m_calendars->today(); });
    dayTitle->setContents(m_lblDate, dayBar);
    dayLayout->addWidget(m_panel2);

    m_dayView = makeList(List::Day, m_dayModel);
    m_dayView->setObjectName(QStringLiteral("gridDay"));
    connect(m_dayView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showNotes(); });

    m_pnlMemo = new QWidget;
    m_pnlMemo->setObjectName(QStringLiteral("pnlMemo"));
    auto *memoLayout = new QVBoxLayout(m_pnlMemo);
    memoLayout->setContentsMargins(0, 0, 0, 0);
    m_memWhat = new LinkMemo(m_context.dataFolder);
    m_memWhat->setObjectName(QStringLiteral("memWhat"));
    memoLayout->addWidget(m_memWhat);
    connect(m_memWhat, &LinkMemo::focusLost, this, [this] { memoFocusLost(); });
    connect(m_memWhat, &LinkMemo::linkActivated, this,
            [this](const QString &url) { m_context.desktop.openUrl(url); });

    m_splitMemo = new QSplitter(Qt::Vertical);
    m_splitMemo->setObjectName(QStringLiteral("SplitDay"));
    m_splitMemo->addWidget(m_dayView);
    m_splitMemo->addWidget(m_pnlMemo);
    m_splitMemo->setChildrenCollapsible(false);
    m_splitMemo->setStretchFactor(0, 1);
    m_splitMemo->setStretchFactor(1, 0);
    dayLayout->addWidget(m_splitMemo, 1);

    m_pnlTasks = new QSplitter(Qt::Horizontal);
    m_pnlTasks->setObjectName(QStringLiteral("pnlTasks"));
    m_pnlTasks->addWidget(m_calendars);
    m_pnlTasks->addWidget(dayArea);
    m_pnlTasks->setChildrenCollapsible(false);
    m_pnlTasks->setStretchFactor(0, 0);
    m_pnlTasks->setStretchFactor(1, 1);
    m_pnlTasks->setMinimumHeight(8);

    // The to-do area: its title, its tool bar on the right, its list.
    m_pnlTodo = new QWidget;
    m_pnlTodo->setObjectName(QStringLiteral("pnlTodo"));
    m_pnlTodo->setMinimumHeight(8);
    auto *todoLayout = new QVBoxLayout(m_pnlTodo);
    todoLayout->setContentsMargins(0, 0, 0, 0);
    todoLayout->setSpacing(0);
    auto *todoTitle = new TitleRow;
    m_esLabel1 = new ShadowLabel;
    m_esLabel1->setObjectName(QStringLiteral("EsLabel1"));
    m_esLabel1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_esLabel1->setContentsMargins(6, 0, 0, 0);
    m_esLabel1->installEventFilter(this);
    auto *todoBar = new QToolBar;
    todoBar->setObjectName(QStringLiteral("ToolBarTodo"));
    todoBar->setIconSize(QSize(20, 20) * logicalDpiX() / 96);
    addTool(todoBar, QStringLiteral("btAddTodo"), QStringLiteral("Add new todo - Shift+Ins"),
            MainIcons::tool(G::Add));
    addTool(todoBar, QStringLiteral("btEditTodo"), QStringLiteral("Edit todo - Shift+Enter"),
            MainIcons::tool(G::Edit));
    addTool(todoBar, QStringLiteral("btDeleteTodo"), QStringLiteral("Delete Todo - Shift+Del"),
            MainIcons::tool(G::Delete));
    addTool(todoBar, QStringLiteral("btPrintTodo"), QStringLiteral("Print tasks"),
            MainIcons::tool(G::Print));
    addTool(todoBar, QStringLiteral("btMarkDoneTodo"), QStringLiteral("Mark as completed"),
            MainIcons::tool(G::MarkDone));
    addTool(todoBar, QStringLiteral("btCloneTodo"), QStringLiteral("Clone existing task"),
            MainIcons::tool(G::Clone));
    todoTitle->setContents(m_esLabel1, todoBar);
    todoLayout->addWidget(todoTitle);
    m_todoView = makeList(List::Todo, m_todoModel);
    m_todoView->setObjectName(QStringLiteral("gridNonday"));
    todoLayout->addWidget(m_todoView, 1);

    m_splitTodo = new QSplitter(Qt::Vertical);
    m_splitTodo->setObjectName(QStringLiteral("SplitTodo"));
    m_splitTodo->addWidget(m_pnlTasks);
    m_splitTodo->addWidget(m_pnlTodo);
    m_splitTodo->setChildrenCollapsible(false);
    m_splitTodo->setStretchFactor(0, 1);
    m_splitTodo->setStretchFactor(1, 0);
    layout->addWidget(m_splitTodo, 1);
    setCentralWidget(central);
    central->installEventFilter(this);

    m_calendars->setPopupArea(
        this, [this] { return QRect(m_dayArea->mapTo(this, QPoint(0, 0)), m_dayArea->size()); });

    m_statusText = new QLabel;
    m_statusText->setObjectName(QStringLiteral("StatusBar1"));
    m_statusText->installEventFilter(this);
    statusBar()->addWidget(m_statusText, 1);
    applySettings(m_options.shadows);
}

void TfrmMain::buildTray()
{
    m_tray = new QSystemTrayIcon(this);
    m_trayMenu = new QMenu(this);
    m_trayMenu->setObjectName(QStringLiteral("trayMenu"));
    addItem(m_trayMenu, QStringLiteral("trayCalendar"), QStringLiteral("Calendar"), {},
            [this] { showFromTray(); });
    addItem(m_trayMenu, QStringLiteral("trayDailyAlarms"), QStringLiteral("Daily alarms"));
    addItem(m_trayMenu, QStringLiteral("trayPasswords"), QStringLiteral("Password list"));
    addItem(m_trayMenu, QStringLiteral("trayCountdown"), QStringLiteral("Countdown Timer"), {},
            [this] { startCountdown(); })
        ->setVisible(m_countdownExists);
    QAction *mute = addItem(m_trayMenu, QStringLiteral("trayMute"), QStringLiteral("Mute chimes?"));
    mute->setCheckable(true);
    m_trayMenu->addSeparator();
    addItem(m_trayMenu, QStringLiteral("trayExit"), QStringLiteral("Exit Oriel"), {},
            [this] { exitProgram(); });
    m_tray->setContextMenu(m_trayMenu);
    connect(m_tray, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    showFromTray();
            });
    if (QSystemTrayIcon::isSystemTrayAvailable())
        m_tray->show();
}
