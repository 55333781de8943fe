// Whole-program flows: the real main window with its long-lived windows, driven through its
// buttons and menu items, and the real dialogs they open, driven through their named controls.
#include "DialogDriver.h"
#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "TestDoubles.h"
#include "alarms/AlarmController.h"
#include "alarms/AlarmPanel.h"
#include "editing/CompletedLog.h"
#include "editing/TfrmComplete.h"
#include "editing/TfrmEdit.h"
#include "filters/TaskFilter.h"
#include "filters/TfrmFilter.h"
#include "holidays/HolidaySource.h"
#include "holidays/TfrmEditHoliday.h"
#include "holidays/TfrmHoliday.h"
#include "mainwindow/CalendarPanel.h"
#include "mainwindow/CommandTable.h"
#include "mainwindow/PartWindows.h"
#include "mainwindow/TaskListView.h"
#include "mainwindow/TfrmFind.h"
#include "mainwindow/TfrmMain.h"
#include "platform/DesktopColour.h"
#include "settings/SettingsStore.h"
#include "settings/TfrmOptions.h"
#include "store/DateFormat.h"
#include "store/GridFile.h"
#include "store/GridTableModel.h"
#include "store/Utility.h"
#include "widgets/MonthCalendar.h"
#include "widgets/ShadowLabel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

// Failures show texts as text.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// 1 January 2005, a Saturday, is day 38353 and the clock's date in these tests.
const QDate kToday(2005, 1, 1);
const QDate kWednesday(2005, 1, 5);

// The fields stand in the order the brace initialisers below rely on. A task that gives neither of
// the last two is not done and has no alarm.
struct Task
{
    QDate date;
    int sequence;
    QString time, category, what, done = u"No"_s, alarm = u"No"_s;
};

// Builds the text of a grid file: a size line "columns,rows", then "column,row,text" for the cells
// that are not empty. Row 0 is counted in the size but left without cells, so one task gives "6,2"
// and its key goes to "0,1,...", while no tasks give just "6,1". Texts are written as they are and
// so must hold no line break.
QByteArray storeFile(const QList<Task> &tasks)
{
    QByteArray out = "6," + QByteArray::number(tasks.size() + 1) + "\r\n";
    for (int r = 0; r < tasks.size(); ++r) {
        const Task &t = tasks[r];
        // The key is joined as text, not computed as a number, so a sequence that ends in 0 would
        // keep its last digit.
        const QStringList cells {QString::number(dayNumber(t.date)) + u'.'
                                     + QString::number(t.sequence),
                                 t.time,
                                 t.category,
                                 t.what,
                                 t.done,
                                 t.alarm};
        for (int c = 0; c < cells.size(); ++c)
            if (!cells[c].isEmpty())
                out += QByteArray::number(c) + ',' + QByteArray::number(r + 1) + ','
                    + cells[c].toUtf8() + "\r\n";
    }
    return out;
}

// One open to-do in row 1, below the titles in row 0.
const QByteArray kTodoFile = "3,2\r\n0,0,Category\r\n1,0,What\r\n2,0,Done?\r\n"
                             "0,1,Home\r\n1,1,Buy milk\r\n2,1,No\r\n";

// The flows open real dialogs; a dialog the steps leave open is a fault of the flow.
template<class Dialog> void onModal(std::function<void(Dialog *)> steps)
{
    // A modal dialog holds its opener until it closes, so the tests register the steps before the
    // click or trigger that opens it; code after that click runs when the dialog has gone.
    whenModal<Dialog>(std::move(steps), LeftOpen::Fails);
}

template<class W> W *named(const QObject *parent, const QString &name)
{
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value: the failure
    // is recorded and the caller gets null.
    W *w = parent->findChild<W *>(name);
    EXPECT_NE(w, nullptr) << "no control " << name.toStdString();
    return w;
}

