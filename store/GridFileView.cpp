#include "GridFileView.h"

#include "GridFile.h"
#include "GridLines.h"
#include "TaskStore.h"
#include "Workers.h"

#include <QByteArrayView>
#include <QFile>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <new>
#include <thread>

#include <cerrno>
#include <unistd.h>

// The checks below follow GridFile's reader line for line: a file is refused here exactly when
// it is refused there, with the same message. The tests and a fuzz target hold the two to that.

namespace {

using namespace GridLines;

int workerCount(qsizetype bytes)
{
    return bytes < (1 << 20) ? 1 : Workers::available();
}

using Workers::inParallel;

// A cell's text as the whole-file reader decodes it: UTF-8 when the file or the text is, else
// Windows-1252; TAB BS pairs of a multi-line text back to CR LF.
QString decodeText(const char *p, qsizetype n, bool utf8File)
{
    QString s;
    if (utf8File || isAscii(p, p + n) || QByteArrayView(p, n).isValidUtf8()) {
        s = QString::fromUtf8(p, n);
    } else {
        s = fromCp1252(p, n);
    }
    if (std::memchr(p, '\b', static_cast<size_t>(n)))
        for (QChar &ch : s) {
            if (ch.unicode() == u'\t')
                ch = QChar(u'\r');
            else if (ch.unicode() == u'\b')
                ch = QChar(u'\n');
        }
    return s;
}

// One run of consecutive lines of a row, as a stretch's scan saw it; the runs of all stretches
// in file order make the row index.
struct Run
{
    int row;
    int keyLength;
    qsizetype begin, end, keyAt;
};

struct Scan
{
    using Fault = GridLines::Fault;
    long long cellLines = 0;
    bool utf8 = true;
    Fault fault = Fault::None;
    const char *faultAt = nullptr;
    std::vector<Run> runs;
};

Scan scanLines(const char *base, const char *begin, const char *end, char eol, int columns,
               int rows)
{
    Scan s;
    s.utf8 = isAscii(begin, end) || QByteArrayView(begin, end - begin).isValidUtf8();
    s.runs.reserve(static_cast<size_t>((end - begin) / 128));
    long long crLineEnds = 0;
    Run run {-1, 0, 0, 0, -1};
    for (const char *p = begin; p < end && s.fault == Scan::Fault::None;) {
        const char *const start = p;
        Line l;
        p = lineAfter(p, end, eol, l);
        crLineEnds += l.end < p && *l.end == '\r';
        if (l.isEmpty() || isWidthLine(l))
            continue;
        const CellLine c = cellLine(l);
        if (!c.text || c.column >= columns || c.row >= rows) {
            s.fault = c.text ? Scan::Fault::Outside : Scan::Fault::NotACell;
            s.faultAt = start;
            break;
        }
        ++s.cellLines;
        if (c.row != run.row) {
            if (run.row >= 0)
                s.runs.push_back(run);
            run = {c.row, 0, start - base, p - base, -1};
        }
        run.end = p - base;
        if (c.column == 0) {
            run.keyAt = c.text - base;
            run.keyLength = static_cast<int>(std::min<qsizetype>(l.end - c.text, INT_MAX));
        }
    }
    if (run.row >= 0 && s.fault == Scan::Fault::None)
        s.runs.push_back(run);
    if (eol == '\n') {
        if (const char *stray = strayCr(begin, end, s.faultAt, crLineEnds)) {
            s.fault = Scan::Fault::StrayCr;
            s.faultAt = stray;
        }
    }
    return s;
}

// Stretches of whole lines for the workers; a row may run on into the next stretch.
std::vector<const char *> splitAtLines(const char *p, const char *end, char eol, int parts)
{
    std::vector<const char *> bounds {p};
    for (int i = 1; i < parts; ++i) {
        const char *at = std::max(bounds.back(), p + (end - p) * i / parts);
        const char *nl = static_cast<const char *>(std::memchr(at, eol, end - at));
        if (!nl || nl + 1 >= end)
            break;
        bounds.push_back(nl + 1);
    }
    bounds.push_back(end);
    return bounds;
}

// A key's day as TaskStore reads it, without making a string for the usual "46377.101": the
// same digits by the same arithmetic, anything else through TaskStore itself.
int keyDayOf(const char *p, int n, bool utf8File)
{
    const auto blank = [](unsigned char b) { return b == ' ' || (b >= '\t' && b <= '\r'); };
    if (n > 0 && n <= 64 && isAscii(p, p + n) && !blank(static_cast<unsigned char>(p[0]))
        && !blank(static_cast<unsigned char>(p[n - 1]))) {
        int i = 0;
        const bool negative = p[0] == '-';
        if (p[0] == '-' || p[0] == '+')
            ++i;
        double whole = 0, fraction = 0, scale = 1;
        int digits = 0;
        for (; i < n && p[i] >= '0' && p[i] <= '9' && digits < 15; ++i, ++digits)
            whole = whole * 10 + (p[i] - '0');
        if (i < n && p[i] == '.') {
            ++i;
            for (int k = 0; i < n && p[i] >= '0' && p[i] <= '9' && k < 15; ++i, ++k) {
                fraction = fraction * 10 + (p[i] - '0');
                scale *= 10;
                ++digits;
            }
        }
        if (i == n && digits > 0) {
            const double v = whole + fraction / scale;
            const double day = std::trunc(negative ? -v : v);
            return static_cast<int>(std::clamp(day, double(INT_MIN + 1), double(INT_MAX - 1)));
        }
        if (!std::memchr(p, '\b', static_cast<size_t>(n))) {
            std::array<char16_t, 64> buffer;
            for (int k = 0; k < n; ++k)
                buffer[static_cast<size_t>(k)] = static_cast<unsigned char>(p[k]);
            return TaskStore::keyDay(QStringView(buffer.data(), n));
        }
    }
    return TaskStore::keyDay(decodeText(p, n, utf8File));
}

void appendNumber(QByteArray &out, long long value)
{
    out += QByteArray::number(value);
}

} // namespace

