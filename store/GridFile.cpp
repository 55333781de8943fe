#include "GridFile.h"

#include "AtomicFile.h"
#include "GridLines.h"
#include "GridTable.h"
#include "Utility.h"
#include "Workers.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include <unistd.h>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace GridFile {

using namespace GridLines;

namespace {

constexpr char16_t kCr = 13, kLf = 10, kTab = 9, kBs = 8;

// Texts of the same short value ("Yes", "No", a time, a category) share one string, which
// keeps a 100,000-task store within a few bytes per repeated cell. A direct-mapped cache: a
// slot holds the last text that hashed to it, which is all that repeated values need.
class Interner
{
public:
    // utf8: the whole file is UTF-8; otherwise each text is UTF-8 when it is valid as such and
    // Windows-1252 when not, so one bad sequence garbles nothing but its own cell.
    explicit Interner(bool utf8)
        : m_utf8(utf8)
        , m_slots(kSlots)
    {
    }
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
        if (m_utf8 || isAscii(p, p + n) || QByteArrayView(p, n).isValidUtf8())
            return fromValidUtf8(p, n);
        return fromCp1252(p, n);
    }
    // A text beyond ASCII gets a string of its exact length: fromUtf8 keeps room for a
    // character per byte, which a large store of typed notes would hold for nothing.
    static QString fromValidUtf8(const char *p, qsizetype n)
    {
        qsizetype units = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const auto b = static_cast<unsigned char>(p[i]);
            units += (b & 0xC0) != 0x80; // a character begins
            units += b >= 0xF0; // beyond the Basic Multilingual Plane: a surrogate pair
        }
        if (units == n)
            return QString::fromUtf8(p, n);
        QString text(units, Qt::Uninitialized);
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QChar *end = decoder.appendToBuffer(text.data(), QByteArrayView(p, n));
        text.truncate(end - text.constData());
        return text;
    }
    bool m_utf8;
    std::vector<Slot> m_slots;
};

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

namespace {

using Workers::inParallel;

int workerCount(qsizetype bytes)
{
    return bytes < (1 << 20) ? 1 : Workers::available();
}

// A large text is written into memory fresh from the system at every save, so that it is handed
// back after; faulted in a small page at a time, the 20 MB of 100,000 tasks took some 4,000
// faults per save and about 5 ms more until the save was on disk. Large pages where the system
// gives them on request (about half the faults), only over the bytes sure to be written, so
// that no page is taken that stays empty.
void askForLargePages(char *begin, qsizetype surelyWritten)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr uintptr_t kLarge = uintptr_t(2) << 20;
    const uintptr_t from = (reinterpret_cast<uintptr_t>(begin) + kLarge - 1) & ~(kLarge - 1);
    const uintptr_t to
        = (reinterpret_cast<uintptr_t>(begin) + uintptr_t(surelyWritten)) & ~(kLarge - 1);
    if (to > from)
        ::madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
#else
    (void)begin;
    (void)surelyWritten;
#endif
}

// The lines of rows [rowBegin, rowEnd), with the size and width lines first when asked.
QByteArray serializeRows(const GridTable &table, int rowBegin, int rowEnd, bool withHeader)
{
    qsizetype chars = 0, filled = 0;
    table.forEachRow(rowBegin, rowEnd, [&](int, const GridTable::Row &cells) {
        for (const QString &s : cells) {
            chars += s.size();
            filled += !s.isEmpty();
        }
    });
    const qsizetype cellCount = qsizetype(rowEnd - rowBegin) * table.columnCount();
    QByteArray out;
    // Worst case: three UTF-8 bytes per UTF-16 unit plus the line prefix of every cell.
    out.resize(chars * 3 + cellCount * 28 + (withHeader ? table.columnCount() * 32 + 32 : 0));
    char *w = out.data();
    // Each cell's line holds at least its column, two commas, its row and CR LF.
    askForLargePages(w, chars + filled * 6);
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
    table.forEachRow(rowBegin, rowEnd, [&](int r, const GridTable::Row &cells) {
        for (int c = 0; c < cells.size(); ++c) {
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
    });
    out.truncate(w - out.constData());
    return out;
}

} // namespace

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

