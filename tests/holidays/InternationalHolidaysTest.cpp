/*
 * Checks the built-in list of holidays by country and its way into the user's own grid. Coded rows
 * become preview entries, a date text and a name parted by a tab, and addToGrid parses such an
 * entry back into a four-column rule. The tests follow that path in order: the table, the date
 * texts, the parsed rows, then a HolidayTable answering from imported rules. For the lunar lists,
 * entries worked out up to a given last year are added after the built-in ones.
 */
#include "holidays/InternationalHolidays.h"
#include "holidays/HolidayRules.h"
#include "holidays/HolidayTable.h"
#include "store/GridTable.h"

#include <QSet>

#include <gtest/gtest.h>

#include <cstring>

using namespace Qt::StringLiterals;
namespace IH = InternationalHolidays;

namespace {

// The tab in front of the name makes the match cover the whole name, so asking for "Day" would not
// find "New Year's Day". The first match wins, and an empty string means there was none.
QString entryOf(int country, const QString &name, int lastYear = 2030)
{
    for (const QString &e : IH::previewEntries(country, lastYear))
        if (e.endsWith(u'\t' + name))
            return e;
    return {};
}

// The entry is inserted at row 1 and pushes the empty row down, so row 1 is what the import
// produced.
QStringList importedRow(const QString &entry)
{
    GridTable grid = emptyHolidayTable();
    IH::addToGrid(grid, 1, entry);
    return {grid.rowCells(1).begin(), grid.rowCells(1).end()};
}

// These are positions in IH::countries(), so they must follow its order.
constexpr int Australia = 0, Germany = 9, Ireland = 10, UnitedStates = 22;

} // namespace

TEST(InternationalHolidays, TableHoldsEveryCountryInOrder)
{
    const auto table = IH::builtIn();
    EXPECT_EQ(table.size(), 311u);
    EXPECT_EQ(IH::countries().size(), 25);
    EXPECT_EQ(IH::countries()[IH::ChristianLunar], u"CHRISTIAN LUNAR"_s);
    int previous = 0;
    QSet<int> seen;
    for (const HolidayStructure &h : table) {
        // Rows of one country must stand together in rising order. With the 25 distinct numbers
        // counted below, this shows that every listed country has rows.
        ASSERT_GE(h.country, previous);
        previous = h.country;
        seen.insert(h.country);
        ASSERT_LE(std::strlen(h.code), 11u);
    }
    EXPECT_EQ(seen.size(), 25);
    EXPECT_EQ(entryOf(Germany, u"Buß- und Bettag"_s), u"3rd Wed in Nov\tBuß- und Bettag"_s);
}

// A two-digit start gives the ordinal and then the weekday, with 1 for Sunday: "45Nov" is the 4th
// Thursday. An ordinal of 5 reads as "Last", so "52Oct" is the last Monday.
TEST(InternationalHolidays, DateTextsOfTheThreeCodeForms)
{
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"20040411", u"11 Apr 2004:"}, {u"45Nov", u"4th Thu in Nov"},
        {u"52Oct", u"Last Mon in Oct"}, {u"12Oct", u"1st Mon in Oct"},
        {u"Dec25", u"Dec 25th"},        {u"Jul11", u"Jul 11th"},
        {u"Sep22", u"Sep 22nd"},        {u"Jan01", u"Jan 1st"},
        {u"Jun23", u"Jun 23rd"},        {u"Jan12", u"Jan 12th"},
        {u"Mar13", u"Mar 13th"},        {u"Jul31", u"Jul 31st"},
    };
    for (const auto &[code, text] : cases)
        EXPECT_EQ(IH::dateText(QString::fromUtf16(code)), QString::fromUtf16(text));
    // 32 and 33 follow their last digit, while 11, 12 and 13 take "th" in spite of theirs.
    EXPECT_EQ(IH::ordinalSuffix(32), u"nd"_s);
    EXPECT_EQ(IH::ordinalSuffix(33), u"rd"_s);
    EXPECT_EQ(IH::ordinalSuffix(11), u"th"_s);
}

