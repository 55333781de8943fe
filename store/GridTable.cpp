/*
 * Stores a table of text cells as a list of row chunks that copies of the table share until one of
 * them writes. Within a chunk each column is either compact, a byte per row pointing into a small
 * list of distinct texts, or plain, one string per row. A row number is turned into a chunk and an
 * offset through m_starts, and writes then go through mutableChunk, which first detaches the chunk
 * from other tables. Whatever changes the chunk list must set m_rows and then call renumberFrom
 * before rows are looked up again. The table keeps at least one row, and chunks stay within
 * kMaxRows.
 */
#include "GridTable.h"

#include "Workers.h"

#include <QStringList>

#include <cassert>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_set>

namespace {

// The rows of a new chunk; a chunk grows to kMaxRows before rows go to a chunk of their own,
// and one left with fewer than kSmallRows joins a neighbour. A change after a copy copies at
// most kMaxRows rows.
constexpr int kChunkRows = 512;
constexpr int kMaxRows = 1024;
constexpr int kSmallRows = 128;
// A compact column holds at most this many texts: its index is a byte, and its buckets hold an
// index + 1.
constexpr size_t kPalette = 255;

// A quick hash of the length and the first and last few characters: the texts of a compact
// column are short, and a long text soon turns its column plain.
size_t bucketOf(const QString &text, size_t buckets)
{
    const qsizetype n = text.size();
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    // The length goes into the start value, so texts that differ only in an unsampled middle still
    // part by length; equal lengths there share a hash and are told apart by find's full
    // comparison.
    std::uint64_t h = 1469598103934665603ULL ^ static_cast<std::uint64_t>(n);
    const qsizetype head = std::min<qsizetype>(n, 8);
    for (qsizetype i = 0; i < head; ++i)
        h = (h ^ p[i]) * 1099511628211ULL;
    // Starting at max(head, n - 4) keeps a character from being hashed twice: 10 characters give 0
    // to 7 and then 8 and 9, while 20 give 0 to 7 and then 16 to 19.
    for (qsizetype i = std::max(head, n - 4); i < n; ++i)
        h = (h ^ p[i]) * 1099511628211ULL;
    // The mask replaces a remainder and works only while the bucket count is a power of two, which
    // addBucket ensures by starting at 8 and doubling. The shift folds high bits into the low ones
    // that the mask keeps.
    return static_cast<size_t>(h ^ (h >> 29)) & (buckets - 1);
}

// Room for n strings, grown by a bounded slack rather than doubled: most chunks gain a row or two.
void reserveFor(std::vector<QString> &values, size_t n)
{
    // For 520 strings this reserves 520 + 65 = 585, where doubling could leave hundreds of slots
    // unused in every chunk.
    if (n > values.capacity())
        values.reserve(n + std::max<size_t>(8, n / 8));
}

} // namespace

// ---- Chunk

static_assert(QTypeInfo<QString>::isRelocatable, "a chunk moves strings as bytes");

// Of the count strings from p, the last n (empty, owning nothing) give way: the others move up
// by n as bytes and new empty strings take the front. Rows inserted in a chunk of hundreds cost
// one memory move, not a move per string.
static void shiftUp(QString *p, size_t count, size_t n)
{
    // When count equals n the new rows go at the end, where the empty strings already are.
    if (n == 0 || count <= n)
        return;
    // The ranges may overlap, hence memmove. The n strings written over at the top end are the
    // empty ones, so nothing they own is lost.
    std::memmove(static_cast<void *>(p + n), static_cast<const void *>(p),
                 (count - n) * sizeof(QString));
    // The front slots still hold the bytes of strings that now live further up. They are
    // constructed over, not assigned or destroyed, as that would release text the moved strings
    // still own.
    std::uninitialized_value_construct(p, p + n);
}

// A plain list shorter than the column count, or empty, leaves the remaining columns compact.
GridTable::Chunk::Chunk(int columnCount, int rowCount, const std::vector<char> &plain)
    : rows(rowCount)
    , columns(static_cast<size_t>(columnCount))
{
    for (size_t k = 0; k < columns.size(); ++k) {
        Column &c = columns[k];
        if (k < plain.size() && plain[k]) {
            c.compact = false;
            c.values.resize(static_cast<size_t>(rowCount));
        } else {
            // Entry 0 of a compact column is the empty text, so an index of zeros describes empty
            // rows. insert and find rely on this.
            c.values.resize(1);
            c.index.assign(static_cast<size_t>(rowCount), 0);
        }
    }
}

