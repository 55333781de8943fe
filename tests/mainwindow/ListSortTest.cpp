#include "mainwindow/ListSort.h"
#include "store/GridTable.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using ListSort::Direction;
using ListSort::Kind;
using ListSort::Letters;
using ListSort::Rule;
using ListSort::Ties;

namespace {

// The rules the lists use: the day list (Time in column 0), the completed-tasks log (dates in
// column 0) and the abbreviations and holiday rules (the plain rule).
const Rule kDayList = Rule::taskList(0);
const Rule kLog {Letters::IgnoreCase, Ties::KeepOrder, {{0, Kind::Date}}};
const Rule kPlain {};

// A table of two columns whose first-column cells are given; the second holds the rows' first
// places, so the order after a sort can be read back.
GridTable table(const QStringList &cells, const QStringList &seconds = {})
{
    GridTable t(2, static_cast<int>(cells.size()) + 1);
    for (int r = 0; r < cells.size(); ++r) {
        t.setCell(0, r + 1, cells[r]);
        t.setCell(1, r + 1, seconds.isEmpty() ? QString::number(r) : seconds[r]);
    }
    return t;
}

QStringList firstColumn(const GridTable &t)
{
    QStringList out;
    for (int r = 1; r < t.rowCount(); ++r)
        out << t.cell(0, r) + (t.cell(1, r).isEmpty() ? QString() : u"|"_s + t.cell(1, r));
    return out;
}

} // namespace

