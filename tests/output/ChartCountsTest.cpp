/*
 * Checks the counts behind the charts: done and not-done tasks by weekday, half hour, date and
 * category, with the chart title and the table model for category rows. The fixture's helpers fill
 * a store, sort it and pass it to ChartCounts::count with a date range and a fixed time of day.
 * Tasks and any filter must be in place before that call, since the result is then compared with
 * literal values. The table model test needs no store and sets its rows directly.
 */
#include "output/ChartCounts.h"
#include "filters/TaskFilter.h"
#include "output/CategoryTableModel.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ChartCountsTest : public ::testing::Test
{
protected:
    // Numbers the tasks of one day 100, 101, 102 and so on, so two tasks with the same date and
    // time still get different numbers.
    void add(QDate date, const QString &time, const QString &category, bool done)
    {
        const int day = dayNumber(date);
        store.addDatedTask(day, 100 + m_sequence[day]++,
                           {time, category, u"task"_s, yesNo(done), u"No"_s});
    }
    // Tasks far outside the charted range, so that the store is large enough for week mode.
    void addFiller(int count)
    {
        for (int i = 0; i < count; ++i)
            add(QDate(1990, 1, 1).addDays(i), u"9:00 AM"_s, u"Old"_s, true);
    }
    ChartCounts count(QDate start, QDate end)
    {
        // Tests may add tasks in any date order, so the store is put in order before each count.
        store.tidyAndSort();
        return ChartCounts::count(store, dayNumber(start), dayNumber(end), now);
    }

    TaskStore store;
    // Fixed, so that a task without a readable time lands in a known half hour: 14:45 gives 14 * 2
    // + 1 = slot 29.
    QTime now {14, 45};

private:
    std::map<int, int> m_sequence;
};

// Keeps the order given, because the comparison with dayDone and dayNotDone depends on it.
std::vector<ChartPoint> points(std::initializer_list<std::pair<QDate, int>> list)
{
    std::vector<ChartPoint> p;
    for (const auto &[date, count] : list)
        p.push_back({dayNumber(date), count});
    return p;
}

} // namespace

TEST_F(ChartCountsTest, WeekdaysCountFromSundayAndTimesFallInHalfHours)
{
    // 7 January 2024 was a Sunday, 13 January a Saturday.
    add(QDate(2024, 1, 7), u"9:29 AM"_s, u"Work"_s, true);
    add(QDate(2024, 1, 7), u"9:30 AM"_s, u"Work"_s, false);
    add(QDate(2024, 1, 13), u"12:00 AM"_s, u"Work"_s, true);
    add(QDate(2024, 1, 13), u"11:59 PM"_s, u"Work"_s, true);
    // Unreadable and empty times count at the current time, 14:45.
    add(QDate(2024, 1, 10), u"soon"_s, u"Work"_s, false);
    add(QDate(2024, 1, 10), QString(), u"Work"_s, true);
    const ChartCounts c = count(QDate(2024, 1, 1), QDate(2024, 1, 31));

    // Weekdays use slots 1 (Sunday) to 7 (Saturday), and slot 0 stays zero. The 10th is a
    // Wednesday, so its two tasks land in slot 4, one in each array.
    EXPECT_EQ(c.weekDone, (std::array<int, 8> {0, 1, 0, 0, 1, 0, 0, 2}));
    EXPECT_EQ(c.weekNotDone, (std::array<int, 8> {0, 1, 0, 0, 1, 0, 0, 0}));
    std::array<int, 48> done {}, notDone {};
    // The slot is hour * 2, plus 1 from minute 30 on: 9:29 gives 18 and 9:30 gives 19, while
    // midnight and 11:59 PM take the two ends, 0 and 47.
    done[18] = 1; // 9:29
    notDone[19] = 1; // 9:30
    done[0] = 1;
    done[47] = 1;
    notDone[29] = 1; // 14:45
    done[29] = 1;
    EXPECT_EQ(c.halfHourDone, done);
    EXPECT_EQ(c.halfHourNotDone, notDone);

    EXPECT_EQ(ChartCounts::weekday(dayNumber(QDate(2005, 1, 1))), 7);
    EXPECT_EQ(ChartCounts::weekdayLabels(),
              (QStringList {u"Sun"_s, u"Mon"_s, u"Tue"_s, u"Wed"_s, u"Thu"_s, u"Fri"_s, u"Sat"_s}));
    EXPECT_EQ(ChartCounts::halfHourLabel(0), u"12:00 AM"_s);
    EXPECT_EQ(ChartCounts::halfHourLabel(27), u"1:30 PM"_s);
}

