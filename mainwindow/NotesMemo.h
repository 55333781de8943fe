#pragma once

#include <QColor>

class GridTableModel;
class LinkMemo;
class TaskListView;
class TaskLists;

// The notes memo under the day list: it shows the What of the list's current row and writes
// what the user typed back through the lists.
class NotesMemo
{
public:
    NotesMemo(LinkMemo &memo, TaskLists &lists, TaskListView &dayView, GridTableModel &dayModel);

    // Fills the memo from the current row, after keeping what was typed; doneBase is its
    // background for a done task.
    void show(const QColor &doneBase);
    // Typing in the memo joins the day list (once) before a command reads it.
    void commit();
    // Written back whenever the memo is left, changed or not; false when it showed no row.
    // The list shows the notes even when the save fails; the GridFileError is thrown after.
    bool focusLost();

private:
    LinkMemo &m_memo;
    TaskLists &m_lists;
    TaskListView &m_dayView;
    GridTableModel &m_dayModel;
    int m_row = -1; // day-list row the memo shows, -1 when none
};
