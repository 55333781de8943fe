/*
 * Drives a TaskStore through the round trip a day's tasks take: rows are added unsorted,
 * SortGridStore orders them and writes the file, date lookups find their rows, and a day list is
 * read out, edited and written back. Row 0 holds titles, so tasks start at row 1. A key is a day
 * number, a point and a sequence, and much of the checking rests on its being compared as a
 * decimal number. Lookups by row come after a sort or a load, because adding a task does not put
 * it in its place.
 */
#include "store/TaskStore.h"
#include "TempFolder.h"
#include "store/GridFile.h"
#include "store/RowFilter.h"
#include "store/Utility.h"
#include "store/Workers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Hides the tasks of the listed categories.
class HideCategories : public RowFilter
{
public:
    explicit HideCategories(QStringList hidden)
        : m_hidden(std::move(hidden))
    {
    }
    bool PassesFilter(const QString &, const QString &category) const override
    {
        return !m_hidden.contains(category);
    }
    // Reports filtering as on whatever the list holds, so even an empty list counts as an active
    // filter.
    bool FiltersOn() const override { return true; }

private:
    QStringList m_hidden;
};

// Takes the text before the category, while the returned fields run time, category, what, done,
// alarm. The alarm is fixed at "No".
TaskStore::Task task(const QString &time, const QString &what, const QString &category = {},
                     const QString &done = u"No"_s)
{
    return {time, category, what, done, u"No"_s};
}

// Has the shape readFromStore leaves for an empty date: the title row and one blank row, with no
// Key column.
GridTable dayList()
{
    GridTable t(TaskStore::kDayColumns, 2);
    t.setTitles({u"Time"_s, u"Category"_s, u"What"_s, u"Done?"_s, u"Alarm?"_s});
    return t;
}

// Starts at row 1 to leave out the title, and returns the keys in stored order, so a comparison
// checks sorting as well as content.
QStringList keys(const TaskStore &s)
{
    QStringList out;
    for (int r = 1; r < s.rowCount(); ++r)
        out << s.cell(TaskStore::Key, r);
    return out;
}

// GoogleTest builds a new fixture for each test, so every test starts with its own folder and an
// empty store.
class TaskStoreTest : public ::testing::Test
{
protected:
    QString path() const { return dir.file(u"grid.grd"_s); }
    TempFolder dir;
    TaskStore store;
    static constexpr int day = 38353; // 1 January 2005
};

} // namespace

