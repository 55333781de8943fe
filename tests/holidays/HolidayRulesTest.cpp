/*
 * Checks how holiday rules turn into dates and names, from single rules up to whole tables. The
 * first tests give rule texts and months to the free functions and compare the dates. The next
 * ones build a grid with tableOf and ask which names fall on a date. HolidayTable is then compared
 * with those free functions as the reference, since its cached answers must equal theirs. The last
 * test writes HolidayRule values into a grid row and reads them back through the same text forms.
 */
#include "holidays/HolidayRules.h"
#include "TempFolder.h"
#include "holidays/HolidayTable.h"
#include "store/GridFile.h"
#include "store/GridTable.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Row 0 holds the titles, so rule i goes to row i + 1 and the grid needs one row more than there
// are rules. Each list must hold four strings, because all four columns are read without a length
// check.
GridTable tableOf(const std::vector<QStringList> &rules)
{
    GridTable table(4, static_cast<int>(rules.size()) + 1);
    table.setTitles(holidayTitles());
    for (size_t i = 0; i < rules.size(); ++i)
        for (int c = 0; c < 4; ++c)
            table.setCell(c, static_cast<int>(i) + 1, rules[i][c]);
    return table;
}

} // namespace

// HolidayRuleDate returns an optional, and value_or turns an empty one into an invalid QDate,
// which is how the cases write "no date". Day numbers past the end of the month step back by one
// day at most: "29" in February 2023 gives the 28th, but "30" gives nothing because the 29th does
// not exist either.
TEST(HolidayRuleDate, GivesTheDateOfEachForm)
{
    struct Case
    {
        int year, month;
        QString rule;
        QDate expected; // invalid: no date
    };
    const Case cases[] = {
        {2024, 1, u"Third : Monday"_s, QDate(2024, 1, 15)},
        {2024, 5, u"Last : Monday"_s, QDate(2024, 5, 27)},
        {2024, 11, u"Fourth : Thursday"_s, QDate(2024, 11, 28)},
        {2024, 9, u"First : Monday"_s, QDate(2024, 9, 2)},
        {2024, 3, u"Last : Sunday"_s, QDate(2024, 3, 31)},
        {2024, 6, u"second : saturday"_s, QDate(2024, 6, 8)},
        // No ordinal, or no weekday: day 1 of the month.
        {2024, 7, u"Sometime : Monday"_s, QDate(2024, 7, 1)},
        {2024, 7, u"Third : Someday"_s, QDate(2024, 7, 1)},
        {2023, 2, u"29"_s, QDate(2023, 2, 28)},
        {2024, 2, u"29"_s, QDate(2024, 2, 29)},
        {2024, 4, u"31"_s, QDate(2024, 4, 30)},
        {2024, 12, u" 25 "_s, QDate(2024, 12, 25)},
        // A day that neither exists nor has an existing day before it.
        {2023, 2, u"30"_s, QDate()},
        {2024, 2, u"0"_s, QDate()},
        // One-time: the year and month asked are ignored.
        {2025, 1, u"20240331"_s, QDate(2024, 3, 31)},
        {2024, 3, u"20230229"_s, QDate(2023, 2, 28)},
        {2024, 3, u"20241399"_s, QDate()},
        // None of the three forms (only a damaged file holds one).
        {2024, 3, u"Easter"_s, QDate()},
        {2024, 3, u""_s, QDate()},
        {2024, 3, u"12th"_s, QDate()},
    };
    for (const Case &c : cases) {
        const auto date = HolidayRuleDate(c.year, c.month, c.rule);
        EXPECT_EQ(date.value_or(QDate()), c.expected)
            << c.rule.toStdString() << " in " << c.year << "-" << c.month;
    }
}

