#pragma once

class CalendarPanel;
class QKeyEvent;

// The arrow keys of the main window and its two lists, while the notes memo does not have the
// focus: Left and Right move the selected date a day, Up on the day list's first row and Down
// on its last (or with no row) a week.
namespace ArrowKeys {

// True when the key moved the date. inDayList: the key reached the day list, whose current
// row is row (-1 when none) of lastRow + 1 rows.
bool navigate(const QKeyEvent &event, bool inDayList, int row, int lastRow,
              CalendarPanel &calendars);

} // namespace ArrowKeys