void click(QWidget *button)
{
    // Leaves this helper alone; the calling test goes on after the failure.
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// The calendar that shows the month of the date.
MonthCalendar *calendarOf(const TfrmMain &w, QDate date)
{
    for (int i = 0; i < CalendarPanel::kCalendars; ++i) {
        MonthCalendar *cal = w.calendars()->calendar(i);
        if (cal->date().year() == date.year() && cal->date().month() == date.month())
            return cal;
    }
    // The month is not among those on screen; cellBackground() then returns an invalid colour,
    // which equals none of the expected ones.
    return nullptr;
}

// The background the user sees in the date's cell, inside the cell's edge.
QColor cellBackground(const TfrmMain &w, QDate date)
{
    MonthCalendar *cal = calendarOf(w, date);
    if (!cal)
        return {};
    // Renders the widget, so the tests compare what is painted and not what the calendar was told.
    const QImage image = cal->grab().toImage();
    return image.pixelColor(cal->cellRect(cal->cellOf(date)).topLeft() + QPoint(3, 3));
}

GridTable savedStore(const QString &path)
{
    // The size is a mere start, as the load gives the table the size named in the file.
    GridTable saved(1, 1);
    GridFile::load(saved, path);
    return saved;
}

// The saved row with this store key, or -1.
int rowOfKey(const GridTable &saved, const QString &key)
{
    // Row 0 holds titles, so a found row is at least 1; that is why the tests ask for a result
    // greater than 0.
    for (int r = 1; r < saved.rowCount(); ++r)
        if (saved.cell(0, r) == key)
            return r;
    return -1;
}

// One run of the program in a temporary folder. Tests that loop over cases call startWith() and
// TearDown() themselves for each case; the framework's own TearDown() afterwards finds the windows
// already gone, and resetting an empty pointer does nothing.
class MainFlowTest : public ::testing::Test
{
protected:
    // The program's start: the main window, then its long-lived windows, then start().
    void startWith(const QList<Task> &tasks)
    {
        // The files have to be there before loadData() reads them. A loop's next case overwrites
        // these three, but other files of the folder, such as holiday.grd, stay.
        data.write(u"grid.grd"_s, storeFile(tasks));
        data.write(u"gridNon.grd"_s, kTodoFile);
        data.write(u"alarm.wav"_s, "RIFF"); // the options' alarm sound
        window = std::make_unique<TfrmMain>(context);
        ASSERT_TRUE(window->loadData());
        // The long-lived windows come between loadData() and start(): they are built on the main
        // window and its options, and have to be registered by the time start() shows the window
        // and catches up on alarms.
        filterWindow = std::make_unique<TfrmFilter>(filter, context, window.get());
        window->setFilterWindow(filterWindow.get());
        optionsWindow = std::make_unique<TfrmOptions>(window->liveOptions(), context, window.get());
        window->setOptionsWindow(optionsWindow.get());
        completeWindow = std::make_unique<TfrmComplete>(context, window->options(), window.get());
        window->windows().setComplete(completeWindow.get());
        window->start();
        ASSERT_TRUE(window->isVisible());
    }
    void TearDown() override
    {
        // An answer left over means that a question the test expected was not asked.
        EXPECT_TRUE(prompts.allAnswersUsed());
        // The long-lived windows go while the main window still lives. In the other order it would
        // delete them as its children, and these pointers would delete them a second time.
        completeWindow.reset();
        optionsWindow.reset();
        filterWindow.reset();
        window.reset();
    }
    QToolButton *tool(const QString &name) const { return named<QToolButton>(window.get(), name); }
    QString dayCell(int column, int row) const { return window->gridDay().cell(column, row); }
    // The text the day list shows in a cell (data row from 1).
    QString shownDayCell(int column, int row) const
    {
        // The model does not count the title row, so table row 1 is model row 0. Asking the model
        // shows what the view displays, where dayCell() reads the table behind it.
        return window->dayModel()->index(row - 1, column).data().toString();
    }
    // The leading :: is needed, as this member hides the free function of the same name.
    GridTable savedStore() const { return ::savedStore(data.file(u"grid.grd"_s)); }
    AlarmPanel *alarmPanel() const { return named<AlarmPanel>(window.get(), u"pnlAlarm"_s); }
    void alarmTick() const
    {
        // Runs the tick's handlers at once instead of waiting for the timer. What is due depends
        // on the time the test gave the clock just before.
        window->alarms()->timerPool().timerPoolAllTriggers(TimerPool::Trigger::AlarmTick);
    }

    TempFolder data;
    ScriptedPrompts prompts;
    RecordingSound sound;
    // Stands still until a test sets it, so no alarm comes due by the passing of real time.
    FixedClock clock {QDateTime(kToday, QTime(9, 0))};
    RecordingDesktop desktop;
    RecordingPrinter printer;
    SettingsStore settings {data.file(u"Task.ini"_s)};
    // Not the first run: no version reminder.
    bool primed = settings.writeNumber(u"Options"_s, u"Days"_s, dayNumber(kToday));
    // Has to stay below the doubles and the settings it is built from, and above the windows that
    // are built with it.
    AppContext context {prompts,  sound,   clock,       desktop,
                        settings, printer, data.path(), data.path()};
    TaskFilter filter;
    std::unique_ptr<TfrmMain> window;
    std::unique_ptr<TfrmFilter> filterWindow;
    std::unique_ptr<TfrmOptions> optionsWindow;
    std::unique_ptr<TfrmComplete> completeWindow;
};

const Task kElsewhere {QDate(2005, 1, 20), 101, u"8:00 AM"_s, u"Work"_s, u"Quarterly report"_s};

// ---------------------------------------------------------------------------------------------

TEST_F(MainFlowTest, EveryCommandOfTheTableIsConnectedOnceTheProgramHasStarted)
{
    startWith({});
    const CommandTable &table = window->commandTable();
    // Compared with an empty list rather than tested for emptiness, so a failure prints the names
    // concerned.
    EXPECT_EQ(table.unconnected(), QStringList {});
    // A planned command that got a handler is no longer planned: the table must say so.
    EXPECT_EQ(table.connectedButPlanned(), QStringList {});
    // A command whose part is still to come is there, and looks and is disabled.
    for (const QString &name : table.planned()) {
        // A command may lack a menu item or a tool button, so a null result is passed over here
        // and below.
        if (QAction *a = window->action(name)) {
            EXPECT_FALSE(a->isEnabled()) << name.toStdString();
        }
        if (QToolButton *b = table.tool(name)) {
            EXPECT_FALSE(b->isEnabled()) << name.toStdString();
        }
    }
    EXPECT_TRUE(window->action(u"Print1"_s)->isEnabled());
    EXPECT_TRUE(window->action(u"Holidays1"_s)->isEnabled());
    EXPECT_EQ(window->action(u"Holidays1"_s)->shortcut(), QKeySequence(u"Ctrl+H"_s));
    EXPECT_TRUE(tool(u"btHolidays"_s)->isEnabled());
}

// Follows one task from the dialog through the day list and its model to grid.grd and the
// calendar's colours.
TEST_F(MainFlowTest, AddThroughTheDayToolFillsTheEmptyRowStoresAndMarksTheDate)
{
    startWith({kElsewhere});
    window->selectDate(kWednesday);
    ASSERT_EQ(window->gridDay().rowCount(), 2); // the one empty row of a date without tasks
    // 6 January has no task; its colour before the edit is the reference for an unmarked date.
    const QColor plain = cellBackground(*window, kWednesday.addDays(1));

    onModal<TfrmEdit>([this](TfrmEdit *d) {
        EXPECT_FALSE(d->isExisting);
        EXPECT_TRUE(d->lblTitle->text().startsWith(u"Wed "_s)) << d->lblTitle->text().toStdString();
        // Its title looks like the window's date title.
        EXPECT_EQ(d->lblTitle->shadowDepth(), window->dateTitle()->shadowDepth());
        EXPECT_EQ(d->lblTitle->textColour(), window->dateTitle()->textColour());
        QTest::keyClicks(named<QPlainTextEdit>(d, u"memMain"_s), u"Dentist at nine"_s);
        click(named<QPushButton>(d, u"btOK"_s));
    });
    click(tool(u"btAdd"_s));

    EXPECT_EQ(window->gridDay().rowCount(), 2) << "the empty row is filled, not appended to";
    EXPECT_EQ(dayCell(0, 1), u"9:00 AM"_s);
    EXPECT_EQ(dayCell(2, 1), u"Dentist at nine"_s);
    EXPECT_EQ(dayCell(3, 1), u"No"_s);
    EXPECT_EQ(dayCell(4, 1), u"Yes"_s); // the alarm check starts checked
    EXPECT_EQ(shownDayCell(2, 1), u"Dentist at nine"_s);

    const GridTable saved = savedStore();
    // 5 January 2005 is day 38353 + 4, so the key looked for is "38357.101".
    const int row = rowOfKey(saved, QString::number(dayNumber(kWednesday)) + u".101"_s);
    ASSERT_GT(row, 0) << "grid.grd holds the task with sequence 101";
    // The store keeps its key in column 0, so its columns are one higher than the day list's: the
    // text is in column 3 here and in column 2 there.
    EXPECT_EQ(saved.cell(3, row), u"Dentist at nine"_s);
    EXPECT_GT(rowOfKey(saved, QString::number(dayNumber(kElsewhere.date)) + u".101"_s), 0);

    // The date's cell is drawn in the not-done colour once another date is selected.
    window->selectDate(kWednesday.addDays(1));
    EXPECT_EQ(cellBackground(*window, kWednesday),
              fromDesktopColour(window->options().notDoneColorBG));
    // If both colours were the same, the check above would pass without the date being marked.
    EXPECT_NE(plain, fromDesktopColour(window->options().notDoneColorBG));
    // 7 January is compared, not 6 January where the reference was taken, because 6 January is now
    // selected and its cell may be drawn differently.
    EXPECT_EQ(cellBackground(*window, kWednesday.addDays(2)), plain);
}

TEST_F(MainFlowTest, BlankNotesAreRefusedAndTheDialogStaysOpen)
{
    startWith({kElsewhere});
    window->selectDate(kWednesday);
    // Kept as bytes, so a save that merely reordered or reformatted the file would be noticed too.
    const QByteArray before = data.read(u"grid.grd"_s);

    // Starts false, so the test also fails if the dialog does not open and the steps do not run.
    bool stayedOpen = false;
    onModal<TfrmEdit>([&stayedOpen](TfrmEdit *d) {
        click(named<QPushButton>(d, u"btOK"_s));
        // Has to be read at once, as the Cancel that follows closes the dialog in either case.
        stayedOpen = d->isVisible();
        click(named<QPushButton>(d, u"btCancel"_s));
    });
    click(tool(u"btAdd"_s));

    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(prompts.texts(u"error"_s), QStringList {u"The Notes are blank!"_s});
    EXPECT_EQ(window->gridDay().rowCount(), 2);
    EXPECT_TRUE(dayCell(0, 1).isEmpty());
    EXPECT_EQ(data.read(u"grid.grd"_s), before);
}

TEST_F(MainFlowTest, DeleteAsksAboutLaterRepeatsAndDeletesThemOnYes)
{
    const struct
    {
        bool deleteRepeats;
        int repeatsLeft;
    } cases[] = {{false, 3}, {true, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.deleteRepeats ? "Yes" : "No");
        // Forgets the questions of the case before; the counts and indexes below start from zero.
        prompts.clear();
        QList<Task> tasks;
        // The tasks fall on 5, 12, 19 and 26 January: the one to delete and its three later
        // repeats.
        for (int week = 0; week < 4; ++week)
            tasks << Task {kWednesday.addDays(7 * week), 101, u"6:00 PM"_s, u"Sport"_s, u"Gym"_s};
        // Same text, but done: not a repeat of a task that is not done.
        tasks << Task {kWednesday.addDays(35), 101, u"6:00 PM"_s, u"Sport"_s, u"Gym"_s, u"Yes"_s};
        // Earlier than the deleted task: not a repeat either.
        tasks << Task {kToday.addDays(-7), 101, u"6:00 PM"_s, u"Sport"_s, u"Gym"_s};
        tasks << kElsewhere;
        startWith(tasks);
        window->selectDate(kWednesday);
        ASSERT_EQ(dayCell(2, 1), u"Gym"_s);

        // Answers are used up in the order of the questions: this one for the task itself, the
        // next for its repeats.
        prompts.answerYes(); // Really delete
        prompts.answer(c.deleteRepeats);
        click(tool(u"btDelete"_s));

        // ASSERT, because the next checks index into this list and must not run if it is shorter.
        ASSERT_EQ(prompts.texts(u"confirm"_s).size(), 2);
        EXPECT_EQ(prompts.texts(u"confirm"_s)[0], u"Really delete \"Gym ... \"?"_s);
        // The three are 12, 19 and 26 January. The done task on 9 February and the earlier one on
        // 25 December are not counted.
        EXPECT_EQ(prompts.texts(u"confirm"_s)[1],
                  u"This event appears to be repeated 3 times in the future.  Delete all "
                  u"repeats?"_s);
        // The last task of a date leaves an empty row behind: the titles and that row make 2.
        EXPECT_EQ(window->gridDay().rowCount(), 2);
        EXPECT_TRUE(dayCell(2, 1).isEmpty());

        const GridTable saved = savedStore();
        int gymRows = 0;
        for (int r = 1; r < saved.rowCount(); ++r)
            if (saved.cell(3, r) == u"Gym"_s)
                ++gymRows;
        // With "No" 3 + 2 = 5 rows are left of the six, with "Yes" 0 + 2 = 2.
        EXPECT_EQ(gymRows, c.repeatsLeft + 2); // the done one and the earlier one stay
        EXPECT_EQ(rowOfKey(saved, QString::number(dayNumber(kWednesday)) + u".101"_s), -1);
        EXPECT_GT(rowOfKey(saved, QString::number(dayNumber(kElsewhere.date)) + u".101"_s), 0);
        // Ends this case's run before the next startWith(), which replaces the main window first
        // and would do so while the old long-lived windows still exist.
        TearDown();
    }
}

TEST_F(MainFlowTest, MarkAsCompletedLogsTheTaskAndShowsItDone)
{
    startWith({{kWednesday, 101, u"10:00 AM"_s, u"Home"_s, u"Call the plumber"_s}, kElsewhere});
    window->selectDate(kWednesday);

    bool openedOnCompletion = false;
    onModal<TfrmEdit>([&openedOnCompletion](TfrmEdit *d) {
        // A panel counts as visible only while its dialog is shown, so the answer is taken here
        // and checked after the dialog has closed.
        openedOnCompletion = d->pnlComplete->isVisible() && !d->pnlMain->isVisible();
        QTest::keyClicks(named<QPlainTextEdit>(d, u"memComplete"_s), u"Fixed the tap"_s);
        click(named<QPushButton>(d, u"btOK2"_s));
    });
    click(tool(u"btMarkDone"_s));

    EXPECT_TRUE(openedOnCompletion);
    EXPECT_EQ(dayCell(3, 1), u"Yes"_s);
    EXPECT_EQ(shownDayCell(3, 1), u"Yes"_s);
    const GridTable saved = savedStore();
    const int row = rowOfKey(saved, QString::number(dayNumber(kWednesday)) + u".101"_s);
    ASSERT_GT(row, 0);
    // The done mark is column 4 in the store and column 3 in the day list, which has no key
    // column.
    EXPECT_EQ(saved.cell(4, row), u"Yes"_s);

    // The log window's table shows the entry in row 1.
    QAbstractItemModel *log = completeWindow->gridComp()->model();
    // The titles are not counted, so the single entry is model row 0.
    ASSERT_EQ(log->rowCount(), 1);
    EXPECT_EQ(log->index(0, CompletedLog::What).data().toString(), u"Call the plumber"_s);
    EXPECT_EQ(log->index(0, CompletedLog::CompNotes).data().toString(), u"Fixed the tap"_s);
    // The expected text comes from the same formatter, so the check does not depend on the
    // machine's date format.
    EXPECT_EQ(log->index(0, CompletedLog::OrigDate).data().toString(),
              DateFormat::format(u"ddd ddddd"_s, kWednesday));
    // The log is on disk while the program still runs; it does not wait for the end.
    EXPECT_TRUE(data.read(u"gridComp.grd"_s).contains("Fixed the tap"));

    // Marking it again is refused.
    click(tool(u"btMarkDone"_s));
    // No dialog steps are registered for this second click: the refusal has to come as a message,
    // before an edit dialog opens.
    EXPECT_EQ(prompts.last(), u"The task is already marked as complete."_s);
}

TEST_F(MainFlowTest, MarkAsCompletedFromTheTodoToolCompletesTheTodoAndSavesTheList)
{
    startWith({{kWednesday, 101, u"10:00 AM"_s, u"Home"_s, u"Call the plumber"_s}, kElsewhere});
    // Selects the date of the dated task, so that the day list has a row that a completion sent to
    // the wrong list would change.
    window->selectDate(kWednesday);

    onModal<TfrmEdit>([](TfrmEdit *d) {
        EXPECT_FALSE(d->isDated);
        QTest::keyClicks(named<QPlainTextEdit>(d, u"memComplete"_s), u"Two litres"_s);
        click(named<QPushButton>(d, u"btOK2"_s));
    });
    click(tool(u"btMarkDoneTodo"_s));

    EXPECT_EQ(window->gridNonday().cell(2, 1), u"Yes"_s);
    GridTable todo(1, 1);
    // Read back from the file, since the table in the window would show the edit even without a
    // save.
    GridFile::load(todo, data.file(u"gridNon.grd"_s));
    EXPECT_EQ(todo.cell(1, 1), u"Buy milk"_s);
    EXPECT_EQ(todo.cell(2, 1), u"Yes"_s) << "the to-do tool's edit saves gridNon.grd";
    EXPECT_EQ(dayCell(3, 1), u"No"_s) << "the day list is not touched";

    QAbstractItemModel *log = completeWindow->gridComp()->model();
    ASSERT_EQ(log->rowCount(), 1);
    EXPECT_EQ(log->index(0, CompletedLog::What).data().toString(), u"Buy milk"_s);
    // A to-do has no date, so the log holds this text where a dated task has its original date.
    EXPECT_EQ(log->index(0, CompletedLog::OrigDate).data().toString(), u"Non date task"_s);
}

TEST_F(MainFlowTest, AlarmFiresOverTheWindowAndARepeatFiresFiveMinutesLater)
{
    // Set before the start, which shows an alarm that is already due; the fixture's clock stands
    // at 9:00, the time of this task.
    clock.set(QDateTime(kToday, QTime(8, 59)));
    startWith({{kToday, 101, u"9:00 AM"_s, u"Health"_s, u"Take the pills"_s, u"No"_s, u"Yes"_s},
               kElsewhere});
    AlarmPanel *panel = alarmPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible()) << "nothing is due at 8:59";

    // Ten seconds past, as a tick need not fall on the full minute for the alarm to fire.
    clock.set(QDateTime(kToday, QTime(9, 0, 10)));
    alarmTick();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(window->alarmShowing());
    EXPECT_EQ(named<QLabel>(panel, u"lblAlarm"_s)->text(), u"Alarm \"Take the pills\""_s);
    EXPECT_EQ(panel->geometry(), window->centralWidget()->geometry());
    // ASSERT guards last(), which must not be called on an empty list.
    ASSERT_FALSE(sound.events.isEmpty());
    EXPECT_TRUE(sound.events.last().endsWith(u"alarm.wav"_s))
        << sound.events.join(u", "_s).toStdString();

    auto *delay = named<QComboBox>(panel, u"cbSnooze"_s);
    // findText() gives -1 for a missing entry, which would select nothing; the ASSERT below stops
    // the test then.
    delay->setCurrentIndex(delay->findText(u"5 minutes"_s));
    ASSERT_EQ(delay->currentText(), u"5 minutes"_s);
    click(named<QPushButton>(panel, u"btSnooze"_s));

    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(window->alarmShowing());
    EXPECT_EQ(sound.events.last(), u"stop"_s);
    // The chosen delay is stored by its place in the list, "5 minutes" being index 3. The default
    // of -1 would show that nothing was written.
    EXPECT_EQ(settings.readNumber(u"Options"_s, u"SnoozeIndex"_s, -1), 3);
    const QStringList snoozes = window->alarms()->engine().lbSnooze();
    ASSERT_EQ(snoozes.size(), 1);
    // An entry is one string of tab-separated fields, of which 2 to 4 hold the date as yyyymmdd,
    // the time and the task's text.
    EXPECT_EQ(tabField(snoozes[0], 1), u"a"_s);
    EXPECT_EQ(tabField(snoozes[0], 2), u"20050101"_s);
    // Compared as a time and not as text, so its format does not matter. The delay was chosen at
    // 9:00:10 and the entry reads 9:05, without the ten seconds.
    EXPECT_EQ(readTime(tabField(snoozes[0], 3)), QTime(9, 5));
    EXPECT_EQ(tabField(snoozes[0], 4), u"Take the pills"_s);

    // Nothing at the minutes between.
    clock.set(QDateTime(kToday, QTime(9, 4, 10)));
    alarmTick();
    EXPECT_FALSE(panel->isVisible());

    clock.set(QDateTime(kToday, QTime(9, 5, 10)));
    // The first alarm left its sounds in the list; without this the check below would pass even if
    // the repeat were silent.
    sound.events.clear();
    alarmTick();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(named<QLabel>(panel, u"lblAlarm"_s)->text(), u"Repeated alarm \"Take the pills\""_s);
    EXPECT_FALSE(sound.events.isEmpty());
    click(named<QPushButton>(panel, u"btCancelSnooze"_s));
    EXPECT_FALSE(panel->isVisible());
    // The repeat that has fired is still listed: cancelling closes the panel but neither removes
    // the entry nor adds another.
    EXPECT_EQ(window->alarms()->engine().lbSnooze().size(), 1);
}

