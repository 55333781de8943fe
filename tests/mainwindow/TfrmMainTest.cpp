#include "mainwindow/TfrmMain.h"
#include "FileSizeLimit.h"
#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "TestDoubles.h"
#include "holidays/HolidaySource.h"
#include "mainwindow/LinkMemo.h"
#include "mainwindow/MainIcons.h"
#include "mainwindow/TaskListView.h"
#include "mainwindow/TfrmHelp.h"
#include "settings/SettingsStore.h"
#include "store/DataFolder.h"
#include "store/GridFile.h"
#include "store/GridTableModel.h"
#include "store/Utility.h"
#include "widgets/ShadowLabel.h"

#include <QAction>
#include <QHeaderView>
#include <QSignalSpy>
#include <QSplitter>
#include <QSystemTrayIcon>
#include <QTableView>
#include <QTest>
#include <algorithm>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// 1 January 2005 is day 38353, a Saturday.
constexpr int kDay = 38353;

// Writes the store format: a line with columns and rows, then one line "column,row,text" for each
// filled cell. kNine alone gives "6,2", "0,1,38353.101", "1,1,9:00 AM" and so on. Row 0 is counted
// but left without cells, and a line break inside a cell becomes tab and backspace, so that the
// cell stays on one line.
QByteArray storeFile(const QList<QStringList> &rows)
{
    QByteArray out = QByteArray::number(6) + ',' + QByteArray::number(rows.size() + 1) + "\r\n";
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].isEmpty())
                out += QByteArray::number(c) + ',' + QByteArray::number(r + 1) + ','
                    + QString(rows[r][c]).replace(u"\r\n"_s, u"\t\b"_s).toUtf8() + "\r\n";
    return out;
}

// The same format with three columns, and with the titles written out in row 0. Cell text goes in
// as it is, so a to-do given here must not contain a line break.
QByteArray todoFile(const QList<QStringList> &rows)
{
    QByteArray out = "3," + QByteArray::number(rows.size() + 1)
        + "\r\n0,0,Category\r\n1,0,What\r\n2,0,Done?\r\n";
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].isEmpty())
                out += QByteArray::number(c) + ',' + QByteArray::number(r + 1) + ','
                    + rows[r][c].toUtf8() + "\r\n";
    return out;
}

// Knows a single holiday, the day the fixture's clock stands on, and answers other dates with an
// empty string.
class NewYearHoliday : public HolidayQuery
{
public:
    QString HolidayNamesFor(QDate date) const override
    {
        return date == QDate(2005, 1, 1) ? u"New Year's Day"_s : QString();
    }
};

class TfrmMainTest : public ::testing::Test
{
protected:
    // The window works with the fixture's own objects, which is how a test can queue answers and
    // read what was recorded. It has loaded nothing yet, so tests of failing loads begin here.
    std::unique_ptr<TfrmMain> makeWindow()
    {
        return std::make_unique<TfrmMain>(AppContext {prompts, sound, clock, desktop, settings,
                                                      printer, data.path(), data.path()});
    }
    // A window over the given tasks, started as the program starts it.
    std::unique_ptr<TfrmMain> startWindow(const QList<QStringList> &tasks,
                                          const QList<QStringList> &todos
                                          = {{u"Home"_s, u"Buy milk"_s, u"No"_s}})
    {
        // Both files have to be on disk before loadData(), and start() follows only after the
        // load. Calling this again in one test replaces both files but leaves the settings alone.
        data.write(u"grid.grd"_s, storeFile(tasks));
        data.write(u"gridNon.grd"_s, todoFile(todos));
        auto w = makeWindow();
        EXPECT_TRUE(w->loadData());
        w->start();
        return w;
    }
    // Returns the keys from column 0 of the saved file, skipping the title row. Changes still held
    // in the window do not show up here.
    QStringList storeKeys() const
    {
        GridTable saved(1, 1);
        GridFile::load(saved, data.file(u"grid.grd"_s));
        QStringList keys;
        for (int r = 1; r < saved.rowCount(); ++r)
            keys << saved.cell(0, r);
        return keys;
    }
    // Clicks the middle of the title, because a press near a section's edge would start a resize
    // instead of a sort. The click goes to the viewport, where a header receives its mouse events.
    static void clickTitle(QTableView *view, int column)
    {
        QHeaderView *header = view->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    // The order of these members matters: the settings file lies in this folder, and the primed
    // flag below is set by writing through the settings, so both need what is declared before
    // them.
    TempFolder data;
    ScriptedPrompts prompts;
    RecordingSound sound;
    // Stands still at kDay, 9:00 AM, so "today" in the tests is 1 January 2005 until one of them
    // sets the clock.
    FixedClock clock {QDateTime(QDate(2005, 1, 1), QTime(9, 0))};
    RecordingDesktop desktop;
    RecordingPrinter printer;
    SettingsStore settings {data.file(u"Task.ini"_s)};
    // Every start past the first run: no version reminder unless a test asks for one.
    bool primed = settings.writeNumber(u"Options"_s, u"Days"_s, kDay);
};

// Cells in store order: key, time, category, what, done, alarm. The key is the day number, a dot
// and the sequence within that day.
const QStringList kNine {u"38353.101"_s, u"9:00 AM"_s, u"Work"_s, u"first"_s, u"No"_s, u"No"_s};
const QStringList kTen {u"38353.102"_s, u"10:00 AM"_s, u"Home"_s, u"second"_s, u"Yes"_s, u"Yes"_s};

} // namespace