TEST_F(ChartCountsTest, DayModeBelowAHundredRowsOrAHundredDays)
{
    const struct
    {
        // spanDays is end minus start. Both numbers must reach 100 for weeks: 100 rows over 99
        // days still give days.
        int storeRows, spanDays;
        ChartCounts::Grouping grouping;
    } cases[] = {
        {99, 5000, ChartCounts::Grouping::Day}, // 98 tasks and the title row
        {100, 99, ChartCounts::Grouping::Day},
        {100, 100, ChartCounts::Grouping::Week},
        {5000, 365, ChartCounts::Grouping::Week},
    };
    const int start = dayNumber(QDate(2024, 1, 1));
    for (const auto &c : cases)
        EXPECT_EQ(ChartCounts::groupingFor(c.storeRows, start, start + c.spanDays), c.grouping)
            << c.storeRows << " rows over " << c.spanDays << " days";

    // In day mode every day with tasks is one point, whatever the range.
    add(QDate(2024, 3, 5), u"9:00 AM"_s, u"Work"_s, true);
    add(QDate(2024, 3, 5), u"10:00 AM"_s, u"Work"_s, false);
    add(QDate(2024, 3, 6), u"9:00 AM"_s, u"Work"_s, true);
    add(QDate(2024, 3, 6), u"9:00 AM"_s, u"Home"_s, true);
    const ChartCounts c = count(QDate(2000, 1, 1), QDate(2030, 1, 1));
    EXPECT_EQ(c.grouping, ChartCounts::Grouping::Day);
    // The two categories on 6 March add up to one point of 2. Nothing is open that day, so
    // dayNotDone gets no zero point for it.
    EXPECT_EQ(c.dayDone, points({{QDate(2024, 3, 5), 1}, {QDate(2024, 3, 6), 2}}));
    EXPECT_EQ(c.dayNotDone, points({{QDate(2024, 3, 5), 1}}));
}

TEST_F(ChartCountsTest, WeekModePlotsEachGroupOnItsFirstDay)
{
    // The row count takes in the whole store, not just the charted range; the ten tasks below
    // would not reach week mode alone.
    addFiller(110);
    add(QDate(2024, 1, 3), u"9:00 AM"_s, u"Work"_s, true); // days 1-6 -> the 1st
    add(QDate(2024, 2, 7), u"9:00 AM"_s, u"Work"_s, true); // the 7th opens days 7-13 -> the 1st
    // Shares the group opened by the 7th and so is plotted on 1 February too, whereas 9 March,
    // with no task on the 7th before it, goes to the 8th.
    add(QDate(2024, 2, 12), u"9:00 AM"_s, u"Work"_s, false);
    add(QDate(2024, 3, 9), u"9:00 AM"_s, u"Work"_s, true); // 8-13 -> the 8th
    add(QDate(2024, 4, 14), u"9:00 AM"_s, u"Work"_s, true); // 14-20 -> the 15th
    add(QDate(2024, 5, 27), u"9:00 AM"_s, u"Work"_s, true); // 21-27 -> the 22nd
    add(QDate(2024, 5, 28), u"9:00 AM"_s, u"Work"_s, true); // 28-31 -> the 28th
    add(QDate(2024, 7, 31), u"9:00 AM"_s, u"Work"_s, true);
    // Early November and early January stay apart although nothing lies between them.
    add(QDate(2024, 11, 2), u"9:00 AM"_s, u"Work"_s, true);
    add(QDate(2025, 1, 3), u"9:00 AM"_s, u"Work"_s, true);
    const ChartCounts c = count(QDate(2024, 1, 1), QDate(2025, 12, 31));

    EXPECT_EQ(c.grouping, ChartCounts::Grouping::Week);
    EXPECT_EQ(c.dayDone,
              points({{QDate(2024, 1, 1), 1},
                      {QDate(2024, 2, 1), 1},
                      {QDate(2024, 3, 8), 1},
                      {QDate(2024, 4, 15), 1},
                      {QDate(2024, 5, 22), 1},
                      {QDate(2024, 5, 28), 1},
                      {QDate(2024, 7, 28), 1},
                      {QDate(2024, 11, 1), 1},
                      {QDate(2025, 1, 1), 1}}));
    EXPECT_EQ(c.dayNotDone, points({{QDate(2024, 2, 1), 1}}));
}

TEST_F(ChartCountsTest, CategoriesCompareExactlyAndBlanksShareOneRow)
{
    const QDate d(2024, 6, 1);
    add(d, u"9:00 AM"_s, u"Work"_s, true);
    add(d, u"9:00 AM"_s, u"work"_s, false);
    add(d, u"9:00 AM"_s, QString(), true);
    add(d, u"9:00 AM"_s, u"   "_s, false);
    add(d, u"9:00 AM"_s, u"Work"_s, true);
    const ChartCounts c = count(d, d);
    // Each row holds the name, done, not done and their total. Case separates Work from work,
    // while the empty name and the three spaces merge into one labelled row.
    EXPECT_EQ(c.categories,
              (std::vector<ChartCategory> {
                  {u"Work"_s, 2, 0, 2}, {u"BLANK CATEGORY"_s, 1, 1, 2}, {u"work"_s, 0, 1, 1}}));
    EXPECT_EQ(c.topTen, c.categories);
}

