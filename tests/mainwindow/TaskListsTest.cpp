#include "mainwindow/TaskLists.h"
#include "FileSizeLimit.h"
#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "TestDoubles.h"
#include "settings/Options.h"
#include "store/DataLock.h"
#include "store/DateFormat.h"
#include "store/GridFile.h"
#include "store/Utility.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QDate kToday(2024, 5, 10);
using Day = TaskLists::DayColumn;
using Todo = TaskLists::TodoColumn;

// A question's event loop runs the window's timers: the night's refresh may re-read the day
// list while the user is asked.
class HookedPrompts : public ScriptedPrompts
{
public:
    bool confirm(const QString &message, DefaultButton def) override
    {
        if (whileAsking)
            whileAsking();
        return ScriptedPrompts::confirm(message, def);
    }
    std::function<void()> whileAsking;
};

class TaskListsTest : public ::testing::Test
{
protected:
    TaskListsTest()
    {
        dir.write(u"grid.grd"_s, "");
        dir.write(u"gridNon.grd"_s, "");
        TaskStore empty;
        empty.save(lists.gridPath());
        GridTable todo(3, 2);
        GridFile::save(todo, lists.gridNonPath());
        EXPECT_TRUE(lists.load().isEmpty());
    }
    void addTask(QDate date, const QString &time, const QString &what,
                 const QString &alarm = u"No"_s)
    {
        const int d = dayNumber(date);
        lists.store().addDatedTask(d, lists.store().FindNextStoreFraction(d),
                                   {time, u"Home"_s, what, u"No"_s, alarm});
        lists.saveStore();
    }
    void addTodo(const QString &what)
    {
        GridTable &t = lists.todo();
        const int row = firstEmptyRow(t);
        t.setCell(Todo::Category, row, u"Errands"_s);
        t.setCell(Todo::What, row, what);
        t.setCell(Todo::Done, row, u"No"_s);
    }
    // The stored tasks of a date, as (time, what, alarm).
    QStringList storedOn(QDate date) const
    {
        QStringList out;
        const TaskStore &s = lists.store();
        const int d = dayNumber(date);
        for (int r = 1; r < s.rowCount(); ++r)
            if (s.rowDay(r) == d)
                out << s.cell(TaskStore::Time, r) + u'|' + s.cell(TaskStore::What, r) + u'|'
                        + s.cell(TaskStore::Alarm, r);
        return out;
    }
    QStringList storedOnDisk(QDate date) const
    {
        TaskStore saved;
        saved.load(lists.gridPath());
        QStringList out;
        for (int r = 1; r < saved.rowCount(); ++r)
            if (saved.rowDay(r) == dayNumber(date))
                out << saved.cell(TaskStore::What, r);
        return out;
    }
    GridTable loadedTodo() const
    {
        GridTable t(3, 1);
        GridFile::load(t, lists.gridNonPath());
        return t;
    }
    void breakSaves()
    {
        // grid.grd turned into a folder: every save of the store fails from here on.
        ASSERT_TRUE(QFile::remove(lists.gridPath()));
        ASSERT_TRUE(QDir().mkdir(lists.gridPath()));
    }

    TempFolder dir;
    HookedPrompts prompts;
    Options options;
    FixedClock clock {QDateTime(kToday, QTime(15, 45))};
    TaskLists lists {dir.path(), prompts, options, clock};
};

} // namespace

TEST_F(TaskListsTest, LoadRefusesMissingFilesAndKeepsThemUnwrittenAtClose)
{
    TempFolder other;
    TaskLists missing(other.path(), prompts, options, clock);
    EXPECT_EQ(missing.load(), u"Grid.grd file not found!"_s);
    other.write(u"grid.grd"_s, "");
    EXPECT_EQ(missing.load(), u"GridNon.grd file not found!"_s);
    EXPECT_FALSE(missing.loaded());
    missing.saveAll();
    EXPECT_EQ(other.read(u"grid.grd"_s), QByteArray());
    EXPECT_FALSE(QFile::exists(other.file(u"gridNon.grd"_s)));
}