// Spells out every row's text, for a column that must be compact on entry. The new list is
// complete before it is swapped in, so running out of memory while building it leaves the column
// as it was. Nothing turns a plain column of a chunk compact again.
void GridTable::Chunk::makePlain(Column &c) const
{
    std::vector<QString> plain;
    plain.reserve(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r)
        plain.push_back(c.values[c.index[static_cast<size_t>(r)]]);
    c.values.swap(plain);
    c.index = {};
    c.buckets = {};
    c.compact = false;
}

// Gives the text's position in the column's list, or -1 when it is not there. The empty text is
// answered with 0 directly because it is never put in the buckets.
int GridTable::Chunk::find(const Column &c, const QString &text)
{
    if (text.isEmpty())
        return 0;
    if (c.buckets.empty())
        return -1;
    const size_t mask = c.buckets.size() - 1;
    // Probing goes on to the next bucket, wrapping at the end. It stops because addBucket leaves
    // at least half of the buckets free.
    for (size_t s = bucketOf(text, c.buckets.size());; s = (s + 1) & mask) {
        const int i = c.buckets[s];
        if (i == 0)
            return -1;
        const QString &v = c.values[static_cast<size_t>(i - 1)];
        // Copies of one string usually share their characters, so comparing addresses first often
        // saves comparing the text.
        if (v.size() == text.size() && (v.constData() == text.constData() || v == text))
            return i - 1;
    }
}

// Enters the text at index, which must already be in c.values, since both the fill check and the
// hash read it there.
void GridTable::Chunk::addBucket(Column &c, int index)
{
    // At most half the buckets are taken, so a search ends at an empty one soon.
    if (2 * c.values.size() > c.buckets.size()) {
        // The fifth entry, counting the empty one, makes 2 * 5 exceed 8 buckets, so 16 are laid
        // out. The texts are entered anew because their places depend on the bucket count; that
        // includes the new one, hence the return. The nested calls find room and do not grow
        // again.
        c.buckets.assign(std::max<size_t>(8, c.buckets.size() * 2), 0);
        for (size_t i = 1; i < c.values.size(); ++i)
            addBucket(c, static_cast<int>(i));
        return;
    }
    const size_t mask = c.buckets.size() - 1;
    size_t s = bucketOf(c.values[static_cast<size_t>(index)], c.buckets.size());
    while (c.buckets[s] != 0)
        s = (s + 1) & mask;
    // The largest index is 254, so index + 1 still fits in the byte and 0 stays free to mean an
    // empty bucket.
    c.buckets[s] = static_cast<std::uint8_t>(index + 1);
}

// Points the row at the text's entry, adding one if the text is new to the column. An entry no row
// uses any more stays in the list, so the limit counts texts added over time, not those in use
// now.
template<typename Text> void GridTable::Chunk::setText(Column &c, int row, Text &&text)
{
    if (c.compact) {
        int i = find(c, text);
        if (i < 0) {
            // The 256th distinct text has no index left. The column is made plain first, which
            // keeps the other rows' texts, and then takes the new one like any plain column.
            if (c.values.size() == kPalette) {
                makePlain(c);
                c.values[static_cast<size_t>(row)] = std::forward<Text>(text);
                return;
            }
            i = static_cast<int>(c.values.size());
            c.values.push_back(std::forward<Text>(text));
            addBucket(c, i);
        }
        c.index[static_cast<size_t>(row)] = static_cast<std::uint8_t>(i);
        return;
    }
    c.values[static_cast<size_t>(row)] = std::forward<Text>(text);
}

void GridTable::Chunk::set(int column, int row, const QString &text)
{
    setText(columns[static_cast<size_t>(column)], row, text);
}

void GridTable::Chunk::set(int column, int row, QString &&text)
{
    setText(columns[static_cast<size_t>(column)], row, std::move(text));
}

// Opens n empty rows before row at; at == rows appends them. The caller keeps the sum within
// kMaxRows and renumbers the table.
void GridTable::Chunk::insert(int at, int n)
{
    assert(at >= 0 && at <= rows && n >= 0);
    for (Column &c : columns) {
        if (c.compact) {
            c.index.insert(c.index.begin() + at, static_cast<size_t>(n), 0);
        } else {
            reserveFor(c.values, static_cast<size_t>(rows + n));
            // The empty strings are made at the end and then brought to their place by shiftUp,
            // which counts on them owning nothing.
            c.values.resize(c.values.size() + static_cast<size_t>(n));
            shiftUp(c.values.data() + at, c.values.size() - static_cast<size_t>(at),
                    static_cast<size_t>(n));
        }
    }
    rows += n;
}