// Weekdays count from 1 for Sunday to 7 for Saturday, unlike QDate::dayOfWeek, where Monday is 1.
// The fourth Saturday of March 2024 follows 2, 9, 16, 23. An ordinal of 5 means the last one, so
// it counts back from the 31st: Sunday gives 31 and Saturday 30, even in months with only four of
// that weekday.
TEST(HolidayRuleDate, NthWeekdayWalksFromEitherEnd)
{
    // March 2024 starts on a Friday (6) and ends on a Sunday (1).
    EXPECT_EQ(NthWeekdayOfMonth(2024, 3, 1, 6), 1);
    EXPECT_EQ(NthWeekdayOfMonth(2024, 3, 1, 5), 7);
    EXPECT_EQ(NthWeekdayOfMonth(2024, 3, 4, 7), 23);
    EXPECT_EQ(NthWeekdayOfMonth(2024, 3, 5, 1), 31);
    EXPECT_EQ(NthWeekdayOfMonth(2024, 3, 5, 7), 30);
    // One day back from 30 February 2024 is the 29th, which exists. Month 13 has no valid day to
    // step back to, so the result is empty.
    EXPECT_EQ(SafeEncodeDate(2024, 2, 30), QDate(2024, 2, 29));
    EXPECT_FALSE(SafeEncodeDate(2024, 13, 1));
}

// A rule counts only if its month matches and its computed date equals the date asked. "Leap day"
// therefore answers on 28 February 2023 but not on 28 February 2024, when the 29th exists. The
// blank last row must add neither a name nor a stray separator.
TEST(HolidayNamesFor, MatchesRulesOnlyInTheirMonthAndJoinsThemInTableOrder)
{
    const GridTable table = tableOf({
        {u"Easter 2024"_s, u"03"_s, u"March"_s, u"20240331"_s},
        {u"Quarter end"_s, u"03"_s, u"March"_s, u"31"_s},
        {u"Leap day"_s, u"02"_s, u"February"_s, u"29"_s},
        // Hand-edited: its column 2 names April, so it never gives a March date.
        {u"Stray"_s, u"03"_s, u"April"_s, u"20240331"_s},
        {u"Thanksgiving"_s, u"11"_s, u"NOVEMBER"_s, u"Fourth : Thursday"_s},
        {u""_s, u""_s, u""_s, u""_s},
    });
    EXPECT_EQ(HolidayNamesFor(table, QDate(2024, 3, 31)), u"Easter 2024; Quarter end"_s);
    EXPECT_EQ(HolidayNamesFor(table, QDate(2025, 3, 31)), u"Quarter end"_s);
    EXPECT_EQ(HolidayNamesFor(table, QDate(2023, 2, 28)), u"Leap day"_s);
    EXPECT_EQ(HolidayNamesFor(table, QDate(2024, 2, 28)), QString());
    EXPECT_EQ(HolidayNamesFor(table, QDate(2024, 2, 29)), u"Leap day"_s);
    EXPECT_EQ(HolidayNamesFor(table, QDate(2024, 4, 30)), QString());
    EXPECT_EQ(HolidayNamesFor(table, QDate(2024, 11, 28)), u"Thanksgiving"_s);
    // 2025 has 365 days, so this visits the whole year. The three dates left out are those with a
    // name: 28 February for "29", 31 March for "31", and 27 November as the fourth Thursday after
    // 6, 13 and 20. The one-time 2024 rule must stay silent.
    for (int day = 1; day <= 365; ++day) {
        const QDate date = QDate(2025, 1, 1).addDays(day - 1);
        if (date != QDate(2025, 2, 28) && date != QDate(2025, 3, 31)
            && date != QDate(2025, 11, 27)) {
            EXPECT_EQ(HolidayNamesFor(table, date), QString()) << date.toString().toStdString();
        }
    }
}

TEST(HolidayTable, CachedAnswersEqualTheRulesAndFollowChanges)
{
    GridTable rules = tableOf({
        {u"A"_s, u"01"_s, u"January"_s, u"Third : Monday"_s},
        {u"B"_s, u"01"_s, u"January"_s, u"15"_s},
        {u"C"_s, u"02"_s, u"February"_s, u"29"_s},
        {u"D"_s, u"12"_s, u"December"_s, u"Last : Friday"_s},
        {u"E"_s, u"05"_s, u"May"_s, u"20240527"_s},
        {u"F"_s, u"05"_s, u"May"_s, u"garbage"_s},
    });
    HolidayTable holidays;
    holidays.setGridHoliday(rules);
    // Three years with the leap year 2024 in the middle take rule C through both the 28th and the
    // 29th of February, and rule E through years in which it must not repeat.
    for (QDate d(2023, 1, 1); d <= QDate(2025, 12, 31); d = d.addDays(1))
        ASSERT_EQ(holidays.HolidayNamesFor(d), HolidayNamesFor(rules, d))
            << d.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(holidays.HolidayNamesFor(QDate(2024, 1, 15)), u"A; B"_s);

    // 15 January 2024 has already been answered, so setting the grid again must drop what was
    // cached for it. Row 2 is rule B, below the titles and A.
    rules.setCell(0, 2, u"Renamed"_s);
    holidays.setGridHoliday(rules);
    EXPECT_EQ(holidays.HolidayNamesFor(QDate(2024, 1, 15)), u"A; Renamed"_s);
}

