#include "GridTable.h"

#include <QStringList>

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <new>

static_assert(QTypeInfo<QString>::isRelocatable, "the cell block moves strings as bytes");

namespace {

// A table that outgrows its block gets this much room more: an eighth of its size, at most
// 64 Ki cells (1.5 MiB), so that rows added one at a time do not reallocate each time.
qsizetype slackFor(qsizetype size)
{
    return std::clamp<qsizetype>(size / 8, 16, qsizetype(1) << 16);
}

} // namespace

GridTable::Cells::Cells(const Cells &other)
    : QSharedData(other)
{
    reallocate(other.size);
    std::uninitialized_copy(other.data, other.data + other.size, data);
    size = other.size;
}

GridTable::Cells::~Cells()
{
    std::destroy(data, data + size);
    std::free(data);
}

void GridTable::Cells::reallocate(qsizetype newCapacity)
{
    assert(newCapacity >= size);
    if (newCapacity == 0) {
        std::free(data);
        data = nullptr;
        capacity = 0;
        return;
    }
    // Relocatable: realloc may move the bytes, and the strings stay whole.
    void *grown = std::realloc(static_cast<void *>(data), size_t(newCapacity) * sizeof(QString));
    if (!grown)
        throw std::bad_alloc();
    data = static_cast<QString *>(grown);
    capacity = newCapacity;
}

void GridTable::Cells::reserveFor(qsizetype n)
{
    if (n > capacity)
        reallocate(n + slackFor(n));
}

void GridTable::Cells::resize(qsizetype n)
{
    if (n < size) {
        std::destroy(data + n, data + size);
        size = n;
        // A table that lost most of its rows gives the room back.
        if (capacity > 2 * n + slackFor(n))
            reallocate(n);
        return;
    }
    if (n > capacity)
        reallocate(n);
    std::uninitialized_value_construct(data + size, data + n);
    size = n;
}

void GridTable::Cells::insert(qsizetype i, qsizetype n)
{
    assert(i >= 0 && i <= size && n >= 0);
    if (n == 0)
        return;
    reserveFor(size + n);
    std::memmove(static_cast<void *>(data + i + n), static_cast<const void *>(data + i),
                 size_t(size - i) * sizeof(QString));
    std::uninitialized_value_construct(data + i, data + i + n);
    size += n;
}

void GridTable::Cells::erase(qsizetype i, qsizetype n)
{
    assert(i >= 0 && n >= 0 && i + n <= size);
    if (n == 0)
        return;
    std::destroy(data + i, data + i + n);
    std::memmove(static_cast<void *>(data + i), static_cast<const void *>(data + i + n),
                 size_t(size - i - n) * sizeof(QString));
    size -= n;
}

GridTable::GridTable(int columns, int rows)
    : m_cells(new Cells)
{
    setSize(columns, rows);
}

bool operator==(const GridTable &a, const GridTable &b)
{
    if (a.m_columns != b.m_columns || a.m_rows != b.m_rows || a.m_widths != b.m_widths)
        return false;
    if (a.sharesCellsWith(b))
        return true;
    const GridTable::Cells &x = *a.m_cells, &y = *b.m_cells;
    return std::equal(x.begin(), x.begin() + x.size, y.begin(), y.begin() + y.size);
}

void GridTable::setSize(int columns, int rows)
{
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    if (columns == m_columns && m_cells->size > 0) {
        m_cells->resize(static_cast<qsizetype>(rows) * columns);
        m_rows = rows;
        return;
    }
    QSharedDataPointer<Cells> cells(new Cells);
    cells->resize(static_cast<qsizetype>(rows) * columns);
    const bool had = m_cells->size > 0;
    const int keepColumns = std::min(columns, m_columns);
    const int keepRows = std::min(rows, had ? m_rows : 0);
    for (int r = 0; r < keepRows; ++r)
        for (int c = 0; c < keepColumns; ++c)
            cells->at(static_cast<qsizetype>(r) * columns + c) = cell(c, r);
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
    m_cells->insert(static_cast<qsizetype>(index(0, at)),
                    static_cast<qsizetype>(count) * m_columns);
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
    m_cells->erase(static_cast<qsizetype>(index(0, at)), static_cast<qsizetype>(count) * m_columns);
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
    QString *begin = m_cells->begin();
    QString *a = begin + index(0, std::min(from, to));
    QString *b = begin + index(0, std::max(from, to));
    if (from < to)
        std::rotate(a, a + m_columns, b + m_columns);
    else
        std::rotate(a, b, b + m_columns);
}

void GridTable::clearCells()
{
    std::fill(m_cells->begin(), m_cells->end(), QString());
}

void GridTable::clearRow(int row)
{
    for (int c = 0; c < m_columns; ++c)
        setCell(c, row, QString());
}

void GridTable::permuteRows(const std::vector<int> &order)
{
    assert(static_cast<int>(order.size()) == m_rows);
    // The strings are moved as bytes into a fresh block; the old one is freed unrun.
    Cells &from = *m_cells;
    auto *moved = static_cast<QString *>(std::malloc(size_t(from.size) * sizeof(QString) + 1));
    if (!moved)
        throw std::bad_alloc();
    const size_t rowBytes = size_t(m_columns) * sizeof(QString);
    for (int r = 0; r < m_rows; ++r)
        std::memcpy(static_cast<void *>(moved + index(0, r)),
                    static_cast<const void *>(from.data + index(0, order[r])), rowBytes);
    std::free(from.data);
    from.data = moved;
    from.capacity = from.size;
}

void GridTable::moveRowCells(int from, int to)
{
    Cells &cells = *m_cells;
    for (int c = 0; c < m_columns; ++c)
        cells.at(index(c, to)) = std::move(cells.at(index(c, from)));
}
