/*
 * Deletes the rows that a caller's test selects; rows with an empty key or category are kept
 * without asking the test.
 */
#include "ClearTasks.h"

#include "GridTable.h"
#include "TaskStore.h"

namespace ClearTasks {

int clearDated(TaskStore &store, const std::function<bool(int)> &selected)
{
    return store.removeRowsIf(
        [&](int r) { return !store.cell(TaskStore::Key, r).isEmpty() && selected(r); });
}

int clearTodo(GridTable &todo, const std::function<bool(int)> &selected)
{
    // removeRowsUnless takes the test for keeping a row, hence the negated selected.
    const int removed = todo.removeRowsUnless(
        [&](int r) { return r == 0 || todo.cell(0, r).isEmpty() || !selected(r); });
    if (todo.rowCount() < 2)
        todo.setRowCount(2);
    return removed;
}

} // namespace ClearTasks
