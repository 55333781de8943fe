#pragma once

#include <functional>

class GridTable;
class TaskStore;

// The bulk removal of "Clear all data"; both keep the order of what remains. The to-do list
// keeps its title row and one (empty) data row; the store may be left with its title row
// alone, as a new store is.
namespace ClearTasks {

// Removes every store row with a key that selected(row) accepts; returns how many went.
int clearDated(TaskStore &store, const std::function<bool(int row)> &selected);
// Removes every to-do row with a category that selected(row) accepts.
int clearTodo(GridTable &todo, const std::function<bool(int row)> &selected);

} // namespace ClearTasks
