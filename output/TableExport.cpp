#include "output/TableExport.h"

#include "store/GridTable.h"

namespace TableExport {

QString escapeHtml(const QString &text)
{
    QString out = text.toHtmlEscaped();
    out.replace(QLatin1Char('\''), QLatin1String("&#39;"));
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
            html += u'<' + cell + u'>' + escapeHtml(table.cell(c, r)) + QStringLiteral("</")
                + cell + u'>';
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
            cell.replace(QLatin1Char('"'), QLatin1String("\"\""));
            csv += u'"' + cell + u'"';
        }
        csv += QLatin1String("\r\n");
    }
    return csv;
}

} // namespace TableExport
