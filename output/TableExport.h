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

} // namespace TableExport
