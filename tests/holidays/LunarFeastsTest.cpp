/*
 * Checks the date arithmetic behind the movable Christian and Jewish feasts. Known dates pin down
 * Easter and the Hebrew new year, the two anchors, and the feast lists are then checked against
 * the built-in table and further known dates. Year lengths and weekdays are also checked over four
 * centuries, where a slip in the calendar's rules would show even without a known date.
 */
#include "holidays/LunarFeasts.h"
#include "holidays/InternationalHolidays.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace LunarFeasts;

namespace {

// A missing name gives an invalid date, which differs from any real one, so a feast that is absent
// or spelled differently fails the comparison.
QDate feastDate(const std::vector<Feast> &feasts, const QString &name)
{
    for (const Feast &f : feasts)
        if (f.name == name)
            return f.date;
    return {};
}

} // namespace

// The years reach from an Easter as early as 23 March 2008 to one as late as 24 April 2011, so
// both months are covered.
TEST(LunarFeasts, EasterMatchesPublishedDates)
{
    const QDate known[]
        = {QDate(2008, 3, 23), QDate(2010, 4, 4),  QDate(2011, 4, 24), QDate(2013, 3, 31),
           QDate(2016, 3, 27), QDate(2017, 4, 16), QDate(2018, 4, 1),  QDate(2019, 4, 21),
           QDate(2020, 4, 12), QDate(2021, 4, 4),  QDate(2022, 4, 17), QDate(2023, 4, 9),
           QDate(2024, 3, 31), QDate(2025, 4, 20), QDate(2026, 4, 5),  QDate(2027, 3, 28),
           QDate(2028, 4, 16), QDate(2029, 4, 1),  QDate(2030, 4, 21), QDate(2000, 4, 23)};
    for (const QDate &easter : known)
        EXPECT_EQ(easterSunday(easter.year()), easter) << easter.year();
}

TEST(LunarFeasts, ChristianFeastsAgreeWithTheBuiltInRows)
{
    // The built-in table's dated rows for 2001 to 2007 were published dates; the computus
    // and the offsets must give every one of them.
    int compared = 0;
    for (const HolidayStructure &h : InternationalHolidays::builtIn()) {
        if (h.country != InternationalHolidays::ChristianLunar)
            continue;
        const QDate date = QDate::fromString(QString::fromLatin1(h.code), u"yyyyMMdd"_s);
        EXPECT_EQ(feastDate(christianFeasts(date.year()), QString::fromUtf8(h.name)), date)
            << h.code << " " << h.name;
        ++compared;
    }
    // Seven years of five feasts. Without this count the test would pass even if no row matched
    // the country.
    EXPECT_EQ(compared, 35);
    const auto feasts2027 = christianFeasts(2027);
    // Counted from Easter on 28 March 2027, Ash Wednesday is 46 days before, Good Friday 2 before,
    // Ascension 39 after and Pentecost 49 after.
    EXPECT_EQ(feastDate(feasts2027, u"Ash Wednesday"_s), QDate(2027, 2, 10));
    EXPECT_EQ(feastDate(feasts2027, u"Good Friday"_s), QDate(2027, 3, 26));
    EXPECT_EQ(feastDate(feasts2027, u"Ascension"_s), QDate(2027, 5, 6));
    EXPECT_EQ(feastDate(feasts2027, u"Pentecost"_s), QDate(2027, 5, 16));
}

TEST(HebrewCalendar, NewYearMatchesPublishedDates)
{
    const std::pair<int, QDate> known[] = {
        {5762, QDate(2001, 9, 18)}, {5779, QDate(2018, 9, 10)}, {5780, QDate(2019, 9, 30)},
        {5781, QDate(2020, 9, 19)}, {5782, QDate(2021, 9, 7)},  {5783, QDate(2022, 9, 26)},
        {5784, QDate(2023, 9, 16)}, {5785, QDate(2024, 10, 3)}, {5786, QDate(2025, 9, 23)},
        {5787, QDate(2026, 9, 12)}, {5788, QDate(2027, 10, 2)},
    };
    for (const auto &[year, date] : known)
        EXPECT_EQ(Hebrew::newYear(year), date) << year;
}

