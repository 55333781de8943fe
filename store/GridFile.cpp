#include "GridFile.h"

#include "GridTable.h"

#include <QByteArrayView>
#include <QFile>
#include <QSaveFile>
#include <QStringEncoder>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string_view>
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

QByteArray serialize(const GridTable &table)
{
    qsizetype chars = 0;
    for (int r = 0; r < table.rowCount(); ++r)
        for (const QString &s : table.rowCells(r))
            chars += s.size();
    const qsizetype cellCount = qsizetype(table.rowCount()) * table.columnCount();
    QByteArray out;
    // Worst case: three UTF-8 bytes per UTF-16 unit plus the line prefix of every cell.
    out.resize(chars * 3 + cellCount * 28 + table.columnCount() * 32 + 32);
    char *w = out.data();
    QStringEncoder utf8(QStringEncoder::Utf8);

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
    for (int r = 0; r < table.rowCount(); ++r) {
        const auto cells = table.rowCells(r);
        for (int c = 0; c < table.columnCount(); ++c) {
            const QString &text = cells[c];
            if (text.isEmpty())
                continue;
            appendNumber(w, c);
            *w++ = ',';
            appendNumber(w, r);
            *w++ = ',';
            w = utf8.appendToBuffer(w, encodeCell(text));
            *w++ = '\r';
            *w++ = '\n';
        }
    }
    out.truncate(w - out.constData());
    return out;
}

void save(const GridTable &table, const QString &path)
{
    const QByteArray bytes = serialize(table);
    QSaveFile file(path);
    // Unbuffered: a buffered QSaveFile loses a short write (a full disk) in its final flush and
    // would rename a truncated file over the good one. Without commit() the new file is dropped.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes) != bytes.size()
        || !file.commit())
        throw GridFileError(QStringLiteral("Cannot Create ") + path);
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

void parse(const QByteArray &bytes, GridTable &table, const QString &path)
{
    const char *p = bytes.constData();
    const char *const end = p + bytes.size();
    // A byte-order mark left by an editor would otherwise turn the size line into 1,1 and
    // cost the whole table at the next save.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        p += 3;
    const bool utf8 = isAscii(p, end) || QByteArrayView(p, end - p).isValidUtf8();
    Interner interner(utf8);

    auto nextLine = [&](const char *&lineBegin, const char *&lineEnd) {
        lineBegin = p;
        const char *nl = static_cast<const char *>(std::memchr(p, '\n', end - p));
        lineEnd = nl ? nl : end;
        p = nl ? nl + 1 : end;
        if (lineEnd > lineBegin && lineEnd[-1] == '\r')
            --lineEnd;
    };

    GridTable result(table.columnCount(), table.rowCount());
    for (int c = 0; c < table.columnCount(); ++c)
        result.setColumnWidth(c, table.columnWidth(c));
    if (p < end) {
        const char *b, *e;
        nextLine(b, e);
        if (b != e) {
            const char *comma = static_cast<const char *>(std::memchr(b, ',', e - b));
            const int columns = std::max(1, leadingNumber(b, comma ? comma : e));
            const int rows = std::max(1, comma ? leadingNumber(comma + 1, e) : 0);
            // An honest file cannot describe far more cells than it has lines to fill; a
            // damaged size line must not make us allocate gigabytes.
            const long long cells = static_cast<long long>(columns) * rows;
            if (cells > 1'000'000LL && cells > 8 * (std::count(p, end, '\n') + 1LL))
                throw GridFileError(QStringLiteral("The file %1 is damaged: its size line asks "
                                                   "for %2 columns and %3 rows.")
                                        .arg(path)
                                        .arg(columns)
                                        .arg(rows));
            result.setSize(columns, rows);
        }
    }
    result.clearCells();

    while (p < end) {
        const char *b, *e;
        nextLine(b, e);
        const qsizetype n = e - b;
        if (n >= 2 && b[0] == 'c' && b[1] == 'w') {
            const char *colBegin = b + std::min<qsizetype>(3, n);
            const char *comma = static_cast<const char *>(std::memchr(colBegin, ',', e - colBegin));
            const int column = leadingNumber(colBegin, comma ? comma : e);
            if (comma && column >= 0 && column < result.columnCount()) {
                const char *w = comma + 1;
                result.setColumnWidth(column, leadingNumber(w, std::min(e, w + 255)));
            }
            continue;
        }
        int column = 0, row = 0;
        const char *text = b;
        const char *c1 = static_cast<const char *>(std::memchr(b, ',', n));
        if (c1) {
            const char *c2 = static_cast<const char *>(std::memchr(c1 + 1, ',', e - c1 - 1));
            column = leadingNumber(b, c1);
            row = leadingNumber(c1 + 1, c2 ? c2 : e);
            text = c2 ? c2 + 1 : e;
        }
        if (column < 0 || column >= result.columnCount() || row < 0 || row >= result.rowCount())
            continue;
        if (std::memchr(text, kBs, e - text)) {
            // Multi-line text: decoded in place, it is never shared.
            QString cell = interner.text(text, e - text, false);
            for (QChar &ch : cell) {
                if (ch.unicode() == kTab)
                    ch = QChar(kCr);
                else if (ch.unicode() == kBs)
                    ch = QChar(kLf);
            }
            result.setCell(column, row, std::move(cell));
        } else {
            result.setCell(column, row, interner.text(text, e - text, column > 0));
        }
    }
    table = std::move(result);
}

} // namespace GridFile