GridFileView::GridFileView(int columns, int rows)
    : m_columns(std::max(1, columns))
    , m_rows(std::max(1, rows))
{
}

namespace {

// A large file read by several workers at once, each into its own part of the buffer; the
// faults and copies of a read of many megabytes are most of its cost. False when the file did
// not give the size it had (it changed meanwhile): the caller then reads it the plain way.
bool readInParts(QFile &file, QByteArray &bytes)
{
    const qint64 size = file.size();
    if (size < (8 << 20) || size > (qint64(1) << 40))
        return false;
    bytes = QByteArray(static_cast<qsizetype>(size), Qt::Uninitialized);
    const int parts = workerCount(bytes.size());
    std::vector<char> complete(static_cast<size_t>(parts), 0);
    const int fd = file.handle();
    char *const out = bytes.data();
    inParallel(parts, [&](int i) {
        qint64 at = size * i / parts;
        const qint64 end = size * (i + 1) / parts;
        while (at < end) {
            const ssize_t n = ::pread(fd, out + at, static_cast<size_t>(end - at), at);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            at += n;
        }
        complete[static_cast<size_t>(i)] = 1;
    });
    char past;
    return std::all_of(complete.begin(), complete.end(), [](char c) { return c != 0; })
        && ::pread(fd, &past, 1, size) == 0;
}

} // namespace

void GridFileView::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw GridFileError(QStringLiteral("Cannot open file ") + path);
    QByteArray bytes;
    try {
        if (!readInParts(file, bytes))
            bytes = file.readAll();
    } catch (const std::bad_alloc &) {
        throw GridFileError(damaged(path, QStringLiteral("it is too large to read")));
    }
    if (file.error() != QFileDevice::NoError)
        throw GridFileError(QStringLiteral("Cannot open file ") + path);
    file.close();
    parse(bytes, path);
}