void GridTable::Chunk::erase(int at, int n)
{
    assert(at >= 0 && n >= 0 && at + n <= rows);
    for (Column &c : columns) {
        if (c.compact) {
            c.index.erase(c.index.begin() + at, c.index.begin() + at + n);
        } else {
            QString *first = c.values.data() + at;
            // The removed strings must release their text before the tail's bytes are laid over
            // them, or it would leak.
            std::destroy(first, first + n);
            // The tail moves down as bytes; the n slots it leaves at the end get empty strings,
            // which the resize then drops.
            const size_t tail = c.values.size() - static_cast<size_t>(at + n);
            std::memmove(static_cast<void *>(first), static_cast<const void *>(first + n),
                         tail * sizeof(QString));
            std::uninitialized_value_construct(first + tail, first + tail + n);
            c.values.resize(c.values.size() - static_cast<size_t>(n));
            // Memory is given back only when well over half is unused: with 400 strings left the
            // bound is 864, so a capacity of 1024 shrinks and one of 800 stays. The 64 keeps small
            // columns from reallocating repeatedly.
            if (c.values.capacity() > 2 * c.values.size() + 64)
                c.values.shrink_to_fit();
        }
    }
    rows -= n;
}

// Keeps the first at rows here and returns the rest as a new chunk. The caller has to put that
// chunk right after this one and renumber, or rows are lost or misplaced.
QExplicitlySharedDataPointer<GridTable::Chunk> GridTable::Chunk::splitOff(int at)
{
    assert(at >= 0 && at <= rows);
    QExplicitlySharedDataPointer<Chunk> tail(new Chunk(static_cast<int>(columns.size()), 0));
    for (size_t k = 0; k < columns.size(); ++k) {
        Column &from = columns[k];
        Column &to = tail->columns[k];
        to.compact = from.compact;
        if (from.compact) {
            // Both halves keep the whole text list, so the index bytes stay valid without being
            // translated, even if some texts are now used in one half only.
            to.values = from.values;
            to.buckets = from.buckets;
            to.index.assign(from.index.begin() + at, from.index.end());
            from.index.resize(static_cast<size_t>(at));
            from.index.shrink_to_fit();
        } else {
            to.values.assign(std::make_move_iterator(from.values.begin() + at),
                             std::make_move_iterator(from.values.end()));
            to.index.clear();
            to.buckets.clear();
            from.values.erase(from.values.begin() + at, from.values.end());
            from.values.shrink_to_fit();
        }
    }
    tail->rows = rows - at;
    rows = at;
    return tail;
}

// Adds the other chunk's rows at the end. The two chunks number their texts differently, so every
// cell is set by its text and not by its index; a compact column turns plain here if the joined
// texts exceed the limit.
void GridTable::Chunk::append(const Chunk &other)
{
    // Taken before insert, which raises rows.
    const int at = rows;
    insert(at, other.rows);
    for (size_t k = 0; k < columns.size(); ++k)
        for (int r = 0; r < other.rows; ++r)
            set(static_cast<int>(k), at + r, other.cell(static_cast<int>(k), r));
}

// Closes the gaps in one pass. kept has one flag for each row of this chunk, and they must be
// exactly 0 or 1: the cells go by non-zero, but the final row count counts ones.
void GridTable::Chunk::keepRows(const char *kept)
{
    for (Column &c : columns) {
        size_t out = 0;
        for (size_t r = 0; r < static_cast<size_t>(rows); ++r) {
            if (!kept[r])
                continue;
            // out never passes r, so a row not yet read is not overwritten. The test also avoids
            // moving a string onto itself.
            if (out != r) {
                if (c.compact)
                    c.index[out] = c.index[r];
                else
                    c.values[out] = std::move(c.values[r]);
            }
            ++out;
        }
        if (c.compact) {
            c.index.resize(out);
        } else {
            c.values.resize(out);
            if (c.values.capacity() > 2 * c.values.size() + 64)
                c.values.shrink_to_fit();
        }
    }
    rows = static_cast<int>(std::count(kept, kept + rows, 1));
}

