#pragma once

#include "GridFile.h"

#include <QString>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

// The line-level rules of the grid file that its readers share (GridFile's whole reader and
// GridFileView's reader of a few dates): what a line is, which lines are cells, and how the
// bytes of a text are taken. One copy, so that both readers refuse exactly the same files.
namespace GridLines {

// Bytes 0x80 to 0x9F of Windows-1252; the rest of the code page is Latin-1.
inline constexpr char16_t kCp1252High[32]
    = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
       0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
       0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

inline QString fromCp1252(const char *p, qsizetype n)
{
    QString s(n, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(s.data());
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(p[i]);
        out[i] = (b >= 0x80 && b <= 0x9F) ? kCp1252High[b - 0x80] : char16_t(b);
    }
    return s;
}

// Most files are plain ASCII, which is valid UTF-8 without the closer look.
inline bool isAscii(const char *p, const char *end)
{
    for (; end - p >= 8; p += 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        if (word & 0x8080808080808080ULL)
            return false;
    }
    for (; p < end; ++p)
        if (static_cast<unsigned char>(*p) & 0x80)
            return false;
    return true;
}

// One line of a file, without its line end.
struct Line
{
    const char *begin, *end;
    bool isEmpty() const { return begin == end; }
};

// Lines end with LF, a CR before it dropped; a file without any LF (an old Mac editor's) has
// its lines ended by CR alone.
inline const char *lineAfter(const char *p, const char *end, char eol, Line &line)
{
    const char *nl = static_cast<const char *>(std::memchr(p, eol, end - p));
    line = {p, nl ? nl : end};
    if (eol == '\n' && line.end > line.begin && line.end[-1] == '\r')
        --line.end;
    return nl ? nl + 1 : end;
}

inline bool isWidthLine(const Line &l)
{
    return l.end - l.begin >= 2 && l.begin[0] == 'c' && l.begin[1] == 'w';
}

// Decimal digits and then the stop character, which is passed; false for anything else.
inline bool digitsThen(const char *&p, const char *end, char stop, int &value)
{
    const char *const start = p;
    long long v = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p)
        v = std::min<long long>(v * 10 + (*p - '0'), INT_MAX);
    if (p == start || p == end || *p != stop)
        return false;
    ++p;
    value = static_cast<int>(v);
    return true;
}

struct CellLine
{
    int column = 0, row = 0;
    const char *text = nullptr; // null: the line is no cell line
};

inline CellLine cellLine(const Line &l)
{
    CellLine c;
    const char *p = l.begin;
    if (digitsThen(p, l.end, ',', c.column) && digitsThen(p, l.end, ',', c.row))
        c.text = p;
    return c;
}

// The first line of [p, end) that holds a CR it does not end with, or null.
inline const char *firstStrayCr(const char *p, const char *end)
{
    while (p < end) {
        const char *const start = p;
        Line l;
        p = lineAfter(p, end, '\n', l);
        if (std::memchr(l.begin, '\r', l.end - l.begin))
            return start;
    }
    return nullptr;
}

// The first line of [begin, end) holding a CR it does not end with, or null, for a file whose
// lines end with LF. Every CR of such a file ends a line; counting them all at once is far
// cheaper than looking into every line, which is only done when one is left over. faultAt: the
// line a scan stopped at (null when none), crLineEnds the CRs it saw ending lines.
inline const char *strayCr(const char *begin, const char *end, const char *faultAt,
                           long long crLineEnds)
{
    if (faultAt || std::count(begin, end, '\r') != crLineEnds)
        return firstStrayCr(begin, faultAt ? faultAt : end);
    return nullptr;
}

// Where the last character of [p, end) begins when the file was cut inside it, else end.
inline const char *incompleteTail(const char *p, const char *end)
{
    const char *lead = end;
    for (int back = 0; back < 3 && lead > p; ++back) {
        const auto b = static_cast<unsigned char>(*--lead);
        if ((b & 0xC0) != 0x80) {
            const int length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
            return length > end - lead ? lead : end;
        }
    }
    return end;
}

inline QString damaged(const QString &path, const QString &what)
{
    return QStringLiteral("The file %1 is damaged: %2.").arg(path, what);
}

// Reads the size line at p, spaces and tabs around it allowed, into columns and rows (each at
// least 1) and passes it. False when there is none: the file is empty or holds only line ends,
// and keeps the counts it was given. Lines below an empty first line have lost their size line:
// that, or a first line that is not a size line, is damage.
inline bool readSizeLine(const char *&p, const char *end, char eol, const QString &path,
                         int &columns, int &rows)
{
    if (p >= end)
        return false;
    Line l;
    p = lineAfter(p, end, eol, l);
    while (!l.isEmpty() && (*l.begin == ' ' || *l.begin == '\t'))
        ++l.begin;
    while (!l.isEmpty() && (l.end[-1] == ' ' || l.end[-1] == '\t'))
        --l.end;
    if (l.isEmpty()) {
        if (std::any_of(p, end, [](char ch) { return ch != '\r' && ch != '\n'; }))
            throw GridFileError(damaged(path, QStringLiteral("its first line is not a size line")));
        return false;
    }
    const char *q = l.begin;
    const bool sound = digitsThen(q, l.end, ',', columns) && q < l.end
        && std::all_of(q, l.end, [](char ch) { return ch >= '0' && ch <= '9'; });
    if (!sound)
        throw GridFileError(damaged(path, QStringLiteral("its first line is not a size line")));
    rows = GridFile::leadingNumber(q, l.end);
    columns = std::max(1, columns);
    rows = std::max(1, rows);
    return true;
}

// What a line of a file can be wrong with.
enum class Fault { None, NotACell, Outside, StrayCr };

// The damage a faulty line is told as; line counts from 1.
inline QString faultMessage(const QString &path, Fault fault, long long line, int columns, int rows)
{
    switch (fault) {
    case Fault::StrayCr:
        return damaged(path, QStringLiteral("line %1 holds a CR that does not end it").arg(line));
    case Fault::NotACell:
        return damaged(path,
                       QStringLiteral("line %1 is neither a cell nor a column width").arg(line));
    default:
        return damaged(path,
                       QStringLiteral("line %1 names a cell outside its %2 columns and %3 rows")
                           .arg(line)
                           .arg(columns)
                           .arg(rows));
    }
}

// An honest file cannot describe far more cells than it has lines to fill; a damaged size line
// must not make a reader allocate gigabytes. Blank lines fill nothing, so they do not count.
inline void checkSize(const QString &path, int columns, int rows, long long cellLines)
{
    const long long cells = static_cast<long long>(columns) * rows;
    if (cells > 65'536LL && cells > 8 * cellLines)
        throw GridFileError(damaged(path,
                                    QStringLiteral("its size line asks for %1 columns and %2 rows")
                                        .arg(columns)
                                        .arg(rows)));
}

} // namespace GridLines
