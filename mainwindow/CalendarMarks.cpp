/*
 * Answers the calendars' questions about dates from the task store and keeps no state of its own.
 * dateDoneState gives 1 for a done mark and 2 for a not-done one; dateMark turns that into a Mark,
 * which cellKind ranks against holiday and today, while the two date walks only test for a value
 * above zero.
 */
#include "mainwindow/CalendarMarks.h"

#include "store/TaskStore.h"
#include "store/Utility.h"

namespace CalendarMarks {

namespace {

bool hasMark(const TaskStore &store, int day, MarkOptions options)
{
    return store.dateDoneState(day, options.done, options.notDone) > 0;
}

} // namespace

Mark dateMark(const TaskStore &store, int day, MarkOptions options)
{
    // With both kinds wanted the store is asked twice, not-done first, so a date with one done and
    // one not-done task gives NotDone.
    if (options.done && options.notDone) {
        if (store.dateDoneState(day, false, true) == 2)
            return Mark::NotDone;
        if (store.dateDoneState(day, true, false) == 1)
            return Mark::Done;
        return Mark::None;
    }
    if (!options.done && !options.notDone)
        return Mark::None;
    switch (store.dateDoneState(day, options.done, options.notDone)) {
    case 1:
        return Mark::Done;
    case 2:
        return Mark::NotDone;
    default:
        return Mark::None;
    }
}

CellKind cellKind(Mark mark, bool holiday, bool today)
{
    if (today)
        return CellKind::Today;
    if (mark == Mark::NotDone)
        return CellKind::NotDone;
    if (mark == Mark::Done)
        return CellKind::Done;
    return holiday ? CellKind::Holiday : CellKind::Plain;
}

// Both walks look at each date once: a date's rows are contiguous, so the walk jumps over the
// rest of a date it has already asked about.
QDate nextHighlightedDate(const TaskStore &store, QDate x, MarkOptions options)
{
    const int day = dayNumber(x);
    int first = -1;
    const bool marked = store.dateDoneState(day, options.done, options.notDone, &first) > 0;
    // first is used only when the date is marked; otherwise the walk starts at row 1.
    int row = marked ? first : 1;
    const int last = store.lastRow();
    while (row <= last) {
        const int rowDay = store.rowDay(row);
        if (rowDay > day && hasMark(store, rowDay, options))
            return dateOfDay(rowDay);
        while (row <= last && store.rowDay(row) == rowDay)
            ++row;
    }
    return x;
}

QDate priorHighlightedDate(const TaskStore &store, QDate x, MarkOptions options)
{
    const int day = dayNumber(x);
    int first = -1;
    const bool marked = store.dateDoneState(day, options.done, options.notDone, &first) > 0;
    int row = marked ? first : store.lastRow();
    while (row >= 1) {
        const int rowDay = store.rowDay(row);
        // Rows with day 0 are passed over, as 0 would otherwise count as earlier than x.
        if (rowDay < day && rowDay != 0 && hasMark(store, rowDay, options))
            return dateOfDay(rowDay);
        while (row >= 1 && store.rowDay(row) == rowDay)
            --row;
    }
    return x;
}

std::array<QDate, 4> monthsAround(int selectedIndex, QDate selected)
{
    std::array<QDate, 4> dates;
    dates[selectedIndex] = selected;
    // Clamping carries along the chain: 31 March at index 1 gives 30 April at index 2, then 30 May
    // at index 3.
    for (int i = selectedIndex - 1; i >= 0; --i)
        dates[i] = dates[i + 1].addMonths(-1);
    for (int i = selectedIndex + 1; i < 4; ++i)
        dates[i] = dates[i - 1].addMonths(1);
    return dates;
}

} // namespace CalendarMarks