// The short words of an entry must grow back into the full words that the rule reader knows: "4th
// Thu in Nov" becomes 11, November and "Fourth : Thursday". A fixed day loses its suffix, so "Jan
// 1st" is stored as "1", and a full date is stored as eight digits.
TEST(InternationalHolidays, EntriesReadBackIntoTheThreeRuleForms)
{
    struct Case
    {
        QString entry;
        QStringList row;
    };
    const Case cases[] = {
        {entryOf(UnitedStates, u"Thanksgiving"_s),
         {u"Thanksgiving"_s, u"11"_s, u"November"_s, u"Fourth : Thursday"_s}},
        {entryOf(Ireland, u"October Holiday"_s),
         {u"October Holiday"_s, u"10"_s, u"October"_s, u"Last : Monday"_s}},
        {entryOf(Australia, u"Labour Day"_s),
         {u"Labour Day"_s, u"10"_s, u"October"_s, u"First : Monday"_s}},
        {entryOf(Germany, u"Buß- und Bettag"_s),
         {u"Buß- und Bettag"_s, u"11"_s, u"November"_s, u"Third : Wednesday"_s}},
        {entryOf(UnitedStates, u"Christmas"_s), {u"Christmas"_s, u"12"_s, u"December"_s, u"25"_s}},
        {entryOf(UnitedStates, u"New Year's Day"_s),
         {u"New Year's Day"_s, u"01"_s, u"January"_s, u"1"_s}},
        {u"11 Apr 2004:\tEaster Sunday"_s,
         {u"Easter Sunday"_s, u"04"_s, u"April"_s, u"20040411"_s}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(importedRow(c.entry), c.row) << c.entry.toStdString();
    EXPECT_NE(
        IH::previewEntries(IH::ChristianLunar, 2007).indexOf(u"11 Apr 2004:\tEaster Sunday"_s), -1);
}

TEST(InternationalHolidays, ImportedRulesComeFirstAndWorkInTheQuery)
{
    GridTable grid = emptyHolidayTable(); // only its empty row
    // Selected from first to last, each inserted at row 1: the last selected ends up first.
    IH::addToGrid(grid, 1, entryOf(UnitedStates, u"Thanksgiving"_s));
    IH::addToGrid(grid, 1, entryOf(UnitedStates, u"Independence Day"_s));
    // The titles, two imported rules and the original empty row, now pushed down to row 3.
    ASSERT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.cell(0, 1), u"Independence Day"_s);
    EXPECT_EQ(grid.cell(0, 2), u"Thanksgiving"_s);
    EXPECT_TRUE(grid.isRowEmpty(3));
    HolidayTable holidays;
    holidays.setGridHoliday(grid);
    EXPECT_EQ(holidays.HolidayNamesFor(QDate(2024, 11, 28)), u"Thanksgiving"_s);
    EXPECT_EQ(holidays.HolidayNamesFor(QDate(2024, 7, 4)), u"Independence Day"_s);
}

TEST(InternationalHolidays, LunarEntriesGoOnPastTheBuiltInYears)
{
    const QStringList christian = IH::previewEntries(IH::ChristianLunar, 2036);
    // The built-in rows first, exactly as they stand, then 2008 on in date order.
    EXPECT_EQ(christian[0], u"28 Feb 2001:\tAsh Wednesday"_s);
    EXPECT_EQ(christian[34], u"27 May 2007:\tPentecost"_s);
    EXPECT_EQ(christian[35], u"06 Feb 2008:\tAsh Wednesday"_s);
    // The 35 built-in rows are five feasts for each of the seven years 2001 to 2007. The years
    // 2008 to 2036 add 29 times 5, or 145, for 180 in all.
    EXPECT_EQ(christian.size(), 35 + 5 * (2036 - 2007));
    EXPECT_TRUE(christian.contains(u"28 Mar 2027:\tEaster Sunday"_s));
    EXPECT_TRUE(christian.last().endsWith(u"2036:\tPentecost"_s));

    const QStringList jewish = IH::previewEntries(IH::JewishLunar, 2036);
    EXPECT_EQ(jewish[39], u"03 Jun 2006:\tShavuot"_s);
    // The built-in rows start with the autumn of 2001: the spring of 2001 is worked out.
    EXPECT_EQ(jewish[40], u"09 Mar 2001:\tPurim"_s);
    EXPECT_EQ(jewish[41], u"08 Apr 2001:\tPesach"_s);
    EXPECT_TRUE(jewish.contains(u"02 Oct 2027:\tRosh Hashanah 5788"_s));
    EXPECT_TRUE(jewish.contains(u"26 Dec 2024:\tHanukkah I"_s));
    // One Rosh Hashanah a year, built-in or worked out.
    for (int year = 2001; year <= 2036; ++year) {
        // The Hebrew year that begins in the autumn of a civil year is that year plus 3761, so
        // 2027 gives 5788. A count of 2 would mean that a built-in row was also worked out again.
        const QString hebrewYear = QString::number(year + 3761);
        EXPECT_EQ(jewish.filter(u"\tRosh Hashanah "_s + hebrewYear).size(), 1) << year;
    }
    // Worked-out rows import as ordinary one-time rules.
    EXPECT_EQ(importedRow(u"02 Oct 2027:\tRosh Hashanah 5788"_s),
              (QStringList {u"Rosh Hashanah 5788"_s, u"10"_s, u"October"_s, u"20271002"_s}));
}
