#pragma once

#include "mainwindow/TaskLists.h"

class GridTableModel;
class TaskListView;
class TfrmMain;

// The main window's two list views: their delegate, columns and palette, the title clicks that
// sort, the drops that move rows, and the pop-up menu the command table fills.
namespace MainListViews {

TaskListView *make(TfrmMain &main, TaskLists::List list, GridTableModel *model);

enum class CurrentRow { Kept, First };
// Shows the list's table as it is now; the current row stays where it was (within the rows
// there are) or goes to the first.
void refresh(TaskListView &view, GridTableModel &model, CurrentRow current);

} // namespace MainListViews