std::vector<QByteArray> serializeParts(const GridTable &table, const std::atomic<bool> &abandon)
{
    constexpr int kRowsAPiece = 32768;
    const int rows = table.rowCount();
    const int pieces = std::max(1, (rows + kRowsAPiece - 1) / kRowsAPiece);
    std::vector<QByteArray> out(static_cast<size_t>(pieces));
    std::atomic<int> next {0};
    const int workers = pieces == 1 ? 1 : std::min(pieces, workerCount(qsizetype(1) << 20));
    inParallel(workers, [&](int) {
        for (int i = next++; i < pieces && !abandon.load(); i = next++)
            out[static_cast<size_t>(i)] = serializeRows(
                table, i * kRowsAPiece, std::min(rows, (i + 1) * kRowsAPiece), i == 0);
    });
    if (abandon.load())
        return {};
    return out;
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
    saveParts(serializeParts(table), path);
}

void saveParts(const std::vector<QByteArray> &parts, const QString &path)
{
    QString reason;
    if (!AtomicFile::write(path, parts, &reason))
        // The first line stays as users know it; the system's reason follows on a second.
        throw GridFileError(QStringLiteral("Cannot Create ") + path
                                + (reason.isEmpty() ? QString() : u'\n' + reason),
                            reason);
}

namespace {

QString tooLarge()
{
    return QStringLiteral("it is too large to read");
}

} // namespace