// Start-up reads grid.grd on a worker while the window is built; the load takes that read.
TEST_F(TaskListsTest, TheStoreReadEarlyIsTheOneTheLoadGives)
{
    TempFolder other;
    GridFile::save(GridTable(3, 2), other.file(u"gridNon.grd"_s));
    TaskStore written;
    written.addDatedTask(dayNumber(kToday), 101,
                         {u"9:00 AM"_s, u"Home"_s, u"read early"_s, u"No"_s, u"No"_s});
    written.SortGridStore(other.file(u"grid.grd"_s));

    TaskLists early(other.path(), prompts, options, clock);
    early.adoptPreload(std::make_unique<StorePreload>(early.gridPath()));
    ASSERT_TRUE(early.load().isEmpty());
    EXPECT_EQ(early.store().table(), written.table());
    EXPECT_EQ(early.day().cell(Day::What, 1), u"read early"_s);
    // Nothing changed since the read: the end of the run leaves the file as it is.
    const FileStamp asRead = FileStamp::of(early.gridPath());
    early.saveAll();
    EXPECT_EQ(FileStamp::of(early.gridPath()), asRead);
    // The early read's stamp is the file's: a save that refuses a changed file goes through.
    early.store().setCell(TaskStore::What, 1, u"saved"_s);
    EXPECT_NO_THROW(early.saveStore());

    // Damage found by the early read is told as a plain read tells it; a read of another file
    // is not taken.
    other.write(u"grid.grd"_s, "6,2\r\nnot a cell\r\n");
    TaskLists plain(other.path(), prompts, options, clock);
    const QString damaged = plain.load();
    ASSERT_FALSE(damaged.isEmpty());
    TaskLists damagedEarly(other.path(), prompts, options, clock);
    damagedEarly.adoptPreload(std::make_unique<StorePreload>(damagedEarly.gridPath()));
    EXPECT_EQ(damagedEarly.load(), damaged);
    TaskLists elsewhere(dir.path(), prompts, options, clock);
    elsewhere.adoptPreload(std::make_unique<StorePreload>(other.file(u"grid.grd"_s)));
    EXPECT_TRUE(elsewhere.load().isEmpty());
}

TEST_F(TaskListsTest, TodoDroppedOnADateBecomesATaskAtTheTimeOfTheDropWithoutAlarm)
{
    options.dragConfirm = false;
    addTodo(u"Buy stamps"_s);
    QSignalSpy todoChanged(&lists, &TaskLists::todoListChanged);
    QSignalSpy marks(&lists, &TaskLists::marksChanged);
    const QDate target = kToday.addDays(3);
    ASSERT_TRUE(lists.moveToDate(lists.handle(TaskLists::List::Todo, 1), target));
    const QString now = DateFormat::format(u"t"_s, clock.now().time());
    EXPECT_EQ(storedOn(target), QStringList {now + u"|Buy stamps|No"_s});
    EXPECT_EQ(storedOnDisk(target), QStringList {u"Buy stamps"_s});
    EXPECT_TRUE(lists.todo().isRowEmpty(1));
    EXPECT_EQ(todoChanged.size(), 1);
    EXPECT_GE(marks.size(), 1);
}

TEST_F(TaskListsTest, DayTaskDroppedOnADateKeepsItsTimeAndAlarm)
{
    options.dragConfirm = false;
    addTask(kToday, u"9:00 AM"_s, u"Dentist"_s, u"Yes"_s);
    lists.setSelectedDate(kToday);
    ASSERT_TRUE(lists.moveToDate(lists.handle(TaskLists::List::Day, 1), kToday.addDays(1)));
    EXPECT_EQ(storedOn(kToday.addDays(1)), QStringList {u"9:00 AM|Dentist|Yes"_s});
    EXPECT_TRUE(storedOn(kToday).isEmpty());
    EXPECT_TRUE(lists.day().cell(Day::Time, 1).isEmpty());
}

TEST_F(TaskListsTest, ADropWhoseSaveFailsKeepsTheTaskAndTellsAfterAnnouncing)
{
    options.dragConfirm = false;
    addTodo(u"Buy stamps"_s);
    breakSaves();
    QSignalSpy dayChanged(&lists, &TaskLists::dayListChanged);
    EXPECT_THROW(lists.moveToDate(lists.handle(TaskLists::List::Todo, 1), kToday.addDays(3)),
                 GridFileError);
    EXPECT_EQ(storedOn(kToday.addDays(3)).size(), 1);
    EXPECT_TRUE(lists.todo().isRowEmpty(1));
    EXPECT_GE(dayChanged.size(), 1);
}

