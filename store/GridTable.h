#pragma once

#include <QSharedData>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

// A rectangular table of text cells addressed by column and row. Row 0 holds the column
// titles.
//
// The rows live in chunks of a few hundred. A chunk is shared between copies of the table until
// one of them changes it, so a copy costs next to nothing (a save takes a snapshot of a large
// table and writes it on another thread) and a change after a copy copies only the chunk it
// touches, however large the table. Within a chunk, a column that holds few distinct texts (a
// time, a category, a yes or no) keeps each text once and one byte per cell; any other column
// keeps one string per cell.
//
// Every non-const function may copy a chunk (when another copy still holds it); const ones never
// do, and may be called from several threads at once.
class GridTable
{
    struct Chunk;

public:
    static constexpr int defaultColumnWidth = 64;

    // The cells of one row, valid until the table next changes.
    class Row
    {
    public:
        class iterator
        {
        public:
            using iterator_category = std::random_access_iterator_tag;
            using value_type = QString;
            using difference_type = std::ptrdiff_t;
            using pointer = const QString *;
            using reference = const QString &;

            iterator() = default;
            reference operator*() const { return (*m_row)[m_column]; }
            pointer operator->() const { return &(*m_row)[m_column]; }
            reference operator[](difference_type n) const
            {
                return (*m_row)[m_column + static_cast<int>(n)];
            }
            iterator &operator++() { return ++m_column, *this; }
            iterator operator++(int) { return {m_row, m_column++}; }
            iterator &operator--() { return --m_column, *this; }
            iterator operator--(int) { return {m_row, m_column--}; }
            iterator &operator+=(difference_type n) { return m_column += int(n), *this; }
            iterator &operator-=(difference_type n) { return m_column -= int(n), *this; }
            friend iterator operator+(iterator i, difference_type n) { return i += n; }
            friend iterator operator+(difference_type n, iterator i) { return i += n; }
            friend iterator operator-(iterator i, difference_type n) { return i -= n; }
            friend difference_type operator-(const iterator &a, const iterator &b)
            {
                return a.m_column - b.m_column;
            }
            friend bool operator==(const iterator &a, const iterator &b)
            {
                return a.m_column == b.m_column;
            }
            friend auto operator<=>(const iterator &a, const iterator &b)
            {
                return a.m_column <=> b.m_column;
            }

        private:
            friend class Row;
            iterator(const Row *row, int column)
                : m_row(row)
                , m_column(column)
            {
            }
            const Row *m_row = nullptr;
            int m_column = 0;
        };

        const QString &operator[](int column) const;
        int size() const { return m_columns; }
        iterator begin() const { return {this, 0}; }
        iterator end() const { return {this, m_columns}; }

    private:
        friend class GridTable;
        Row(const Chunk *chunk, int row, int columns)
            : m_chunk(chunk)
            , m_row(row)
            , m_columns(columns)
        {
        }
        const Chunk *m_chunk;
        int m_row;
        int m_columns;
    };

    explicit GridTable(int columns = 1, int rows = 1);
    // A table whose chunks also begin at each of these rows (ascending): threads that fill rows
    // lying between different breaks never write to the same chunk, so they may fill at once.
    GridTable(int columns, int rows, std::span<const int> breaks);

    int columnCount() const { return m_columns; }
    int rowCount() const { return m_rows; }
    int lastRow() const { return m_rows - 1; }

    // Changes the counts, keeping every cell that still lies inside; counts below 1 become 1.
    void setSize(int columns, int rows);
    void setRowCount(int rows) { setSize(m_columns, rows); }

    const QString &cell(int column, int row) const;
    void setCell(int column, int row, const QString &text);
    void setCell(int column, int row, QString &&text);
    Row rowCells(int row) const;
    // Missing cells become empty, extra ones are left out.
    void setRowCells(int row, std::span<const QString> cells);
    void setRowCells(int row, const Row &cells);

    // A column whose texts are mostly distinct (a key, a note) keeps a string per cell from
    // the start, without first gathering its texts as a compact column would.
    void keepPlain(int column);
    bool keepsPlain(int column) const { return m_plain[static_cast<size_t>(column)] != 0; }

    int columnWidth(int column) const { return m_widths[column]; }
    void setColumnWidth(int column, int width) { m_widths[column] = width; }

    void setTitles(const QStringList &titles);
    bool isRowEmpty(int row) const;
    // The data row holding exactly these cells: preferred when it still does, else the first
    // such row; -1 when none does. Finds a row again after the table may have been rebuilt.
    int findRow(std::span<const QString> cells, int preferred) const;

    void insertRows(int at, int count);
    // Turns the oldCount rows from at into newCount rows (the first ones kept), in one move.
    void resizeRowRange(int at, int oldCount, int newCount);
    void removeRows(int at, int count);
    // Removes one data row; the only data row is emptied instead, so that a list always keeps
    // its title row and one data row.
    void removeDataRow(int row);
    void moveRow(int from, int to);
    void clearCells();
    void clearRow(int row);
    // Rebuilds the rows in the given order; order holds every row index once.
    void permuteRows(const std::vector<int> &order);

    // Removes every row for which keep(row) is false, in one pass; the table keeps at least
    // one row. Chunks that lose no row stay as they are (shared with any copy).
    template<typename Keep> int removeRowsUnless(Keep keep)
    {
        std::vector<char> kept(static_cast<size_t>(m_rows));
        for (int r = 0; r < m_rows; ++r)
            kept[static_cast<size_t>(r)] = keep(r) ? 1 : 0;
        return removeUnkept(kept);
    }

    // The first row from from to to (either way round, both included) whose cell in column
    // visit(row, text) accepts, or -1: a scan of one column that finds each chunk once.
    template<typename Visit> int findInColumn(int column, int from, int to, Visit visit) const;
    // visit(row, cells) for the rows [first, end) in order: a pass over many rows that finds
    // each chunk once.
    template<typename Visit> void forEachRow(int first, int end, Visit visit) const;