// ---- GridTable

GridTable::GridTable(int columns, int rows)
    : GridTable(columns, rows, {})
{
}

// Starts a new chunk at each break, so later changes on one side of it need not copy rows of the
// other. 1000 rows with breaks 1 and 600 give chunks of 1, 512, 87 and 400 rows. Breaks that do
// not ascend or lie outside the table are skipped.
GridTable::GridTable(int columns, int rows, std::span<const int> breaks)
    : m_columns(std::max(columns, 1))
    , m_rows(0)
    , m_widths(static_cast<size_t>(m_columns), defaultColumnWidth)
    , m_plain(static_cast<size_t>(m_columns), 0)
{
    rows = std::max(rows, 1);
    int at = 0;
    for (const int b : breaks) {
        if (b <= at || b >= rows)
            continue;
        appendEmptyChunks(b - at);
        at = b;
    }
    appendEmptyChunks(rows - at);
}

void GridTable::appendEmptyChunks(int rows)
{
    while (rows > 0) {
        const int n = std::min(rows, kChunkRows);
        m_starts.push_back(m_rows);
        m_chunks.emplace_back(new Chunk(m_columns, n, m_plain));
        m_rows += n;
        rows -= n;
    }
    m_chunksPerRow = double(m_chunks.size()) / std::max(m_rows, 1);
}

// Stands in for a table of no rows, which the other methods could not handle. Column count, widths
// and the columns kept plain stay.
void GridTable::resetToOneRow()
{
    m_chunks.clear();
    m_starts.clear();
    m_rows = 0;
    appendEmptyChunks(1);
}

// Sets the flag for chunks made later and converts those there are, so the column is plain in
// every chunk from then on. Each chunk is detached on the way, which ends its sharing with copies
// of the table.
void GridTable::keepPlain(int column)
{
    if (keepsPlain(column))
        return;
    m_plain[static_cast<size_t>(column)] = 1;
    for (size_t i = 0; i < m_chunks.size(); ++i) {
        Chunk &chunk = mutableChunk(static_cast<int>(i));
        Chunk::Column &c = chunk.columns[static_cast<size_t>(column)];
        if (c.compact)
            chunk.makePlain(c);
    }
}

// Recomputes the first row of each chunk from the given one on. Starts before it must be right,
// and m_rows must already hold the new total, since the chunks-per-row ratio is taken from it.
void GridTable::renumberFrom(int chunk)
{
    m_starts.resize(m_chunks.size());
    for (size_t i = static_cast<size_t>(std::max(chunk, 0)); i < m_chunks.size(); ++i)
        m_starts[i] = i == 0 ? 0 : m_starts[i - 1] + m_chunks[i - 1]->rows;
    m_chunksPerRow = double(m_chunks.size()) / std::max(m_rows, 1);
}

GridTable::Place GridTable::placeBySearch(int row) const
{
    // The chunk wanted is the one before the first that starts beyond row. With starts 0, 512 and
    // 1024, row 600 stops at 1024 and gives chunk 1, offset 88. The row must be in the table: a
    // larger one would give an offset past the last chunk's end.
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), row);
    const int chunk = static_cast<int>(after - m_starts.begin()) - 1;
    return {chunk, row - m_starts[static_cast<size_t>(chunk)]};
}

// Writes to a chunk that a copy may share have to come through here. A shared chunk is duplicated
// first, so a reference taken before the call may show the other table's chunk afterwards.
GridTable::Chunk &GridTable::mutableChunk(int chunk)
{
    QExplicitlySharedDataPointer<Chunk> &c = m_chunks[static_cast<size_t>(chunk)];
    c.detach();
    return *c;
}

// Compares size, widths and texts. How the rows are divided into chunks and which columns are kept
// plain do not matter.
bool operator==(const GridTable &a, const GridTable &b)
{
    if (a.m_columns != b.m_columns || a.m_rows != b.m_rows || a.m_widths != b.m_widths)
        return false;
    // Same chunks mean same cells, so a copy that has not been changed is recognised without
    // reading any text.
    if (a.sharesCellsWith(b))
        return true;
    for (int r = 0; r < a.m_rows; ++r) {
        const GridTable::Row x = a.rowCells(r), y = b.rowCells(r);
        for (int c = 0; c < a.m_columns; ++c)
            if (x[c] != y[c])
                return false;
    }
    return true;
}

