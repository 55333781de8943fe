#pragma once

#include <QIcon>

// The pictures of the main window's buttons and of the notification-area icon, painted at run
// time so that they are crisp at every scale.
namespace MainIcons {

enum class Glyph {
    DailyAlarms,
    Find,
    FilterOff,
    FilterOn,
    Print,
    Publish,
    Countdown,
    Completed,
    Options,
    Holidays,
    Charts,
    YearView,
    Hide,
    Add,
    Edit,
    Delete,
    MarkDone,
    Clone,
    ToggleAlarm,
    Today,
};

QIcon tool(Glyph glyph);
// The picture of a tool button whose command cannot run.
QPixmap disabledLook(const QPixmap &normal);
// A calendar page showing the day of the month; 0 gives the plain program picture.
QIcon dayOfMonth(int day);

} // namespace MainIcons