TEST(HebrewCalendar, YearsKeepTheCalendarsRules)
{
    // Leap years are the 3rd, 6th, 8th, 11th, 14th, 17th and 19th of each 19-year cycle.
    const int leapInCycle[] = {3, 6, 8, 11, 14, 17, 19};
    for (int position = 1; position <= 19; ++position) {
        const bool leap = std::find(std::begin(leapInCycle), std::end(leapInCycle), position)
            != std::end(leapInCycle);
        // 5776 is 304 times 19, so adding the position gives a year at that place in the cycle.
        EXPECT_EQ(Hebrew::isLeapYear(5776 + position), leap) << position; // 5777 is 1st
    }
    for (int year = 5600; year <= 6000; ++year) {
        const int length = Hebrew::yearLength(year);
        // A common year has 353 to 355 days. The extra month of a leap year adds 30, giving 383 to
        // 385.
        const int base = Hebrew::isLeapYear(year) ? 383 : 353;
        ASSERT_TRUE(length >= base && length <= base + 2) << year << ": " << length;
        // Lo ADU Rosh: never on a Sunday, Wednesday or Friday.
        const int weekday = Hebrew::newYear(year).dayOfWeek();
        // QDate counts Monday as 1, so 7, 3 and 5 are the Sunday, Wednesday and Friday named
        // above.
        ASSERT_TRUE(weekday != 7 && weekday != 3 && weekday != 5) << year;
    }
    // 5785 was a complete year of 355 days; 5784 a deficient leap year of 383.
    EXPECT_EQ(Hebrew::yearLength(5785), 355);
    // It runs from 16 September 2023 to 3 October 2024, which is 366 + 17 days.
    EXPECT_EQ(Hebrew::yearLength(5784), 383);
}

// One civil year takes its feasts from two Hebrew years: in 2024, Purim to Shavuot belong to 5784
// and Rosh Hashanah onwards to 5785. The gap from new year to Hanukkah depends on the year's
// length, 83 days in the deficient 5784 but 84 in the complete 5785.
TEST(HebrewCalendar, JewishFeastsFallOnTheirFirstFullDay)
{
    struct Case
    {
        int year;
        const char16_t *name;
        QDate date;
    };
    const Case cases[] = {
        {2023, u"Pesach", QDate(2023, 4, 6)},
        {2023, u"Yom Kippur", QDate(2023, 9, 25)},
        {2023, u"Hanukkah I", QDate(2023, 12, 8)},
        {2024, u"Purim", QDate(2024, 3, 24)}, // Adar II of a leap year
        {2024, u"Pesach", QDate(2024, 4, 23)},
        {2024, u"Shavuot", QDate(2024, 6, 12)},
        {2024, u"Rosh Hashanah 5785", QDate(2024, 10, 3)},
        {2024, u"Yom Kippur", QDate(2024, 10, 12)},
        {2024, u"Sukkot", QDate(2024, 10, 17)},
        {2024, u"Shemini Atzeret", QDate(2024, 10, 24)},
        {2024, u"Hanukkah I", QDate(2024, 12, 26)},
        {2025, u"Purim", QDate(2025, 3, 14)},
        {2025, u"Pesach", QDate(2025, 4, 13)},
        {2025, u"Rosh Hashanah 5786", QDate(2025, 9, 23)},
        {2027, u"Rosh Hashanah 5788", QDate(2027, 10, 2)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(feastDate(jewishFeasts(c.year), QString::fromUtf16(c.name)), c.date)
            << c.year << " " << QString::fromUtf16(c.name).toStdString();
    // Since each list is built for a civil year, a feast dated in a neighbouring year would appear
    // under the wrong one.
    for (int year = 2001; year <= 2040; ++year)
        for (const Feast &f : jewishFeasts(year))
            ASSERT_EQ(f.date.year(), year) << f.name.toStdString();
}
