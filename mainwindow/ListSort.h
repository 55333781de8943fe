#pragma once

#include <QString>

class GridTable;

// The order a title click gives the day list and the to-do list.
namespace ListSort {

enum class Direction { Ascending, Descending };

// Compares two cells of one column: in the time column as times of day (a text that is not a
// time after every valid time, an empty cell equal to anything), elsewhere numbers as numbers
// and other texts as text. Negative, zero or positive.
int compareCells(const QString &a, const QString &b, bool timeColumn);

// Sorts the data rows by column, ties broken by the following columns. timeColumn is the
// column read as times of day, -1 for none. Lists of fewer than two data rows stay as they are.
// Returns whether the list was sorted.
bool sortRows(GridTable &table, int column, Direction direction, int timeColumn);

} // namespace ListSort
