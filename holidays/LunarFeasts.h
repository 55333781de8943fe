#pragma once

#include <QDate>
#include <QString>

#include <vector>

// Dates of the movable Christian feasts and of the Jewish holidays, worked out from the
// Gregorian computus and the fixed Hebrew calendar, so the import list never runs out of years.
namespace LunarFeasts {

// Easter Sunday of a Gregorian year.
QDate easterSunday(int year);

// The Hebrew calendar. Years count from the creation era (5785 began in autumn 2024).
namespace Hebrew {
// 7 of every 19 years have a second Adar.
bool isLeapYear(int hebrewYear);
// Days from the calendar's epoch to the new year, after the molad and the postponements.
qint64 elapsedDays(int hebrewYear);
// 353, 354, 355 (common) or 383, 384, 385 (leap).
int yearLength(int hebrewYear);
// The civil date of 1 Tishrei.
QDate newYear(int hebrewYear);
} // namespace Hebrew

struct Feast
{
    QDate date;
    QString name;
    bool operator==(const Feast &) const = default;
};

// Ash Wednesday, Good Friday, Easter Sunday, Ascension and Pentecost of a year.
std::vector<Feast> christianFeasts(int year);
// The Jewish holidays whose first full day falls in the civil year: Rosh Hashanah (with the
// new year's number), Yom Kippur, Sukkot, Shemini Atzeret, Hanukkah I, Purim, Pesach, Shavuot.
std::vector<Feast> jewishFeasts(int year);

} // namespace LunarFeasts
