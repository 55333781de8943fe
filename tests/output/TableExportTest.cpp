/*
 * Compares the HTML and comma-delimited exports of small tables with complete expected strings, so
 * that line ends, escapes and quoting are all fixed.
 */
#include "output/TableExport.h"

#include "store/GridTable.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Row 1 has a line break inside a cell; row 2 has an empty cell and one with quotes, a comma and
// angle brackets.
GridTable sample()
{
    GridTable t(3, 3);
    t.setTitles(QStringList {u"Category"_s, u"What"_s, u"Done?"_s});
    t.setRowCells(1, std::vector<QString> {u"Home"_s, u"first\r\nsecond"_s, u"No"_s});
    t.setRowCells(2, std::vector<QString> {QString(), u"say \"hi\", <then> go"_s, u"Yes"_s});
    return t;
}

TEST(TableExport, HtmlTableOfTheTaskLists)
{
    // A break inside a cell becomes a br tag and a bare LF, while lines of the table end in CR LF.
    // An empty cell gets a br tag of its own.
    EXPECT_EQ(TableExport::toHtmlTable(sample(), {0, 1, 2}),
              u"<table border=\"1\" cellspacing=\"0\" cellpadding=\"0\" Width=\"100%\">\r\n"
              "<tr>\r\n"
              "<td BGCOLOR=\"#D4D0C8\"><B>Category</B></td>\r\n"
              "<td BGCOLOR=\"#D4D0C8\"><B>What</B></td>\r\n"
              "<td BGCOLOR=\"#D4D0C8\"><B>Done?</B></td>\r\n"
              "</tr>\r\n"
              "<tr>\r\n"
              "<td>Home</td>\r\n"
              "<td>first<br>\nsecond</td>\r\n"
              "<td>No</td>\r\n"
              "</tr>\r\n"
              "<tr>\r\n"
              "<td><br></td>\r\n"
              "<td>say &quot;hi&quot;, &lt;then&gt; go</td>\r\n"
              "<td>Yes</td>\r\n"
              "</tr>\r\n"
              "</table><p>\r\n"_s);
}

TEST(TableExport, CommaDelimitedOfTheTaskLists)
{
    // Inside quotes a break is a bare LF, so CR LF marks the end of a row and nothing else.
    EXPECT_EQ(TableExport::toCommaDelimited(sample(), {0, 1, 2}),
              u"Category,What,Done?\r\n"
              "Home,\"first\nsecond\",No\r\n"
              "\"\",\"say \"\"hi\"\", <then> go\",Yes\r\n"_s);
    // A lone CR is a line break too, as the grid file reads it.
    GridTable lone(1, 2);
    lone.setTitles(QStringList {u"What"_s});
    lone.setCell(0, 1, u"first\rsecond"_s);
    EXPECT_EQ(TableExport::toCommaDelimited(lone, {0}), u"What\r\n\"first\nsecond\"\r\n"_s);
}

} // namespace
