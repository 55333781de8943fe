#pragma once

#include <QString>
#include <QTime>

// The 24-hour bar of the time picker: 495 pixels for the day, 3 minutes a pixel, midnight at
// x = 15. Times picked with the mouse snap to 5-minute steps; the keys move by one minute or
// one hour.
namespace TimeBar {

inline constexpr int kWidth = 495;
inline constexpr int kHeight = 42;
// The marker may stand from the bar's left edge in the window less one to its right edge
// less the pointer's reach; outside that range the bar ignores the mouse.
inline constexpr int kFirstX = 15;
inline constexpr int kLastX = 495;

// The bar position of a time of day: (h * 60 + m) div 3 + 15.
int xForTime(QTime time);
// The time for a bar position, snapped to 5 minutes; 00:00 when x lies before midnight or
// past the end of the day.
QTime timeForX(int x);
// The minute a multiple of 3 in 0..57 snaps to; 60 stands for the next hour at minute 0.
int snapMinute(int minute);
bool isInRange(int x);

// The keys of the picker; each answers the time unchanged where the day would wrap.
QTime minuteLater(QTime time); // Up: at 23:59 nothing
QTime minuteEarlier(QTime time); // Down: at minute 0 the previous hour at minute 0
QTime hourLater(QTime time); // Page Up: at hour 23 nothing
QTime hourEarlier(QTime time); // Page Down: at hour 0 nothing

// 07:00 to 18:59 show the time panel in the day colour, the other hours in the night colour.
bool isDaytime(QTime time);

// Whether a time pattern (QLocale syntax) writes AM/PM, so that time fields and the bar
// picture follow the user's clock.
bool usesAmPm(const QString &pattern);

} // namespace TimeBar
