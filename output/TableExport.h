#pragma once

#include <QString>

#include <vector>

class GridTable;

// Writers of a task table for printing and export. Both take the columns to write, in order,
// and write the title row first, then the data rows.
namespace TableExport {

// Text made safe for HTML: & < > " and ' escaped, line breaks as <br>.
QString escapeHtml(const QString &text);

// An HTML document holding the title (as a heading) and the table.
QString toHtml(const QString &title, const GridTable &table, const std::vector<int> &columns);

// Comma-delimited text (RFC 4180): every cell quoted, quotes doubled, lines ended by CR LF.
QString toCsv(const GridTable &table, const std::vector<int> &columns);

// The HTML table export of the task tables, lines ended by CR LF: only a table (no page head
// or body), the header cells bold on the border colour ("#RRGGBB" without the hash), every data
// cell plain. Cell text is escaped; a CR becomes "<br>" (its LF stays) and an empty cell "<br>".
QString toHtmlTable(const GridTable &table, const std::vector<int> &columns,
                    const QString &borderColour = QStringLiteral("D4D0C8"));

// The comma-delimited export, one CR LF line per row: an empty cell is "", a cell holding a
// comma, a quote or a line break loses the CR of each CR LF and is quoted, its quotes doubled
// (RFC 4180); any other cell is written as it stands.
QString toCommaDelimited(const GridTable &table, const std::vector<int> &columns);

// Every column of the table, in order.
std::vector<int> allColumns(const GridTable &table);

} // namespace TableExport