bool GridTable::sharesCellsWith(const GridTable &other) const
{
    return m_chunks.size() == other.m_chunks.size()
        && std::equal(m_chunks.begin(), m_chunks.end(), other.m_chunks.begin(),
                      [](const auto &x, const auto &y) { return x.data() == y.data(); });
}

// Counts by whole chunks: one changed cell in a chunk of 512 rows counts as 512.
int GridTable::rowsNotSharedWith(const GridTable &other) const
{
    std::unordered_set<const Chunk *> theirs;
    for (const auto &c : other.m_chunks)
        theirs.insert(c.data());
    int rows = 0;
    for (const auto &c : m_chunks)
        if (!theirs.contains(c.data()))
            rows += c->rows;
    return rows;
}

void GridTable::setSize(int columns, int rows)
{
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    // With the column count unchanged, rows are added or removed at the end and the chunks not
    // touched stay shared. Another column count changes every chunk, so the table is then built
    // anew.
    if (columns == m_columns && !m_chunks.empty()) {
        if (rows > m_rows)
            insertRows(m_rows, rows - m_rows);
        else if (rows < m_rows)
            removeRows(rows, m_rows - rows);
        return;
    }
    GridTable resized(columns, rows);
    const int keepColumns = std::min(columns, m_columns);
    const int keepRows = m_chunks.empty() ? 0 : std::min(rows, m_rows);
    for (int r = 0; r < keepRows; ++r)
        for (int c = 0; c < keepColumns; ++c)
            resized.setCell(c, r, cell(c, r));
    for (int c = 0; c < keepColumns; ++c)
        if (keepsPlain(c))
            resized.keepPlain(c);
    resized.m_widths = std::move(m_widths);
    resized.m_widths.resize(static_cast<size_t>(columns), defaultColumnWidth);
    *this = std::move(resized);
}

void GridTable::setCell(int column, int row, const QString &text)
{
    const Place p = place(row);
    mutableChunk(p.chunk).set(column, p.row, text);
}

void GridTable::setCell(int column, int row, QString &&text)
{
    const Place p = place(row);
    mutableChunk(p.chunk).set(column, p.row, std::move(text));
}

// Fills the whole row: with 5 columns and 3 cells, columns 3 and 4 are cleared. Cells beyond the
// columns are ignored.
void GridTable::setRowCells(int row, std::span<const QString> cells)
{
    const Place p = place(row);
    Chunk &chunk = mutableChunk(p.chunk);
    const int n = std::min<int>(m_columns, static_cast<int>(cells.size()));
    for (int c = 0; c < n; ++c)
        chunk.set(c, p.row, cells[static_cast<size_t>(c)]);
    for (int c = n; c < m_columns; ++c)
        chunk.set(c, p.row, QString());
}

void GridTable::setRowCells(int row, const Row &cells)
{
    // The cells may be this table's own: copied first, as setting one may move the others.
    const std::vector<QString> copy(cells.begin(), cells.end());
    setRowCells(row, std::span<const QString>(copy));
}

void GridTable::setTitles(const QStringList &titles)
{
    for (int c = 0; c < m_columns; ++c)
        setCell(c, 0, c < titles.size() ? titles[c] : QString());
}

bool GridTable::isRowEmpty(int row) const
{
    const Row cells = rowCells(row);
    return std::all_of(cells.begin(), cells.end(), [](const QString &s) { return s.isEmpty(); });
}

// Looks for a data row holding exactly these cells; a list of another length than the column count
// matches none. The preferred row is tried first, which settles which of several equal rows is
// meant; otherwise the lowest one is returned. Row 0, the titles, is not searched.
int GridTable::findRow(std::span<const QString> cells, int preferred) const
{
    const auto holds = [&](int r) {
        const Row now = rowCells(r);
        return std::equal(now.begin(), now.end(), cells.begin(), cells.end());
    };
    if (preferred >= 1 && preferred < m_rows && holds(preferred))
        return preferred;
    for (int r = 1; r < m_rows; ++r)
        if (holds(r))
            return r;
    return -1;
}

