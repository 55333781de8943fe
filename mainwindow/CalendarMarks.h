#pragma once

#include <QDate>

#include <array>

class TaskStore;

// What the month calendars decide about a date, without drawing it: its task mark, its cell
// colouring, the next and prior highlighted dates and the months of the four calendars.
namespace CalendarMarks {

enum class Mark { None, Done, NotDone };

// Which task marks the options ask for ("&Done Items", "&Not-done items").
struct MarkOptions
{
    bool done = true;
    bool notDone = true;
};

// The task mark of a date under the store's filter. With both kinds asked for, a shown
// not-done task wins over a done one.
Mark dateMark(const TaskStore &store, int day, MarkOptions options);

// How a day cell of a calendar's own month is coloured, in the order the rules apply:
// holiday, then a task mark over it, then today over everything.
enum class CellKind { Plain, Holiday, Done, NotDone, Today };
CellKind cellKind(Mark mark, bool holiday, bool today);

// The first date after (before) x that carries a mark; x itself when there is none.
QDate nextHighlightedDate(const TaskStore &store, QDate x, MarkOptions options);
QDate priorHighlightedDate(const TaskStore &store, QDate x, MarkOptions options);

// The dates of cal1..cal4 when the calendar at selectedIndex (0..3) shows selected: each
// neighbour one month from its neighbour nearer to the selected one, the day clamped.
std::array<QDate, 4> monthsAround(int selectedIndex, QDate selected);

} // namespace CalendarMarks