void GridFileView::parse(const QByteArray &bytes, const QString &path, int workers)
{
    try {
        const char *const base = bytes.constData();
        const char *p = base;
        const char *end = p + bytes.size();
        if (bytes.startsWith("\xEF\xBB\xBF"))
            p += 3;
        const char *const text = p;
        // Whether the text is UTF-8 is told by the workers below, but for a file whose last
        // character is cut off: that one is read as UTF-8 when all before the cut is.
        bool cut = false;
        const char *const tail = incompleteTail(p, end);
        if (tail != end && QByteArrayView(p, tail - p).isValidUtf8()) {
            cut = true;
            end = tail;
        }
        const char eol
            = std::memchr(p, '\n', end - p) || !std::memchr(p, '\r', end - p) ? '\n' : '\r';

        int columns = m_columns, rows = m_rows;
        const bool sizeLine = readSizeLine(p, end, eol, path, columns, rows);

        const std::vector<const char *> bounds
            = splitAtLines(p, end, eol, workers > 0 ? workers : workerCount(end - p));
        const int parts = static_cast<int>(bounds.size()) - 1;
        std::vector<Scan> scans(parts);
        inParallel(parts, [&](int i) {
            scans[i] = scanLines(base, bounds[i], bounds[i + 1], eol, columns, rows);
        });
        long long cellLines = 0;
        bool utf8 = cut || isAscii(text, p);
        for (const Scan &s : scans) {
            utf8 = utf8 && s.utf8;
            if (s.fault != Scan::Fault::None) {
                const long long line = 1 + std::count(text, s.faultAt, eol);
                throw GridFileError(faultMessage(path, s.fault, line, columns, rows));
            }
            cellLines += s.cellLines;
        }
        checkSize(path, columns, rows, cellLines);

        // The size check above bounds the rows by the lines the file holds.
        std::vector<RowIndex> index(static_cast<size_t>(rows));
        for (const Scan &s : scans)
            for (const Run &run : s.runs) {
                RowIndex &r = index[static_cast<size_t>(run.row)];
                if (r.begin < 0 || run.begin < r.begin)
                    r.begin = run.begin;
                r.end = std::max(r.end, run.end);
                if (run.keyAt >= 0) {
                    r.keyAt = run.keyAt;
                    r.keyLength = run.keyLength;
                }
            }

        m_index = std::move(index);
        m_bytes = bytes;
        m_columns = columns;
        m_rows = rows;
        m_end = end - base;
        m_bodyBegin = p - base;
        m_utf8 = utf8;
        m_eol = eol;
        m_cellLines = cellLines;
        // What a splice keeps must read back as it reads now: UTF-8 text in lines ended by LF.
        m_spliceable = sizeLine && eol == '\n' && utf8 && !cut;
    } catch (const std::bad_alloc &) {
        throw GridFileError(damaged(path, QStringLiteral("it is too large to read")));
    }
}

std::vector<int> GridFileView::rowsOfDays(int fromDay, int toDay) const
{
    std::vector<int> rows;
    const char *const base = m_bytes.constData();
    for (int r = 1; r < m_rows; ++r) {
        const RowIndex &i = m_index[static_cast<size_t>(r)];
        if (i.keyAt < 0 || i.keyLength == 0)
            continue;
        const int day = keyDayOf(base + i.keyAt, i.keyLength, m_utf8);
        if (day >= fromDay && day <= toDay)
            rows.push_back(r);
    }
    return rows;
}

template<typename Visit> void GridFileView::forRowLines(int row, Visit visit) const
{
    const RowIndex &i = m_index[static_cast<size_t>(row)];
    if (i.begin < 0)
        return;
    const char *const base = m_bytes.constData();
    const char *p = base + i.begin;
    const char *const end = base + i.end;
    while (p < end) {
        const char *const start = p;
        Line l;
        p = lineAfter(p, end, m_eol, l);
        if (l.isEmpty() || isWidthLine(l))
            continue;
        const CellLine c = cellLine(l);
        if (c.text && c.row == row)
            visit(c.column, start - base, p - base, c.text, l.end);
    }
}

std::vector<QString> GridFileView::rowCells(int row) const
{
    std::vector<QString> cells(static_cast<size_t>(m_columns));
    if (row < 0 || row >= m_rows)
        return cells;
    forRowLines(row, [&](int column, qsizetype, qsizetype, const char *text, const char *end) {
        cells[static_cast<size_t>(column)] = decodeText(text, end - text, m_utf8);
    });
    return cells;
}

QByteArray GridFileView::lineOfCell(int column, int row, const QString &text)
{
    // As the writer does: a text of several lines keeps its CR LF as TAB BS.
    QString cell = text;
    if (cell.contains(u'\r') || cell.contains(u'\n'))
        for (QChar &ch : cell) {
            if (ch.unicode() == u'\r')
                ch = QChar(u'\t');
            else if (ch.unicode() == u'\n')
                ch = QChar(u'\b');
        }
    QByteArray line;
    appendNumber(line, column);
    line += ',';
    appendNumber(line, row);
    line += ',';
    line += cell.toUtf8();
    line += "\r\n";
    return line;
}

QByteArrayView GridFileView::lineEndBefore(qsizetype at) const
{
    // The file's last line may lack its line end, or its LF.
    if (at <= m_bodyBegin || m_bytes.at(at - 1) == '\n')
        return {};
    return m_bytes.at(at - 1) == '\r' ? QByteArrayView("\n") : QByteArrayView("\r\n");
}

bool GridFileView::tooSparse(long long columns, long long rows, long long cellLines) const
{
    // Kept well inside the reader's limit, so that many removals cannot bring a file near it.
    const long long cells = columns * rows;
    return cells > 65'536LL / 2 && cells > 4 * cellLines;
}