TEST_F(TaskListsTest, ADraggedRowIsFoundAgainAfterTheQuestionReReadTheList)
{
    options.dragConfirm = true;
    addTask(kToday, u"9:00 AM"_s, u"Alpha"_s);
    addTask(kToday, u"10:00 AM"_s, u"Beta"_s);
    lists.setSelectedDate(kToday);
    lists.day().moveRow(2, 1); // the user's order: Beta, Alpha
    const auto alpha = lists.handle(TaskLists::List::Day, 2);
    prompts.whileAsking = [this] { lists.readSelectedDate(); }; // back to Alpha, Beta
    prompts.answerYes();
    ASSERT_TRUE(lists.moveToDate(alpha, kToday.addDays(1)));
    EXPECT_EQ(storedOn(kToday.addDays(1)), QStringList {u"9:00 AM|Alpha|No"_s});
    EXPECT_EQ(storedOn(kToday), QStringList {u"10:00 AM|Beta|No"_s});

    // Answered No: nothing moves.
    prompts.answerNo();
    EXPECT_FALSE(lists.moveToDate(lists.handle(TaskLists::List::Day, 1), kToday.addDays(1)));
    EXPECT_EQ(storedOn(kToday), QStringList {u"10:00 AM|Beta|No"_s});
}

TEST_F(TaskListsTest, RowsMoveBetweenTheListsWithTheirFields)
{
    options.dragConfirm = false;
    addTask(kToday, u"9:00 AM"_s, u"Dentist"_s, u"Yes"_s);
    lists.setSelectedDate(kToday);
    addTodo(u"Buy stamps"_s);
    QSignalSpy todoChanged(&lists, &TaskLists::todoListChanged);
    EXPECT_EQ(lists.moveRow(lists.handle(TaskLists::List::Day, 1), TaskLists::List::Todo, 1), 1);
    EXPECT_EQ(lists.todo().cell(Todo::What, 1), u"Dentist"_s);
    EXPECT_EQ(lists.todo().cell(Todo::What, 2), u"Buy stamps"_s);
    EXPECT_TRUE(storedOn(kToday).isEmpty());
    EXPECT_EQ(todoChanged.size(), 1);

    EXPECT_EQ(lists.moveRow(lists.handle(TaskLists::List::Todo, 2), TaskLists::List::Day, 1), 1);
    const QString now = DateFormat::format(u"t"_s, clock.now().time());
    EXPECT_EQ(storedOn(kToday), QStringList {now + u"|Buy stamps|No"_s});
    // An empty row is no task to move.
    EXPECT_EQ(lists.moveRow(lists.handle(TaskLists::List::Todo, 2), TaskLists::List::Day, 1), -1);
}

TEST_F(TaskListsTest, NotesAndAlarmAreWrittenBackToTheStore)
{
    addTask(kToday, u"9:00 AM"_s, u"Dentist"_s);
    addTask(kToday, QString(), u"Untimed"_s);
    lists.setSelectedDate(kToday);
    lists.setNotes(1, u"Dentist\nbring the card"_s);
    EXPECT_EQ(lists.day().cell(Day::What, 1), u"Dentist\r\nbring the card"_s);
    EXPECT_EQ(storedOnDisk(kToday).value(0), u"Dentist\r\nbring the card"_s);

    QSignalSpy marks(&lists, &TaskLists::marksChanged);
    EXPECT_TRUE(lists.toggleAlarm(1));
    EXPECT_EQ(storedOn(kToday).value(0), u"9:00 AM|Dentist\r\nbring the card|Yes"_s);
    EXPECT_EQ(marks.size(), 1);
    EXPECT_FALSE(lists.toggleAlarm(2)); // a task without a time has no alarm
    EXPECT_FALSE(lists.toggleAlarm(5));
}

TEST_F(TaskListsTest, TitleClicksToggleTheDirectionAndNeedTwoRows)
{
    addTodo(u"b"_s);
    EXPECT_FALSE(lists.sortClick(TaskLists::List::Todo, Todo::What));
    addTodo(u"a"_s);
    addTodo(u"c"_s);
    ASSERT_TRUE(lists.sortClick(TaskLists::List::Todo, Todo::What));
    EXPECT_EQ(lists.todo().cell(Todo::What, 1), u"a"_s);
    ASSERT_TRUE(lists.sortClick(TaskLists::List::Todo, Todo::What));
    EXPECT_EQ(lists.sortDirection(TaskLists::List::Todo), ListSort::Direction::Descending);
    EXPECT_EQ(lists.todo().cell(Todo::What, 1), u"c"_s);
    EXPECT_EQ(lists.sortColumn(TaskLists::List::Day), -1);
}