TEST_F(MainFlowTest, HolidayAddedFromTheMenuColoursTheDateTitleAndCalendars)
{
    const struct
    {
        const char *name;
        bool annual;
    } cases[] = {{"one-time", false}, {"annual", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        startWith({kElsewhere});
        window->selectDate(kWednesday);
        // 7 January, not yet touched by a holiday, gives the reference colour for the check that
        // just the one date changes.
        const QColor plain = cellBackground(*window, kWednesday.addDays(2));
        const QString name = u"Founders Day"_s;

        onModal<TfrmHoliday>([&c, &name](TfrmHoliday *list) {
            // Registered inside the outer steps, because the editor opens from the list dialog: it
            // has to be waiting before the click on the list's Add button.
            onModal<TfrmEditHoliday>([&c, &name](TfrmEditHoliday *editor) {
                QTest::keyClicks(named<QLineEdit>(editor, u"edName"_s), name);
                if (c.annual) {
                    click(named<QRadioButton>(editor, u"rbAnnual"_s));
                    // With the annual kind, month and day of the month are chosen apart and no
                    // year is given; the specific day is expected to be preselected.
                    auto *month = named<QComboBox>(editor, u"cbMonth"_s);
                    month->setCurrentIndex(month->findText(u"January"_s));
                    EXPECT_TRUE(named<QRadioButton>(editor, u"rbSpecific"_s)->isChecked());
                    auto *day = named<QComboBox>(editor, u"cbDOM"_s);
                    day->setCurrentIndex(day->findText(u"5"_s));
                } else {
                    // The one-time kind is expected to be preselected, so the date is all that has
                    // to be set.
                    EXPECT_TRUE(named<QRadioButton>(editor, u"rbOneTime"_s)->isChecked());
                    named<QDateEdit>(editor, u"dt1"_s)->setDate(kWednesday);
                }
                click(named<QPushButton>(editor, u"btOK"_s));
            });
            click(named<QPushButton>(list, u"btAdd"_s));
            // The click above returns once the editor has closed, so the new holiday is in the
            // list by now, in row 1 as the list was empty.
            EXPECT_EQ(list->grid().cell(0, 1), name);
            click(named<QPushButton>(list, u"btClose"_s));
        });
        window->action(u"Holidays1"_s)->trigger();

        auto *title = named<ShadowLabel>(window.get(), u"lblDate"_s);
        // 5 January has stayed selected all along, so the title must have been refreshed without a
        // new selection.
        EXPECT_TRUE(title->text().contains(name)) << title->text().toStdString();
        EXPECT_EQ(title->textColour(), QColor(Qt::red));
        EXPECT_TRUE(data.read(u"holiday.grd"_s).contains(name.toUtf8()));
        // Asks about 5 January 2006: the one-time holiday gives no name there, the annual one
        // does.
        EXPECT_EQ(window->holidays().HolidayNamesFor(kWednesday.addYears(1)).isEmpty(), !c.annual);

        // Moves the selection off the holiday, so that its cell is drawn in the holiday's own
        // colour and the title belongs to another date.
        window->selectDate(kWednesday.addDays(1));
        EXPECT_EQ(cellBackground(*window, kWednesday),
                  fromDesktopColour(window->options().holidayColorBG));
        EXPECT_EQ(cellBackground(*window, kWednesday.addDays(2)), plain);
        EXPECT_NE(title->textColour(), QColor(Qt::red)) << "the next date is no holiday";
        TearDown();
        // startWith() does not rewrite this file, so the next case would begin with this holiday
        // in its list and its colour on the calendar.
        QFile::remove(data.file(u"holiday.grd"_s));
    }
}

TEST_F(MainFlowTest, FindSelectsTheDateAndTheRowOfTheHit)
{
    const QDate target(2005, 2, 14);
    // The hit is the second of the date's three rows, so selecting the date with its first row
    // would not be enough.
    startWith({kElsewhere,
               {target, 101, u"8:00 AM"_s, u"Home"_s, u"Breakfast"_s},
               {target, 102, u"11:00 AM"_s, u"Health"_s, u"See the dentist"_s},
               {target, 103, u"3:00 PM"_s, u"Work"_s, u"Review"_s}});
    ASSERT_EQ(window->selectedDate(), kToday);

    QAction *find = window->action(u"Find1"_s);
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->shortcut(), QKeySequence(u"Ctrl+F"_s));
    window->activateWindow();
    // A shortcut works in the active window, so the key press has to wait until the window system
    // has activated this one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Sent to the day list, which must let the shortcut through and not take the key for itself.
    QTest::keyClick(window->dayView(), Qt::Key_F, Qt::ControlModifier);
    auto *dialog = named<TfrmFind>(window.get(), u"frmFind"_s);
    ASSERT_NE(dialog, nullptr);
    // The find window is not modal: the key press returns with it open, so it is driven directly
    // and not through onModal().
    ASSERT_TRUE(dialog->isVisible());
    QTest::keyClicks(named<QLineEdit>(dialog, u"edFind"_s), u"dentist"_s);
    click(named<QPushButton>(dialog, u"btFindNext"_s));

    EXPECT_EQ(window->selectedDate(), target);
    EXPECT_EQ(window->calendars()->selectedDate(), target);
    const QModelIndex current = window->dayView()->currentIndex();
    ASSERT_TRUE(current.isValid());
    // The view's row is turned into a table row, which counts the titles, before the cell is read.
    EXPECT_EQ(window->gridDay().cell(2, GridTableModel::tableRow(current)), u"See the dentist"_s);
    // A search that finds its text puts up no message.
    EXPECT_TRUE(prompts.asked().empty());
    dialog->close();
}