TEST_F(TfrmMainTest, MissingFilesEndTheProgramWithTheirMessages)
{
    {
        auto w = makeWindow();
        EXPECT_FALSE(w->loadData());
        EXPECT_EQ(prompts.texts(u"error"_s), QStringList {u"Grid.grd file not found!"_s});
    }
    EXPECT_FALSE(QFile::exists(data.file(u"grid.grd"_s))); // nothing was written on the way out
    prompts.clear();
    // A store of six columns with nothing but its title row. It loads without error, so the
    // missing to-do file is the next thing reported.
    data.write(u"grid.grd"_s, "6,1\r\n");
    auto w = makeWindow();
    EXPECT_FALSE(w->loadData());
    EXPECT_EQ(prompts.texts(u"error"_s), QStringList {u"GridNon.grd file not found!"_s});
}

TEST_F(TfrmMainTest, DamagedStoreIsReportedAndNeverOverwritten)
{
    DataFolder::seed(data.path());
    // The size line claims two thousand million columns and rows, a product far beyond 32 bits,
    // while one cell follows. The load has to refuse it and not try to make room.
    const QByteArray damaged = "2000000000,2000000000\r\n0,1,38353.100\r\n";
    data.write(u"grid.grd"_s, damaged);
    {
        auto w = makeWindow();
        EXPECT_FALSE(w->loadData());
        // Closing normally saves, so this is the step that could overwrite the damaged file with
        // an empty one.
        w->close();
    }
    EXPECT_EQ(prompts.texts(u"error"_s).size(), 1);
    EXPECT_EQ(data.read(u"grid.grd"_s), damaged);
}

