#pragma once

#include <QSharedData>
#include <QString>

#include <span>
#include <vector>

// A rectangular table of text cells addressed by column and row. Row 0 holds the column
// titles. Cells are kept in one row-major block so that a table of 100,000 rows costs one
// QString per cell and nothing per row.
//
// The block is shared between copies until one of them changes: a copy costs nothing, so a
// save can take a snapshot of a large table and write it on another thread. Every non-const
// function may copy the block (when another copy still holds it); const ones never do.
class GridTable
{
public:
    static constexpr int defaultColumnWidth = 64;

    explicit GridTable(int columns = 1, int rows = 1);

    int columnCount() const { return m_columns; }
    int rowCount() const { return m_rows; }
    int lastRow() const { return m_rows - 1; }

    // Changes the counts, keeping every cell that still lies inside; counts below 1 become 1.
    void setSize(int columns, int rows);
    void setRowCount(int rows) { setSize(m_columns, rows); }

    const QString &cell(int column, int row) const { return m_cells->at(index(column, row)); }
    void setCell(int column, int row, const QString &text)
    {
        m_cells->at(index(column, row)) = text;
    }
    void setCell(int column, int row, QString &&text)
    {
        m_cells->at(index(column, row)) = std::move(text);
    }
    std::span<const QString> rowCells(int row) const
    {
        return {m_cells->begin() + index(0, row), static_cast<size_t>(m_columns)};
    }
    void setRowCells(int row, std::span<const QString> cells);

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

    // Removes every row for which keep(row) is false, in one pass.
    template<typename Keep> int removeRowsUnless(Keep keep)
    {
        int out = 0;
        for (int r = 0; r < m_rows; ++r) {
            if (!keep(r))
                continue;
            if (out != r)
                moveRowCells(r, out);
            ++out;
        }
        const int removed = m_rows - out;
        m_rows = out;
        m_cells->resize(static_cast<qsizetype>(m_rows) * m_columns);
        return removed;
    }

    // Whether both copies still share one block of cells (neither changed since the copy).
    bool sharesCellsWith(const GridTable &other) const { return m_cells == other.m_cells; }
    // Cells the block has room for without growing.
    qsizetype cellCapacity() const { return m_cells->capacity; }

    friend bool operator==(const GridTable &a, const GridTable &b);

private:
    // The cells in one allocation. QString is relocatable, so rows are shifted and the block
    // grown by moving bytes, not by moving strings one by one.
    struct Cells : QSharedData
    {
        Cells() = default;
        Cells(const Cells &other);
        Cells &operator=(const Cells &) = delete;
        ~Cells();

        QString &at(qsizetype i) { return data[i]; }
        const QString &at(qsizetype i) const { return data[i]; }
        QString *begin() { return data; }
        const QString *begin() const { return data; }
        QString *end() { return data + size; }

        void resize(qsizetype n);
        // n empty cells at i, the cells from i on moved up.
        void insert(qsizetype i, qsizetype n);
        // The n cells from i removed, the rest moved down.
        void erase(qsizetype i, qsizetype n);
        // Room for n cells; grows by a bounded slack, so a large table that gains a row does
        // not claim twice its memory.
        void reserveFor(qsizetype n);
        void reallocate(qsizetype capacity);

        QString *data = nullptr;
        qsizetype size = 0;
        qsizetype capacity = 0;
    };

    size_t index(int column, int row) const
    {
        return static_cast<size_t>(row) * m_columns + column;
    }
    void moveRowCells(int from, int to);

    int m_columns = 1;
    int m_rows = 1;
    QSharedDataPointer<Cells> m_cells;
    std::vector<int> m_widths;
};
