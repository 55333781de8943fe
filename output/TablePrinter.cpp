/*
 * Lays out a PrintedTable for a QPrinter and paints it page by page. paint fixes the page and
 * fonts, shares the width among the columns, wraps each cell into lines, lets PageLayout::paginate
 * place the rows by their line counts, and then draws title, rows and footer for the pages asked
 * for. Measuring and drawing must use the same fonts, widths and paddings, or text would leave its
 * cell and rows would run into the footer. printToPdf sets up a PDF printer and goes through the
 * same paint.
 */
#include "output/TablePrinter.h"

#include "output/PrintedTable.h"
#include "platform/DesktopColour.h"
#include "store/LineEndings.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>

#include <algorithm>
#include <numeric>

namespace {

// The page's furniture, in millimetres.
constexpr double kMarginMm = 12;
// Padding inside a cell; it counts on both sides, so it is doubled wherever a width or a height is
// worked out.
constexpr double kCellPadXMm = 1.2;
constexpr double kCellPadYMm = 0.7;
constexpr double kTitleGapMm = 4;
constexpr double kFooterGapMm = 3;
constexpr double kBorderMm = 0.2;

// A cell broken into the lines it prints as.
using CellLines = QStringList;

// Breaks a cell's text into the lines that fit the width, in device pixels of the given device.
// Line breaks in the text are kept, and a word wider than the column is split inside the word.
// Empty text still gives one empty line, because split returns one empty part.
CellLines wrap(const QString &text, const QFont &font, QPaintDevice *device, double width)
{
    CellLines lines;
    const QString plain = LineEndings::toMemo(text);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString &paragraph : plain.split(u'\n')) {
        // A blank paragraph is added by hand, so that it keeps its height as a line.
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, font, device);
        layout.setTextOption(option);
        layout.beginLayout();
        // createLine gives an invalid line once the paragraph is used up; the width must be set on
        // each line before its text length is read.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines;
}

// The measurements and wrapped texts of one print, worked out before any page is drawn. Apart from
// mm, lengths are in device pixels; rows and rowLines run in step, one entry for each table row.
struct Layout
{
    double mm = 1; // device pixels per millimetre
    QRectF page; // the printable area inside the margins, in device pixels
    // Holds one entry more than there are columns, so that x[c + 1] - x[c] is the width of any
    // column c.
    std::vector<double> x; // left edge of each column, then the right edge of the last
    double padX = 0, padY = 0;
    double lineHeight = 0, headerLineHeight = 0;
    double titleHeight = 0, footerHeight = 0;
    std::vector<CellLines> header;
    std::vector<std::vector<CellLines>> rows;
    std::vector<int> rowLines;
    int headerLines = 1;
};

} // namespace