TEST_F(TfrmMainTest, ShowsTodaysTasksAndSavesSortedOnClose)
{
    // Unsorted rows, a row without a key and a note of two lines, written by hand.
    data.write(u"grid.grd"_s,
               "6,5\r\n"
               "0,1,38354.100\r\n2,1,Work\r\n3,1,tomorrow\r\n4,1,No\r\n5,1,No\r\n"
               "3,2,orphan without a key\r\n"
               "0,3,38353.101\r\n1,3,10:00 AM\r\n3,3,second\t\bline\r\n4,3,No\r\n"
               "0,4,38353.100\r\n1,4,9:00 AM\r\n3,4,first\r\n4,4,Yes\r\n5,4,No\r\n");
    data.write(u"gridNon.grd"_s, todoFile({{u"Home"_s, u"Buy milk"_s, u"No"_s}}));
    {
        auto w = makeWindow();
        ASSERT_TRUE(w->loadData());
        w->start();
        EXPECT_EQ(w->windowTitle(), u"Oriel"_s);
        const QAbstractItemModel *day = w->dayView()->model();
        // Of the three rows with a key, two belong to day 38353; 38354.100 is tomorrow's.
        ASSERT_EQ(day->rowCount(), 2);
        EXPECT_EQ(day->index(0, 2).data().toString(), u"first"_s);
        EXPECT_EQ(day->index(1, 2).data().toString(), u"second"_s);
        EXPECT_EQ(day->headerData(4, Qt::Horizontal).toString(), u"Alarm?"_s);
        EXPECT_EQ(w->todoView()->model()->index(0, 1).data().toString(), u"Buy milk"_s);
        EXPECT_TRUE(w->close());
    }
    const QStringList keys = storeKeys();
    // The row without a key is gone and the rest is in key order. The numbers still begin at 100:
    // closing without an edit sorts the store but does not renumber a date.
    EXPECT_EQ(keys, (QStringList {u"38353.100"_s, u"38353.101"_s, u"38354.100"_s}));
    GridTable saved(1, 1);
    GridFile::load(saved, data.file(u"grid.grd"_s));
    // Tab and backspace in the file come back as a line break, and sorting has moved this task to
    // row 2.
    EXPECT_EQ(saved.cell(3, 2), u"second\r\nline"_s);
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(TfrmMainTest, EscapeClosesNothing)
{
    auto w = startWindow({kNine});
    // Many dialogs close on Escape; the main window has to stay open.
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(TfrmMainTest, DateTitleCountsTasksAndNamesHolidaysInRed)
{
    struct Case
    {
        QList<QStringList> tasks;
        bool holiday;
        QString title;
    };
    // With no task or one, the title has the full weekday and no count. From two on, the count
    // comes first and the weekday shrinks to "Sat". A holiday takes the place of the count.
    const Case cases[] = {
        {{}, false, u"Saturday 1/1/2005  Today"_s},
        {{kNine}, false, u"Saturday 1/1/2005  Today"_s},
        {{kNine, kTen}, false, u"2 tasks Sat 1/1/2005  Today"_s},
        {{kNine, kTen}, true, u"New Year's Day Sat 1/1/2005  Today"_s},
    };
    const NewYearHoliday holiday;
    for (const Case &c : cases) {
        auto w = startWindow(c.tasks);
        // The query arrives after start(), so setting it has to refresh the title's text and
        // colour at once.
        if (c.holiday)
            w->holidays().setQuery(&holiday);
        auto *title = w->findChild<ShadowLabel *>(u"lblDate"_s);
        ASSERT_TRUE(title);
        EXPECT_EQ(title->text(), c.title);
        EXPECT_EQ(title->textColour(), c.holiday ? QColor(Qt::red) : QColor(Qt::blue))
            << c.title.toStdString();
    }
}

TEST_F(TfrmMainTest, TodoTitleCountsFromTwoRows)
{
    const QStringList milk {u"Home"_s, u"Buy milk"_s, u"No"_s};
    const QStringList bread {u"Home"_s, u"Bake bread"_s, u"Yes"_s};
    auto one = startWindow({kNine}, {milk});
    EXPECT_EQ(one->findChild<ShadowLabel *>(u"EsLabel1"_s)->text(), u"To-do Tasks"_s);
    // Ends the first window before the second one starts on the same folder.
    one.reset();
    auto two = startWindow({kNine}, {milk, bread});
    EXPECT_EQ(two->findChild<ShadowLabel *>(u"EsLabel1"_s)->text(), u"2 To-do Tasks"_s);
}

TEST_F(TfrmMainTest, TimeTitleTwiceSortsDescendingAndAnAddKeepsIt)
{
    auto w = startWindow({kNine, kTen});
    // The first click sorts ascending and the second one on the same title reverses it. Row 1 is
    // the top task, as row 0 holds the titles.
    clickTitle(w->dayView(), 0);
    EXPECT_EQ(w->gridDay().cell(0, 1), u"9:00 AM"_s);
    clickTitle(w->dayView(), 0);
    EXPECT_EQ(w->gridDay().cell(0, 1), u"10:00 AM"_s);
    EXPECT_EQ(w->lists().sortDirection(TfrmMain::List::Day), ListSort::Direction::Descending);

    // What the add command does: the first empty row, then the list's own order again.
    const int row = firstEmptyRow(w->gridDay());
    w->gridDay().setRowCells(
        row, std::vector<QString> {u"11:30 AM"_s, u"Work"_s, u"third"_s, u"No"_s, u"No"_s});
    // No direction is passed: the sort uses the one remembered from the clicks.
    w->sortDayList();
    QStringList times;
    for (int r = 1; r < w->gridDay().rowCount(); ++r)
        times << w->gridDay().cell(0, r);
    // The order is by time of day. Compared as text, descending would give 9:00, 11:30, 10:00.
    EXPECT_EQ(times, (QStringList {u"11:30 AM"_s, u"10:00 AM"_s, u"9:00 AM"_s}));
    // A sort alone changes only the list.
    EXPECT_EQ(storeKeys(), (QStringList {u"38353.101"_s, u"38353.102"_s}));
}

TEST_F(TfrmMainTest, LeavingTheMemoWritesTheDateBackRenumbered)
{
    QStringList a = kNine, b = kTen;
    // The keys 100 and 105 neither start at 101 nor follow each other, so the renumbering to 101
    // and 102 can be seen.
    a[0] = u"38353.100"_s;
    a[3] = u"line one\r\nline two"_s;
    b[0] = u"38353.105"_s;
    auto w = startWindow({a, b});
    // Widgets gain and lose keyboard focus only in the active window, and losing focus is what
    // makes the memo save.
    QApplication::setActiveWindow(w.get());
    LinkMemo *memo = w->memo();
    ASSERT_TRUE(memo->isVisible());
    // The editor separates lines with a bare line feed while the store uses carriage return and
    // line feed, so the text is converted on the way in and again on the way out.
    EXPECT_EQ(memo->toPlainText(), u"line one\nline two"_s);
    EXPECT_EQ(memo->palette().color(QPalette::Base), QColor(248, 251, 201));
    memo->setFocus();
    ASSERT_TRUE(memo->hasFocus());
    w->dayView()->setFocus(); // left unchanged
    // Even without typing, leaving the memo writes the date back, and that write numbers its tasks
    // from 101.
    EXPECT_EQ(storeKeys(), (QStringList {u"38353.101"_s, u"38353.102"_s}));

    memo->setFocus();
    memo->appendPlainText(u"line three"_s);
    w->todoView()->setFocus();
    GridTable saved(1, 1);
    GridFile::load(saved, data.file(u"grid.grd"_s));
    EXPECT_EQ(saved.cell(3, 1), u"line one\r\nline two\r\nline three"_s);

    // Typing is kept for its own date when the date changes from the keyboard.
    memo->setFocus();
    memo->appendPlainText(u"line four"_s);
    // Triggering the action does not itself take the focus from the memo, so the date change has
    // to store the pending text first. Otherwise "line four" would be lost or land on 1 February.
    w->action(u"NextMonth1"_s)->trigger();
    EXPECT_EQ(w->selectedDate(), QDate(2005, 2, 1));
    GridFile::load(saved, data.file(u"grid.grd"_s));
    // The title row and the two January tasks.
    EXPECT_EQ(saved.rowCount(), 3);
    EXPECT_EQ(saved.cell(0, 1), u"38353.101"_s);
    EXPECT_TRUE(saved.cell(3, 1).endsWith(u"line three\r\nline four"_s));
    w->dayView()->setFocus();
    GridFile::load(saved, data.file(u"grid.grd"_s));
    // The memo is left while February is shown, and the count of 3 proves that the old text did
    // not become a task there.
    EXPECT_EQ(saved.rowCount(), 3); // nothing was written to the new date
}

TEST_F(TfrmMainTest, CtrlClickOnAnAddressInTheMemoOpensIt)
{
    QStringList a = kNine;
    a[3] = u"see https://example.org/x for more"_s;
    auto w = startWindow({a});
    LinkMemo *memo = w->memo();
    const QString text = memo->toPlainText();
    QTextCursor cursor(memo->document());
    cursor.setPosition(int(text.indexOf(u"example")));
    // cursorRect() answers in viewport coordinates, so the clicks below go to the viewport.
    const QPoint at = memo->cursorRect(cursor).center();
    // Without Ctrl a click just places the cursor and opens nothing.
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(desktop.opened.isEmpty());
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
    EXPECT_EQ(desktop.opened, QStringList {u"https://example.org/x"_s});
}

TEST_F(TfrmMainTest, DraggingTheOnlyTaskToTheTodoListAsksThenMovesIt)
{
    auto w = startWindow({kTen});
    prompts.answerNo();
    // Row 1 of the day list is dropped at row 1 of the to-do list. After "No" both lists have to
    // be as they were: the titles and "Buy milk" in one, "second" in the other.
    w->dropRow({RowDrag::Source::DayList, 1}, TfrmMain::List::Todo, 1);
    EXPECT_EQ(prompts.last(),
              u"Really move task between grids?  You will lose the Time and Alarm fields."_s);
    EXPECT_EQ(w->gridNonday().rowCount(), 2);
    EXPECT_EQ(w->gridDay().cell(2, 1), u"second"_s);

    prompts.answerYes();
    w->dropRow({RowDrag::Source::DayList, 1}, TfrmMain::List::Todo, 1);
    ASSERT_EQ(w->gridDay().rowCount(), 2); // one empty row stays
    EXPECT_TRUE(w->gridDay().isRowEmpty(1));
    ASSERT_EQ(w->gridNonday().rowCount(), 3);
    // Category, what and done move from columns 1 to 3 of the day list to columns 0 to 2. The drop
    // at row 1 pushes "Buy milk" down to row 2.
    EXPECT_EQ(w->gridNonday().cell(0, 1), u"Home"_s);
    EXPECT_EQ(w->gridNonday().cell(1, 1), u"second"_s);
    EXPECT_EQ(w->gridNonday().cell(2, 1), u"Yes"_s);
    EXPECT_EQ(w->gridNonday().cell(1, 2), u"Buy milk"_s);
    // The move is saved at once: the day's only task has left the file without the window being
    // closed.
    EXPECT_TRUE(storeKeys().isEmpty());
    EXPECT_TRUE(prompts.allAnswersUsed());
}

TEST_F(TfrmMainTest, ATodoDraggedToTheDayListGetsTheTimeOfNowAndNoAlarm)
{
    auto w = startWindow({kNine}, {{u"Home"_s, u"Buy milk"_s, u"Yes"_s}});
    prompts.answerYes();
    w->dropRow({RowDrag::Source::TodoList, 1}, TfrmMain::List::Day, 1);
    EXPECT_EQ(prompts.last(), u"Really move task between grids?"_s);
    ASSERT_EQ(w->gridDay().rowCount(), 3);
    const auto row = w->gridDay().rowCells(1);
    // The time comes from the fixture's clock and the alarm starts as "No"; category, what and
    // done are taken over from the to-do.
    EXPECT_EQ(QStringList(row.begin(), row.end()),
              (QStringList {u"9:00 AM"_s, u"Home"_s, u"Buy milk"_s, u"Yes"_s, u"No"_s}));
    EXPECT_TRUE(w->gridNonday().isRowEmpty(1));
    // The new row is in the saved file too, and the date has been numbered again from 101.
    EXPECT_EQ(storeKeys(), (QStringList {u"38353.101"_s, u"38353.102"_s}));

    // An empty row carries nothing, and within a list a row simply moves without a question.
    w->dropRow({RowDrag::Source::TodoList, 1}, TfrmMain::List::Day, 1);
    EXPECT_EQ(w->gridDay().rowCount(), 3);
    // The day list now holds "Buy milk" above "first"; dropping row 2 on row 1 swaps them.
    w->dropRow({RowDrag::Source::DayList, 2}, TfrmMain::List::Day, 1);
    EXPECT_EQ(w->gridDay().cell(2, 1), u"first"_s);
    EXPECT_TRUE(prompts.allAnswersUsed());
}

TEST_F(TfrmMainTest, MinimizeOrielHidesOnCloseButExitSavesAndEnds)
{
    // With this flag off, closing puts the window away instead of ending the program. It is set
    // before the window starts.
    settings.writeFlag(u"Options"_s, u"ExitF4"_s, false);
    auto w = startWindow({kNine});
    QSignalSpy ended(w.get(), &TfrmMain::programEnded);
    // close() returns false because the window refuses the close event.
    EXPECT_FALSE(w->close());
    // Hidden or minimized both count as put away.
    EXPECT_TRUE(!w->isVisible() || w->isMinimized());
    EXPECT_EQ(ended.count(), 0);

    w->gridDay().setCell(2, 1, u"changed"_s);
    w->writeSelectedDate();
    // Gone from the disk: the exit's own save shows by writing it again.
    ASSERT_TRUE(QFile::remove(data.file(u"grid.grd"_s)));
    w->action(u"Exit1"_s)->trigger();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(w->exiting());
    EXPECT_TRUE(w->alarmShowing());
    EXPECT_EQ(storeKeys(), QStringList {u"38353.101"_s});
    // The exit also saves the layout and marks it as done in the Memorize section.
    EXPECT_TRUE(settings.readFlag(u"Memorize"_s, u"Done"_s, false));
}

TEST_F(TfrmMainTest, RestoreBeforeMemorizeSaysSoThenRestoresTheMemorizedLayout)
{
    // There are two saved layouts: Memorize holds the one from the last close, MemorizeMe the one
    // from the menu command. The first must not satisfy Restore1, which wants the second.
    settings.writeFlag(u"Memorize"_s, u"Done"_s, true); // a layout saved at the last close
    auto w = startWindow({kNine});
    w->action(u"Restore1"_s)->trigger();
    EXPECT_EQ(prompts.texts(u"error"_s), QStringList {u"Screen has not yet been memorized"_s});

    prompts.answerNo();
    w->action(u"Memorize1"_s)->trigger();
    EXPECT_EQ(prompts.last(), u"Really memorize current screen positions?"_s);
    // Answering "No" writes nothing, so Restore1 would still have no layout to use.
    EXPECT_FALSE(settings.contains(u"MemorizeMe"_s, u"Done"_s));

    prompts.answerYes();
    w->action(u"Memorize1"_s)->trigger();
    const int width = w->layout().calendarAreaWidth();
    const int todo = w->layout().todoAreaHeight();
    w->maximizeDailyTasks();
    // Maximizing the daily tasks squeezes the to-do area to a height of 8, which gives the restore
    // something to undo.
    EXPECT_EQ(w->layout().todoAreaHeight(), 8);
    // Drops the earlier questions and the first error, so the check after the restore sees just
    // what that command asks.
    prompts.clear();
    w->action(u"Restore1"_s)->trigger();
    EXPECT_TRUE(prompts.asked().empty());
    EXPECT_EQ(w->layout().calendarAreaWidth(), width);
    EXPECT_EQ(w->layout().todoAreaHeight(), todo);
}

TEST_F(TfrmMainTest, AMemorizedLayoutThatCannotBeSavedIsTold)
{
    auto w = startWindow({kNine});
    prompts.answerYes();
    {
        // Sixteen bytes are too few for the settings file. The limit lasts for this block, so the
        // checks run without it.
        const FileSizeLimit limit(16);
        w->action(u"Memorize1"_s)->trigger();
    }
    EXPECT_EQ(prompts.texts(u"error"_s),
              QStringList {u"The screen positions could not be saved in "_s + settings.location()
                           + u"."_s});
    // After a failed save the flag must not remain, or Restore1 would take the layout for
    // memorized.
    EXPECT_FALSE(settings.contains(u"MemorizeMe"_s, u"Done"_s));
}

TEST_F(TfrmMainTest, VersionReminderOnFirstRunAndAfterSixWeeks)
{
    // Takes back the fixture's entry to make this a first run, which stores today's day number and
    // says nothing.
    settings.remove(u"Options"_s, u"Days"_s);
    startWindow({kNine});
    EXPECT_TRUE(prompts.texts(u"information"_s).isEmpty());
    EXPECT_EQ(settings.readNumber(u"Options"_s, u"Days"_s, -1), kDay);

    // 42 days are exactly six weeks and not yet over. This start must also leave the stored number
    // alone: moved to day 42, it would make the next start just one day later, with no reminder.
    clock.set(QDateTime(QDate(2005, 1, 1).addDays(42), QTime(9, 0)));
    startWindow({kNine});
    EXPECT_TRUE(prompts.texts(u"information"_s).isEmpty());

    clock.set(QDateTime(QDate(2005, 1, 1).addDays(43), QTime(9, 0)));
    startWindow({kNine});
    EXPECT_EQ(prompts.texts(u"information"_s),
              QStringList {u"It has been over 6 weeks since checking for a new version.  Click on "
                           "the Help | Version Check menu to make sure you have the latest "
                           "version."_s});
    // The reminder stores the current day, so the next six weeks count from here.
    EXPECT_EQ(settings.readNumber(u"Options"_s, u"Days"_s, -1), kDay + 43);
}

TEST_F(TfrmMainTest, StatusClockTrayHintAndTheMinimumWidth)
{
    auto w = startWindow({kNine});
    auto *status = w->findChild<QLabel *>(u"StatusBar1"_s);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->text(), u"Today is Saturday, January 1, 2005 9:00 AM"_s);
    EXPECT_EQ(w->trayIcon()->toolTip(), u"Today is Saturday, January 1, 2005"_s);
    // 396 is the width at 96 dots per inch and grows with the screen's density: at 120 it would be
    // 495.
    EXPECT_EQ(w->minimumWidth(), 396 * w->logicalDpiX() / 96);
}

TEST_F(TfrmMainTest, MenusCarryEveryCommandWithItsShortcut)
{
    auto w = startWindow({kNine});
    // Object name and shortcut of each command. An empty shortcut means the command has to exist
    // but answers to no key.
    const std::pair<const char *, const char *> items[] = {
        {"Find1", "Ctrl+F"},
        {"CountdownTimer1", "Ctrl+Alt+T"},
        {"Dailyalarms1", "Alt+D"},
        {"N12monthcalendar1", "Ctrl+Shift+C"},
        {"Holidays1", "Ctrl+H"},
        {"Options1", "Ctrl+O"},
        {"Hide1", "Alt+H"},
        {"Exit1", "Alt+X"},
        {"Insertnewtask1", "Ctrl+Ins"},
        {"Insertnewtodo1", "Shift+Ins"},
        {"Editexistingtask1", "Ctrl+Return"},
        {"Editexistingtodo1", "Shift+Return"},
        {"Deleteexistingtask1", "Ctrl+Del"},
        {"Deleteexistingtodo1", "Shift+Del"},
        {"Maximizedailytasks1", "Ctrl+D"},
        {"Maximizetodotasks1", "Ctrl+T"},
        {"Restore1", "Ctrl+R"},
        {"Help2", "F1"},
        {"Filters1", ""},
        {"Memorize1", ""},
    };
    for (const auto &[name, keys] : items) {
        QAction *a = w->action(QString::fromLatin1(name));
        ASSERT_TRUE(a) << name;
        EXPECT_EQ(a->shortcut().toString(), QString::fromLatin1(keys)) << name;
    }
    EXPECT_EQ(w->action(u"Filters1"_s)->text(), u"Filters"_s);
    // Without the companion program the countdown commands are not offered.
    EXPECT_FALSE(w->action(u"CountdownTimer1"_s)->isVisible());

    w->action(u"Help2"_s)->trigger();
    ASSERT_TRUE(w->helpWindow());
    EXPECT_TRUE(w->helpWindow()->isVisible());
    // Help opened from the menu starts at this topic.
    EXPECT_EQ(w->helpWindow()->currentAnchor(), u"topic100"_s);
}

TEST_F(TfrmMainTest, TheLayoutOfTheLastCloseComesBackAtTheNextStart)
{
    int calendars = 0, todo = 0, notes = 0;
    {
        auto w = startWindow({kNine});
        w->resize(760, 560); // within the offscreen screen of 800 x 600
        // Lets the new window size reach the splitters before their parts are set.
        QApplication::processEvents();
        // A splitter fits the given sizes to the space it has, so the real sizes are read back
        // below instead of being taken for 300, 600, 380 and 140.
        w->findChild<QSplitter *>(u"pnlTasks"_s)->setSizes({300, 600});
        w->findChild<QSplitter *>(u"SplitTodo"_s)->setSizes({380, 140});
        calendars = w->layout().calendarAreaWidth();
        todo = w->layout().todoAreaHeight();
        notes = w->layout().notesAreaHeight();
        EXPECT_TRUE(w->close());
    }
    EXPECT_EQ(settings.readNumber(u"Memorize"_s, u"Width"_s, 0), 760);
    EXPECT_EQ(settings.readNumber(u"Memorize"_s, u"Split1Pos"_s, 0), calendars);
    // A new window on the same settings file; the layout can come from nowhere else.
    auto w = startWindow({kNine});
    EXPECT_EQ(w->width(), 760);
    EXPECT_EQ(w->height(), 560);
    EXPECT_EQ(w->layout().calendarAreaWidth(), calendars);
    EXPECT_EQ(w->layout().todoAreaHeight(), todo);
    EXPECT_EQ(w->layout().notesAreaHeight(), notes);
}

TEST_F(TfrmMainTest, TheEndOfTheLogonClosesEvenWhenClosingWouldOnlyHide)
{
    // The flag that makes close() merely hide the window. endOfLogon() has to save and end the
    // program in spite of it.
    settings.writeFlag(u"Options"_s, u"ExitF4"_s, false);
    auto w = startWindow({kNine});
    QSignalSpy ended(w.get(), &TfrmMain::programEnded);
    ASSERT_TRUE(QFile::remove(data.file(u"grid.grd"_s))); // written again by the exit's save
    w->endOfLogon();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(storeKeys(), QStringList {u"38353.101"_s});
}

// The button pictures are painted only at the sizes shown; at every size and mode they must be
// what an icon holding the large picture and its disabled twin shows.
TEST(MainIconsTest, ButtonPicturesAreTheLargePictureScaledAtEverySizeAndMode)
{
    using G = MainIcons::Glyph;
    for (const G glyph : {G::Print, G::Today, G::FilterOn}) {
        const QIcon icon = MainIcons::tool(glyph);
        // 64 pixels is the largest size the icon offers, and the reference below is built from
        // this picture alone.
        const QPixmap large = icon.pixmap(64);
        ASSERT_EQ(large.size(), QSize(64, 64));
        QIcon reference(large);
        reference.addPixmap(MainIcons::disabledLook(large), QIcon::Disabled);
        for (const int size : {16, 22, 24, 48, 64, 96})
            for (const QIcon::Mode mode :
                 {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                const QImage shown = icon.pixmap(size, mode).toImage();
                EXPECT_EQ(shown, reference.pixmap(size, mode).toImage())
                    << int(glyph) << " at " << size << " mode " << int(mode);
                // Icons shrink a picture but do not enlarge it, so asking for 96 gives 64.
                EXPECT_EQ(shown.size(), QSize(std::min(size, 64), std::min(size, 64)));
            }
        // A request that is not square has to be answered alike as well.
        EXPECT_EQ(icon.actualSize(QSize(32, 16)), reference.actualSize(QSize(32, 16)));
        EXPECT_EQ(icon.availableSizes(), reference.availableSizes());
    }
    // Two different pictures, so the comparison above can fail.
    EXPECT_NE(MainIcons::tool(G::Print).pixmap(24).toImage(),
              MainIcons::tool(G::Today).pixmap(24).toImage());
}

TEST_F(TfrmMainTest, TheTrayIconShowsTheDayOfTheMonthOnlyWithQIcons)
{
    // Icons cannot be compared directly, so both are drawn at 32 pixels and compared as images.
    const auto picture = [](const QIcon &icon) { return icon.pixmap(32).toImage(); };
    auto withDay = startWindow({kNine});
    // The clock stands on the first of the month, hence the picture for day 1.
    EXPECT_EQ(picture(withDay->trayIcon()->icon()), picture(MainIcons::dayOfMonth(1)));
    withDay.reset();
    settings.writeFlag(u"Options"_s, u"qIcons"_s, false);
    auto plain = startWindow({kNine});
    // Day 0 stands for the picture without a number.
    EXPECT_EQ(picture(plain->trayIcon()->icon()), picture(MainIcons::dayOfMonth(0)));
    // Shows that the two pictures differ, without which the equal results above would prove
    // nothing.
    EXPECT_NE(picture(plain->trayIcon()->icon()), picture(MainIcons::dayOfMonth(1)));
}
