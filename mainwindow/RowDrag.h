#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <QString>

#include <optional>

// The drag of one list row: which list it comes from and its table row. The day list, the
// to-do list and the calendars all read it, so a row dragged anywhere else is refused.
namespace RowDrag {

enum class Source { DayList = 0, TodoList = 1 };

struct Row
{
    Source source = Source::DayList;
    int tableRow = 0; // row of the list's GridTable (1 = first data row)
};

inline QString mimeType()
{
    return QStringLiteral("application/x-oriel-task-row");
}

inline QMimeData *encode(const Row &row)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << static_cast<qint32>(row.source) << static_cast<qint32>(row.tableRow);
    auto *mime = new QMimeData;
    mime->setData(mimeType(), bytes);
    return mime;
}

inline std::optional<Row> decode(const QMimeData *mime)
{
    if (!mime || !mime->hasFormat(mimeType()))
        return std::nullopt;
    QDataStream in(mime->data(mimeType()));
    qint32 source = -1, tableRow = -1;
    in >> source >> tableRow;
    if (in.status() != QDataStream::Ok || (source != 0 && source != 1) || tableRow < 1)
        return std::nullopt;
    return Row {static_cast<Source>(source), tableRow};
}

} // namespace RowDrag
