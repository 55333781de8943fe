#pragma once

#include "editing/EditRequest.h"
#include "mainwindow/TaskLists.h"

#include <QDate>
#include <QString>

#include <functional>

class GridTable;
class Prompts;
class RowFilter;
class TaskStore;
struct Options;

// The main window's commands on its two lists (add, edit, mark as completed, clone, delete),
// without the widgets: the window says which list and row a command works on and lends the
// task dialog. The lists announce every change themselves.
class TaskCommands
{
public:
    using List = TaskLists::List;
    // Shows the task dialog modally and returns what it gave back.
    using RunEditor = std::function<EditResult(const EditRequest &)>;

    enum class Command { Add, Edit, Complete, Clone, Delete };
    // The control that started a command.
    enum class Origin { DayTool, TodoTool, DayMenu, TodoMenu, MainMenu, Key, DoubleClick };
    // Which list had the keyboard focus when the command started.
    enum class Focus { Day, Todo, Neither };
    // The list a command works on: a tool button, a context menu's "Mark as completed" and a
    // double click name theirs; add and delete keep the list of their control; edit, complete
    // and clone from the main menu follow the focus.
    static List targetList(Command command, List named, Origin origin, Focus focus);

    TaskCommands(TaskLists &lists, Prompts &prompts, const Options &options, RunEditor runEditor);

    void setFilter(const RowFilter *filter) { m_filter = filter; }

    // The commands, on the lists' selected date; row is the list's current row (1 for the first
    // data row).
    void add(List list, QDate today);
    void edit(List list, int row, EditRequest::Mode mode, QDate today, QTime now,
              bool saveTodoAfterwards);
    void clone(List list, int row);
    void remove(List list, int row);
    // Removes the row; for the day list, unless quiet, also offers to remove the task's
    // repeats on later dates. Returns whether repeats were removed.
    bool deleteEntry(List list, int row, bool writeBack, bool quiet, QDate date);

    // Store rows after the date with exactly this category, notes and done state.
    int countRepeats(int day, const QString &category, const QString &what,
                     const QString &done) const;

    static QString deleteQuestion(const QString &what);

private:
    GridTable &table(List list) const { return m_lists.table(list); }
    void addCommand(List list, QDate today);
    void editCommand(List list, int row, EditRequest::Mode mode, QDate today, QTime now,
                     bool saveTodoAfterwards);
    void cloneCommand(List list, int row);
    void removeCommand(List list, int row);
    template<typename Body> void announcingOnFailure(Body body);
    void writeBack();
    void announce(List list);

    TaskLists &m_lists;
    TaskStore &m_store;
    GridTable &m_day;
    GridTable &m_todo;
    Prompts &m_prompts;
    const Options &m_options;
    RunEditor m_runEditor;
    const RowFilter *m_filter = nullptr;
    bool m_filterNoticeShown = false;
};
