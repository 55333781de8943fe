#include "GridFile.h"

#include "GridTable.h"

#include <QByteArrayView>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

namespace GridFile {

namespace {

constexpr char16_t kCr = 13, kLf = 10, kTab = 9, kBs = 8;

// Bytes 0x80 to 0x9F of Windows-1252; the rest of the code page is Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString fromCp1252(const char *p, qsizetype n)
{
    QString s(n, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(s.data());
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(p[i]);
        out[i] = (b >= 0x80 && b <= 0x9F) ? kCp1252High[b - 0x80] : char16_t(b);
    }
    return s;
}

// Texts of the same short value ("Yes", "No", a time, a category) share one string, which
// keeps a 100,000-task store within a few bytes per repeated cell. A direct-mapped cache: a
// slot holds the last text that hashed to it, which is all that repeated values need.
class Interner
{
public:
    explicit Interner(bool utf8)
        : m_utf8(utf8)
        , m_slots(kSlots)
    {}
    QString text(const char *p, qsizetype n, bool share)
    {
        if (!share || n > 24)
            return decode(p, n);
        std::uint64_t h = 1469598103934665603ULL;
        for (qsizetype i = 0; i < n; ++i)
            h = (h ^ static_cast<unsigned char>(p[i])) * 1099511628211ULL;
        Slot &slot = m_slots[(h ^ (h >> 29)) & (kSlots - 1)];
        if (slot.length != n || std::memcmp(slot.bytes, p, static_cast<size_t>(n)) != 0) {
            std::memcpy(slot.bytes, p, static_cast<size_t>(n));
            slot.length = n;
            slot.text = decode(p, n);
        }
        return slot.text;
    }

private:
    static constexpr size_t kSlots = 4096;
    struct Slot
    {
        qsizetype length = -1;
        char bytes[24];
        QString text;
    };
    QString decode(const char *p, qsizetype n) const
    {
        return m_utf8 ? QString::fromUtf8(p, n) : fromCp1252(p, n);
    }
    bool m_utf8;
    std::vector<Slot> m_slots;
};

// Whether [p, end) holds at least the given number of line ends; stops as soon as it does.
bool hasLines(const char *p, const char *end, long long wanted)
{
    for (; wanted > 0; --wanted) {
        p = static_cast<const char *>(std::memchr(p, '\n', end - p));
        if (!p)
            return false;
        ++p;
    }
    return true;
}

// Most files are plain ASCII, which is valid UTF-8 without the closer look.
bool isAscii(const char *p, const char *end)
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

// True when one of the four 16-bit lanes of v equals the lane value of pattern.
inline bool hasLane(std::uint64_t v, std::uint64_t pattern)
{
    const std::uint64_t x = v ^ pattern;
    return ((x - 0x0001000100010001ULL) & ~x & 0x8000800080008000ULL) != 0;
}

// UTF-16 to UTF-8 straight into the output, with the cell encoding of line breaks applied on
// the way: one pass over the text instead of a copy, two replaces and an encoder call. ASCII
// goes four characters at a time.
void appendEncodedCell(char *&w, QStringView text)
{
    const char16_t *s = text.utf16();
    const qsizetype n = text.size();
    constexpr std::uint64_t cr = 0x000D000D000D000DULL, lf = 0x000A000A000A000AULL;
    bool multiLine = false;
    qsizetype i = 0;
    for (; i + 4 <= n && !multiLine; i += 4) {
        std::uint64_t v;
        std::memcpy(&v, s + i, 8);
        multiLine = hasLane(v, cr) || hasLane(v, lf);
    }
    for (; i < n && !multiLine; ++i)
        multiLine = s[i] == kCr || s[i] == kLf;

    for (i = 0; i < n; ++i) {
        while (i + 4 <= n) {
            std::uint64_t v;
            std::memcpy(&v, s + i, 8);
            if (v & 0xFF80FF80FF80FF80ULL)
                break;
            for (int lane = 0; lane < 4; ++lane) {
                auto b = static_cast<char>(v >> (16 * lane));
                if (multiLine)
                    b = b == '\r' ? '\t' : b == '\n' ? '\b' : b;
                w[lane] = b;
            }
            w += 4;
            i += 4;
        }
        if (i >= n)
            break;
        char32_t c = s[i];
        if (c < 0x80) {
            if (multiLine)
                c = c == kCr ? kTab : c == kLf ? kBs : c;
            *w++ = static_cast<char>(c);
            continue;
        }
        if (c < 0x800) {
            *w++ = static_cast<char>(0xC0 | (c >> 6));
            *w++ = static_cast<char>(0x80 | (c & 0x3F));
            continue;
        }
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
            *w++ = static_cast<char>(0xF0 | (c >> 18));
            *w++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *w++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *w++ = static_cast<char>(0x80 | (c & 0x3F));
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD; // a lone surrogate cannot be written as UTF-8
        *w++ = static_cast<char>(0xE0 | (c >> 12));
        *w++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *w++ = static_cast<char>(0x80 | (c & 0x3F));
    }
}

void appendNumber(char *&out, int value)
{
    char digits[12];
    int n = 0;
    unsigned v = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v);
    if (value < 0)
        *out++ = '-';
    while (n)
        *out++ = digits[--n];
}

} // namespace

