#pragma once

#include "mainwindow/RowDrag.h"
#include "mainwindow/TaskCommands.h"
#include "mainwindow/TaskLists.h"

#include <QDate>

#include <memory>

class TfrmMain;

// The task commands of the main window's two lists as the window runs them: the task dialog
// they open, the list a command acts on, the focus it leaves, the double-clicks that start one.
namespace ListCommands {

std::unique_ptr<TaskCommands> make(TfrmMain &main);
// A double-click on a list's row edits it; on a calendar date, opens its first task or adds one.
void wireDoubleClicks(TfrmMain &main);
// A title click on a list: sorted, with the header's sort mark.
void sortClick(TfrmMain &main, TaskLists::List list, int column);
// A dragged row moves onto the data row targetRow of the target list, which shows it.
void dropRow(TfrmMain &main, RowDrag::Row row, TaskLists::List target, int targetRow);
// A row dropped on a calendar date moves there; a failed save is thrown (GridFileError) once
// the calendars show the task on its new date.
void calendarDrop(TfrmMain &main, QDate target, int calendarIndex, RowDrag::Row row);
void run(TfrmMain &main, TaskCommands::Command command, TaskLists::List list,
         TaskCommands::Origin origin);

} // namespace ListCommands
