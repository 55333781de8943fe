#include "output/PrintedTable.h"

#include <gtest/gtest.h>

namespace {

using H = PrintedTable::Header;

// Every line of every row lies on exactly one page, in order.
void expectEveryLineOnce(const std::vector<PageLayout::Page> &pages,
                         const std::vector<int> &rowLines)
{
    int row = 0, line = 0;
    for (const PageLayout::Page &page : pages)
        for (const PageLayout::Slice &s : page.slices) {
            ASSERT_EQ(s.row, row);
            ASSERT_EQ(s.firstLine, line);
            ASSERT_GT(s.lineCount, 0);
            line += s.lineCount;
            if (line == std::max(1, rowLines[row])) {
                ++row;
                line = 0;
            }
        }
    EXPECT_EQ(row, static_cast<int>(rowLines.size()));
}

TEST(PageLayout, RowsStayWholeAndTheHeaderRepeatsWhereAsked)
{
    // Pages of 10 lines; the header takes one line's height.
    const PageLayout::Metrics m {10, 1, 1, 0};
    const std::vector<int> rows {3, 3, 3, 3}; // three fill the first page with its header
    for (H header : {H::EveryPage, H::FirstPageOnly}) {
        const auto pages = PageLayout::paginate(rows, m, header);
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_TRUE(pages[0].header);
        EXPECT_EQ(pages[1].header, header == H::EveryPage);
        ASSERT_EQ(pages[0].slices.size(), 3u);
        EXPECT_EQ(pages[1].slices[0].row, 3);
        EXPECT_EQ(pages[1].slices[0].lineCount, 3);
        expectEveryLineOnce(pages, rows);
    }
}

TEST(PageLayout, ARowLongerThanAPageIsSplitWithoutLosingALine)
{
    const PageLayout::Metrics m {10, 1, 1, 0.5};
    const std::vector<int> rows {2, 40, 0, 1};
    const auto pages = PageLayout::paginate(rows, m, H::EveryPage);
    expectEveryLineOnce(pages, rows);
    // The long row starts right below the first one instead of leaving the page empty.
    EXPECT_EQ(pages[0].slices.size(), 2u);
    EXPECT_EQ(pages[0].slices[1].row, 1);

    // A page too small for one line still prints one a page, and the printing ends.
    const auto tiny = PageLayout::paginate({3}, {0.5, 1, 1, 0}, H::EveryPage);
    EXPECT_EQ(tiny.size(), 3u);
    expectEveryLineOnce(tiny, {3});

    // An empty table is one page with its header.
    const auto empty = PageLayout::paginate({}, m, H::FirstPageOnly);
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_TRUE(empty[0].header);
}

} // namespace
