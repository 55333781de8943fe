/*
 * Changes the task files of a folder through static functions of TaskLists and reads the files
 * back to see what was written. The fixture puts three dated tasks and one to-do on disk; a change
 * names a task by its key and a to-do by its row, and answers with a result, an id and a message.
 * Covered are changes made while a window's lists have the files loaded, files that have to be
 * rewritten whole, and files that are damaged or cannot be written, which stay as they were.
 */
#include "FileSizeLimit.h"
#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "TestDoubles.h"
#include "mainwindow/TaskLists.h"
#include "settings/Options.h"
#include "store/GridFile.h"
#include "store/Utility.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QDate kToday(2026, 12, 21);
const int kDay = dayNumber(kToday);
using Result = TaskLists::FolderChange::Result;
using Change = TaskLists::RowChange;

class TaskListsFilesTest : public ::testing::Test
{
protected:
    // The numbering starts at 100 on each day: First and Second get 100 and 101 on kDay, Tomorrow
    // gets 100 on the next. Tests count on these keys and on Stamps being to-do row 1.
    TaskListsFilesTest()
    {
        TaskStore store;
        for (const auto &[day, what] :
             {std::pair {kDay, u"First"_s}, {kDay, u"Second"_s}, {kDay + 1, u"Tomorrow"_s}})
            store.addDatedTask(day, store.FindNextStoreFraction(day),
                               {u"9:00"_s, u"Home"_s, what, u"No"_s, u"No"_s});
        store.SortGridStore(dir.file(u"grid.grd"_s));
        GridTable todos(TaskLists::kTodoColumns, 2);
        todos.setRowCells(1, std::vector {u"Errands"_s, u"Stamps"_s, u"No"_s});
        GridFile::save(todos, dir.file(u"gridNon.grd"_s));
    }
    TaskLists::FolderChange add(int day, const QString &what)
    {
        return TaskLists::addTaskToFolder(dir.path(), day,
                                          {u"10:00"_s, u"Work"_s, what, u"No"_s, u"Yes"_s});
    }
    // The tasks of a day as the program reads the store whole, as key|what|done.
    QStringList stored(int day) const
    {
        // Loaded anew from disk on each call, so it shows what was written and not what a list
        // holds in memory.
        TaskStore store;
        store.load(dir.file(u"grid.grd"_s));
        QStringList out;
        for (int r = 1; r < store.rowCount(); ++r)
            if (store.rowDay(r) == day)
                out << store.cell(TaskStore::Key, r) + u'|' + store.cell(TaskStore::What, r) + u'|'
                        + store.cell(TaskStore::Done, r);
        return out;
    }
    QString key(int sequence, int day = kDay) const { return u"%1.%2"_s.arg(day).arg(sequence); }

    TempFolder dir;
    ScriptedPrompts prompts;
    Options options;
    FixedClock clock {QDateTime(kToday, QTime(15, 45))};
};

} // namespace

TEST_F(TaskListsFilesTest, AddedRowsAreReadInOrderByTheWindowAndByTheNextChange)
{
    const QByteArray before = dir.read(u"grid.grd"_s);
    // 100 and 101 are taken on kDay, so Third gets 102; the day before has no task and starts at
    // 100.
    ASSERT_EQ(add(kDay, u"Third"_s).id, key(102));
    ASSERT_EQ(add(kDay - 1, u"Yesterday"_s).id, key(100, kDay - 1));
    // Added at the end: the file's rows before them are the same bytes.
    const QByteArray after = dir.read(u"grid.grd"_s);
    // The first line holds the size of the grid and changes with the added rows, so both files are
    // compared from the first line end on.
    EXPECT_TRUE(after.mid(after.indexOf('\n')).startsWith(before.mid(before.indexOf('\n'))));

    TaskLists lists(dir.path(), prompts, options, clock);
    ASSERT_TRUE(lists.load().isEmpty());
    const auto dayList = [&] {
        QStringList out;
        for (int r = 1; r < lists.day().rowCount(); ++r)
            out << lists.day().cell(TaskLists::DayColumn::What, r);
        return out;
    };
    EXPECT_EQ(dayList(), (QStringList {u"First"_s, u"Second"_s, u"Third"_s}));
    lists.setSelectedDate(kToday.addDays(-1));
    EXPECT_EQ(dayList(), QStringList {u"Yesterday"_s});

    // The next changes find the rows where the add put them; the window reads them again.
    ASSERT_EQ(TaskLists::changeTaskInFolder(dir.path(), key(102), Change::Done).result,
              Result::Done);
    // A move gives the task a new key on its new day: Tomorrow holds 100 there, so Yesterday
    // becomes 101.
    const TaskLists::FolderChange moved
        = TaskLists::changeTaskInFolder(dir.path(), key(100, kDay - 1), Change::Move, kDay + 1);
    ASSERT_EQ(moved.id, key(101, kDay + 1));
    ASSERT_EQ(TaskLists::changeTaskInFolder(dir.path(), key(100), Change::Delete).result,
              Result::Done);
    EXPECT_EQ(stored(kDay), (QStringList {key(101) + u"|Second|No"_s, key(102) + u"|Third|Yes"_s}));
    EXPECT_EQ(stored(kDay + 1),
              (QStringList {key(100, kDay + 1) + u"|Tomorrow|No"_s,
                            key(101, kDay + 1) + u"|Yesterday|No"_s}));
    // True because the files changed on disk after load() read them.
    EXPECT_TRUE(lists.reloadChangedFiles());
    lists.setSelectedDate(kToday.addDays(1));
    EXPECT_EQ(dayList(), (QStringList {u"Tomorrow"_s, u"Yesterday"_s}));

    // A to-do moved onto a date joins it, and leaves the list.
    const TaskLists::FolderChange todo
        = TaskLists::changeTodoInFolder(dir.path(), 1, Change::Move, kDay);
    // First was deleted and its 100 is free, but the new number follows the highest one, 102, and
    // is 103.
    ASSERT_EQ(todo.id, key(103));
    EXPECT_EQ(stored(kDay).last(), key(103) + u"|Stamps|No"_s);
    EXPECT_EQ(TaskLists::changeTodoInFolder(dir.path(), 1, Change::Done).result,
              Result::NoSuchTodo);
}

