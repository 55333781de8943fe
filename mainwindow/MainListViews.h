#pragma once

#include "mainwindow/TaskLists.h"

class GridTableModel;
class TaskListView;
class TfrmMain;

// The main window's two list views: their delegate, columns and palette, the title clicks that
// sort, the drops that move rows, and the pop-up menu the command table fills.
namespace MainListViews {

TaskListView *make(TfrmMain &main, TaskLists::List list, GridTableModel *model);

} // namespace MainListViews
