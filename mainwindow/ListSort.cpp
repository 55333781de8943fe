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

namespace {

// A cell as compareCells reads it, read once per sort instead of once per comparison (a day of
// a large store holds a hundred tasks and more, and reading a time is slow).
struct ReadCell
{
    const QString *text = nullptr;
    QTime time;
    bool isNumber = false;
    double number = 0;
};

ReadCell readCell(const QString &text, bool timeColumn)
{
    ReadCell cell;
    cell.text = &text;
    if (timeColumn)
        cell.time = text.isEmpty() ? QTime() : readTime(text);
    else
        cell.number = text.toDouble(&cell.isNumber);
    return cell;
}

int compareRead(const ReadCell &a, const ReadCell &b, bool timeColumn)
{
    if (timeColumn) {
        if (a.text->isEmpty() || b.text->isEmpty())
            return 0;
        if (a.time.isValid() && b.time.isValid())
            return sign(a.time, b.time);
        if (a.time.isValid() != b.time.isValid())
            return a.time.isValid() ? -1 : 1;
    } else if (a.isNumber && b.isNumber) {
        return sign(a.number, b.number);
    }
    return sign(QString::compare(*a.text, *b.text, Qt::CaseSensitive), 0);
}

} // namespace

bool sortRows(GridTable &table, int column, Direction direction, int timeColumn)
{
    const int rows = table.rowCount();
    if (rows < 3 || column < 0 || column >= table.columnCount())
        return false;
    const int columns = table.columnCount();
    const int keys = columns - column;
    std::vector<ReadCell> read(static_cast<size_t>(rows) * keys);
    for (int r = 1; r < rows; ++r)
        for (int c = column; c < columns; ++c)
            read[size_t(r) * keys + (c - column)] = readCell(table.cell(c, r), c == timeColumn);
    std::vector<int> order(static_cast<size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    const auto compareRows = [&](int ra, int rb) {
        for (int c = column; c < columns; ++c) {
            const int r = compareRead(read[size_t(ra) * keys + (c - column)],
                                      read[size_t(rb) * keys + (c - column)], c == timeColumn);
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
    read.clear(); // it points into the cells the permutation moves
    table.permuteRows(order);
    return true;
}

} // namespace ListSort
