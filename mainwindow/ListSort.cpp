#include "mainwindow/ListSort.h"

#include "store/GridTable.h"
#include "store/Utility.h"

#include <QTime>

#include <algorithm>
#include <numeric>
#include <vector>

namespace ListSort {

namespace {

int sign(auto a, auto b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

int compareCells(const QString &a, const QString &b, bool timeColumn)
{
    if (timeColumn) {
        if (a.isEmpty() || b.isEmpty())
            return 0;
        const QTime ta = readTime(a);
        const QTime tb = readTime(b);
        if (ta.isValid() && tb.isValid())
            return sign(ta, tb);
        if (ta.isValid() != tb.isValid())
            return ta.isValid() ? -1 : 1;
        return sign(QString::compare(a, b, Qt::CaseSensitive), 0);
    }
    bool okA = false, okB = false;
    const double na = a.toDouble(&okA);
    const double nb = b.toDouble(&okB);
    if (okA && okB)
        return sign(na, nb);
    return sign(QString::compare(a, b, Qt::CaseSensitive), 0);
}

bool sortRows(GridTable &table, int column, Direction direction, int timeColumn)
{
    const int rows = table.rowCount();
    if (rows < 3 || column < 0 || column >= table.columnCount())
        return false;
    const int columns = table.columnCount();
    std::vector<int> order(static_cast<size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    const auto compareRows = [&](int ra, int rb) {
        for (int c = column; c < columns; ++c) {
            const int r = compareCells(table.cell(c, ra), table.cell(c, rb), c == timeColumn);
            if (r != 0)
                return r;
        }
        return 0;
    };
    // "Empty equals anything" is not a strict order; a stable merge sort copes with that and
    // keeps rows that compare equal in their present order.
    std::stable_sort(order.begin() + 1, order.end(), [&](int ra, int rb) {
        const int r = compareRows(ra, rb);
        return direction == Direction::Ascending ? r < 0 : r > 0;
    });
    table.permuteRows(order);
    return true;
}

} // namespace ListSort
