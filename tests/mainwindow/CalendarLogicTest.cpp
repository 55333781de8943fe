/*
 * Checks the date logic behind the calendars without creating a widget: which mark a date earns
 * from its tasks, which colour kind wins in a cell, where the jumps to highlighted dates land, and
 * when and with what text the popup comes up. Most tests on tasks start from sampleStore(), so a
 * changed task there shifts the expected values of several tests. A filter is set on the store,
 * and both marks and popup text follow it. PopupTracker is driven by hand with mouse moves and
 * tick() calls, so no test waits for time to pass.
 */
#include "mainwindow/CalendarMarks.h"
#include "mainwindow/PopupSummaryText.h"
#include "mainwindow/PopupTracker.h"
#include "store/RowFilter.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using CalendarMarks::CellKind;
using CalendarMarks::Mark;
using CalendarMarks::MarkOptions;

namespace {

// Lets through each row whose Done text is not exactly "Yes", so "No" and an empty text stay
// visible.
class HideDone : public RowFilter
{
public:
    bool PassesFilter(const QString &done, const QString &) const override
    {
        return done != u"Yes"_s;
    }
    bool FiltersOn() const override { return true; }
};

// Adds one task and leaves the store sorted, ready for queries. The fraction is asked for anew
// before each insert, since the store may already hold tasks of that day.
void add(TaskStore &store, QDate date, const QString &time, const QString &what,
         const QString &done)
{
    const int day = dayNumber(date);
    store.addDatedTask(day, store.FindNextStoreFraction(day),
                       {time, u"Work"_s, what, done, u"No"_s});
    store.tidyAndSort();
}

// 3 Jan: done only; 5 Jan: done and not done; 9 Jan: not done only; 12 Jan: a task whose
// Done is neither "Yes" nor "No".
TaskStore sampleStore()
{
    TaskStore store;
    add(store, QDate(2005, 1, 3), u"09:00"_s, u"Dentist"_s, u"Yes"_s);
    add(store, QDate(2005, 1, 5), u"08:00"_s, u"Report"_s, u"Yes"_s);
    // The CR LF lets the popup tests see that only the part before the break is listed.
    add(store, QDate(2005, 1, 5), u"10:30"_s, u"Call Ann\r\nabout the trip"_s, u"No"_s);
    add(store, QDate(2005, 1, 9), u"14:00"_s, u"Gym"_s, u"No"_s);
    add(store, QDate(2005, 1, 12), u"14:00"_s, u"Odd"_s, QString());
    return store;
}

// With both options on, an open task outweighs a done one: 5 Jan gives NotDone for {true, true}
// but Done for {true, false}. An option that is off drops its mark altogether, so 3 Jan with only
// not-done marks gives None.
TEST(CalendarMarks, MarkOfADateFollowsTheTwoOptions)
{
    const TaskStore store = sampleStore();
    struct Case
    {
        int dayOfMonth;
        MarkOptions options;
        Mark expected;
    } cases[] = {
        {3, {true, true}, Mark::Done},     {5, {true, true}, Mark::NotDone},
        {9, {true, true}, Mark::NotDone},  {5, {true, false}, Mark::Done},
        {5, {false, true}, Mark::NotDone}, {3, {false, true}, Mark::None},
        {9, {true, false}, Mark::None},    {5, {false, false}, Mark::None},
        {4, {true, true}, Mark::None},     {12, {true, true}, Mark::None},
    };
    for (const Case &c : cases)
        EXPECT_EQ(
            CalendarMarks::dateMark(store, dayNumber(QDate(2005, 1, c.dayOfMonth)), c.options),
            c.expected)
            << "day " << c.dayOfMonth << " done " << c.options.done << " not done "
            << c.options.notDone;
}

TEST(CalendarMarks, AFilterThatHidesDoneTasksHidesTheirMark)
{
    TaskStore store = sampleStore();
    HideDone filter;
    store.setFilter(&filter);
    EXPECT_EQ(CalendarMarks::dateMark(store, dayNumber(QDate(2005, 1, 3)), {}), Mark::None);
    // 5 Jan still has its open task, but not-done marks are off here and its done task is filtered
    // out, so nothing is left to mark.
    EXPECT_EQ(CalendarMarks::dateMark(store, dayNumber(QDate(2005, 1, 5)), {true, false}),
              Mark::None);
}

// The order is today, then a task mark, then the holiday, then plain. A holiday colour shows only
// on a date without a mark.
TEST(CalendarMarks, CellColouringOrder)
{
    struct Case
    {
        Mark mark;
        bool holiday, today;
        CellKind expected;
    } cases[] = {
        {Mark::None, false, false, CellKind::Plain},
        {Mark::None, true, false, CellKind::Holiday},
        {Mark::NotDone, true, false, CellKind::NotDone},
        {Mark::Done, true, false, CellKind::Done},
        {Mark::NotDone, false, true, CellKind::Today},
        {Mark::None, true, true, CellKind::Today},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CalendarMarks::cellKind(c.mark, c.holiday, c.today), c.expected);
}

// The start date itself is not a hit: from 5 Jan the search goes on to 9 Jan or back to 3 Jan.
// When nothing is found, the start comes back rather than an invalid date.
TEST(CalendarMarks, NextAndPriorHighlightedDate)
{
    const TaskStore store = sampleStore();
    struct Case
    {
        int from;
        MarkOptions options;
        int next, prior; // day of January 2005
    } cases[] = {
        {1, {true, true}, 3, 1}, // unmarked start before every task
        {3, {true, true}, 5, 3}, // marked start
        {5, {true, true}, 9, 3},   {9, {true, true}, 9, 5}, // 12 carries no mark: stays
        {20, {true, true}, 20, 9}, // after every task
        {4, {false, true}, 5, 4}, // only not-done marks: 3 has none
        {9, {true, false}, 9, 5}, // only done marks
        {5, {false, false}, 5, 5}, // both off: stays
    };
    for (const Case &c : cases) {
        const QDate from(2005, 1, c.from);
        EXPECT_EQ(CalendarMarks::nextHighlightedDate(store, from, c.options),
                  QDate(2005, 1, c.next))
            << "next from " << c.from;
        EXPECT_EQ(CalendarMarks::priorHighlightedDate(store, from, c.options),
                  QDate(2005, 1, c.prior))
            << "prior from " << c.from;
    }
}

// 3 Jan holds only a done task, so going forward from 1 Jan lands on 5 Jan, and going back from 5
// Jan finds nothing and stays.
TEST(CalendarMarks, HighlightedDatesSkipDatesWhoseTasksTheFilterHides)
{
    TaskStore store = sampleStore();
    HideDone filter;
    store.setFilter(&filter);
    EXPECT_EQ(CalendarMarks::nextHighlightedDate(store, QDate(2005, 1, 1), {}), QDate(2005, 1, 5));
    EXPECT_EQ(CalendarMarks::priorHighlightedDate(store, QDate(2005, 1, 5), {}), QDate(2005, 1, 5));
}

TEST(CalendarMarks, HighlightedDatesOfAnEmptyStoreStay)
{
    const TaskStore store;
    EXPECT_EQ(CalendarMarks::nextHighlightedDate(store, QDate(2005, 1, 1), {}), QDate(2005, 1, 1));
    EXPECT_EQ(CalendarMarks::priorHighlightedDate(store, QDate(2005, 1, 1), {}), QDate(2005, 1, 1));
}

// The given date sits at the selected index and the others are reached from it month by month. A
// day cut short therefore stays short further out: 31 Jan gives 28 Feb and then 28 Mar, not 31
// Mar.
TEST(CalendarMarks, MonthsAroundTheSelectedCalendar)
{
    struct Case
    {
        int selected;
        QDate date;
        std::array<QDate, 4> expected;
    } cases[] = {
        {1,
         QDate(2005, 1, 31),
         {QDate(2004, 12, 31), QDate(2005, 1, 31), QDate(2005, 2, 28), QDate(2005, 3, 28)}},
        {0,
         QDate(2004, 1, 31),
         {QDate(2004, 1, 31), QDate(2004, 2, 29), QDate(2004, 3, 29), QDate(2004, 4, 29)}},
        {3,
         QDate(2005, 3, 31),
         {QDate(2004, 12, 28), QDate(2005, 1, 28), QDate(2005, 2, 28), QDate(2005, 3, 31)}},
        {2,
         QDate(2005, 1, 15),
         {QDate(2004, 11, 15), QDate(2004, 12, 15), QDate(2005, 1, 15), QDate(2005, 2, 15)}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CalendarMarks::monthsAround(c.selected, c.date), c.expected)
            << "selected " << c.selected;
}

// Open tasks come first although the done one at 08:00 is the earliest; within a section the
// store's order holds. The third argument is the day counted as today, so 5 Jan seen from 4 Jan
// reads "Tomorrow".
TEST(PopupSummaryText, PendingThenCompletedInStoreOrder)
{
    TaskStore store = sampleStore();
    add(store, QDate(2005, 1, 5), u"11:00"_s, u"Lunch"_s, u"No"_s);
    const auto text = PopupSummaryText::build(store, QDate(2005, 1, 5), QDate(2005, 1, 4), {});
    EXPECT_EQ(text.title, u"Wednesday, January 5, 2005"_s);
    EXPECT_EQ(text.relative, u"Tomorrow"_s);
    EXPECT_FALSE(text.holiday);
    EXPECT_EQ(
        text.lines,
        (QStringList {u"2\t Pending tasks"_s, QString(), u"10:30\tCall Ann"_s, u"11:00\tLunch"_s,
                      QString(), u"1\t Completed tasks"_s, QString(), u"08:00\tReport"_s}));
    EXPECT_TRUE(text.worthShowing());
}

// A section without tasks leaves out its heading as well. The holiday name brings its own blank
// line even when no task follows, and it alone makes the popup worth showing.
TEST(PopupSummaryText, Sections)
{
    TaskStore store = sampleStore();
    struct Case
    {
        int dayOfMonth;
        QString holiday;
        QStringList lines;
        bool shown;
    } cases[] = {
        {4, {}, {}, false},
        {4, u"Epiphany"_s, {u"Epiphany"_s, QString()}, true},
        {3, {}, {u"1\t Completed tasks"_s, QString(), u"09:00\tDentist"_s}, true},
        {9,
         u"Feast"_s,
         {u"Feast"_s, QString(), u"1\t Pending tasks"_s, QString(), u"14:00\tGym"_s},
         true},
        // Done that is not "Yes" counts as pending.
        {12, {}, {u"1\t Pending tasks"_s, QString(), u"14:00\tOdd"_s}, true},
    };
    for (const Case &c : cases) {
        const auto text = PopupSummaryText::build(store, QDate(2005, 1, c.dayOfMonth),
                                                  QDate(2005, 1, 1), c.holiday);
        EXPECT_EQ(text.lines, c.lines) << "day " << c.dayOfMonth;
        EXPECT_EQ(text.worthShowing(), c.shown) << "day " << c.dayOfMonth;
        EXPECT_EQ(text.holiday, !c.holiday.isEmpty());
    }
}

TEST(PopupSummaryText, OnlyShownTasksAndOnlyTheFirstLine)
{
    TaskStore store = sampleStore();
    add(store, QDate(2005, 1, 5), u"12:00"_s, u"one\ntwo"_s, u"No"_s);
    HideDone filter;
    store.setFilter(&filter);
    const auto text = PopupSummaryText::build(store, QDate(2005, 1, 5), QDate(2005, 1, 5), {});
    EXPECT_EQ(text.relative, u"Today"_s);
    EXPECT_EQ(
        text.lines,
        (QStringList {u"2\t Pending tasks"_s, QString(), u"10:30\tCall Ann"_s, u"12:00\tone"_s}));
}

// tick() answers true just on the tick that ends the countdown, so the caller can bring up the
// popup on that answer without keeping a flag.
TEST(PopupTracker, RestingOnANewDateTakesTenTicks)
{
    PopupTracker tracker;
    EXPECT_TRUE(tracker.mouseMoved(0, 12, {100, 100}, false));
    for (int i = 1; i < PopupTracker::kRestTicks; ++i)
        EXPECT_FALSE(tracker.tick()) << i;
    EXPECT_TRUE(tracker.tick());
    // Due once: later ticks do not bring it up again.
    for (int i = 0; i < 30; ++i)
        EXPECT_FALSE(tracker.tick());
}

TEST(PopupTracker, MovingOnWhileShownTakesTwoTicks)
{
    PopupTracker tracker;
    tracker.mouseMoved(0, 12, {100, 100}, false);
    for (int i = 0; i < 10; ++i)
        tracker.tick();
    // The last argument says that the popup is showing. A step of 4 px to the next cell then keeps
    // it up, and two ticks replace the full rest.
    EXPECT_FALSE(tracker.mouseMoved(0, 13, {104, 100}, true));
    EXPECT_FALSE(tracker.tick());
    EXPECT_TRUE(tracker.tick());
    EXPECT_EQ(tracker.cell(), 13);
}

TEST(PopupTracker, ALargeJumpHidesAndRestartsTheRest)
{
    PopupTracker tracker;
    tracker.mouseMoved(0, 12, {100, 100}, false);
    EXPECT_TRUE(tracker.mouseMoved(1, 12, {100, 107}, true)); // other calendar, 7 px down
    // Though the popup was showing, a jump makes the new date wait for the whole rest.
    EXPECT_EQ(tracker.countdown(), PopupTracker::kRestTicks);
    // Small moves within one cell keep the countdown running.
    tracker.tick();
    // One tick has passed, and a move of 3 px each way must not win it back, or a trembling hand
    // would keep the popup away.
    EXPECT_FALSE(tracker.mouseMoved(1, 12, {103, 110}, false));
    EXPECT_EQ(tracker.countdown(), PopupTracker::kRestTicks - 1);
}

TEST(PopupTracker, OutsideTheCellsNothingIsDue)
{
    PopupTracker tracker;
    tracker.mouseMoved(0, -1, {100, 100}, false);
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(tracker.tick());
    // Leaving the calendars before the rest is over: nothing comes up where the mouse is not.
    tracker.mouseMoved(0, 12, {103, 100}, false);
    // left() has to forget the cell too; otherwise the return to cell 12 below would look like a
    // move within one cell and not restart the rest.
    tracker.left();
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(tracker.tick());
    // Back on the same date, the rest starts again.
    tracker.mouseMoved(0, 12, {103, 100}, false);
    EXPECT_EQ(tracker.countdown(), PopupTracker::kRestTicks);
}

} // namespace