TEST_F(MainFlowTest, DoubleClickOnACalendarDateAddsOrEdits)
{
    const QDate busy(2005, 1, 12);
    const struct
    {
        QDate date;
        bool existing;
    } cases[] = {{kWednesday, false}, {busy, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.existing ? "date with a task" : "empty date");
        startWith({{busy, 101, u"2:00 PM"_s, u"Work"_s, u"Team meeting"_s}});
        MonthCalendar *cal = calendarOf(*window, c.date);
        ASSERT_NE(cal, nullptr);

        // Starts as the opposite of what is expected, so the test fails if the double click opens
        // no dialog.
        bool existing = !c.existing;
        QString notes, caption;
        onModal<TfrmEdit>([&](TfrmEdit *d) {
            existing = d->isExisting;
            notes = named<QPlainTextEdit>(d, u"memMain"_s)->toPlainText();
            caption = d->windowTitle();
            click(named<QPushButton>(d, u"btCancel"_s));
        });
        QTest::mouseDClick(cal, Qt::LeftButton, {}, cal->cellRect(cal->cellOf(c.date)).center());

        // Checked after a Cancel: the double click selects the date whether or not the edit is
        // accepted.
        EXPECT_EQ(window->selectedDate(), c.date);
        EXPECT_EQ(existing, c.existing);
        EXPECT_EQ(notes, c.existing ? u"Team meeting"_s : QString());
        EXPECT_EQ(caption, c.existing ? u"Task: Team meeting ..."_s : u"Edit Task"_s);
        // Cancelled: the date's tasks are as they were.
        EXPECT_EQ(dayCell(2, 1), c.existing ? u"Team meeting"_s : QString());
        // Both cases give 2: the titles and either the one task or the empty row of a date without
        // tasks.
        EXPECT_EQ(window->gridDay().rowCount(), 2);
        TearDown();
    }
}

} // namespace

TEST_F(MainFlowTest, TheFirstPaintIsReportedWhenTheStartUpAlarmCoversTheWindow)
{
    // The start-up catch-up fills the window with the alarm of 8:30; the lists behind it are
    // never painted, and start-up measurements still learn when the window was.
    startWith({{kToday, 101, u"8:30 AM"_s, u"Health"_s, u"Take the pills"_s, u"No"_s, u"Yes"_s}});
    // The spy needs the window and so comes after the start. That is early enough, as painting
    // waits for the event loop, which does not run until wait() below.
    QSignalSpy painted(window.get(), &TfrmMain::firstPainted);
    ASSERT_TRUE(alarmPanel()->isVisible());
    // Returns as soon as the signal comes; the three seconds are the longest it waits before the
    // test fails.
    EXPECT_TRUE(painted.wait(3000));
}
