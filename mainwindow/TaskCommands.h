#pragma once

#include "editing/EditRequest.h"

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
// task dialog and its refreshes through the Host callbacks.
class TaskCommands
{
public:
    enum class List { Day, Todo };

    struct Host
    {
        // Shows the task dialog modally and returns what it gave back.
        std::function<EditResult(const EditRequest &)> runEditor;
        // Sorts the day list by its current sort column and direction.
        std::function<void()> sortDayList;
        // The lists changed: refresh the views, re-divide the columns, update the labels.
        std::function<void()> listsChanged;
        // Redraw the calendars' marks: all four, or only the selected one.
        std::function<void(bool all)> redrawCalendars;
    };

    struct Paths
    {
        QString grid; // grid.grd
        QString gridNon; // gridNon.grd
    };

    TaskCommands(TaskStore &store, GridTable &gridDay, GridTable &gridNonday, Prompts &prompts,
                 const Options &options, Paths paths, Host host);

    void setFilter(const RowFilter *filter) { m_filter = filter; }

    // The commands; row is the list's current row (1 for the first data row).
    void add(List list, QDate selected, QDate today);
    void edit(List list, int row, EditRequest::Mode mode, QDate selected, QDate today, QTime now,
              bool saveTodoAfterwards);
    void clone(List list, int row, QDate selected);
    void remove(List list, int row, QDate selected);
    // Removes the row; for the day list, unless quiet, also offers to remove the task's
    // repeats on later dates. Returns whether repeats were removed.
    bool deleteEntry(List list, int row, bool writeBack, bool quiet, QDate date);

    // Store rows after the date with exactly this category, notes and done state.
    int countRepeats(int day, const QString &category, const QString &what,
                     const QString &done) const;

    static QString deleteQuestion(const QString &what);

private:
    GridTable &table(List list) const { return list == List::Day ? m_day : m_todo; }
    void writeBack(QDate date);
    void saveTodo();

    TaskStore &m_store;
    GridTable &m_day;
    GridTable &m_todo;
    Prompts &m_prompts;
    const Options &m_options;
    Paths m_paths;
    Host m_host;
    const RowFilter *m_filter = nullptr;
    bool m_filterNoticeShown = false;
};