void GridTable::insertRows(int at, int count)
{
    assert(at >= 0 && at <= m_rows && count >= 0);
    if (count == 0)
        return;
    // Row at == m_rows does not exist and cannot be looked up, so the end of the last chunk is
    // assumed until at proves to be inside the table.
    int chunk = static_cast<int>(m_chunks.size()) - 1;
    int offset = m_chunks.back()->rows;
    if (at < m_rows) {
        const Place p = place(at);
        chunk = p.chunk;
        offset = p.row;
    }
    const int held = m_chunks[static_cast<size_t>(chunk)]->rows;
    if (held + count > kMaxRows && count < kChunkRows && at < m_rows) {
        // A full chunk is halved first, so that rows added one by one in the middle of a
        // table keep chunks of a few hundred rows.
        const int half = held / 2;
        // Inserting 1 row at offset 700 of a full chunk leaves 512 and 512, and the row goes to
        // offset 188 of the second. A half has at most 512 rows and count is below 512, so the
        // rows fit in the next step.
        m_chunks.insert(m_chunks.begin() + chunk + 1, mutableChunk(chunk).splitOff(half));
        if (offset >= half) {
            ++chunk;
            offset -= half;
        }
    }
    if (m_chunks[static_cast<size_t>(chunk)]->rows + count <= kMaxRows) {
        mutableChunk(chunk).insert(offset, count);
        m_rows += count;
        renumberFrom(chunk);
        return;
    }
    // Many rows, or rows at the end of a full chunk: chunks of their own.
    int before = chunk;
    // New chunks can only stand between chunks, so one that is hit in the middle is cut there.
    // Inserting 600 rows at offset 100 of a 600-row chunk gives 100, 512, 88 and 500. At offset 0
    // they go before the chunk uncut.
    if (offset > 0) {
        if (offset < m_chunks[static_cast<size_t>(chunk)]->rows)
            m_chunks.insert(m_chunks.begin() + chunk + 1, mutableChunk(chunk).splitOff(offset));
        before = chunk + 1;
    }
    std::vector<QExplicitlySharedDataPointer<Chunk>> added;
    for (int left = count; left > 0;) {
        const int n = std::min(left, kChunkRows);
        added.emplace_back(new Chunk(m_columns, n, m_plain));
        left -= n;
    }
    m_chunks.insert(m_chunks.begin() + before, std::make_move_iterator(added.begin()),
                    std::make_move_iterator(added.end()));
    m_rows += count;
    renumberFrom(chunk);
}

// The range grows or shrinks at its end, so its first rows keep their cells: at 5, going from 3
// rows to 1 removes rows 6 and 7.
void GridTable::resizeRowRange(int at, int oldCount, int newCount)
{
    if (newCount > oldCount)
        insertRows(at + oldCount, newCount - oldCount);
    else if (newCount < oldCount)
        removeRows(at + newCount, oldCount - newCount);
}

void GridTable::removeRows(int at, int count)
{
    assert(at >= 0 && count >= 0 && at + count <= m_rows);
    if (count == 0)
        return;
    const Place p = place(at);
    int chunk = p.chunk, offset = p.row;
    // Removing 600 rows from offset 500 of 512-row chunks takes 12, then a whole chunk, then 76.
    // m_starts is out of date during the loop, so only the chunks' own row counts are used.
    for (int left = count; left > 0;) {
        const int held = m_chunks[static_cast<size_t>(chunk)]->rows;
        const int n = std::min(left, held - offset);
        if (offset == 0 && n == held) {
            // A whole chunk is dropped without being copied, even if shared. The next one slides
            // into its place, so chunk is not advanced.
            m_chunks.erase(m_chunks.begin() + chunk);
        } else {
            mutableChunk(chunk).erase(offset, n);
            ++chunk;
        }
        left -= n;
        offset = 0;
    }
    m_rows -= count;
    if (m_rows < 1 || m_chunks.empty()) {
        resetToOneRow();
        return;
    }
    renumberFrom(p.chunk);
    // Only the chunk at the place of removal is looked at. If the removal reached the table's end
    // that position may be gone, so the last chunk is taken.
    mergeSmall(std::min(p.chunk, static_cast<int>(m_chunks.size()) - 1));
}

void GridTable::mergeSmall(int chunk)
{
    const auto rowsOf = [this](int i) { return m_chunks[static_cast<size_t>(i)]->rows; };
    if (rowsOf(chunk) >= kSmallRows)
        return;
    // append adds rows at the end only, so the earlier of the two chunks must be the one that
    // receives, or rows would change order. The previous chunk is preferred; failing that, the
    // small one takes in its successor. If neither sum fits kMaxRows the chunk stays small.
    int into = -1;
    if (chunk > 0 && rowsOf(chunk - 1) + rowsOf(chunk) <= kMaxRows)
        into = chunk - 1;
    else if (chunk + 1 < static_cast<int>(m_chunks.size())
             && rowsOf(chunk + 1) + rowsOf(chunk) <= kMaxRows)
        into = chunk++;
    if (into < 0)
        return;
    mutableChunk(into).append(*m_chunks[static_cast<size_t>(chunk)]);
    m_chunks.erase(m_chunks.begin() + chunk);
    renumberFrom(into);
}