namespace TablePrinter {

bool paint(const PrintedTable &table, QPrinter &printer)
{
    // Orientation and margins are set before the painter begins, since the printable area read
    // below depends on them.
    printer.setPageOrientation(table.orientation == PrintedTable::Orientation::Landscape
                                   ? QPageLayout::Landscape
                                   : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                           QPageLayout::Millimeter);

    QPainter painter;
    if (!painter.begin(&printer))
        return false;

    Layout l;
    // An inch is 25.4 mm: at 600 dots per inch a millimetre is about 23.6 pixels.
    l.mm = printer.resolution() / 25.4;
    // Only the size is taken: the painter's origin already lies at the corner of the printable
    // area, so the area starts at 0, 0.
    l.page
        = QRectF(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    l.padX = kCellPadXMm * l.mm;
    l.padY = kCellPadYMm * l.mm;

    // The fonts and their metrics are tied to the printer, so that text is measured at its
    // resolution and not at the screen's.
    const QFont body(toQFont(table.font), &printer);
    QFont bold(body);
    bold.setBold(true);
    QFont titleFont(bold);
    titleFont.setPointSizeF(body.pointSizeF() * 1.4);
    QFont footerFont(body);
    // The footer is a little smaller than the body but not below 6 points: a 10 point body gives
    // 8.5, a 6 point body stays at 6.
    footerFont.setPointSizeF(std::max(6.0, body.pointSizeF() * 0.85));
    footerFont.setBold(false);
    footerFont.setItalic(false);
    footerFont.setUnderline(false);
    footerFont.setStrikeOut(false);
    const QFontMetricsF bodyMetrics(body, &printer), boldMetrics(bold, &printer),
        titleMetrics(titleFont, &printer), footerMetrics(footerFont, &printer);
    l.lineHeight = bodyMetrics.lineSpacing();
    l.headerLineHeight = boldMetrics.lineSpacing();
    l.titleHeight = titleMetrics.lineSpacing() + kTitleGapMm * l.mm;
    l.footerHeight = footerMetrics.lineSpacing() + kFooterGapMm * l.mm;

    // Fitted to the page width, each column in proportion to its width on screen.
    const int columns = static_cast<int>(table.headers.size());
    // A column without a width of its own weighs 1, so an empty width list makes all columns
    // equal. Widths of 100 and 300 on a page 4000 pixels wide give 1000 and 3000.
    std::vector<double> weights(columns, 1.0);
    for (int c = 0; c < columns && c < static_cast<int>(table.columnWidths.size()); ++c)
        weights[c] = std::max(1, table.columnWidths[c]);
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    l.x.push_back(0);
    for (int c = 0; c < columns; ++c)
        l.x.push_back(l.x.back() + l.page.width() * weights[c] / total);

    // The text width inside the padding, held to at least one pixel so that wrapping has a width
    // to work with in a very narrow column.
    const auto cellWidth = [&](int c) { return std::max(1.0, l.x[c + 1] - l.x[c] - 2 * l.padX); };
    for (int c = 0; c < columns; ++c) {
        l.header.push_back(wrap(table.headers[c], bold, &printer, cellWidth(c)));
        l.headerLines = std::max(l.headerLines, static_cast<int>(l.header.back().size()));
    }
    l.rows.reserve(table.rows.size());
    l.rowLines.reserve(table.rows.size());
    // A row is as tall as its tallest cell. A row with too few cells is filled up with empty ones,
    // so drawRow can index every column.
    for (const QStringList &cells : table.rows) {
        std::vector<CellLines> row;
        int lines = 1;
        for (int c = 0; c < columns; ++c) {
            row.push_back(
                wrap(c < cells.size() ? cells[c] : QString(), body, &printer, cellWidth(c)));
            lines = std::max(lines, static_cast<int>(row.back().size()));
        }
        l.rows.push_back(std::move(row));
        l.rowLines.push_back(lines);
    }

    PageLayout::Metrics metrics;
    // The title and the footer stand on each page, so both are taken off the height that paginate
    // may fill.
    metrics.bodyHeight = l.page.height() - l.titleHeight - l.footerHeight;
    metrics.headerHeight = l.headerLines * l.headerLineHeight + 2 * l.padY;
    metrics.lineHeight = l.lineHeight;
    metrics.rowPadding = 2 * l.padY;
    const std::vector<PageLayout::Page> pages
        = PageLayout::paginate(l.rowLines, metrics, table.header);

    QPen border(Qt::black);
    border.setWidthF(kBorderMm * l.mm);
    const QColor headerFill(0xE8, 0xE8, 0xE8);
    const QString date = table.footerDate(), time = table.footerTime();
    const double top = l.titleHeight;

    // Draws one row, or the slice of it that starts at line first and has count lines. Cells with
    // fewer lines get their box but no more text. drawText takes the baseline, so the font's
    // ascent is added to the top of the line.
    const auto drawRow
        = [&](double y, double height, const std::vector<CellLines> &cells, int first, int count,
              const QFont &font, double lineHeight, const QFontMetricsF &metrics, bool fill) {
              painter.setFont(font);
              for (int c = 0; c < columns; ++c) {
                  const QRectF cell(l.x[c], y, l.x[c + 1] - l.x[c], height);
                  if (fill)
                      painter.fillRect(cell, headerFill);
                  painter.setPen(border);
                  painter.drawRect(cell);
                  painter.setPen(Qt::black);
                  const CellLines &lines = cells[c];
                  for (int i = 0; i < count && first + i < static_cast<int>(lines.size()); ++i)
                      painter.drawText(QPointF(cell.left() + l.padX,
                                               y + l.padY + i * lineHeight + metrics.ascent()),
                                       lines[first + i]);
              }
          };

    const int pageCount = static_cast<int>(pages.size());
    // Pages the print dialog chose, numbered as the footers count them.
    const int firstPage = printer.fromPage() > 0 ? std::min(printer.fromPage(), pageCount) : 1;
    // Zero means that no range was chosen. Both ends are held to the page count, so pages 5 to 9
    // of a 3 page table print page 3.
    const int lastPage = printer.toPage() > 0 ? std::min(printer.toPage(), pageCount) : pageCount;
    for (int p = firstPage - 1; p < lastPage; ++p) {
        // Beginning the painter has already opened the first sheet, so a new page is asked for
        // only from the second printed page on.
        if (p > firstPage - 1 && !printer.newPage()) {
            painter.end();
            return false;
        }
        painter.setFont(titleFont);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, 0, l.page.width(), titleMetrics.lineSpacing()),
                         Qt::AlignHCenter | Qt::AlignTop, table.title);

        double y = top;
        if (pages[p].header) {
            drawRow(y, metrics.headerHeight, l.header, 0, l.headerLines, bold, l.headerLineHeight,
                    boldMetrics, true);
            y += metrics.headerHeight;
        }
        for (const PageLayout::Slice &s : pages[p].slices) {
            // The same height as paginate reckons with, lines plus padding; a different one here
            // would make the page overflow or leave a gap.
            const double height = s.lineCount * l.lineHeight + metrics.rowPadding;
            drawRow(y, height, l.rows[s.row], s.firstLine, s.lineCount, body, l.lineHeight,
                    bodyMetrics, false);
            y += height;
        }

        painter.setFont(footerFont);
        painter.setPen(Qt::black);
        const QRectF footer(0, l.page.height() - footerMetrics.lineSpacing(), l.page.width(),
                            footerMetrics.lineSpacing());
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignBottom, date);
        // Numbered within the whole table, so a print of page 2 alone out of 3 still says 2/3.
        painter.drawText(footer, Qt::AlignHCenter | Qt::AlignBottom,
                         PrintedTable::pageText(p + 1, pageCount));
        painter.drawText(footer, Qt::AlignRight | Qt::AlignBottom, time);
    }
    // The painter is ended before the state is read, so that an error in finishing the output
    // counts too.
    const bool ended = painter.end();
    return ended && printer.printerState() != QPrinter::Error;
}

bool printToPdf(const PrintedTable &table, const QString &path)
{
    // The page size is set before paint, which reads the printable area from it.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    return paint(table, printer);
}

} // namespace TablePrinter