// Another program writing the task files while the window runs: its change is shown, and the
// window's next save keeps it.
TEST_F(TaskListsTest, AChangeFromAnotherProgramIsShownAndKeptByTheNextEdit)
{
    addTask(kToday, u"9:00 AM"_s, u"Mine"_s);
    QSignalSpy dayRead(&lists, &TaskLists::dayListChanged);
    {
        // Written whole and renamed into place, as the command line does.
        TaskStore other;
        other.load(lists.gridPath());
        other.addDatedTask(dayNumber(kToday), other.FindNextStoreFraction(dayNumber(kToday)),
                           {u"10:00 AM"_s, u"Home"_s, u"Theirs"_s, u"No"_s, u"No"_s});
        other.SortGridStore(lists.gridPath());
    }
    ASSERT_TRUE(dayRead.wait(5000));
    EXPECT_EQ(lists.day().cell(Day::What, 2), u"Theirs"_s);

    lists.day().setCell(Day::What, 1, u"Mine, edited"_s);
    lists.writeSelectedDate();
    EXPECT_EQ(storedOnDisk(kToday), (QStringList {u"Mine, edited"_s, u"Theirs"_s}));
}

// A change that lands between the watch and a save (nothing was read in between): the day
// list's save is made on the file as read again; a save of a list the other program changed
// is refused, the file kept as that program left it, and the list read again.
TEST_F(TaskListsTest, NoSaveWritesOverAFileChangedSinceItWasRead)
{
    addTask(kToday, u"9:00 AM"_s, u"Mine"_s);
    lists.readSelectedDate();
    const QDate tomorrow = kToday.addDays(1);
    {
        TaskStore other;
        other.load(lists.gridPath());
        other.addDatedTask(dayNumber(tomorrow), other.FindNextStoreFraction(dayNumber(tomorrow)),
                           {u"8:00 AM"_s, u"Home"_s, u"Theirs"_s, u"No"_s, u"No"_s});
        other.SortGridStore(lists.gridPath());
    }
    lists.day().setCell(Day::What, 1, u"Mine, edited"_s);
    lists.writeSelectedDate(); // before any event told of the change
    EXPECT_EQ(storedOnDisk(kToday), QStringList {u"Mine, edited"_s});
    EXPECT_EQ(storedOnDisk(tomorrow), QStringList {u"Theirs"_s});

    GridTable theirs(3, 2);
    theirs.setCell(Todo::What, 1, u"Their to-do"_s);
    theirs.setCell(Todo::Done, 1, u"No"_s);
    GridFile::save(theirs, lists.gridNonPath());
    addTodo(u"My to-do"_s);
    EXPECT_THROW(lists.saveTodo(), GridFileError);
    GridTable onDisk(3, 1);
    GridFile::load(onDisk, lists.gridNonPath());
    EXPECT_EQ(onDisk.cell(Todo::What, 1), u"Their to-do"_s);
    EXPECT_EQ(lists.todo().cell(Todo::What, 1), u"Their to-do"_s);
    // Read again, the list saves as usual.
    addTodo(u"My to-do"_s);
    EXPECT_NO_THROW(lists.saveTodo());
}

TEST_F(TaskListsTest, TheICalendarCopyFollowsEverySave)
{
    options.icalCopy = true;
    options.icalCopyPath = dir.file(u"copy.ics"_s);
    addTask(kToday, u"9:00 AM"_s, u"In the copy"_s);
    EXPECT_TRUE(dir.read(u"copy.ics"_s).contains("SUMMARY:In the copy"));
    addTodo(u"Also a to-do"_s);
    lists.saveTodo();
    EXPECT_TRUE(dir.read(u"copy.ics"_s).contains("SUMMARY:Also a to-do"));

    // A copy that cannot be written is told once, and the saves go on.
    options.icalCopyPath = dir.file(u"no such folder/copy.ics"_s);
    lists.saveTodo();
    lists.saveTodo();
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts.texts(u"error"_s).size(), 1);
}