void GridTable::mergeAllSmall()
{
    // Going from the back, a merge removes chunk i or the one after it, so the positions still to
    // visit do not shift.
    for (int i = static_cast<int>(m_chunks.size()) - 1; i >= 0; --i)
        if (i < static_cast<int>(m_chunks.size()))
            mergeSmall(i);
}

// Drops the rows whose flag is 0 and returns how many. kept needs one flag of 0 or 1 for each row
// of the table.
int GridTable::removeUnkept(const std::vector<char> &kept)
{
    const int removed = m_rows - static_cast<int>(std::count(kept.begin(), kept.end(), char(1)));
    if (removed == 0)
        return 0;
    if (removed == m_rows) {
        resetToOneRow();
        return removed;
    }
    // From the back, so that erasing a chunk leaves the earlier positions, and their old starts in
    // m_starts, usable for finding the flags. Chunks that lose nothing are not detached.
    for (size_t i = m_chunks.size(); i-- > 0;) {
        const char *mask = kept.data() + m_starts[i];
        const int held = m_chunks[i]->rows;
        const int left = static_cast<int>(std::count(mask, mask + held, char(1)));
        if (left == held)
            continue;
        if (left == 0)
            m_chunks.erase(m_chunks.begin() + static_cast<std::ptrdiff_t>(i));
        else
            mutableChunk(static_cast<int>(i)).keepRows(mask);
    }
    m_rows -= removed;
    renumberFrom(0);
    mergeAllSmall();
    return removed;
}

void GridTable::removeDataRow(int row)
{
    if (row < 1 || row >= m_rows)
        return;
    // The only data row is cleared instead of removed, so a title row keeps a data row below it.
    if (m_rows <= 2)
        clearRow(row);
    else
        removeRows(row, 1);
}

// to is the row's place after it has been taken out: in A B C D, moving 0 to 2 gives B C A D. The
// cells are copied first because the removal destroys them.
void GridTable::moveRow(int from, int to)
{
    if (from == to)
        return;
    const Row row = rowCells(from);
    const std::vector<QString> cells(row.begin(), row.end());
    removeRows(from, 1);
    insertRows(to, 1);
    setRowCells(to, std::span<const QString>(cells));
}

void GridTable::clearCells()
{
    // Fresh chunks of the same sizes replace the old ones, so nothing shared is copied just to be
    // emptied, and m_starts stays valid.
    for (auto &c : m_chunks)
        c = QExplicitlySharedDataPointer<Chunk>(new Chunk(m_columns, c->rows, m_plain));
}

void GridTable::clearRow(int row)
{
    for (int c = 0; c < m_columns; ++c)
        setCell(c, row, QString());
}

// order[r] names the present row that is to stand at r.
void GridTable::permuteRows(const std::vector<int> &order)
{
    assert(static_cast<int>(order.size()) == m_rows);
    rebuildFrom(order);
}

