#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

class GridTable;

// The one error of the grid file reader and writer; its message is what the user sees.
class GridFileError : public std::runtime_error
{
public:
    explicit GridFileError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

namespace GridFile {

// Replaces the file at path with the table. The file is written beside the old one and
// renamed over it only when complete, so a failed save leaves the previous file whole.
void save(const GridTable &table, const QString &path);

// Replaces the table's size, widths and cells by the file's; the table is unchanged on error.
void load(GridTable &table, const QString &path);

// The file text of a table, lines ended by CR LF, UTF-8.
QByteArray serialize(const GridTable &table);

// Reads file text into table; path only names the file in messages.
void parse(const QByteArray &bytes, GridTable &table, const QString &path);

// A whole number read the grid file's way: leading blanks skipped, an optional sign, then
// digits up to the first other character; no digits read as 0. Saturates instead of wrapping.
int leadingNumber(const char *begin, const char *end);

} // namespace GridFile
