/*
 * Converts between times of day and pixel positions on the bar, and steps a time by a minute or an
 * hour for the keys. The functions share no state; timeForX relies on snapMinute to round what it
 * computes.
 */
#include "TimeBar.h"

namespace TimeBar {

int xForTime(QTime time)
{
    return (time.hour() * 60 + time.minute()) / 3 + 15;
}

int snapMinute(int minute)
{
    // Minutes come in steps of 3; each goes to the nearest 5-minute step, ties as the bar
    // has always rounded them.
    static constexpr int snapped[20]
        = {0, 5, 5, 10, 10, 15, 15, 20, 25, 30, 30, 35, 35, 40, 45, 45, 50, 50, 55, 60};
    if (minute < 0 || minute > 57 || minute % 3 != 0)
        return minute;
    return snapped[minute / 3];
}

QTime timeForX(int x)
{
    // At x = 135 this gives 357, or 5:57, which snaps to 60 and carries to 6:00, the time xForTime
    // places at 135.
    const int t = 3 * x - 48;
    if (t < 0 || t > 1439)
        return QTime(0, 0);
    int hour = t / 60;
    int minute = snapMinute(t % 60);
    if (minute == 60) {
        minute = 0;
        ++hour;
    }
    // x = 495 gives 1437, or 23:57, whose carry reaches hour 24; QTime has no such hour, so it
    // becomes 00:00.
    if (hour > 23)
        hour = 0;
    return QTime(hour, minute);
}

bool isInRange(int x)
{
    return x >= kFirstX && x <= kLastX;
}

QTime minuteLater(QTime time)
{
    if (time.hour() == 23 && time.minute() == 59)
        return time;
    if (time.minute() == 59)
        return QTime(time.hour() + 1, 0);
    return QTime(time.hour(), time.minute() + 1);
}

QTime minuteEarlier(QTime time)
{
    if (time.hour() == 0 && time.minute() == 0)
        return time;
    if (time.minute() == 0)
        return QTime(time.hour() - 1, 0);
    return QTime(time.hour(), time.minute() - 1);
}

QTime hourLater(QTime time)
{
    return time.hour() == 23 ? time : QTime(time.hour() + 1, time.minute());
}

QTime hourEarlier(QTime time)
{
    return time.hour() == 0 ? time : QTime(time.hour() - 1, time.minute());
}

bool isDaytime(QTime time)
{
    return time.hour() >= 7 && time.hour() <= 18;
}

bool usesAmPm(const QString &pattern)
{
    // A doubled quote flips this flag twice, so an escaped apostrophe leaves the state as it was.
    bool quoted = false;
    for (QChar c : pattern) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && (c == u'a' || c == u'A'))
            return true;
    }
    return false;
}

} // namespace TimeBar