TEST_F(ChartCountsTest, TopTenTakesTheMostDoneOfTwelveCategories)
{
    const QDate d(2024, 6, 1);
    // Category k has k done tasks and one not done.
    for (int k = 1; k <= 12; ++k) {
        const QString name = u"C%1"_s.arg(k);
        for (int i = 0; i < k; ++i)
            add(d, u"9:00 AM"_s, name, true);
        add(d, u"9:00 AM"_s, name, false);
    }
    const ChartCounts c = count(d, d);
    ASSERT_EQ(c.categories.size(), 12u);
    ASSERT_EQ(c.topTen.size(), 10u);
    EXPECT_EQ(c.topTen.front(), (ChartCategory {u"C12"_s, 12, 1, 13}));
    // Ten of twelve leaves out C1 and C2, which have the fewest done tasks, so C3 closes the list.
    EXPECT_EQ(c.topTen.back(), (ChartCategory {u"C3"_s, 3, 1, 4}));
    // A size of 12 alone could hide one name listed twice and another lost, so the names are
    // counted again without duplicates.
    QStringList listed;
    for (const ChartCategory &row : c.categories)
        listed << row.category;
    listed.sort();
    listed.removeDuplicates();
    EXPECT_EQ(listed.size(), 12);
}

TEST_F(ChartCountsTest, TheFilterDecidesWhatCountsAndNamesTheTitle)
{
    const QDate d(2024, 3, 2);
    add(d, u"9:00 AM"_s, u"Work"_s, true);
    add(d, u"9:00 AM"_s, u"Home"_s, false);
    add(QDate(2024, 4, 1), u"9:00 AM"_s, u"Home"_s, false); // outside the range
    EXPECT_EQ(count(QDate(2024, 3, 1), QDate(2024, 3, 31)).title,
              u"All tasks from 3/1/2024 through 3/31/2024"_s);

    TaskFilter filter;
    filter.setShowDone(false);
    store.setFilter(&filter);
    const ChartCounts c = count(QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_EQ(c.title, u"Filtered tasks from 3/1/2024 through 3/31/2024"_s);
    EXPECT_EQ(c.weekDone, (std::array<int, 8> {}));
    EXPECT_EQ(c.halfHourDone, (std::array<int, 48> {}));
    EXPECT_TRUE(c.dayDone.empty());
    // The open Home task of 1 April passes the filter but not the range, so only one remains.
    EXPECT_EQ(c.dayNotDone, points({{d, 1}}));
    EXPECT_EQ(c.categories, (std::vector<ChartCategory> {{u"Home"_s, 0, 1, 1}}));
}

TEST_F(ChartCountsTest, AnEmptyRangeGivesZeroBarsAndStillATitle)
{
    add(QDate(2024, 3, 2), u"9:00 AM"_s, u"Work"_s, true);
    const ChartCounts c = count(QDate(2025, 1, 1), QDate(2025, 1, 31));
    EXPECT_EQ(c.title, u"All tasks from 1/1/2025 through 1/31/2025"_s);
    // The weekday and half-hour arrays have a fixed size and stay at zero, while the point and
    // category lists stay empty.
    EXPECT_EQ(c.weekDone, (std::array<int, 8> {}));
    EXPECT_EQ(c.halfHourNotDone, (std::array<int, 48> {}));
    EXPECT_TRUE(c.dayDone.empty() && c.dayNotDone.empty());
    EXPECT_TRUE(c.categories.empty() && c.topTen.empty());
}

TEST(CategoryTableModel, CountsAlignRightAndSortAsNumbers)
{
    CategoryTableModel model;
    // Attached before any rows exist, so the tester also watches the model through setRows and the
    // sorts below.
    QAbstractItemModelTester tester(&model);
    model.setRows({{u"b"_s, 9, 1, 10}, {u"a"_s, 10, 0, 10}, {u"c"_s, 2, 30, 32}});
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), u"Not done"_s);
    EXPECT_EQ(model.index(0, 1).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    const auto column = [&](int c) {
        QStringList texts;
        for (int r = 0; r < model.rowCount(); ++r)
            texts << model.index(r, c).data().toString();
        return texts;
    };
    model.sort(CategoryTableModel::Done, Qt::AscendingOrder);
    // Compared as text, 10 would come before 2 and 9.
    EXPECT_EQ(column(1), (QStringList {u"2"_s, u"9"_s, u"10"_s}));
    model.sort(CategoryTableModel::NotDone, Qt::DescendingOrder);
    EXPECT_EQ(column(0), (QStringList {u"c"_s, u"b"_s, u"a"_s}));
    model.sort(CategoryTableModel::Category, Qt::AscendingOrder);
    EXPECT_EQ(column(0), (QStringList {u"a"_s, u"b"_s, u"c"_s}));
}
