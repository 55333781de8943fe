/*
 * Turns a plain arrow key into a move of the panel's selected date; a false result means that the
 * date was left alone.
 */
#include "mainwindow/ArrowKeys.h"

#include "mainwindow/CalendarPanel.h"

#include <QKeyEvent>

namespace ArrowKeys {

bool navigate(const QKeyEvent &event, bool inDayList, int row, int lastRow,
              CalendarPanel &calendars)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
        return false;
    switch (event.key()) {
    case Qt::Key_Left:
        calendars.previousDay();
        return true;
    case Qt::Key_Right:
        calendars.nextDay();
        return true;
    case Qt::Key_Up:
        // Row -1 passes this test and the one for Down, so in an empty day list both keys move a
        // week.
        if (!inDayList || row > 0)
            return false;
        calendars.previousWeek();
        return true;
    case Qt::Key_Down:
        if (!inDayList || (row < lastRow && row >= 0))
            return false;
        calendars.nextWeek();
        return true;
    default:
        return false;
    }
}

} // namespace ArrowKeys
