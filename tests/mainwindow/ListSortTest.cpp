#include "mainwindow/ListSort.h"
#include "store/GridTable.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(ListSortTest, ComparesTimesNumbersAndTexts)
{
    struct Case
    {
        QString a, b;
        bool timeColumn;
        int expected;
    };
    const Case cases[] = {
        {u"9:00 AM"_s, u"10:00 AM"_s, true, -1}, // as times, not as text
        {u"1:00 PM"_s, u"11:00 AM"_s, true, 1},
        {u"9:00 AM"_s, u"soon"_s, true, -1}, // a text that is no time comes last
        {u"soon"_s, u"9:00 AM"_s, true, 1},
        {u""_s, u"9:00 AM"_s, true, 0}, // empty equals anything
        {u"9"_s, u"10"_s, false, -1}, // numbers as numbers
        {u"b"_s, u"a"_s, false, 1},
        {u"B"_s, u"a"_s, false, -1}, // ordinal text
    };
    for (const Case &c : cases)
        EXPECT_EQ(ListSort::compareCells(c.a, c.b, c.timeColumn), c.expected)
            << c.a.toStdString() << " / " << c.b.toStdString();
}

TEST(ListSortTest, TiesGoToTheFollowingColumnsAndShortListsStay)
{
    GridTable t(3, 4);
    t.setTitles({u"Category"_s, u"What"_s, u"Done?"_s});
    t.setRowCells(1, std::vector<QString> {u"Work"_s, u"b"_s, u"No"_s});
    t.setRowCells(2, std::vector<QString> {u"Home"_s, u"z"_s, u"No"_s});
    t.setRowCells(3, std::vector<QString> {u"Work"_s, u"a"_s, u"No"_s});
    ASSERT_TRUE(ListSort::sortRows(t, 0, ListSort::Direction::Ascending, -1));
    EXPECT_EQ(t.cell(1, 0), u"What"_s);
    EXPECT_EQ(t.cell(1, 1), u"z"_s);
    EXPECT_EQ(t.cell(1, 2), u"a"_s);
    EXPECT_EQ(t.cell(1, 3), u"b"_s);
    ListSort::sortRows(t, 0, ListSort::Direction::Descending, -1);
    EXPECT_EQ(t.cell(1, 1), u"b"_s);
    EXPECT_EQ(t.cell(1, 3), u"z"_s);

    GridTable one(3, 2);
    EXPECT_FALSE(ListSort::sortRows(one, 0, ListSort::Direction::Ascending, -1));
}