// Makes row r of the result the present row sources[r]. Each source must be a row of the table;
// repeated rows are copied and unnamed ones vanish.
void GridTable::rebuildFrom(const std::vector<int> &sources)
{
    const int rows = static_cast<int>(sources.size());
    if (rows == 0) {
        resetToOneRow();
        return;
    }
    // The chunks that lie wholly before the first row that changes stay as they are.
    int same = 0;
    while (same < rows && same < m_rows && sources[static_cast<size_t>(same)] == same)
        ++same;
    if (same == rows && rows == m_rows)
        return;
    size_t kept = 0;
    // If the first 600 rows stay and the chunks hold 512 each, one chunk is kept and the rebuild
    // starts at row 512, since a chunk is kept whole or not at all.
    while (kept < m_chunks.size() && m_starts[kept] + m_chunks[kept]->rows <= same)
        ++kept;
    const int first = kept == 0 ? 0 : m_starts[kept - 1] + m_chunks[kept - 1]->rows;

    // The other rows go to new chunks, filled from this table and then put in its place: a
    // failure part way (no memory) leaves the table as it was.
    std::vector<QExplicitlySharedDataPointer<Chunk>> built;
    std::vector<int> starts;
    for (int at = first; at < rows;) {
        const int n = std::min(kChunkRows, rows - at);
        built.emplace_back(new Chunk(m_columns, n, m_plain));
        starts.push_back(at);
        at += n;
    }
    // A column the old chunks keep plain starts plain: its texts are mostly distinct.
    std::vector<char> plain(static_cast<size_t>(m_columns), 0);
    for (int c = 0; c < m_columns; ++c) {
        size_t plainChunks = 0;
        for (const auto &chunk : m_chunks)
            plainChunks += !chunk->columns[static_cast<size_t>(c)].compact;
        // More than half of the chunks must be plain: 3 of 5 are enough, 2 of 4 are not.
        plain[static_cast<size_t>(c)] = keepsPlain(c) || 2 * plainChunks > m_chunks.size();
    }
    // A text of an old compact column found once in a new chunk is found again by its
    // characters' address: copies of one text share them, in whichever chunk they lie.
    struct Seen
    {
        const QChar *text = nullptr;
        qsizetype size = 0;
        size_t chunk = SIZE_MAX;
        std::uint8_t index = 0;
    };
    constexpr size_t kSeen = 512;
    // Each call has its own memo and writes only to the chunks of its range, while the old table
    // is only read. That lets several run at once without locks.
    const auto fill = [&](size_t begin, size_t end) {
        std::vector<Seen> seen(kSeen * static_cast<size_t>(m_columns));
        for (size_t i = begin; i < end; ++i) {
            Chunk &to = *built[i];
            for (int c = 0; c < m_columns; ++c)
                if (plain[static_cast<size_t>(c)] && to.columns[static_cast<size_t>(c)].compact)
                    to.makePlain(to.columns[static_cast<size_t>(c)]);
            for (int r = 0; r < to.rows; ++r) {
                const Place p = place(sources[static_cast<size_t>(starts[i] + r)]);
                const Chunk &from = *m_chunks[static_cast<size_t>(p.chunk)];
                for (int c = 0; c < m_columns; ++c) {
                    const Chunk::Column &fc = from.columns[static_cast<size_t>(c)];
                    Chunk::Column &tc = to.columns[static_cast<size_t>(c)];
                    if (!fc.compact) {
                        to.set(c, r, fc.values[static_cast<size_t>(p.row)]);
                        continue;
                    }
                    const QString &text = fc.values[fc.index[static_cast<size_t>(p.row)]];
                    const QChar *data = text.constData();
                    // Allocated blocks usually lie at multiples of 16, so dividing spreads them
                    // over the slots. Two texts that meet in a slot replace each other, which
                    // costs a search but no wrong result.
                    Seen &memo = seen[static_cast<size_t>(c) * kSeen
                                      + (reinterpret_cast<std::uintptr_t>(data) / 16) % kSeen];
                    // The remembered index counts only in the chunk it was found in, and only
                    // while that column is still compact; an earlier row may have turned it plain.
                    if (tc.compact && memo.text == data && memo.size == text.size()
                        && memo.chunk == i && !text.isEmpty()) {
                        tc.index[static_cast<size_t>(r)] = memo.index;
                        continue;
                    }
                    to.set(c, r, text);
                    if (tc.compact)
                        memo = {data, text.size(), i, tc.index[static_cast<size_t>(r)]};
                }
            }
        }
    };
    // A large table is filled on a few workers, chunk by chunk: the rows come from all over the
    // table, and the workers' waits for memory overlap.
    const int parts = rows - first < 65'536 ? 1 : Workers::available();
    // Each part begins where the one before ends: 130 chunks on 4 parts give 0 to 32, 32 to 65, 65
    // to 97 and 97 to 130.
    Workers::inParallel(parts, [&](int part) {
        fill(built.size() * static_cast<size_t>(part) / static_cast<size_t>(parts),
             built.size() * static_cast<size_t>(part + 1) / static_cast<size_t>(parts));
    });
    // The old chunks are let go only now, since filling read from them through the old m_starts.
    // The new row total has to be set before renumberFrom uses it.
    m_chunks.resize(kept);
    m_chunks.insert(m_chunks.end(), std::make_move_iterator(built.begin()),
                    std::make_move_iterator(built.end()));
    m_rows = rows;
    renumberFrom(static_cast<int>(kept));
}
