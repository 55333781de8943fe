/*
 * Writes a grid as HTML or comma-delimited text, building the whole result as one string. The four
 * writers share one walk: rows from 0, which is the header, and within each row the columns in the
 * caller's order. They differ in how they treat awkward text: toHtml turns each line break into a
 * tag while toHtmlTable looks at the CR alone, and toCsv quotes each cell while toCommaDelimited
 * quotes only where it must. allColumns supplies the column list for a caller that wants the whole
 * grid.
 */
#include "output/TableExport.h"

#include "store/GridTable.h"
#include "store/LineEndings.h"

namespace TableExport {

QString escapeHtml(const QString &text)
{
    // Escaping comes before the line breaks are replaced; the other way round, the "<br>" tags
    // would themselves be escaped and show as text.
    QString out = text.toHtmlEscaped();
    out.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    // The pair goes first, so that CR LF gives one "<br>"; replacing LF first would leave the CR
    // behind. A CR without an LF stays as it is.
    out.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    out.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return out;
}

QString toHtml(const QString &title, const GridTable &table, const std::vector<int> &columns)
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>")
        + escapeHtml(title) + QStringLiteral("</title></head><body>\n<h2>") + escapeHtml(title)
        + QStringLiteral("</h2>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n");
    for (int r = 0; r < table.rowCount(); ++r) {
        html += QStringLiteral("<tr>");
        const QString cell = r == 0 ? QStringLiteral("th") : QStringLiteral("td");
        for (int c : columns)
            html += u'<' + cell + u'>' + escapeHtml(table.cell(c, r)) + QStringLiteral("</") + cell
                + u'>';
        html += QStringLiteral("</tr>\n");
    }
    return html + QStringLiteral("</table>\n</body></html>\n");
}

QString toCsv(const GridTable &table, const std::vector<int> &columns)
{
    QString csv;
    for (int r = 0; r < table.rowCount(); ++r) {
        bool first = true;
        for (int c : columns) {
            if (!first)
                csv += u',';
            first = false;
            QString cell = table.cell(c, r);
            // A cell a"b is written as "a""b". Commas and line breaks need no change, as they
            // stand inside the quotes.
            cell.replace(QLatin1Char('"'), QLatin1String("\"\""));
            csv += u'"' + cell + u'"';
        }
        csv += QLatin1String("\r\n");
    }
    return csv;
}

QString toHtmlTable(const GridTable &table, const std::vector<int> &columns,
                    const QString &borderColour)
{
    const QLatin1String crlf("\r\n");
    QString html
        = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"0\" Width=\"100%\">")
        + crlf;
    for (int r = 0; r < table.rowCount(); ++r) {
        html += QLatin1String("<tr>") + crlf;
        for (int c : columns) {
            const QString &text = table.cell(c, r);
            QString cell = text.toHtmlEscaped();
            cell.replace(QLatin1Char('\''), QLatin1String("&#39;"));
            // Works on the CR alone, so "a", CR LF, "b" becomes "a<br>", LF, "b", and an LF
            // without a CR gets no tag.
            cell.replace(QLatin1Char('\r'), QLatin1String("<br>"));
            if (cell.isEmpty())
                cell = QStringLiteral("<br>");
            if (r == 0)
                html += QLatin1String("<td BGCOLOR=\"#") + borderColour + QLatin1String("\"><B>")
                    + cell + QLatin1String("</B></td>");
            else
                html += QLatin1String("<td>") + cell + QLatin1String("</td>");
            html += crlf;
        }
        html += QLatin1String("</tr>") + crlf;
    }
    return html + QLatin1String("</table><p>") + crlf;
}

QString toCommaDelimited(const GridTable &table, const std::vector<int> &columns)
{
    QString out;
    for (int r = 0; r < table.rowCount(); ++r) {
        bool first = true;
        for (int c : columns) {
            if (!first)
                out += u',';
            first = false;
            // Three cases: an empty cell is written as two quotes, plain text goes out bare, and
            // text with a separator, quote or line break is quoted. So 5" becomes "5""" while 5
            // stays 5.
            const QString &text = table.cell(c, r);
            if (text.isEmpty()) {
                out += QLatin1String("\"\"");
            } else if (text.contains(u',') || text.contains(u'"') || text.contains(u'\r')
                       || text.contains(u'\n')) {
                QString cell = LineEndings::toMemo(text);
                cell.replace(QLatin1Char('"'), QLatin1String("\"\""));
                out += u'"' + cell + u'"';
            } else {
                out += text;
            }
        }
        out += QLatin1String("\r\n");
    }
    return out;
}

std::vector<int> allColumns(const GridTable &table)
{
    // Sized first and then filled with each column's own index: a table of 3 columns gives 0, 1,
    // 2.
    std::vector<int> columns(table.columnCount());
    for (int c = 0; c < table.columnCount(); ++c)
        columns[c] = c;
    return columns;
}

} // namespace TableExport
