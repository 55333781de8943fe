/*
 * Copies chosen columns of a grid into a PrintedTable, decides which lines of which row fall on
 * which page, and sends the table to the printer. paginate works on line counts and heights alone,
 * so whoever calls it must have wrapped the cells first and must draw rows at the same heights.
 * The footer texts are taken from printedAt, which fromGrid leaves unset, so the caller fills it
 * in before printing.
 */
#include "output/PrintedTable.h"

#include "platform/Printer.h"
#include "platform/Prompts.h"
#include "store/DateFormat.h"
#include "store/GridTable.h"

#include <algorithm>
#include <cmath>

PrintedTable PrintedTable::fromGrid(const QString &title, const GridTable &table,
                                    const std::vector<int> &columns, Header header)
{
    PrintedTable t;
    t.title = title;
    t.header = header;
    for (int c : columns) {
        t.headers << table.cell(c, 0);
        t.columnWidths.push_back(table.columnWidth(c));
    }
    // An empty grid would give -1 here, which reserve would take as a huge unsigned size.
    t.rows.reserve(std::max(0, table.rowCount() - 1));
    for (int r = 1; r < table.rowCount(); ++r) {
        QStringList cells;
        cells.reserve(static_cast<qsizetype>(columns.size()));
        for (int c : columns)
            cells << table.cell(c, r);
        t.rows.push_back(std::move(cells));
    }
    return t;
}

QString PrintedTable::footerDate() const
{
    return DateFormat::format(QStringLiteral("dd/mm/yyyy"), printedAt.date());
}

QString PrintedTable::footerTime() const
{
    return DateFormat::format(QStringLiteral("t"), printedAt.time());
}

QString PrintedTable::pageText(int page, int pageCount)
{
    return QStringLiteral("Page %1/%2").arg(page).arg(pageCount);
}

namespace PageLayout {

std::vector<Page> paginate(const std::vector<int> &rowLines, const Metrics &m,
                           PrintedTable::Header header)
{
    std::vector<Page> pages(1);
    pages[0].header = true;
    double used = m.headerHeight;
    // Keeps the division in linesThatFit defined when the line height is zero.
    const double line = std::max(m.lineHeight, 1e-9);
    // The small term added before rounding down absorbs floating-point error, so that space for
    // exactly 3 lines does not come out as 2. The result is negative when not even the padding
    // fits.
    const auto linesThatFit = [&](double space) {
        return static_cast<int>(std::floor((space - m.rowPadding) / line + 1e-9));
    };
    const auto newPage = [&] {
        Page p;
        p.header = header == PrintedTable::Header::EveryPage;
        used = p.header ? m.headerHeight : 0;
        pages.push_back(std::move(p));
    };
    // The most lines a fresh page can hold, with room for the header taken off only when later
    // pages repeat it.
    const int wholePage = std::max(
        1,
        linesThatFit(m.bodyHeight
                     - (header == PrintedTable::Header::EveryPage ? m.headerHeight : 0)));

    // With a body of 100, a header of 10 on every page, lines of 10 and no padding, a whole page
    // holds 9 lines. For rows of 5 and 12 lines, the first leaves room for 4; the second is longer
    // than a page, so it puts 4 lines there and its other 8 on page two.
    for (int row = 0; row < static_cast<int>(rowLines.size()); ++row) {
        int first = 0;
        int remaining = std::max(1, rowLines[row]);
        while (remaining > 0) {
            const int fit = linesThatFit(m.bodyHeight - used);
            if (fit >= remaining) {
                pages.back().slices.push_back({row, first, remaining});
                used += remaining * line + m.rowPadding;
                break;
            }
            const bool pageEmpty = pages.back().slices.empty();
            // A row that a fresh page holds whole goes there rather than being split.
            if (!pageEmpty && first == 0 && remaining <= wholePage) {
                newPage();
                continue;
            }
            // A page too small for even one line still takes one, so that printing ends.
            const int take = std::max(fit, pageEmpty ? 1 : 0);
            if (take > 0) {
                pages.back().slices.push_back({row, first, take});
                first += take;
                remaining -= take;
            }
            if (remaining > 0)
                newPage();
        }
    }
    return pages;
}

} // namespace PageLayout

bool printTable(Printer &printer, Prompts &prompts, const PrintedTable &table)
{
    switch (printer.printTable(table)) {
    case Printer::Result::Printed:
        return true;
    case Printer::Result::Cancelled:
        return false;
    case Printer::Result::Failed:
        break;
    }
    // Only a failure gets here: a cancelled print returns false without a message, since the user
    // chose it.
    prompts.error(QStringLiteral("The printer reported an error: \"%1\" may not have been "
                                 "printed whole.")
                      .arg(table.title));
    return false;
}