int leadingNumber(const char *p, const char *end)
{
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    long long v = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p)
        v = std::min<long long>(v * 10 + (*p - '0'), INT_MAX);
    return static_cast<int>(negative ? -v : v);
}

QString encodeCell(const QString &text)
{
    // A lone LF is encoded too: written raw it would end the line and split the cell.
    if (!text.contains(QChar(kCr)) && !text.contains(QChar(kLf)))
        return text;
    QString s = text;
    s.replace(QChar(kCr), QChar(kTab));
    s.replace(QChar(kLf), QChar(kBs));
    return s;
}

QString decodeCell(const QString &text)
{
    if (!text.contains(QChar(kBs)))
        return text;
    QString s = text;
    s.replace(QChar(kTab), QChar(kCr));
    s.replace(QChar(kBs), QChar(kLf));
    return s;
}

namespace {

template<typename Work>
void inParallel(int count, Work work)
{
    std::vector<std::thread> threads;
    for (int i = 1; i < count; ++i)
        threads.emplace_back(work, i);
    work(0);
    for (std::thread &t : threads)
        t.join();
}

int workerCount(qsizetype bytes)
{
    if (bytes < (1 << 20))
        return 1;
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

// The lines of rows [rowBegin, rowEnd), with the size and width lines first when asked.
QByteArray serializeRows(const GridTable &table, int rowBegin, int rowEnd, bool withHeader)
{
    qsizetype chars = 0;
    for (int r = rowBegin; r < rowEnd; ++r)
        for (const QString &s : table.rowCells(r))
            chars += s.size();
    const qsizetype cellCount = qsizetype(rowEnd - rowBegin) * table.columnCount();
    QByteArray out;
    // Worst case: three UTF-8 bytes per UTF-16 unit plus the line prefix of every cell.
    out.resize(chars * 3 + cellCount * 28 + (withHeader ? table.columnCount() * 32 + 32 : 0));
    char *w = out.data();
    if (withHeader) {
        appendNumber(w, table.columnCount());
        *w++ = ',';
        appendNumber(w, table.rowCount());
        *w++ = '\r';
        *w++ = '\n';
        for (int c = 0; c < table.columnCount(); ++c) {
            std::memcpy(w, "cw ", 3);
            w += 3;
            appendNumber(w, c);
            *w++ = ',';
            appendNumber(w, table.columnWidth(c));
            *w++ = '\r';
            *w++ = '\n';
        }
    }
    for (int r = rowBegin; r < rowEnd; ++r) {
        const auto cells = table.rowCells(r);
        for (int c = 0; c < table.columnCount(); ++c) {
            const QString &text = cells[c];
            if (text.isEmpty())
                continue;
            appendNumber(w, c);
            *w++ = ',';
            appendNumber(w, r);
            *w++ = ',';
            appendEncodedCell(w, text);
            *w++ = '\r';
            *w++ = '\n';
        }
    }
    out.truncate(w - out.constData());
    return out;
}

// The file text in consecutive pieces, written by several workers for a large table.
std::vector<QByteArray> serializeParts(const GridTable &table)
{
    const qsizetype cells = qsizetype(table.rowCount()) * table.columnCount();
    const int parts = cells < 20000 ? 1 : workerCount(qsizetype(1) << 20);
    std::vector<QByteArray> out(parts);
    inParallel(parts, [&](int i) {
        const int begin = static_cast<int>(qsizetype(table.rowCount()) * i / parts);
        const int end = static_cast<int>(qsizetype(table.rowCount()) * (i + 1) / parts);
        out[i] = serializeRows(table, begin, end, i == 0);
    });
    return out;
}

} // namespace

QByteArray serialize(const GridTable &table)
{
    std::vector<QByteArray> parts = serializeParts(table);
    QByteArray out = std::move(parts[0]);
    for (size_t i = 1; i < parts.size(); ++i)
        out += parts[i];
    return out;
}

void save(const GridTable &table, const QString &path)
{
    const std::vector<QByteArray> parts = serializeParts(table);
    QSaveFile file(path);
    // Unbuffered: a buffered QSaveFile loses a short write (a full disk) in its final flush and
    // would rename a truncated file over the good one. Without commit() the new file is dropped.
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    for (const QByteArray &part : parts)
        ok = ok && file.write(part) == part.size();
    if (!ok || !file.commit())
        throw GridFileError(QStringLiteral("Cannot Create ") + path + u'\n' + file.errorString());
}

void load(GridTable &table, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw GridFileError(QStringLiteral("Cannot open file ") + path);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw GridFileError(QStringLiteral("Cannot open file ") + path);
    file.close();
    parse(bytes, table, path);
}

namespace {

// One line of a file, without its CR LF.
struct Line
{
    const char *begin, *end;
};

inline const char *lineAfter(const char *p, const char *end, Line &line)
{
    const char *nl = static_cast<const char *>(std::memchr(p, '\n', end - p));
    line = {p, nl ? nl : end};
    if (line.end > line.begin && line.end[-1] == '\r')
        --line.end;
    return nl ? nl + 1 : end;
}

inline bool isWidthLine(const Line &l)
{
    return l.end - l.begin >= 2 && l.begin[0] == 'c' && l.begin[1] == 'w';
}

struct CellLine
{
    int column = 0, row = 0;
    const char *text;
};

inline CellLine cellLine(const Line &l)
{
    CellLine c{0, 0, l.begin};
    const char *c1 = static_cast<const char *>(std::memchr(l.begin, ',', l.end - l.begin));
    if (c1) {
        const char *c2 = static_cast<const char *>(std::memchr(c1 + 1, ',', l.end - c1 - 1));
        c.column = leadingNumber(l.begin, c1);
        c.row = leadingNumber(c1 + 1, c2 ? c2 : l.end);
        c.text = c2 ? c2 + 1 : l.end;
    }
    return c;
}

// Reads the lines of [p, end) into the table, in order.
void parseLines(const char *p, const char *end, GridTable &table, bool utf8)
{
    Interner interner(utf8);
    while (p < end) {
        Line l;
        p = lineAfter(p, end, l);
        if (isWidthLine(l)) {
            const char *colBegin = l.begin + std::min<qsizetype>(3, l.end - l.begin);
            const char *comma =
                static_cast<const char *>(std::memchr(colBegin, ',', l.end - colBegin));
            const int column = leadingNumber(colBegin, comma ? comma : l.end);
            if (comma && column >= 0 && column < table.columnCount()) {
                const char *w = comma + 1;
                table.setColumnWidth(column, leadingNumber(w, std::min(l.end, w + 255)));
            }
            continue;
        }
        const CellLine c = cellLine(l);
        if (c.column < 0 || c.column >= table.columnCount() || c.row < 0
            || c.row >= table.rowCount())
            continue;
        const qsizetype n = l.end - c.text;
        if (std::memchr(c.text, kBs, n)) {
            // Multi-line text: decoded in place, it is never shared.
            QString cell = interner.text(c.text, n, false);
            for (QChar &ch : cell) {
                if (ch.unicode() == kTab)
                    ch = QChar(kCr);
                else if (ch.unicode() == kBs)
                    ch = QChar(kLf);
            }
            table.setCell(c.column, c.row, std::move(cell));
        } else {
            table.setCell(c.column, c.row, interner.text(c.text, n, c.column > 0));
        }
    }
}

// The rows a stretch of lines writes to, and whether it sets widths.
struct Reach
{
    int first = INT_MAX, last = -1;
    bool widths = false;
};

Reach reachOf(const char *p, const char *end, const GridTable &table)
{
    Reach r;
    while (p < end) {
        Line l;
        p = lineAfter(p, end, l);
        if (isWidthLine(l)) {
            r.widths = true;
            continue;
        }
        const CellLine c = cellLine(l);
        if (c.column < 0 || c.column >= table.columnCount() || c.row < 0
            || c.row >= table.rowCount())
            continue;
        r.first = std::min(r.first, c.row);
        r.last = std::max(r.last, c.row);
    }
    return r;
}

// Splits [p, end) into stretches that begin where a new row begins, so that no row is read
// by two workers.
std::vector<const char *> splitAtRows(const char *p, const char *end, int parts)
{
    std::vector<const char *> bounds{p};
    for (int i = 1; i < parts; ++i) {
        const char *at = p + (end - p) * i / parts;
        const char *nl = static_cast<const char *>(std::memchr(at, '\n', end - at));
        if (!nl)
            break;
        at = nl + 1;
        Line l;
        const char *next = lineAfter(at, end, l);
        const int row = cellLine(l).row;
        while (next < end) {
            Line following;
            const char *after = lineAfter(next, end, following);
            if (isWidthLine(following) || cellLine(following).row != row)
                break;
            next = after;
        }
        if (next > bounds.back() && next < end)
            bounds.push_back(next);
    }
    bounds.push_back(end);
    return bounds;
}

} // namespace

void parse(const QByteArray &bytes, GridTable &table, const QString &path)
{
    const char *p = bytes.constData();
    const char *const end = p + bytes.size();
    // A byte-order mark left by an editor would otherwise turn the size line into 1,1 and
    // cost the whole table at the next save.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        p += 3;
    const bool utf8 = isAscii(p, end) || QByteArrayView(p, end - p).isValidUtf8();

    GridTable result(table.columnCount(), table.rowCount());
    for (int c = 0; c < table.columnCount(); ++c)
        result.setColumnWidth(c, table.columnWidth(c));
    if (p < end) {
        Line l;
        p = lineAfter(p, end, l);
        if (l.begin != l.end) {
            const char *comma = static_cast<const char *>(std::memchr(l.begin, ',', l.end - l.begin));
            const int columns = std::max(1, leadingNumber(l.begin, comma ? comma : l.end));
            const int rows = std::max(1, comma ? leadingNumber(comma + 1, l.end) : 0);
            // An honest file cannot describe far more cells than it has lines to fill; a
            // damaged size line must not make us allocate gigabytes.
            const long long cells = static_cast<long long>(columns) * rows;
            if (cells > 65'536LL && !hasLines(p, end, (cells + 7) / 8 - 1))
                throw GridFileError(QStringLiteral("The file %1 is damaged: its size line asks "
                                                   "for %2 columns and %3 rows.")
                                        .arg(path)
                                        .arg(columns)
                                        .arg(rows));
            result.setSize(columns, rows);
        }
    }
    // result holds no text yet: a load leaves no old text behind.

    // Large files are read by several workers at once when their stretches of lines write to
    // disjoint rows, as every file this program writes does; any other file is read in order.
    const std::vector<const char *> bounds = splitAtRows(p, end, workerCount(end - p));
    const int parts = static_cast<int>(bounds.size()) - 1;
    bool disjoint = parts > 1;
    if (disjoint) {
        std::vector<Reach> reach(parts);
        inParallel(parts, [&](int i) { reach[i] = reachOf(bounds[i], bounds[i + 1], result); });
        int previousLast = -1;
        for (int i = 0; i < parts && disjoint; ++i) {
            disjoint = !(reach[i].widths && i > 0) && reach[i].first > previousLast;
            if (reach[i].last >= 0)
                previousLast = reach[i].last;
        }
    }
    if (disjoint)
        inParallel(parts, [&](int i) { parseLines(bounds[i], bounds[i + 1], result, utf8); });
    else
        parseLines(p, end, result, utf8);
    table = std::move(result);
}

} // namespace GridFile
