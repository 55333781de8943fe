#pragma once

#include <QString>

#include <utility>
#include <vector>

class GridTable;

// The order a click on a column title gives a list: the day list and the to-do list, the
// completed-tasks log, the abbreviations and the holiday rules. One rule for all of them; what
// differs between the lists is an option of the rule. Row 0 (the titles) stays where it is.
namespace ListSort {

enum class Direction { Ascending, Descending };

// How the cells of a column compare.
enum class Kind {
    // Numbers as numbers when both cells read as numbers (in the user's format or the plain
    // one), other texts as text.
    Contents,
    // Times of day: a text that is no time after every valid time, an empty cell equal to
    // anything.
    TimeOfDay,
    // Date values (dateValue): a cell that does not read as a date counts as 0, the earliest.
    Date,
};

// Text compared ordinally with its case (as the task store's own sort), or alphabetically
// without regard to letter case.
enum class Letters { CaseSensitive, IgnoreCase };

// Rows equal in the sort column keep their order, or are ordered by the following columns.
enum class Ties { KeepOrder, FollowingColumns };

struct Rule
{
    Letters letters = Letters::IgnoreCase;
    Ties ties = Ties::KeepOrder;
    // The columns not compared by their contents.
    std::vector<std::pair<int, Kind>> kinds;

    Kind kindOf(int column) const;
    // The day list (timeColumn its Time column) and the to-do list (-1): text with its case,
    // ties to the following columns.
    static Rule taskList(int timeColumn);
};

// The cell as a date value (day number with the time as fraction) in the user's formats, a
// leading weekday name allowed; 0 when it does not read as a date.
double dateValue(const QString &text);

// Three-way comparison of two cells: negative, zero or positive.
int compareCells(const QString &a, const QString &b, Kind kind, Letters letters);

// Sorts the data rows by column. Lists of fewer than two data rows stay as they are; returns
// whether the list was sorted. Each cell is read once.
bool sortRows(GridTable &table, int column, Direction direction, const Rule &rule);
// The same with Rule::taskList(timeColumn).
bool sortRows(GridTable &table, int column, Direction direction, int timeColumn);

} // namespace ListSort
