/*
 * Checks the moving of unfinished tasks from a range of dates to a later date. Tasks are put into
 * a store, sorted, and moved with moveForward(), after which the whole store is compared as
 * "what@key" strings, so that a wrong order, a wrong number or a disturbed neighbour shows up
 * alike. The date checks and the dialog's texts are tested apart from the store.
 */
#include "settings/MoveTasks.h"
#include "store/RowFilter.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Filter that hides one category and lets the others through, used to show that a hidden task is
// neither counted nor moved.
class HideCategory : public RowFilter
{
public:
    explicit HideCategory(QString category)
        : m_category(std::move(category))
    {
    }
    bool PassesFilter(const QString &, const QString &category) const override
    {
        return category != m_category;
    }
    bool FiltersOn() const override { return true; }

private:
    QString m_category;
};

int day(int month, int d)
{
    return dayNumber(QDate(2024, month, d));
}

// The defaults describe a task that qualifies for moving: not done, and in a category the filter
// shows. Tests override only what should disqualify it.
void add(TaskStore &store, int dayNo, int sequence, const QString &what,
         const QString &done = u"No"_s, const QString &category = u"Work"_s)
{
    // The cells go in as time, category, what, done, alarm, which is not the order of this
    // function's parameters.
    store.addDatedTask(dayNo, sequence, {u"9:00 AM"_s, category, what, done, u"Yes"_s});
}

// "what@key" of every row in store order.
QStringList rows(const TaskStore &store)
{
    QStringList out;
    for (int r = 1; r <= store.lastRow(); ++r)
        out << store.cell(TaskStore::What, r) + u'@' + store.cell(TaskStore::Key, r);
    return out;
}

// Expected keys are built by the store's own function, so the tests do not depend on how a key is
// written.
QString key(int dayNo, int sequence)
{
    return TaskStore::makeKey(dayNo, sequence);
}

} // namespace

TEST(MoveTasks, DateChecks)
{
    const QDate a(2024, 3, 1), b(2024, 3, 5);
    // The arguments are from, through and target, in that order.
    EXPECT_EQ(MoveTasks::checkDates(b, a, b), MoveTasks::Check::ThroughBeforeFrom);
    EXPECT_EQ(MoveTasks::checkDates(a, b, a), MoveTasks::Check::TargetBeforeThrough);
    EXPECT_EQ(MoveTasks::checkDates(a, b, b), MoveTasks::Check::Ok); // target may equal through
    EXPECT_EQ(MoveTasks::checkDates(a, a, b), MoveTasks::Check::Ok);
    EXPECT_EQ(MoveTasks::checkMessage(MoveTasks::Check::ThroughBeforeFrom),
              u"The second date must be AFTER the first date!"_s);
    EXPECT_EQ(MoveTasks::checkMessage(MoveTasks::Check::TargetBeforeThrough),
              u"The target date must be AFTER the THROUGH date"_s);
    EXPECT_EQ(MoveTasks::question(3), u"There are 3 events to move.  Really move?"_s);
}

TEST(MoveTasks, MovedTasksFollowTheTargetDatesOwnInTheirOldOrder)
{
    TaskStore store;
    // Added out of order on purpose: after sorting, the tasks in the range stand as a, b, done,
    // empty done, hidden, c.
    add(store, day(3, 5), 101, u"c"_s);
    add(store, day(3, 3), 102, u"b"_s);
    add(store, day(3, 3), 101, u"a"_s);
    add(store, day(3, 10), 101, u"own"_s);
    add(store, day(3, 4), 101, u"done"_s, u"Yes"_s);
    add(store, day(3, 4), 102, u"empty done"_s, QString());
    add(store, day(3, 4), 103, u"hidden"_s, u"No"_s, u"Private"_s);
    add(store, day(3, 2), 101, u"before"_s);
    store.tidyAndSort();
    HideCategory filter(u"Private"_s);
    store.setFilter(&filter);

    const QDate from(2024, 3, 3), through(2024, 3, 9), target(2024, 3, 10);
    // Only a, b and c qualify. An empty Done cell does not count as "No", so "empty done" stays
    // where it is, as do the finished and the hidden task.
    EXPECT_EQ(MoveTasks::countQualifying(store, from, through), 3);
    EXPECT_EQ(MoveTasks::moveForward(store, from, through, target), 3);
    // The target date already has sequence 101, so the moved tasks get 102, 103 and 104 in their
    // old order, and the date's own task keeps its key.
    EXPECT_EQ(
        rows(store),
        (QStringList {u"before@"_s + key(day(3, 2), 101), u"done@"_s + key(day(3, 4), 101),
                      u"empty done@"_s + key(day(3, 4), 102), u"hidden@"_s + key(day(3, 4), 103),
                      u"own@"_s + key(day(3, 10), 101), u"a@"_s + key(day(3, 10), 102),
                      u"b@"_s + key(day(3, 10), 103), u"c@"_s + key(day(3, 10), 104)}));
    // Rows 6 to 8 are the moved tasks; apart from the key, their cells must come through
    // unchanged.
    for (int r = 6; r <= 8; ++r) {
        EXPECT_EQ(store.cell(TaskStore::Done, r), u"No"_s);
        EXPECT_EQ(store.cell(TaskStore::Alarm, r), u"Yes"_s);
        EXPECT_EQ(store.cell(TaskStore::Time, r), u"9:00 AM"_s);
    }
    // The range is now without open tasks that can be seen, so a second move would find nothing.
    EXPECT_EQ(MoveTasks::countQualifying(store, from, through), 0);
}

TEST(MoveTasks, AnEmptyTargetDateNumbersFrom100)
{
    TaskStore store;
    // Sequences 105 and 101 have a gap and are added in reverse. Both tasks leave the date before
    // they are numbered again, so y gets 100 and x gets 101.
    add(store, day(3, 1), 105, u"x"_s);
    add(store, day(3, 1), 101, u"y"_s);
    store.tidyAndSort();
    // Target equal to the through date: the date's own tasks are renumbered in place.
    EXPECT_EQ(
        MoveTasks::moveForward(store, QDate(2024, 2, 1), QDate(2024, 3, 1), QDate(2024, 3, 1)), 2);
    EXPECT_EQ(rows(store),
              (QStringList {u"y@"_s + key(day(3, 1), 100), u"x@"_s + key(day(3, 1), 101)}));
}
