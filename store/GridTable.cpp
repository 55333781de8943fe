#include "GridTable.h"

#include <QStringList>

#include <algorithm>
#include <cassert>

GridTable::GridTable(int columns, int rows)
{
    setSize(columns, rows);
}

void GridTable::setSize(int columns, int rows)
{
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    if (columns == m_columns && !m_cells.empty()) {
        m_cells.resize(static_cast<size_t>(rows) * columns);
        m_rows = rows;
        return;
    }
    std::vector<QString> cells(static_cast<size_t>(rows) * columns);
    const int keepColumns = std::min(columns, m_columns);
    const int keepRows = std::min(rows, m_cells.empty() ? 0 : m_rows);
    for (int r = 0; r < keepRows; ++r)
        for (int c = 0; c < keepColumns; ++c)
            cells[static_cast<size_t>(r) * columns + c] = std::move(m_cells[index(c, r)]);
    m_cells = std::move(cells);
    m_widths.resize(columns, defaultColumnWidth);
    m_columns = columns;
    m_rows = rows;
}

void GridTable::setRowCells(int row, std::span<const QString> cells)
{
    const int n = std::min<int>(m_columns, static_cast<int>(cells.size()));
    for (int c = 0; c < n; ++c)
        setCell(c, row, cells[c]);
    for (int c = n; c < m_columns; ++c)
        setCell(c, row, QString());
}

void GridTable::setTitles(const QStringList &titles)
{
    for (int c = 0; c < m_columns; ++c)
        setCell(c, 0, c < titles.size() ? titles[c] : QString());
}

bool GridTable::isRowEmpty(int row) const
{
    const auto cells = rowCells(row);
    return std::all_of(cells.begin(), cells.end(), [](const QString &s) { return s.isEmpty(); });
}

int GridTable::findRow(std::span<const QString> cells, int preferred) const
{
    const auto holds = [&](int r) {
        const auto now = rowCells(r);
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
    m_cells.insert(m_cells.begin() + static_cast<ptrdiff_t>(index(0, at)),
                   static_cast<size_t>(count) * m_columns, QString());
    m_rows += count;
}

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
    const auto first = m_cells.begin() + static_cast<ptrdiff_t>(index(0, at));
    m_cells.erase(first, first + static_cast<ptrdiff_t>(count) * m_columns);
    m_rows -= count;
    if (m_rows < 1)
        setSize(m_columns, 1);
}

void GridTable::removeDataRow(int row)
{
    if (row < 1 || row >= m_rows)
        return;
    if (m_rows <= 2)
        clearRow(row);
    else
        removeRows(row, 1);
}

void GridTable::moveRow(int from, int to)
{
    if (from == to)
        return;
    const auto begin = m_cells.begin();
    const auto a = begin + static_cast<ptrdiff_t>(index(0, std::min(from, to)));
    const auto b = begin + static_cast<ptrdiff_t>(index(0, std::max(from, to)));
    if (from < to)
        std::rotate(a, a + m_columns, b + m_columns);
    else
        std::rotate(a, b, b + m_columns);
}

void GridTable::clearCells()
{
    std::fill(m_cells.begin(), m_cells.end(), QString());
}

void GridTable::clearRow(int row)
{
    for (int c = 0; c < m_columns; ++c)
        setCell(c, row, QString());
}

void GridTable::permuteRows(const std::vector<int> &order)
{
    assert(static_cast<int>(order.size()) == m_rows);
    std::vector<QString> cells(m_cells.size());
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c)
            cells[index(c, r)] = std::move(m_cells[index(c, order[r])]);
    m_cells = std::move(cells);
}

void GridTable::moveRowCells(int from, int to)
{
    for (int c = 0; c < m_columns; ++c)
        m_cells[index(c, to)] = std::move(m_cells[index(c, from)]);
}