// A key that does not read as a number gives day 0 instead of an error. Surrounding spaces and
// exponents are accepted, but a comma is not, neither as decimal sign nor as thousands separator.
TEST(TaskStoreKeys, ReadAsDecimalNumbers)
{
    struct Case
    {
        QString key;
        int day;
    } const cases[] = {{u"38353.101"_s, 38353}, {u"38353"_s, 38353},    {u""_s, 0},
                       {u"rubbish"_s, 0},       {u"38353.1x"_s, 0},     {u" 38352.200 "_s, 38352},
                       {u"nan"_s, 0},           {u"3.8353e4"_s, 38353}, {u"38,353.101"_s, 0},
                       {u"38353,101"_s, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(TaskStore::keyDay(c.key), c.day) << c.key.toStdString();
    // As decimals .101 is below .99, so sequence 99 sorts after 101. That is why numbering from
    // 100 matters: three-digit sequences keep their order.
    EXPECT_LT(TaskStore::keyValue(u"38353.101"_s), TaskStore::keyValue(u"38353.99"_s));
    // Trailing zeros vanish in the number, so sequences 1000 and 100 of one date compare as equal.
    EXPECT_EQ(TaskStore::keyValue(u"38353.1000"_s), TaskStore::keyValue(u"38353.100"_s));
    EXPECT_EQ(dayNumber(QDate(2005, 1, 1)), 38353);
}

TEST_F(TaskStoreTest, SequencesStartAt100AndFollowTheLargest)
{
    EXPECT_EQ(store.FindNextStoreFraction(day), 100);
    store.addDatedTask(day, store.FindNextStoreFraction(day), task(u"9:00 AM"_s, u"first"_s));
    // The new row counts at once, before any sort: the largest sequence is 100, so the next is
    // 101.
    EXPECT_EQ(store.FindNextStoreFraction(day), 101);
    store.addDatedTask(day, store.FindNextStoreFraction(day), task(u"8:00 AM"_s, u"second"_s));
    // The second task is earlier in the day yet stays second, because the key is compared before
    // the time.
    store.SortGridStore(path());
    EXPECT_EQ(keys(store), (QStringList {u"38353.100"_s, u"38353.101"_s}));
    EXPECT_EQ(store.FindNextStoreFraction(day), 102);

    // A key without a point is its own sequence.
    store.addDatedTask(day + 1, 0, task(u"1:00 PM"_s, u"x"_s));
    // The sequence 0 was a placeholder. The row just added is still the last one, so its key can
    // be replaced here, before the sort moves it. The next sequence is then 38354 + 1 = 38355.
    store.setCell(TaskStore::Key, store.lastRow(), u"38354"_s);
    store.SortGridStore(path());
    EXPECT_EQ(store.FindNextStoreFraction(day + 1), 38355);
}

// The rows go in out of order, and the two with key 38352.200 go in with "c" before "B", so
// keeping insertion order would not pass.
TEST_F(TaskStoreTest, SortsByDecimalKeyThenByColumns)
{
    store.addDatedTask(38353, 99, task(u"b"_s, u"x"_s));
    store.addDatedTask(38353, 101, task(u"a"_s, u"x"_s));
    store.addDatedTask(38352, 200, task(u"c"_s, u"x"_s));
    store.addDatedTask(38352, 200, task(u"B"_s, u"x"_s));
    store.SortGridStore(path());
    EXPECT_EQ(keys(store),
              (QStringList {u"38352.200"_s, u"38352.200"_s, u"38353.101"_s, u"38353.99"_s}));
    EXPECT_EQ(store.cell(TaskStore::Time, 1), u"B"_s); // equal keys: Time as text, case first
}

TEST_F(TaskStoreTest, TidyRemovesRowsWithoutKeyAndWritesTheFile)
{
    store.addDatedTask(day, 100, task(u"9:00 AM"_s, u"keep"_s));
    store.addDatedTask(day, 101, task(u"9:00 AM"_s, u"lose"_s));
    store.SortGridStore(path());
    // Row 2 is "lose", since 101 sorted after 100. An emptied key marks the row for removal at the
    // next sort, which leaves the title and one task.
    store.setCell(TaskStore::Key, 2, QString());
    store.SortGridStore(path());
    ASSERT_EQ(store.rowCount(), 2);
    EXPECT_EQ(store.cell(TaskStore::What, 1), u"keep"_s);

    // Starts as a single cell, so the comparison also shows that loading takes the table's size
    // from the file.
    GridTable onDisk(1, 1);
    GridFile::load(onDisk, path());
    EXPECT_EQ(onDisk, store.table());

    store.removeRow(1);
    EXPECT_EQ(store.rowCount(), 1); // the title row stays
    EXPECT_EQ(store.cell(TaskStore::Key, 0), u"Key"_s);
    // A store emptied down to its title must still accept tasks and place the first one in row 1.
    store.addDatedTask(day, store.FindNextStoreFraction(day), task(u"1:00 PM"_s, u"again"_s));
    store.SortGridStore(path());
    EXPECT_EQ(store.firstShownRow(day), 1);
}

TEST_F(TaskStoreTest, LookupsByDate)
{
    // Sorted, the rows are 1 for the day before, 2 to 4 for the day and 5 for two days later. The
    // count from row 2 therefore stops at 3, where the date changes, and a date in the gap gives
    // -1.
    for (int d : {day - 1, day, day, day, day + 2})
        store.addDatedTask(d, store.FindNextStoreFraction(d), task(u"9:00 AM"_s, u"t"_s));
    store.SortGridStore(path());
    EXPECT_EQ(store.firstShownRow(day), 2);
    EXPECT_EQ(store.countShownRows(2), 3);
    EXPECT_EQ(store.firstShownRow(day + 1), -1);
    EXPECT_EQ(store.firstShownRow(day + 2), 5);
    EXPECT_EQ(store.firstShownRow(day + 3), -1);
    EXPECT_EQ(store.firstShownRow(0), -1);
}

// The two flags say whether "Yes" and "No" rows are wanted, and the result is the first row that
// matches, or -1. The optional pointer receives the date's first row whether or not it matches, or
// -1 when the date has no rows.
TEST_F(TaskStoreTest, DateDoneState)
{
    store.addDatedTask(day, 100, task(u"1"_s, u"done"_s, {}, u"Yes"_s));
    store.addDatedTask(day, 101, task(u"2"_s, u"open"_s, {}, u"No"_s));
    store.addDatedTask(day + 1, 100, task(u"1"_s, u"odd"_s, {}, u"yes"_s));
    store.SortGridStore(path());
    int first = 0;
    EXPECT_EQ(store.dateDoneState(day, true, true, &first), 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(store.dateDoneState(day, false, true), 2);
    EXPECT_EQ(store.dateDoneState(day, false, false, &first), -1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(store.dateDoneState(day + 1, true, true), -1); // "yes" is neither
    EXPECT_EQ(store.dateDoneState(day + 5, true, true, &first), -1);
    EXPECT_EQ(first, -1);
}

TEST_F(TaskStoreTest, EmptyDateReadsOneBlankRowAndWritesNothing)
{
    store.addDatedTask(day + 1, 100, task(u"9:00 AM"_s, u"other day"_s));
    store.SortGridStore(path());
    GridTable list = dayList();
    list.setRowCount(4);
    // Row 3 lies beyond the two rows an empty date leaves, so old content must go along with the
    // surplus rows.
    list.setCell(2, 3, u"stale"_s);
    store.readFromStore(day, list);
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_TRUE(list.isRowEmpty(1));
    const GridTable before = store.table();
    // The blank row is a place for typing, not a task, so writing it back must leave the store
    // unchanged.
    store.writeToStore(day, list, path());
    EXPECT_EQ(store.table(), before);
}

TEST_F(TaskStoreTest, WriteBackRenumbersInDayListOrder)
{
    store.addDatedTask(day, 100, task(u"9:00 AM"_s, u"a"_s));
    store.addDatedTask(day, 105, task(u"10:00 AM"_s, u"b"_s));
    store.addDatedTask(day + 1, 100, task(u"9:00 AM"_s, u"next day"_s));
    store.SortGridStore(path());
    GridTable list = dayList();
    store.readFromStore(day, list);
    ASSERT_EQ(list.rowCount(), 3);
    // Puts "b" ahead of "a" although its time is later. The list order decides the new sequences:
    // 100 and 105 become 101 to 103, and the next day keeps its 100.
    list.moveRow(2, 1);
    list.insertRows(3, 1);
    list.setRowCells(
        3, std::vector<QString> {u"11:00 AM"_s, u"Work"_s, u"c\r\nline two"_s, u"No"_s, u"Yes"_s});
    store.writeToStore(day, list, path());
    EXPECT_EQ(keys(store),
              (QStringList {u"38353.101"_s, u"38353.102"_s, u"38353.103"_s, u"38354.100"_s}));
    EXPECT_EQ(store.cell(TaskStore::What, 1), u"b"_s);
    EXPECT_EQ(store.cell(TaskStore::What, 3), u"c\r\nline two"_s);
    EXPECT_EQ(store.cell(TaskStore::Alarm, 3), u"Yes"_s);
}

TEST_F(TaskStoreTest, HiddenTasksSurviveAWriteBack)
{
    store.addDatedTask(day, 100, task(u"8:00 AM"_s, u"first"_s, u"Home"_s));
    store.addDatedTask(day, 101, task(u"9:00 AM"_s, u"hidden"_s, u"Secret"_s));
    store.addDatedTask(day, 102, task(u"10:00 AM"_s, u"third"_s, u"Home"_s));
    store.SortGridStore(path());
    // Passed to the store by address, so it has to stay alive until setFilter(nullptr).
    const HideCategories filter({u"Secret"_s});
    store.setFilter(&filter);

    GridTable list = dayList();
    store.readFromStore(day, list);
    // The title and two tasks: "third" moves up to list row 2 because the hidden task takes no
    // row. An edit by list row must therefore not land on the hidden store row.
    ASSERT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.cell(2, 1), u"first"_s);
    EXPECT_EQ(list.cell(2, 2), u"third"_s);
    list.setCell(2, 2, u"third, edited"_s);
    store.writeToStore(day, list, path());

    store.setFilter(nullptr);
    // Gathered with the filter off and checked by content, since the place of the hidden task
    // among the others is left open.
    QStringList whats;
    for (int r = 1; r < store.rowCount(); ++r)
        whats << store.cell(TaskStore::What, r);
    EXPECT_EQ(whats.size(), 3);
    EXPECT_TRUE(whats.contains(u"hidden"_s));
    EXPECT_TRUE(whats.contains(u"third, edited"_s));
    EXPECT_TRUE(whats.contains(u"first"_s));
}

TEST_F(TaskStoreTest, TaskAddedUnderAFilterThatHidesEverythingStaysHidden)
{
    store.addDatedTask(day, 100, task(u"8:00 AM"_s, u"secret"_s, u"Secret"_s));
    store.SortGridStore(path());
    const HideCategories filter({u"Secret"_s});
    store.setFilter(&filter);
    GridTable list = dayList();
    store.readFromStore(day, list);
    EXPECT_TRUE(list.isRowEmpty(1));
    list.setRowCells(1,
                     std::vector<QString> {u"9:00 AM"_s, u"Secret"_s, u"new"_s, u"No"_s, u"No"_s});
    store.writeToStore(day, list, path());
    // The title, the old task and the new one. The row exists although lookups under the filter
    // still give -1.
    EXPECT_EQ(store.rowCount(), 3);
    EXPECT_EQ(store.firstShownRow(day), -1);
    store.setFilter(nullptr);
    EXPECT_EQ(store.countShownRows(store.firstShownRow(day)), 2);
}

TEST_F(TaskStoreTest, LoadPutsAHandWrittenFileInOrder)
{
    // After the size line, each record is column, row, text. Row 2 has no key and is dropped. Rows
    // 4 and 5 share a key, so their times decide and "A" comes before "b". Within a text, a tab
    // stands for a carriage return and a backspace for a line feed.
    dir.write(u"grid.grd"_s,
              "6,6\r\n"
              "0,1,38355.100\r\n3,1,later\r\n"
              "3,2,no key\r\n"
              "0,3,38353.101\r\n3,3,two\tlines\b\r\n"
              "0,4,38353.100\r\n1,4,b\r\n3,4,earlier\r\n"
              "0,5,38353.100\r\n1,5,A\r\n3,5,same key, earlier time\r\n");
    store.load(path());
    EXPECT_EQ(keys(store),
              (QStringList {u"38353.100"_s, u"38353.100"_s, u"38353.101"_s, u"38355.100"_s}));
    EXPECT_EQ(store.cell(TaskStore::What, 1), u"same key, earlier time"_s);
    EXPECT_EQ(store.cell(TaskStore::What, 3), u"two\rlines\n"_s);
    EXPECT_EQ(store.firstShownRow(38355), 4);
}

TEST_F(TaskStoreTest, NextSequenceAfterTheLargestPossibleStaysOnItsDate)
{
    // A hand-edited file may carry any sequence; the next one must still name the same date.
    store.addDatedTask(day, 0, task(u"9:00 AM"_s, u"edited"_s));
    // The largest 32-bit int, so simply adding one would overflow.
    store.setCell(TaskStore::Key, store.lastRow(), u"38353.2147483647"_s);
    store.SortGridStore(path());
    const int next = store.FindNextStoreFraction(day);
    EXPECT_GT(next, 0);
    EXPECT_EQ(TaskStore::keyDay(TaskStore::makeKey(day, next)), day);
}

// A large store is read on several workers, each of which looks for the first row out of order
// in its stretch: a single pair out of order is found wherever it lies, also where one worker's
// stretch ends and the next begins, and with equal keys whose other columns decide.
TEST(TaskStoreOrder, ASinglePairOutOfOrderIsFoundAnywhereInALargeStore)
{
    const int rows = 70'001;
    GridTable sorted(TaskStore::kColumns, rows);
    for (int r = 1; r < rows; ++r) {
        // Gives four rising keys per day: rows 4 to 7 become 40001.100 to 40001.103.
        sorted.setCell(TaskStore::Key, r, TaskStore::makeKey(40000 + r / 4, 100 + r % 4));
        sorted.setCell(TaskStore::What, r, u"task %1"_s.arg(r));
    }
    // Two rows of one key, their texts in order.
    sorted.setCell(TaskStore::Key, 501, sorted.cell(TaskStore::Key, 500));
    const int parts = Workers::available();
    std::vector<int> swaps {2, 501, rows - 1};
    // Adds the first row of each later stretch. With 4 workers these are 17501, 35001 and 52501,
    // each compared with a row from the stretch before. A single worker adds none.
    for (int i = 1; i < parts; ++i)
        swaps.push_back(1 + static_cast<int>(qsizetype(rows - 1) * i / parts));
    for (const int at : swaps) {
        GridTable table = sorted;
        // Exchanges two neighbours, leaving one pair out of order. Loading must restore the order
        // and report that the table was not kept as read.
        table.moveRow(at, at - 1);
        TaskStore store;
        store.replaceTable(table);
        EXPECT_FALSE(store.loadedAsRead()) << "swapped at " << at;
        for (int r = 1; r < rows; ++r)
            ASSERT_EQ(store.cell(TaskStore::What, r), sorted.cell(TaskStore::What, r))
                << "swapped at " << at << ", row " << r;
    }
    TaskStore store;
    store.replaceTable(sorted);
    EXPECT_TRUE(store.loadedAsRead());
}