TEST_F(TaskListsTest, ReplacedListsAreSavedAsTheyStandAndAnnounced)
{
    addTask(kToday, u"9:00 AM"_s, u"dentist"_s);
    addTodo(u"Buy stamps"_s);
    QSignalSpy dayChanged(&lists, &TaskLists::dayListChanged);
    QSignalSpy todoChanged(&lists, &TaskLists::todoListChanged);
    QSignalSpy marksChanged(&lists, &TaskLists::marksChanged);
    lists.listsReplaced();
    EXPECT_EQ(dayChanged.size(), 1);
    EXPECT_EQ(todoChanged.size(), 1);
    ASSERT_EQ(marksChanged.size(), 1);
    EXPECT_EQ(marksChanged[0][0].value<TaskLists::Marks>(), TaskLists::Marks::All);

    lists.saveStoreAndTodoAsIs();
    EXPECT_EQ(storedOnDisk(kToday), QStringList {u"dentist"_s});
    GridTable todo;
    GridFile::load(todo, lists.gridNonPath());
    EXPECT_EQ(todo.cell(Todo::What, 1), u"Buy stamps"_s);

    // The store cannot be written: the to-do list on disk stays as it was.
    lists.todo().setCell(Todo::What, 1, u"changed"_s);
    breakSaves();
    EXPECT_THROW(lists.saveStoreAndTodoAsIs(), GridFileError);
    GridFile::load(todo, lists.gridNonPath());
    EXPECT_EQ(todo.cell(Todo::What, 1), u"Buy stamps"_s);
}

// The save thread's failure is told in the same words as a failed save in the foreground, and
// costs nothing: the change stays, and the next save writes it.
TEST_F(TaskListsTest, ASaveThatFailsInTheBackgroundIsToldAsInTheForeground)
{
    addTask(kToday, u"9:00 AM"_s, u"Mine"_s);
    lists.readSelectedDate();
    {
        const FileSizeLimit full(64);
        lists.day().setCell(Day::What, 1, u"edit 1"_s);
        try {
            lists.writeSelectedDate();
            ADD_FAILURE() << "the save went through";
        } catch (const GridFileError &e) {
            lists.reportSaveFailure(e);
        }
        lists.setBackgroundSaves(true);
        lists.day().setCell(Day::What, 1, u"edit 2"_s);
        lists.writeSelectedDate();
        QElapsedTimer waited;
        waited.start();
        while (prompts.texts(u"error"_s).size() < 2 && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    const QStringList told = prompts.texts(u"error"_s);
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told[0], told[1]);
    EXPECT_TRUE(told[0].startsWith(u"Cannot Create "_s + lists.gridPath()))
        << told[0].toStdString();
    EXPECT_EQ(storedOnDisk(kToday), QStringList {u"Mine"_s});
    lists.saveAll();
    EXPECT_EQ(storedOnDisk(kToday), QStringList {u"edit 2"_s});
}

// Another program writes while a save of this one waits for the folder: the day list's edit is
// merged into the file as read again, a to-do list's change is refused and told, and neither
// file is written over.
TEST_F(TaskListsTest, AChangeByAnotherProgramDuringAPendingSaveIsNotWrittenOver)
{
    const QDate tomorrow = kToday.addDays(1), later = kToday.addDays(2);
    addTask(kToday, u"9:00 AM"_s, u"Mine"_s);
    addTask(later, u"9:00 AM"_s, u"Later"_s);
    lists.readSelectedDate();
    lists.setBackgroundSaves(true);
    {
        const DataLock otherWriter(dir.path());
        lists.day().setCell(Day::What, 1, u"Mine, edited"_s);
        lists.writeSelectedDate();
        // An edit of another date while the first is still to be written.
        lists.setSelectedDate(later);
        lists.day().setCell(Day::What, 1, u"Later, edited"_s);
        lists.writeSelectedDate();
        TaskStore other;
        other.load(lists.gridPath());
        other.addDatedTask(dayNumber(tomorrow), other.FindNextStoreFraction(dayNumber(tomorrow)),
                           {u"8:00 AM"_s, u"Home"_s, u"Theirs"_s, u"No"_s, u"No"_s});
        other.SortGridStore(lists.gridPath());
    }
    lists.waitForSaves();
    EXPECT_EQ(storedOnDisk(kToday), QStringList {u"Mine, edited"_s});
    EXPECT_EQ(storedOnDisk(tomorrow), QStringList {u"Theirs"_s});
    EXPECT_EQ(storedOnDisk(later), QStringList {u"Later, edited"_s});

    GridTable theirs(3, 2);
    theirs.setCell(Todo::What, 1, u"Their to-do"_s);
    {
        const DataLock otherWriter(dir.path());
        addTodo(u"My to-do"_s);
        lists.saveTodo();
        GridFile::save(theirs, lists.gridNonPath());
    }
    lists.waitForSaves();
    QCoreApplication::processEvents();
    EXPECT_EQ(loadedTodo().cell(Todo::What, 1), u"Their to-do"_s);
    EXPECT_EQ(lists.todo().cell(Todo::What, 1), u"Their to-do"_s);
    ASSERT_EQ(prompts.texts(u"error"_s).size(), 1);
    EXPECT_TRUE(prompts.texts(u"error"_s)[0].startsWith(u"gridNon.grd was changed by another"_s));
}

// A file that changed on disk and cannot be read is kept as it is, and told; the edit stays in
// the lists.
TEST_F(TaskListsTest, AChangedFileThatCannotBeReadIsNotWrittenOver)
{
    addTask(kToday, u"9:00 AM"_s, u"Mine"_s);
    lists.readSelectedDate();
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "background" : "foreground");
        lists.setBackgroundSaves(background);
        const QByteArray damaged = "6,2\r\nnot a grid file\r\n" + QByteArray::number(background);
        dir.write(u"grid.grd"_s, damaged);
        lists.day().setCell(Day::What, 1, u"edited"_s);
        EXPECT_THROW(lists.writeSelectedDate(), GridFileError);
        lists.waitForSaves();
        EXPECT_EQ(dir.read(u"grid.grd"_s), damaged);
        EXPECT_EQ(lists.store().cell(TaskStore::What, 1), u"edited"_s);
        // Nor at the end, where the user is told and may save elsewhere.
        EXPECT_THROW(lists.saveAll(), GridFileError);
        EXPECT_EQ(dir.read(u"grid.grd"_s), damaged);
    }
}

