/*
 * Checks the arithmetic of the time bar without any window: times to positions and back, the range
 * that reacts to the mouse, steps by minute and hour, daytime and clock style. One pixel covers
 * three minutes. The two directions are not exact inverses, since a position gives a time snapped
 * to five minutes.
 */
#include "editing/TimeBar.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(TimeBar, PositionOfATime)
{
    // x is 15 plus the minutes of the day divided by three, rounded down: 0:02 stays at 15, 0:03
    // gives 16, and 23:59 is minute 1439, so 15 + 479 = 494.
    const struct
    {
        QTime time;
        int x;
    } cases[] = {
        {QTime(0, 0), 15},    {QTime(0, 2), 15},   {QTime(0, 3), 16},
        {QTime(14, 37), 307}, {QTime(12, 0), 255}, {QTime(23, 59), 494},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TimeBar::xForTime(c.time), c.x) << c.time.toString().toStdString();
}

TEST(TimeBar, TimeOfAPositionSnapsToFiveMinutes)
{
    // t is three times (x - 16). In these cases a remainder of two or more after division by five
    // rounds up and a smaller one rounds down: 27 becomes 30, 51 becomes 50.
    const struct
    {
        int x;
        QTime time;
    } cases[] = {
        {299, QTime(14, 10)}, // t = 849: 14 h 9 min
        {35, QTime(1, 0)}, // t = 57: the next hour
        {10, QTime(0, 0)}, // before midnight
        {15, QTime(0, 0)},    {16, QTime(0, 0)},
        {17, QTime(0, 5)},    {18, QTime(0, 5)}, // minutes 3 and 6
        {24, QTime(0, 25)},   {25, QTime(0, 30)}, // minutes 24 and 27
        {26, QTime(0, 30)},   {30, QTime(0, 45)}, // 30 and 42
        {32, QTime(0, 50)},   {33, QTime(0, 50)}, // 48 and 51
        {34, QTime(0, 55)},   {36, QTime(1, 0)}, // 54 and 60
        {494, QTime(23, 55)}, // t = 1434
        {495, QTime(0, 0)}, // 23:57 snaps past the last hour
        {496, QTime(0, 0)},   {-5, QTime(0, 0)}, // t beyond the day
    };
    for (const auto &c : cases)
        EXPECT_EQ(TimeBar::timeForX(c.x), c.time) << "x = " << c.x;
}

TEST(TimeBar, MouseRangeOfTheBar)
{
    EXPECT_FALSE(TimeBar::isInRange(14));
    EXPECT_TRUE(TimeBar::isInRange(15));
    EXPECT_TRUE(TimeBar::isInRange(495));
    EXPECT_FALSE(TimeBar::isInRange(496));
}

TEST(TimeBar, KeysStepByMinuteAndHourWithoutWrapping)
{
    using Step = QTime (*)(QTime);
    // A step that would cross midnight returns the time unchanged and not the end of the day: an
    // hour after 23:15 is still 23:15.
    const struct
    {
        Step step;
        QTime from, to;
    } cases[] = {
        {TimeBar::minuteLater, QTime(9, 59), QTime(10, 0)},
        {TimeBar::minuteLater, QTime(9, 10), QTime(9, 11)},
        {TimeBar::minuteLater, QTime(23, 59), QTime(23, 59)},
        {TimeBar::minuteEarlier, QTime(10, 0), QTime(9, 0)},
        {TimeBar::minuteEarlier, QTime(10, 5), QTime(10, 4)},
        {TimeBar::minuteEarlier, QTime(0, 0), QTime(0, 0)},
        {TimeBar::hourLater, QTime(22, 15), QTime(23, 15)},
        {TimeBar::hourLater, QTime(23, 15), QTime(23, 15)},
        {TimeBar::hourEarlier, QTime(1, 40), QTime(0, 40)},
        {TimeBar::hourEarlier, QTime(0, 40), QTime(0, 40)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.step(c.from), c.to) << c.from.toString().toStdString();
}

TEST(TimeBar, PanelColourAndClockStyle)
{
    EXPECT_FALSE(TimeBar::isDaytime(QTime(6, 59)));
    EXPECT_TRUE(TimeBar::isDaytime(QTime(7, 0)));
    EXPECT_TRUE(TimeBar::isDaytime(QTime(18, 59)));
    EXPECT_FALSE(TimeBar::isDaytime(QTime(19, 0)));

    // An a or AP outside quotes counts as an AM/PM marker; the quoted 'am' does not.
    EXPECT_TRUE(TimeBar::usesAmPm(u"h:mm AP"_s));
    EXPECT_TRUE(TimeBar::usesAmPm(u"h:mm a"_s));
    EXPECT_FALSE(TimeBar::usesAmPm(u"HH:mm"_s));
    EXPECT_FALSE(TimeBar::usesAmPm(u"HH 'Uhr' mm"_s));
    EXPECT_FALSE(TimeBar::usesAmPm(u"HH:mm 'am'"_s));
}
