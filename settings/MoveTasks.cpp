/*
 * Carries the not-done tasks of a date range to a target date. checkDates judges the dates,
 * countQualifying supplies the number for question, and moveForward does the work; counting and
 * moving share qualifies, so their numbers agree as long as the store does not change in between.
 * moveForward does not check the dates itself, so the caller has to run checkDates first.
 */
#include "MoveTasks.h"

#include "store/TaskStore.h"
#include "store/Utility.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace MoveTasks {

Check checkDates(QDate from, QDate through, QDate target)
{
    // Equal dates pass both tests: from, through and target all on the 5th gives Ok.
    if (through < from)
        return Check::ThroughBeforeFrom;
    if (through > target)
        return Check::TargetBeforeThrough;
    return Check::Ok;
}

QString checkMessage(Check check)
{
    switch (check) {
    case Check::ThroughBeforeFrom:
        return QStringLiteral("The second date must be AFTER the first date!");
    case Check::TargetBeforeThrough:
        return QStringLiteral("The target date must be AFTER the THROUGH date");
    case Check::Ok:
        break;
    }
    return {};
}

// Both ends of the day range count, and Done is matched with regard to case, so "no" or an empty
// cell is not carried.
bool qualifies(const TaskStore &store, int row, int fromDay, int throughDay)
{
    const int day = store.rowDay(row);
    return day >= fromDay && day <= throughDay
        && store.cell(TaskStore::Done, row) == QLatin1String("No") && store.isShown(row);
}

int countQualifying(const TaskStore &store, QDate from, QDate through)
{
    const int fromDay = dayNumber(from), throughDay = dayNumber(through);
    int count = 0;
    for (int r = store.lastRow(); r >= 1; --r)
        count += qualifies(store, r, fromDay, throughDay) ? 1 : 0;
    return count;
}

QString question(int count)
{
    return QStringLiteral("There are ") + QString::number(count)
        + QStringLiteral(" events to move.  Really move?");
}

int moveForward(TaskStore &store, QDate from, QDate through, QDate target)
{
    const int fromDay = dayNumber(from), throughDay = dayNumber(through);
    struct Moved
    {
        double key;
        TaskStore::Task task;
    };
    std::vector<Moved> moved;
    // The tasks are copied before the removal, because row numbers do not hold once rows are gone.
    for (int r = 1; r <= store.lastRow(); ++r)
        if (qualifies(store, r, fromDay, throughDay))
            moved.push_back({TaskStore::keyValue(store.cell(TaskStore::Key, r)),
                             {store.cell(TaskStore::Time, r), store.cell(TaskStore::Category, r),
                              store.cell(TaskStore::What, r), store.cell(TaskStore::Done, r),
                              store.cell(TaskStore::Alarm, r)}});
    if (moved.empty())
        return 0;
    store.removeRowsIf([&](int r) { return qualifies(store, r, fromDay, throughDay); });

    // The store's own order: by key value, then the other columns as text.
    std::stable_sort(moved.begin(), moved.end(), [](const Moved &a, const Moved &b) {
        if (a.key != b.key)
            return a.key < b.key;
        const auto fields = [](const TaskStore::Task &t) {
            return std::tie(t.time, t.category, t.what, t.done, t.alarm);
        };
        return fields(a.task) < fields(b.task);
    });

    const int targetDay = dayNumber(target);
    // Asked once, after the old rows are gone; the loop then counts on by itself. With first at 4,
    // three tasks get 4, 5 and 6. The sum is made in 64 bits so that it cannot overflow before it
    // is limited.
    const int first = store.FindNextStoreFraction(targetDay);
    for (size_t i = 0; i < moved.size(); ++i) {
        // Sequences stop at the largest whole number rather than wrap to another date.
        const qint64 sequence = std::min<qint64>(qint64(first) + qint64(i), INT_MAX);
        store.addDatedTask(targetDay, static_cast<int>(sequence), moved[i].task);
    }
    store.tidyAndSort();
    return static_cast<int>(moved.size());
}

} // namespace MoveTasks
