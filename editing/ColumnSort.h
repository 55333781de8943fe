#pragma once

#include <QString>

class GridTable;

// Sorting of a table's data rows by one column, as a title click does it. Row 0 stays.
namespace ColumnSort {

enum class Order { Ascending, Descending };

enum class Kind {
    // Numbers as numbers when both cells read as numbers, times of day as times when both
    // read as times, other text alphabetically without regard to letter case.
    ByContents,
    // Date values; a cell that does not read as a date counts as 0, the earliest.
    Dates,
};

// The cell as a date value (day number with the time as fraction) in the user's formats, a
// leading weekday name allowed; 0 when it does not read as a date.
double dateValue(const QString &text);

// Three-way comparison of two cells the way Kind says.
int compare(const QString &a, const QString &b, Kind kind);

// Sorts rows 1.. by column; equal cells keep their order. Each cell is read once.
void sortRows(GridTable &table, int column, Order order, Kind kind);

} // namespace ColumnSort