// Edits faster than the disk are all written by the time the saves are waited for, and a save
// of closing writes only a file with a change not yet written, and none another program wrote.
TEST_F(TaskListsTest, ABurstOfEditsIsWrittenWholeAndClosingWritesOnlyWhatChanged)
{
    lists.setBackgroundSaves(true);
    for (int i = 0; i < 100; ++i) {
        lists.setSelectedDate(kToday.addDays(i % 10));
        GridTable &day = lists.day();
        const int row = day.cell(Day::Time, 1).isEmpty() ? 1 : day.rowCount();
        day.setRowCount(std::max(day.rowCount(), row + 1));
        day.setRowCells(
            row,
            std::vector<QString> {u"9:00 AM"_s, u"Home"_s, u"edit %1"_s.arg(i), u"No"_s, u"No"_s});
        lists.writeSelectedDate();
    }
    lists.saveAll();
    for (int d = 0; d < 10; ++d)
        EXPECT_EQ(storedOnDisk(kToday.addDays(d)).size(), 10) << d;
    const FileStamp grid = FileStamp::of(lists.gridPath());
    const FileStamp todo = FileStamp::of(lists.gridNonPath());
    lists.saveAll();
    EXPECT_EQ(FileStamp::of(lists.gridPath()), grid);
    EXPECT_EQ(FileStamp::of(lists.gridNonPath()), todo);
    addTodo(u"one more"_s);
    lists.saveAll();
    EXPECT_EQ(FileStamp::of(lists.gridPath()), grid);
    EXPECT_EQ(loadedTodo().cell(Todo::What, 1), u"one more"_s);
    // The last save names the data folder; a file another program wrote since stays.
    GridTable theirs(3, 2);
    theirs.setCell(Todo::What, 1, u"theirs"_s);
    GridFile::save(theirs, lists.gridNonPath());
    addTodo(u"not over theirs"_s);
    lists.saveAll(dir.path());
    EXPECT_EQ(loadedTodo().cell(Todo::What, 1), u"theirs"_s);
}
