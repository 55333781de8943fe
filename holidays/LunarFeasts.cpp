#include "LunarFeasts.h"

namespace LunarFeasts {

QDate easterSunday(int year)
{
    // The anonymous Gregorian algorithm (Meeus/Jones/Butcher).
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

namespace Hebrew {

namespace {
// The Julian day number that elapsedDays() counts from: newYear() = epoch + elapsedDays().
constexpr qint64 kEpochJulianDay = 347997;
constexpr qint64 kPartsPerHour = 1080;
constexpr qint64 kPartsPerDay = 24 * kPartsPerHour;
// A lunar month: 29 days, 12 hours and 793 parts.
constexpr qint64 kMonthParts = 29 * kPartsPerDay + 12 * kPartsPerHour + 793;
// The molad of Tishrei AM 1 (BaHaRaD): day 2 (Monday), 5 hours, 204 parts.
constexpr qint64 kFirstMoladParts = 1 * kPartsPerDay + 5 * kPartsPerHour + 204;
} // namespace

bool isLeapYear(int hebrewYear)
{
    return (7 * static_cast<qint64>(hebrewYear) + 1) % 19 < 7;
}

qint64 elapsedDays(int hebrewYear)
{
    const qint64 y = hebrewYear - 1;
    const qint64 monthsElapsed = 235 * (y / 19) + 12 * (y % 19) + (7 * (y % 19) + 1) / 19;
    const qint64 molad = kFirstMoladParts + monthsElapsed * kMonthParts;
    qint64 day = molad / kPartsPerDay; // day 0 is a Sunday
    const qint64 parts = molad % kPartsPerDay;
    const int weekday = static_cast<int>(day % 7); // 0 Sunday … 6 Saturday
    // Molad zaken: a molad at or after noon moves the new year to the next day.
    // GaTaRaD: in a common year a Tuesday molad at or after 9 h 204 p would make the year
    // too long. BeTUTaKPaT: after a leap year a Monday molad at or after 15 h 589 p would make
    // the previous year too short.
    if (parts >= 18 * kPartsPerHour
        || (weekday == 2 && parts >= 9 * kPartsPerHour + 204 && !isLeapYear(hebrewYear))
        || (weekday == 1 && parts >= 15 * kPartsPerHour + 589 && isLeapYear(hebrewYear - 1)))
        ++day;
    // Lo ADU Rosh: the new year never falls on a Sunday, Wednesday or Friday.
    const int newWeekday = static_cast<int>(day % 7);
    if (newWeekday == 0 || newWeekday == 3 || newWeekday == 5)
        ++day;
    return day;
}

int yearLength(int hebrewYear)
{
    return static_cast<int>(elapsedDays(hebrewYear + 1) - elapsedDays(hebrewYear));
}

QDate newYear(int hebrewYear)
{
    return QDate::fromJulianDay(kEpochJulianDay + elapsedDays(hebrewYear));
}

} // namespace Hebrew

std::vector<Feast> christianFeasts(int year)
{
    const QDate easter = easterSunday(year);
    return {{easter.addDays(-46), QStringLiteral("Ash Wednesday")},
            {easter.addDays(-2), QStringLiteral("Good Friday")},
            {easter, QStringLiteral("Easter Sunday")},
            {easter.addDays(39), QStringLiteral("Ascension")},
            {easter.addDays(49), QStringLiteral("Pentecost")}};
}

std::vector<Feast> jewishFeasts(int year)
{
    // Nisan to Sivan belong to the Hebrew year that began the autumn before; Tishrei to
    // Kislev to the one that begins in this autumn.
    const int spring = year + 3760;
    const int autumn = year + 3761;
    const QDate roshHashanah = Hebrew::newYear(autumn);
    // 15 Nisan is always 163 days before the next 1 Tishrei; Adar (Adar II in a leap year)
    // has 29 days, so Purim is 30 days before Pesach, and Shavuot follows 50 days after.
    const QDate pesach = Hebrew::newYear(spring + 1).addDays(-163);
    const int length = Hebrew::yearLength(autumn);
    const int heshvan = length % 10 == 5 ? 30 : 29;
    std::vector<Feast> feasts {
        {pesach.addDays(-30), QStringLiteral("Purim")},
        {pesach, QStringLiteral("Pesach")},
        {pesach.addDays(50), QStringLiteral("Shavuot")},
        {roshHashanah, QStringLiteral("Rosh Hashanah %1").arg(autumn)},
        {roshHashanah.addDays(9), QStringLiteral("Yom Kippur")},
        {roshHashanah.addDays(14), QStringLiteral("Sukkot")},
        {roshHashanah.addDays(21), QStringLiteral("Shemini Atzeret")},
        {roshHashanah.addDays(30 + heshvan + 24), QStringLiteral("Hanukkah I")}};
    return feasts;
}

} // namespace LunarFeasts