std::vector<QByteArray>
GridFileView::spliced(const QByteArray *sizeLine,
                      const std::vector<std::pair<qsizetype, qsizetype>> &cuts, qsizetype insertAt,
                      const QByteArray &insert) const
{
    std::vector<QByteArray> parts;
    const char *const base = m_bytes.constData();
    const auto keep = [&](qsizetype from, qsizetype to) {
        if (to > from)
            parts.push_back(QByteArray::fromRawData(base + from, to - from));
    };
    qsizetype at = 0;
    if (sizeLine) {
        parts.push_back(*sizeLine);
        at = m_bodyBegin;
    }
    bool inserted = insert.isEmpty();
    for (const auto &[from, to] : cuts) {
        if (!inserted && insertAt <= from) {
            keep(at, insertAt);
            parts.push_back(insert);
            at = insertAt;
            inserted = true;
        }
        keep(at, from);
        at = to;
    }
    if (!inserted) {
        keep(at, insertAt);
        parts.push_back(insert);
        at = insertAt;
    }
    keep(at, m_bytes.size());
    return parts;
}

std::vector<QByteArray> GridFileView::withRowAppended(const std::vector<QString> &cells) const
{
    const long long columns = std::max<long long>(m_columns, static_cast<long long>(cells.size()));
    if (!m_spliceable || m_rows == INT_MAX || columns > INT_MAX)
        return {};
    QByteArray lines;
    long long added = 0;
    for (size_t c = 0; c < cells.size(); ++c)
        if (!cells[c].isEmpty()) {
            lines += lineOfCell(static_cast<int>(c), m_rows, cells[c]);
            ++added;
        }
    if (tooSparse(columns, m_rows + 1LL, m_cellLines + added))
        return {};
    lines.prepend(lineEndBefore(m_bytes.size()));
    QByteArray size;
    appendNumber(size, columns);
    size += ',';
    appendNumber(size, m_rows + 1LL);
    size += "\r\n";
    return spliced(&size, {}, m_bytes.size(), lines);
}

std::vector<QByteArray> GridFileView::withCell(int column, int row, const QString &text) const
{
    if (!m_spliceable || column < 0 || column >= m_columns || row < 1 || row >= m_rows
        || m_index[static_cast<size_t>(row)].begin < 0)
        return {};
    std::vector<std::pair<qsizetype, qsizetype>> cuts;
    forRowLines(row, [&](int c, qsizetype begin, qsizetype end, const char *, const char *) {
        if (c == column)
            cuts.emplace_back(begin, end);
    });
    const long long removed = static_cast<long long>(cuts.size());
    const long long added = text.isEmpty() ? 0 : 1;
    if (tooSparse(m_columns, m_rows, m_cellLines - removed + added))
        return {};
    // The new line takes the place of the last one it replaces, or follows the row's lines.
    const qsizetype at = cuts.empty() ? m_index[static_cast<size_t>(row)].end : cuts.back().second;
    QByteArray line = added ? lineOfCell(column, row, text) : QByteArray();
    if (added && cuts.empty())
        line.prepend(lineEndBefore(at));
    return spliced(nullptr, cuts, at, line);
}

std::vector<QByteArray> GridFileView::withoutRow(int row) const
{
    if (!m_spliceable || row < 1 || row >= m_rows)
        return {};
    std::vector<std::pair<qsizetype, qsizetype>> cuts;
    forRowLines(row, [&](int, qsizetype begin, qsizetype end, const char *, const char *) {
        cuts.emplace_back(begin, end);
    });
    if (tooSparse(m_columns, m_rows, m_cellLines - static_cast<long long>(cuts.size())))
        return {};
    return spliced(nullptr, cuts, m_bytes.size(), QByteArray());
}

StoreDays StoreDays::of(const GridFileView &view, int fromDay, int toDay)
{
    const std::vector<int> rows = view.rowsOfDays(fromDay, toDay);
    StoreDays days;
    days.fileRowColumn = std::max(view.columnCount(), TaskStore::kColumns);
    GridTable table(days.fileRowColumn + 1, static_cast<int>(rows.size()) + 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int out = static_cast<int>(i) + 1;
        const std::vector<QString> cells = view.rowCells(rows[i]);
        for (size_t c = 0; c < cells.size(); ++c)
            table.setCell(static_cast<int>(c), out, cells[c]);
        table.setCell(days.fileRowColumn, out, QString::number(rows[i]));
    }
    days.store.replaceTable(std::move(table));
    return days;
}
