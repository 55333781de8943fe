#pragma once

#include <QDate>
#include <QString>

#include <functional>

class GridTable;
class OutlookNamespace;
class TaskStore;

// Copies appointments and tasks from the calendar source into the task store and the to-do
// list, through the object model of OutlookModel.h.
class OutlookImport
{
public:
    struct Choices
    {
        bool todos = true; // "Include To-do's"
        bool calendar = true; // "Include Daily Calendar Events"
        QDate after; // dtAfter: appointments before this day are left out
        QString category; // every imported task's category
    };
    enum class Line { Todo, Calendar };
    // Called before each item with its index and the folder's item count.
    using Progress = std::function<void(Line line, int index, int count)>;

    enum class Outcome { NothingChosen, ConnectFailed, Imported };
    struct Result
    {
        Outcome outcome = Outcome::Imported;
        int itemsAdded = 0;
        int todosAdded = 0;
        QString connectDetail; // why the source could not be read
        QString saveError; // the store's save failed with this message
    };

    // saveStore tidies, sorts and saves the store after the calendar's items were added; it
    // throws GridFileError when the store cannot be written.
    using SaveStore = std::function<void()>;
    OutlookImport(TaskStore &store, SaveStore saveStore, GridTable &todoList, int todoRow);

    void setProgress(Progress progress) { m_progress = std::move(progress); }

    Result StartImport(const QString &source, const Choices &choices);
    // Each walks the subfolders of the namespace's first folder; the count of rows added.
    int importCalendar(OutlookNamespace &mapi, int folderCount, const Choices &choices);
    int importTodos(OutlookNamespace &mapi, int folderCount, const Choices &choices);

    static QString nothingChosenMessage();
    static QString connectMessage();
    static QString workingText(int index, int count);
    static QString itemsAddedText(int count);
    static QString todosAddedText(int count);

private:
    void report(Line line, int index, int count) const;

    TaskStore &m_store;
    SaveStore m_saveStore;
    GridTable &m_todo;
    int m_todoRow;
    Progress m_progress;
};
