#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class GridTable;

// Holiday rules as holiday.grd keeps them: one rule per row, column 0 the name, column 1 the
// month number ("01"…"12"), column 2 the long month name, column 3 the day rule: 8 digits
// yyyymmdd (one-time), a day number (specific day) or "Ordinal : Weekday" (floating day).
namespace HolidayColumn {
constexpr int Name = 0;
constexpr int MonthNumber = 1;
constexpr int Month = 2;
constexpr int DayRule = 3;
constexpr int Count = 4;
} // namespace HolidayColumn

// The column titles of a holiday table.
QStringList holidayTitles();
// A fresh holiday table: the title row and one empty rule row.
GridTable emptyHolidayTable();

// The ordinal words of floating rules, "First" … "Fourth", "Last" (k = 1 … 5).
QStringList holidayOrdinalWords();
// The locale's long weekday names, Sunday first (w = 1 … 7).
QStringList weekdayNamesSundayFirst();
// The same, lower-cased as rule texts are compared.
QStringList lowerWeekdayNames();
// The locale's long month names, January first.
QStringList longMonthNames();

// Lower-cases A-Z only, as every comparison of rule texts does.
QString asciiLower(QString text);

// The date (year, month, day) when it exists; else the day before when that exists; else none.
std::optional<QDate> SafeEncodeDate(int year, int month, int day);
// The day of the k-th (1 … 4) or last (k = 5) weekday w (1 = Sunday … 7 = Saturday).
int NthWeekdayOfMonth(int year, int month, int k, int w);
// The date a rule's day text gives in that year and month; none for a day that does not
// exist and for a text of none of the three forms (only a damaged file holds one).
std::optional<QDate> HolidayRuleDate(int year, int month, const QString &rule);
// A day rule read once, so a whole year of dates can be worked out without reading it again.
struct ParsedDayRule
{
    enum class Kind { None, OneTime, Specific, Floating };
    Kind kind = Kind::None;
    int year = 0, month = 0, day = 1; // one-time: all three; specific: day
    int ordinal = 0, weekday = 0; // floating; 0 when not found (then day 1)

    // lowerWeekdays: asciiLower of weekdayNamesSundayFirst().
    static ParsedDayRule parse(const QString &rule, const QStringList &lowerWeekdays);
    std::optional<QDate> dateIn(int year, int month) const;
};

// The names of the table's rules that fall on the date, in table order, joined by "; ".
// Straight from the rules; HolidayTable answers the same from a per-year cache.
QString HolidayNamesFor(const GridTable &table, QDate date);

// True for an 8-digit one-time rule.
bool isOneTimeRule(const QString &rule);
// The date of a one-time rule's 8 digits; invalid when they name no date.
QDate oneTimeRuleDate(const QString &rule);

// A rule as the editor holds it.
struct HolidayRule
{
    enum class Type { OneTime, Annual };
    enum class Day { Specific, Floating };

    QString name;
    Type type = Type::OneTime;
    QDate date; // one-time
    int month = 1; // 1 … 12; follows the date for a one-time rule
    Day day = Day::Specific;
    int dayOfMonth = 1; // specific
    QString ordinal; // floating: one of holidayOrdinalWords()
    QString weekday; // floating: one of weekdayNamesSundayFirst()

    // Reads a table row the editor's way.
    static HolidayRule fromRow(const GridTable &table, int row);
    // Writes the four cells of the row.
    void writeToRow(GridTable &table, int row) const;
};