TEST(ListSortTest, ComparesCellsByTheirColumnsKind)
{
    struct Case
    {
        QString a, b;
        Kind kind;
        Letters letters;
        int expected;
    };
    const auto cs = Letters::CaseSensitive;
    const auto ic = Letters::IgnoreCase;
    const Case cases[] = {
        {u"9:00 AM"_s, u"10:00 AM"_s, Kind::TimeOfDay, cs, -1}, // as times, not as text
        {u"1:00 PM"_s, u"11:00 AM"_s, Kind::TimeOfDay, cs, 1},
        {u"9:00 AM"_s, u"soon"_s, Kind::TimeOfDay, cs, -1}, // a text that is no time comes last
        {u"soon"_s, u"9:00 AM"_s, Kind::TimeOfDay, cs, 1},
        {u""_s, u"9:00 AM"_s, Kind::TimeOfDay, cs, 0}, // empty equals anything
        {u"later"_s, u""_s, Kind::TimeOfDay, cs, 0},
        {u"9:30:00 PM"_s, u"10:15:00 AM"_s, Kind::TimeOfDay, ic, 1}, // the log's long times
        {u"9"_s, u"10"_s, Kind::Contents, cs, -1}, // numbers as numbers
        {u" 2.5"_s, u"10"_s, Kind::Contents, ic, -1},
        {u"1,000"_s, u"999"_s, Kind::Contents, ic, 1}, // in the user's format
        {u"10"_s, u"9a"_s, Kind::Contents, ic, -1}, // a number against a text: as text
        {u"-3"_s, u".5"_s, Kind::Contents, ic, -1}, // a sign or a point begins a number
        {u"inf"_s, u"1e300"_s, Kind::Contents, ic, 1}, // and so does the word for infinity
        {u"b"_s, u"a"_s, Kind::Contents, cs, 1},
        {u"B"_s, u"a"_s, Kind::Contents, cs, -1}, // ordinal text with its case
        {u"B"_s, u"a"_s, Kind::Contents, ic, 1}, // or without regard to letter case
        {u"Work"_s, u"work"_s, Kind::Contents, ic, 0},
        {u""_s, u"a"_s, Kind::Contents, ic, -1}, // an empty text first
        {u"1/10/2005"_s, u"1/9/2005"_s, Kind::Date, ic, 1}, // dates as dates
        {u"Mon 1/10/2005"_s, u"Sun 1/9/2005"_s, Kind::Date, ic, 1}, // a weekday in front
        {u"1/9/2005 9:00 PM"_s, u"1/9/2005 8:00 AM"_s, Kind::Date, ic, 1}, // and a time after
        {u"To-do task"_s, u"12/31/1899"_s, Kind::Date, ic, -1}, // no date: the earliest
        {u"To-do task"_s, u"Another"_s, Kind::Date, ic, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ListSort::compareCells(c.a, c.b, c.kind, c.letters), c.expected)
            << c.a.toStdString() << " / " << c.b.toStdString();
}

TEST(ListSortTest, SortsRowsByTheListsRule)
{
    struct Case
    {
        const char *what;
        const Rule &rule;
        Direction direction;
        QStringList cells, seconds;
        QStringList expected;
    };
    const auto up = Direction::Ascending;
    const auto down = Direction::Descending;
    const Case cases[] = {
        {"task lists: ties go to the following columns",
         kDayList,
         up,
         {u"9:00 AM"_s, u"8:00 AM"_s, u"9:00 AM"_s},
         {u"b"_s, u"z"_s, u"a"_s},
         {u"8:00 AM|z"_s, u"9:00 AM|a"_s, u"9:00 AM|b"_s}},
        {"task lists: descending, ties too",
         kDayList,
         down,
         {u"9:00 AM"_s, u"8:00 AM"_s, u"9:00 AM"_s},
         {u"b"_s, u"z"_s, u"a"_s},
         {u"9:00 AM|b"_s, u"9:00 AM|a"_s, u"8:00 AM|z"_s}},
        {"other lists: ties keep their order",
         kPlain,
         up,
         {u"b"_s, u"A"_s, u"a"_s, u"B"_s},
         {u"1"_s, u"2"_s, u"3"_s, u"4"_s},
         {u"A|2"_s, u"a|3"_s, u"b|1"_s, u"B|4"_s}},
        {"other lists: descending keeps ties in order as well",
         kPlain,
         down,
         {u"b"_s, u"A"_s, u"a"_s, u"B"_s},
         {u"1"_s, u"2"_s, u"3"_s, u"4"_s},
         {u"b|1"_s, u"B|4"_s, u"A|2"_s, u"a|3"_s}},
        {"log: dates as dates, texts as the earliest",
         kLog,
         up,
         {u"2/1/2005"_s, u"To-do task"_s, u"12/31/2004"_s, u"1/10/2005"_s},
         {},
         {u"To-do task|1"_s, u"12/31/2004|2"_s, u"1/10/2005|3"_s, u"2/1/2005|0"_s}},
        {"numbers as numbers",
         kPlain,
         up,
         {u"10"_s, u"9"_s, u"100"_s},
         {},
         {u"9|1"_s, u"10|0"_s, u"100|2"_s}},
    };
    for (const Case &c : cases) {
        GridTable t = table(c.cells, c.seconds);
        t.setTitles({u"First"_s, u"Second"_s});
        ASSERT_TRUE(ListSort::sortRows(t, 0, c.direction, c.rule)) << c.what;
        EXPECT_EQ(firstColumn(t), c.expected) << c.what;
        EXPECT_EQ(t.cell(0, 0), u"First"_s) << c.what; // the titles stay
    }
}

TEST(ListSortTest, ListsOfFewerThanTwoRowsAndUnknownColumnsStay)
{
    GridTable one = table({u"b"_s});
    EXPECT_FALSE(ListSort::sortRows(one, 0, Direction::Ascending, kPlain));
    GridTable two = table({u"b"_s, u"a"_s});
    EXPECT_FALSE(ListSort::sortRows(two, 2, Direction::Ascending, kDayList));
    EXPECT_FALSE(ListSort::sortRows(two, -1, Direction::Ascending, kDayList));
    EXPECT_EQ(firstColumn(two), (QStringList {u"b|0"_s, u"a|1"_s}));
    EXPECT_TRUE(ListSort::sortRows(two, 1, Direction::Descending, kLog));
    EXPECT_EQ(firstColumn(two), (QStringList {u"a|1"_s, u"b|0"_s}));
}
