#pragma once

#include "platform/Prompts.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

class GridTable;

// A table as it goes to paper. Every page carries the title at the top centre and a footer of
// the printing date ("dd/mm/yyyy") at the left, "Page N/M" in the middle and the time at the
// right. The columns share the page width in proportion to their widths; a long cell wraps
// within its column, and a row too tall for what is left of a page goes on over the next one.
//
//     PrintedTable t = PrintedTable::fromGrid(u"Passwords"_s, grid, {0, 1, 2, 3, 4, 5},
//                                             PrintedTable::Header::EveryPage);
//     t.printedAt = context.clock.now();
//     printTable(context.printer, context.prompts, t);
struct PrintedTable
{
    enum class Header { FirstPageOnly, EveryPage };
    enum class Orientation { Portrait, Landscape };

    QString title;
    QStringList headers;
    std::vector<QStringList> rows; // as many cells as headers; texts may hold CR LF
    std::vector<int> columnWidths; // proportions (pixels of the screen table); empty: equal
    Header header = Header::EveryPage;
    Orientation orientation = Orientation::Portrait;
    FontChoice font {QStringLiteral("Arial"), 10};
    QDateTime printedAt;

    // Row 0 of the table as the header, the data rows below it; the columns in the order
    // given, with the table's own widths.
    static PrintedTable fromGrid(const QString &title, const GridTable &table,
                                 const std::vector<int> &columns, Header header);

    QString footerDate() const;
    QString footerTime() const;
    static QString pageText(int page, int pageCount);
};

// How a table's rows fall on pages, in lines of text, so that pagination is decided (and
// tested) without a printer. A row of n lines is n * lineHeight + rowPadding high.
namespace PageLayout {

struct Metrics
{
    double bodyHeight = 0; // the height left for the table on each page
    double headerHeight = 0; // the header row, where a page shows it
    double lineHeight = 1;
    double rowPadding = 0;
};

// The lines [firstLine, firstLine + lineCount) of one row.
struct Slice
{
    int row = 0;
    int firstLine = 0;
    int lineCount = 0;
};

struct Page
{
    bool header = false;
    std::vector<Slice> slices;
};

// Rows are kept whole where they fit on a page; a longer one is split at a line. Every line
// of every row is on exactly one page, and there is always at least one page.
std::vector<Page> paginate(const std::vector<int> &rowLines, const Metrics &metrics,
                           PrintedTable::Header header);

} // namespace PageLayout

class Printer;
class Prompts;
// Prints through the printer seam and tells the user when the printer failed; false when
// nothing was printed (cancelled or failed).
bool printTable(Printer &printer, Prompts &prompts, const PrintedTable &table);
