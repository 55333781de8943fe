#pragma once

#include <QString>
#include <QStringList>

#include <span>

class GridTable;

// One row of the built-in table of international holidays. code is "Dec25" (fixed day),
// "45Nov" (ordinal 1-4 or 5 = last, weekday 1 = Sunday … 7, month) or "20040411" (one date).
struct HolidayStructure
{
    int country;
    const char *code; // ASCII
    const char *name; // UTF-8
};

namespace InternationalHolidays {

constexpr int ChristianLunar = 23;
constexpr int JewishLunar = 24;
// The first year the dated religious holidays are given for.
constexpr int FirstLunarYear = 2001;

// The 311 built-in rows, ordered by country.
std::span<const HolidayStructure> builtIn();
// The 25 entries of the country list.
QStringList countries();

// "st", "nd", "rd" or "th" for a day number.
QString ordinalSuffix(int number);
// The preview's date text of a code: "11 Apr 2004:", "4th Thu in Nov", "Dec 25th". Month and
// day abbreviations are English in both directions, so the read-back never depends on the
// desktop's language.
QString dateText(const QString &code);

// The preview entries of a country, "date text<TAB>name": its built-in rows in order, and for
// the two lunar entries the same holidays worked out for every year up to lastYear that the
// built-in rows leave out, in date order.
QStringList previewEntries(int country, int lastYear);

// Reads an entry back into a rule and inserts it as a new row at the given row.
void addToGrid(GridTable &grid, int row, const QString &entry);

} // namespace InternationalHolidays
