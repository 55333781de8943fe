#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <stdexcept>
#include <vector>

class GridTable;

// The one error of the grid file reader and writer; its message is what the user sees.
class GridFileError : public std::runtime_error
{
public:
    explicit GridFileError(const QString &message, const QString &reason = QString())
        : std::runtime_error(message.toStdString())
        , m_message(message)
        , m_reason(reason)
    {
    }
    const QString &message() const { return m_message; }
    // The system's reason for a failed write ("No space left on device"), when there is one.
    const QString &reason() const { return m_reason; }

private:
    QString m_message;
    QString m_reason;
};

namespace GridFile {

// Replaces the file at path with the table. The file is written beside the old one and
// renamed over it only when complete, so a failed save leaves the previous file whole.
void save(const GridTable &table, const QString &path);
// The same with the table's text already made (serializeParts).
void saveParts(const std::vector<QByteArray> &parts, const QString &path);

// Replaces the table's size, widths and cells by the file's; the table is unchanged on error.
void load(GridTable &table, const QString &path);

// The file text of a table, lines ended by CR LF, UTF-8.
QByteArray serialize(const GridTable &table);

// A cell's text as the file holds it back to its lines (TAB BS pairs were CR LF), for readers
// of grid text that does not come from a file (the enciphered password list).
QString decodeCell(const QString &text);
// The same text in consecutive pieces, made by several workers for a large table.
std::vector<QByteArray> serializeParts(const GridTable &table);
// The same in pieces of a few thousand rows, made until abandon is set: then no piece comes back.
std::vector<QByteArray> serializeParts(const GridTable &table, const std::atomic<bool> &abandon);

// Reads file text into table; path only names the file in messages. A file that cannot be read
// whole (no size line, a line that is neither a cell nor a width, a cell outside the table, a
// size far beyond what the lines fill) is damaged: GridFileError, and the table is unchanged.
// workers > 0 splits the reading among that many workers whatever the size (for checks).
void parse(const QByteArray &bytes, GridTable &table, const QString &path, int workers = 0);

// Copies a file that could not be read to path + suffix ("holiday.grd.damaged"), or, when an
// earlier copy holds that name, to the first free numbered one (".damaged.2", ...), so that
// no copy kept aside is lost. Returns the name; GridFileError when no copy could be made.
QString keepAside(const QString &path, const QString &suffix);

// A whole number read the grid file's way: leading blanks skipped, an optional sign, then
// digits up to the first other character; no digits read as 0. Saturates instead of wrapping.
int leadingNumber(const char *begin, const char *end);

} // namespace GridFile