QString keepAside(const QString &path, const QString &suffix)
{
    QString aside = path + suffix;
    for (int n = 2; QFileInfo::exists(aside) && n < 10'000; ++n)
        aside = path + suffix + u'.' + QString::number(n);
    if (QFileInfo::exists(aside) || !copyFile(path, aside))
        throw GridFileError(
            QStringLiteral("Could not keep the unreadable %1 aside as %2").arg(path, aside));
    return aside;
}

namespace {

// The bytes of an open file, nullopt when it cannot be read. A large file is read in pieces by
// the workers at once, so that the copying and the faulting-in of a buffer of tens of megabytes
// overlap; a file that shrinks meanwhile is read again from its start, and what it grew by is
// read after the pieces.
std::optional<QByteArray> readAll(QFile &file)
{
    const qint64 size = file.size();
    const int parts = workerCount(size);
    if (parts == 1 || size > std::numeric_limits<qsizetype>::max() / 2 || file.handle() < 0) {
        QByteArray bytes = file.readAll();
        return file.error() == QFileDevice::NoError ? std::optional(std::move(bytes))
                                                    : std::nullopt;
    }
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    // Every byte is read into, so large pages cost no room that stays empty.
    askForLargePages(bytes.data(), bytes.size());
    enum class Piece : char { Whole, Short, Failed };
    std::vector<Piece> pieces(parts, Piece::Whole);
    const int fd = file.handle();
    inParallel(parts, [&](int i) {
        qint64 at = size * i / parts;
        const qint64 end = size * (i + 1) / parts;
        while (at < end) {
            const ssize_t n = ::pread(fd, bytes.data() + at, static_cast<size_t>(end - at), at);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                pieces[i] = n < 0 ? Piece::Failed : Piece::Short;
                return;
            }
            at += n;
        }
    });
    if (std::find(pieces.begin(), pieces.end(), Piece::Failed) != pieces.end())
        return std::nullopt;
    const bool shrank = std::find(pieces.begin(), pieces.end(), Piece::Short) != pieces.end();
    if (shrank) {
        bytes.clear();
        if (!file.seek(0))
            return std::nullopt;
    } else if (!file.seek(size)) {
        return std::nullopt;
    }
    bytes += file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace

void load(GridTable &table, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw GridFileError(QStringLiteral("Cannot open file ") + path);
    std::optional<QByteArray> bytes;
    try {
        bytes = readAll(file);
    } catch (const std::bad_alloc &) {
        throw GridFileError(damaged(path, tooLarge()));
    }
    if (!bytes)
        throw GridFileError(QStringLiteral("Cannot open file ") + path);
    file.close();
    parse(*bytes, table, path);
}

namespace {

// A worker's texts come from a malloc arena of its own, which glibc grows a page at a time, each
// step a call that holds up the other workers' page faults. Taking and freeing about what the
// stretch's texts will need first grows it in one go (the pages are not touched, so they cost
// no memory until used).
void growArenaFor(qsizetype textBytes)
{
#if defined(__GLIBC__)
    // Below glibc's least mmap threshold, so that the blocks come from the arena whatever it is.
    constexpr size_t kBlock = (size_t(1) << 16) - 64;
    std::vector<void *> blocks;
    for (qsizetype n = textBytes * 2; n > 0; n -= qsizetype(kBlock))
        blocks.push_back(std::malloc(kBlock));
    for (void *b : blocks)
        std::free(b);
#else
    (void)textBytes;
#endif
}

// Reads the lines of [p, end), which the scan found sound, into the table, in order.
void fillLines(const char *p, const char *end, char eol, GridTable &table, bool utf8)
{
    Interner interner(utf8);
    while (p < end) {
        Line l;
        p = lineAfter(p, end, eol, l);
        if (l.isEmpty())
            continue;
        if (isWidthLine(l)) {
            const char *colBegin = l.begin + std::min<qsizetype>(3, l.end - l.begin);
            const char *comma
                = static_cast<const char *>(std::memchr(colBegin, ',', l.end - colBegin));
            const int column = leadingNumber(colBegin, comma ? comma : l.end);
            if (comma && column >= 0 && column < table.columnCount()) {
                const char *w = comma + 1;
                table.setColumnWidth(column, leadingNumber(w, std::min(l.end, w + 255)));
            }
            continue;
        }
        const CellLine c = cellLine(l);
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

// What a stretch of lines holds: the rows it writes to, whether it sets widths, how many cells
// it names, and the first line that cannot be read whole.
struct Scan
{
    using Fault = GridLines::Fault;
    int first = INT_MAX, last = -1;
    bool widths = false;
    bool utf8 = true;
    long long cellLines = 0;
    Fault fault = Fault::None;
    const char *faultAt = nullptr;
};

// checkUtf8: also whether the stretch is valid UTF-8.
Scan scanLines(const char *const begin, const char *const end, char eol, int columns, int rows,
               bool checkUtf8)
{
    Scan s;
    if (checkUtf8)
        s.utf8 = isAscii(begin, end) || QByteArrayView(begin, end - begin).isValidUtf8();
    long long crLineEnds = 0;
    for (const char *p = begin; p < end && s.fault == Scan::Fault::None;) {
        const char *const start = p;
        Line l;
        p = lineAfter(p, end, eol, l);
        crLineEnds += l.end < p && *l.end == '\r';
        if (l.isEmpty())
            continue;
        if (isWidthLine(l)) {
            s.widths = true;
            continue;
        }
        const CellLine c = cellLine(l);
        if (!c.text || c.column >= columns || c.row >= rows) {
            s.fault = c.text ? Scan::Fault::Outside : Scan::Fault::NotACell;
            s.faultAt = start;
            break;
        }
        ++s.cellLines;
        s.first = std::min(s.first, c.row);
        s.last = std::max(s.last, c.row);
    }
    if (eol == '\n') {
        if (const char *stray = strayCr(begin, end, s.faultAt, crLineEnds)) {
            s.fault = Scan::Fault::StrayCr;
            s.faultAt = stray;
        }
    }
    return s;
}

// Splits [p, end) into stretches that begin where a new row begins, so that no row is read
// by two workers.
std::vector<const char *> splitAtRows(const char *p, const char *end, char eol, int parts)
{
    std::vector<const char *> bounds {p};
    for (int i = 1; i < parts; ++i) {
        const char *at = p + (end - p) * i / parts;
        const char *nl = static_cast<const char *>(std::memchr(at, eol, end - at));
        if (!nl)
            break;
        at = nl + 1;
        Line l;
        const char *next = lineAfter(at, end, eol, l);
        const int row = cellLine(l).row;
        while (next < end) {
            Line following;
            const char *after = lineAfter(next, end, eol, following);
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

long long lineNumberAt(const char *begin, const char *at, char eol)
{
    return 1 + std::count(begin, at, eol);
}

void parseChecked(const QByteArray &bytes, GridTable &table, const QString &path, int workers)
{
    const char *p = bytes.constData();
    const char *end = p + bytes.size();
    // A byte-order mark left by an editor would otherwise turn the size line into 1,1 and
    // cost the whole table at the next save.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        p += 3;
    const char *const text = p;
    // A file cut inside a character is still UTF-8; the broken character is dropped. Such a
    // file is looked at here; any other is looked at by the scan's workers, stretch by stretch
    // (each begins a line, so no character spans two, and the size line is ASCII).
    bool utf8 = true;
    const char *tail = incompleteTail(p, end);
    const bool utf8Known = tail != end;
    if (utf8Known) {
        utf8 = QByteArrayView(p, tail - p).isValidUtf8();
        if (utf8)
            end = tail;
    }
    const char eol = std::memchr(p, '\n', end - p) || !std::memchr(p, '\r', end - p) ? '\n' : '\r';

    int columns = table.columnCount(), rows = table.rowCount();
    readSizeLine(p, end, eol, path, columns, rows);

    const std::vector<const char *> bounds
        = splitAtRows(p, end, eol, workers > 0 ? workers : workerCount(end - p));
    const int parts = static_cast<int>(bounds.size()) - 1;
    std::vector<Scan> scans(parts);
    inParallel(parts, [&](int i) {
        scans[i] = scanLines(bounds[i], bounds[i + 1], eol, columns, rows, !utf8Known);
    });
    if (!utf8Known)
        utf8 = std::all_of(scans.begin(), scans.end(), [](const Scan &s) { return s.utf8; });
    long long cellLines = 0;
    for (const Scan &s : scans) {
        if (s.fault != Scan::Fault::None) {
            const long long line = lineNumberAt(text, s.faultAt, eol);
            throw GridFileError(faultMessage(path, s.fault, line, columns, rows));
        }
        cellLines += s.cellLines;
    }
    checkSize(path, columns, rows, cellLines);

    // Stretches are filled at once when they write to disjoint rows, as every file this
    // program writes does; any other file is read in order, so a later line for a cell wins.
    bool disjoint = parts > 1;
    int previousLast = -1;
    std::vector<int> breaks;
    for (int i = 0; i < parts && disjoint; ++i) {
        disjoint = !(scans[i].widths && i > 0) && scans[i].first > previousLast;
        if (scans[i].last >= 0) {
            previousLast = scans[i].last;
            breaks.push_back(scans[i].first);
        }
    }
    // A new table holds no text: a load leaves no old text behind. Each stretch's rows begin
    // a chunk of the table, so the workers never write to the same one.
    GridTable result(columns, rows, disjoint ? breaks : std::vector<int>());
    for (int c = 0; c < std::min(columns, table.columnCount()); ++c) {
        result.setColumnWidth(c, table.columnWidth(c));
        if (table.keepsPlain(c))
            result.keepPlain(c);
    }
    if (disjoint)
        inParallel(parts, [&](int i) {
            growArenaFor(bounds[i + 1] - bounds[i]);
            fillLines(bounds[i], bounds[i + 1], eol, result, utf8);
        });
    else
        fillLines(p, end, eol, result, utf8);
    table = std::move(result);
}

} // namespace

void parse(const QByteArray &bytes, GridTable &table, const QString &path, int workers)
{
    try {
        parseChecked(bytes, table, path, workers);
    } catch (const std::bad_alloc &) {
        throw GridFileError(damaged(path, tooLarge()));
    }
}

} // namespace GridFile