TEST(HolidayTable, LoadsSavesAndKeepsItsShape)
{
    TempFolder folder;
    const QString path = folder.file(u"holiday.grd"_s);
    HolidayTable holidays;
    EXPECT_FALSE(holidays.load(path)); // missing: an empty list, no error
    // The two rows are the titles and one empty data row, the shape the table keeps even without
    // any rule.
    EXPECT_EQ(holidays.gridHoliday().rowCount(), 2);
    EXPECT_EQ(holidays.gridHoliday().cell(0, 0), u"Holiday name"_s);

    holidays.setGridHoliday(tableOf({{u"Pi Day"_s, u"03"_s, u"March"_s, u"14"_s}}));
    holidays.save(path);
    HolidayTable again;
    EXPECT_TRUE(again.load(path));
    EXPECT_EQ(again.HolidayNamesFor(QDate(2030, 3, 14)), u"Pi Day"_s);

    // A file of fewer columns (hand-made) still answers without reading past its cells.
    folder.write(u"narrow.grd"_s, "2,2\r\n");
    again.load(folder.file(u"narrow.grd"_s));
    // Loading widens the grid back to four columns, so the query can read the rule column of a
    // narrow file.
    EXPECT_EQ(again.gridHoliday().columnCount(), 4);
    EXPECT_EQ(again.HolidayNamesFor(QDate(2030, 3, 14)), QString());
}

TEST(HolidayRule, RoundTripsThroughARow)
{
    GridTable table = emptyHolidayTable();
    HolidayRule oneTime;
    oneTime.name = u"Launch"_s;
    oneTime.type = HolidayRule::Type::OneTime;
    oneTime.date = QDate(2024, 3, 31);
    oneTime.month = 7; // the date decides the month of a one-time rule
    // Month 7 must not reach the grid: the columns get 03 and March from the date.
    oneTime.writeToRow(table, 1);
    EXPECT_EQ(table.rowCells(1)[1], u"03"_s);
    EXPECT_EQ(table.rowCells(1)[2], u"March"_s);
    EXPECT_EQ(table.rowCells(1)[3], u"20240331"_s);

    HolidayRule floating;
    floating.name = u"Labor Day"_s;
    floating.type = HolidayRule::Type::Annual;
    floating.month = 9;
    floating.day = HolidayRule::Day::Floating;
    floating.ordinal = u"First"_s;
    floating.weekday = u"Monday"_s;
    floating.writeToRow(table, 1);
    EXPECT_EQ(table.rowCells(1)[3], u"First : Monday"_s);
    EXPECT_EQ(table.rowCells(1)[1], u"09"_s);
    const HolidayRule back = HolidayRule::fromRow(table, 1);
    EXPECT_EQ(back.type, HolidayRule::Type::Annual);
    EXPECT_EQ(back.day, HolidayRule::Day::Floating);
    EXPECT_EQ(back.ordinal, u"First"_s);
    EXPECT_EQ(back.weekday, u"Monday"_s);
    EXPECT_EQ(back.month, 9);

    // The text in column 3 alone decides the form here: eight digits read as a full date although
    // columns 1 and 2 still say September, and a short number reads as a day of the month.
    table.setCell(3, 1, u"20040411"_s);
    EXPECT_EQ(HolidayRule::fromRow(table, 1).date, QDate(2004, 4, 11));
    table.setCell(3, 1, u"17"_s);
    EXPECT_EQ(HolidayRule::fromRow(table, 1).day, HolidayRule::Day::Specific);
    EXPECT_EQ(HolidayRule::fromRow(table, 1).dayOfMonth, 17);
}