    // Whether both copies still share every chunk (neither changed since the copy).
    bool sharesCellsWith(const GridTable &other) const;
    // The rows this table holds in chunks that other does not share: what a change after a copy
    // has copied.
    int rowsNotSharedWith(const GridTable &other) const;

    friend bool operator==(const GridTable &a, const GridTable &b);

private:
    struct Place
    {
        int chunk;
        int row;
    };
    Place place(int row) const;
    Place placeBySearch(int row) const;
    Chunk &mutableChunk(int chunk);
    // Makes every row from chunk on start where the chunks before it end.
    void renumberFrom(int chunk);
    void appendEmptyChunks(int rows);
    void resetToOneRow();
    // The rows [0, rows) of this table now hold the old rows sources[0], sources[1]...
    void rebuildFrom(const std::vector<int> &sources);
    int removeUnkept(const std::vector<char> &kept);
    // Joins a small chunk to a neighbour when both fit in one.
    void mergeSmall(int chunk);
    void mergeAllSmall();

    int m_columns = 1;
    int m_rows = 1;
    std::vector<QExplicitlySharedDataPointer<Chunk>> m_chunks;
    // The first row of each chunk.
    std::vector<int> m_starts;
    // Chunks per row, for a first guess at a row's chunk.
    double m_chunksPerRow = 0;
    std::vector<int> m_widths;
    std::vector<char> m_plain;
};

struct GridTable::Chunk : QSharedData
{
    // A column of the chunk's rows. Compact: index[r] picks one of values, values[0] is the
    // empty text, and buckets finds a text among them by its hash (each slot holds an index + 1,
    // or 0). Plain: values[r] is row r's text.
    struct Column
    {
        std::vector<QString> values;
        std::vector<std::uint8_t> index;
        std::vector<std::uint8_t> buckets;
        bool compact = true;
    };

    Chunk(int columnCount, int rowCount, const std::vector<char> &plain = {});

    const QString &cell(int column, int row) const
    {
        const Column &c = columns[static_cast<size_t>(column)];
        return c.compact ? c.values[c.index[static_cast<size_t>(row)]]
                         : c.values[static_cast<size_t>(row)];
    }
    void set(int column, int row, const QString &text);
    void set(int column, int row, QString &&text);
    template<typename Text> void setText(Column &c, int row, Text &&text);
    void makePlain(Column &c) const;
    static int find(const Column &c, const QString &text);
    static void addBucket(Column &c, int index);
    // n empty rows at at.
    void insert(int at, int n);
    void erase(int at, int n);
    // The rows from at on move to a new chunk.
    QExplicitlySharedDataPointer<Chunk> splitOff(int at);
    void append(const Chunk &other);
    // Keeps the rows whose kept[r] is set.
    void keepRows(const char *kept);

    int rows = 0;
    std::vector<Column> columns;
};

inline GridTable::Place GridTable::place(int row) const
{
    const int n = static_cast<int>(m_starts.size());
    int g = std::min(static_cast<int>(row * m_chunksPerRow), n - 1);
    // Chunks hold about the same number of rows, so the guess is the chunk or a neighbour.
    for (int step = 0; step < 3; ++step) {
        if (m_starts[static_cast<size_t>(g)] > row)
            --g;
        else if (g + 1 < n && m_starts[static_cast<size_t>(g) + 1] <= row)
            ++g;
        else
            return {g, row - m_starts[static_cast<size_t>(g)]};
    }
    return placeBySearch(row);
}

inline const QString &GridTable::cell(int column, int row) const
{
    const Place p = place(row);
    return m_chunks[static_cast<size_t>(p.chunk)]->cell(column, p.row);
}

inline GridTable::Row GridTable::rowCells(int row) const
{
    const Place p = place(row);
    return {m_chunks[static_cast<size_t>(p.chunk)].data(), p.row, m_columns};
}

inline const QString &GridTable::Row::operator[](int column) const
{
    return m_chunk->cell(column, m_row);
}

template<typename Visit>
int GridTable::findInColumn(int column, int from, int to, Visit visit) const
{
    if (m_rows == 0 || from < 0 || to < 0 || from >= m_rows || to >= m_rows)
        return -1;
    const int step = from <= to ? 1 : -1;
    Place p = place(from);
    for (int row = from;;) {
        const Chunk &chunk = *m_chunks[static_cast<size_t>(p.chunk)];
        const Chunk::Column &c = chunk.columns[static_cast<size_t>(column)];
        // The rows of this chunk the scan covers.
        const int end = step > 0 ? std::min(chunk.rows - 1, p.row + (to - row))
                                 : std::max(0, p.row - (row - to));
        for (int r = p.row;; r += step) {
            const QString &text = c.compact ? c.values[c.index[static_cast<size_t>(r)]]
                                            : c.values[static_cast<size_t>(r)];
            if (visit(row, text))
                return row;
            if (r == end)
                break;
            row += step;
        }
        if (row == to)
            return -1;
        row += step;
        p.chunk += step;
        p.row = step > 0 ? 0 : m_chunks[static_cast<size_t>(p.chunk)]->rows - 1;
    }
}

template<typename Visit> void GridTable::forEachRow(int first, int end, Visit visit) const
{
    if (first >= end)
        return;
    Place p = place(first);
    for (int row = first; row < end;) {
        const Chunk *chunk = m_chunks[static_cast<size_t>(p.chunk)].data();
        for (int r = p.row; r < chunk->rows && row < end; ++r, ++row)
            visit(row, Row(chunk, r, m_columns));
        ++p.chunk;
        p.row = 0;
    }
}