// Files whose bytes cannot take a splice are read whole and saved as the window saves them.
TEST_F(TaskListsFilesTest, FilesInOlderFormsAreChangedWhole)
{
    // The first line gives columns and rows, then each line is column, row and text. All three
    // files hold tasks 100 and 101 on day 46377, so the added one is 102. The last file ends two
    // bytes into a three-byte UTF-8 character.
    const std::pair<const char *, QByteArray> files[] = {
        {"CR line ends", "6,3\r0,1,46377.100\r3,1,caf\xc3\xa9\r4,1,No\r0,2,46377.101\r3,2,b\r"},
        {"Windows-1252", "6,3\r\n0,1,46377.100\r\n3,1,caf\xe9\r\n4,1,No\r\n0,2,46377.101\r\n"},
        {"cut inside a character",
         "6,3\r\n0,1,46377.100\r\n3,1,caf\xc3\xa9\r\n4,1,No\r\n"
         "0,2,46377.101\r\n3,2,\xe6\x97\xa5\xe6\x9c"},
    };
    for (const auto &[what, bytes] : files) {
        dir.write(u"grid.grd"_s, bytes);
        EXPECT_EQ(add(46377, u"added"_s).id, u"46377.102"_s) << what;
        EXPECT_EQ(TaskLists::changeTaskInFolder(dir.path(), u"46377.100"_s, Change::Done).result,
                  Result::Done)
            << what;
        const QStringList tasks = stored(46377);
        ASSERT_EQ(tasks.size(), 3) << what;
        EXPECT_EQ(tasks[0], u"46377.100|caf\u00e9|Yes"_s) << what;
        EXPECT_EQ(tasks[2], u"46377.102|added|No"_s) << what;
        // New lines put straight behind the cut character would leave its two bytes in front of a
        // line end; the whole rewrite must not keep them.
        EXPECT_FALSE(dir.read(u"grid.grd"_s).contains("\xe6\x97\xa5\xe6\x9c\r")) << what;
    }
}

TEST_F(TaskListsFilesTest, ADamagedOrUnwritableFileIsLeftAsItWas)
{
    const QByteArray damaged[] = {"6,3\r\n0,1,46377.100\r\n3,1,half\rline\r\n",
                                  "6,999999999\r\n0,1,46377.100\r\n", "\x89PNG\r\n"};
    // Moving a to-do onto a date needs grid.grd as well, so it is refused too; the check on Stamps
    // below makes sure the to-do did not leave its list.
    const std::function<TaskLists::FolderChange()> changes[] = {
        [&] { return add(46377, u"x"_s); },
        [&] { return TaskLists::changeTaskInFolder(dir.path(), u"46377.100"_s, Change::Done); },
        [&] { return TaskLists::changeTaskInFolder(dir.path(), u"46377.100"_s, Change::Delete); },
        [&] {
            return TaskLists::changeTaskInFolder(dir.path(), u"46377.100"_s, Change::Move, 46380);
        },
        [&] { return TaskLists::changeTodoInFolder(dir.path(), 1, Change::Move, 46380); },
    };
    for (const QByteArray &bytes : damaged) {
        dir.write(u"grid.grd"_s, bytes);
        // The message of a plain parse is the measure: each change has to report the damage in the
        // same words.
        GridTable t(TaskStore::kColumns, 1);
        QString message;
        try {
            GridFile::parse(bytes, t, dir.file(u"grid.grd"_s));
        } catch (const GridFileError &e) {
            message = e.message();
        }
        for (const auto &change : changes) {
            const TaskLists::FolderChange r = change();
            EXPECT_EQ(r.result, Result::Damaged) << bytes.data();
            EXPECT_EQ(r.message, message);
        }
        EXPECT_EQ(dir.read(u"grid.grd"_s), bytes);
    }
    EXPECT_EQ(dir.read(u"gridNon.grd"_s).count("Stamps"), 1);

    // A write that fails is told, and the file keeps what it held.
    TaskStore store;
    store.addDatedTask(kDay, 100, {{}, {}, QString(3000, u'x'), u"No"_s, u"No"_s});
    store.SortGridStore(dir.file(u"grid.grd"_s));
    const QByteArray whole = dir.read(u"grid.grd"_s);
    {
        // Ten bytes more than the file has now: it would fit again as it is, but the new text
        // alone takes 12.
        const FileSizeLimit limit(static_cast<rlim_t>(whole.size() + 10));
        const TaskLists::FolderChange r = add(kDay, u"one too many"_s);
        EXPECT_EQ(r.result, Result::NotWritten);
        EXPECT_TRUE(r.message.startsWith(u"Cannot Create "_s)) << r.message.toStdString();
    }
    EXPECT_EQ(dir.read(u"grid.grd"_s), whole);
}
