// The changes TaskLists makes on a data folder's files without a window: the command line's,
// and those it hands to the running window. Kept apart from the window's own saves.
#include "mainwindow/TaskLists.h"

#include "store/AtomicFile.h"
#include "store/DataLock.h"
#include "store/GridFile.h"
#include "store/GridFileView.h"
#include "store/Utility.h"

#include <QFileInfo>

#include <new>

namespace {

using FolderChange = TaskLists::FolderChange;
using Result = FolderChange::Result;

// Ends a change early with what the caller is told.
struct Refusal
{
    // Damaged when a file is missing or cannot be read, NotWritten when a save fails; locked()
    // copies both fields into the FolderChange it returns.
    Result result;
    QString message;
};

QString storePath(const QString &folder)
{
    return pathJoin(folder, TaskLists::kGridFile);
}

QString todoPath(const QString &folder)
{
    return pathJoin(folder, TaskLists::kGridNonFile);
}

// Gives back a loaded view or throws: a missing file and a file that fails to load both end the
// change as Damaged, so callers need no check of their own.
GridFileView readStore(const QString &folder)
{
    const QString path = storePath(folder);
    if (!QFileInfo::exists(path))
        throw Refusal {Result::Damaged, QStringLiteral("Grid.grd file not found in ") + folder};
    GridFileView view(TaskStore::kColumns, 1);
    try {
        view.load(path);
    } catch (const GridFileError &e) {
        throw Refusal {Result::Damaged, e.message()};
    }
    return view;
}

// The whole store, from the bytes the view has checked already.
TaskStore wholeStore(const GridFileView &view, const QString &path)
{
    GridTable table(TaskStore::kColumns, 1);
    TaskStore store;
    try {
        // Parsing every row can still fail after the view has loaded, so the error is turned into
        // a Refusal here as well.
        GridFile::parse(view.bytes(), table, path);
        store.replaceTable(std::move(table));
    } catch (const GridFileError &e) {
        throw Refusal {Result::Damaged, e.message()};
    }
    return store;
}

GridTable readTodos(const QString &folder)
{
    const QString path = todoPath(folder);
    if (!QFileInfo::exists(path))
        throw Refusal {Result::Damaged, QStringLiteral("GridNon.grd file not found in ") + folder};
    GridTable todos(TaskLists::kTodoColumns, 1);
    try {
        GridFile::load(todos, path);
    } catch (const GridFileError &e) {
        throw Refusal {Result::Damaged, e.message()};
    }
    if (todos.columnCount() < TaskLists::kTodoColumns)
        todos.setSize(TaskLists::kTodoColumns, todos.rowCount());
    return todos;
}

void writeParts(const QString &path, const std::vector<QByteArray> &parts)
{
    QString reason;
    // Failure comes back as a return value here, not as a GridFileError, so it is turned into a
    // Refusal by hand; the reason goes on a line of its own, and only when there is one.
    if (!AtomicFile::write(path, parts, &reason))
        throw Refusal {Result::NotWritten,
                       QStringLiteral("Cannot Create ") + path
                           + (reason.isEmpty() ? QString() : u'\n' + reason)};
}

// Runs a save and reports its GridFileError as NotWritten; the same exception during a read means
// Damaged, which is why reads do not go through here.
template<typename Write> void saving(Write write)
{
    try {
        write();
    } catch (const GridFileError &e) {
        throw Refusal {Result::NotWritten, e.message()};
    }
}

void saveTodos(const GridTable &todos, const QString &folder)
{
    saving([&] { GridFile::save(todos, todoPath(folder)); });
}

// The Done cell counts too: a row without category and text but with something in Done is still a
// to-do, and is neither filled again nor refused.
bool isEmptyTodo(const GridTable &todos, int row)
{
    using C = TaskLists::TodoColumn;
    return todos.cell(C::Category, row).isEmpty() && todos.cell(C::What, row).isEmpty()
        && todos.cell(C::Done, row).isEmpty();
}

// The row of a key exactly as a listing shows it: the first of its date that holds the key.
int rowOfKey(const TaskStore &store, const QString &key)
{
    const int day = TaskStore::keyDay(key);
    const int first = store.firstShownRow(day);
    if (first < 0)
        return -1;
    // Relies on the rows of one date standing together: the scan ends at the first row of another
    // day, so a key further down would not be found.
    for (int r = first; r <= store.lastRow() && store.rowDay(r) == day; ++r)
        if (store.cell(TaskStore::Key, r) == key)
            return r;
    return -1;
}

// Adds the task to the store (the lock held), at the end of the file where it can; its key.
QString addTask(const QString &folder, int day, const TaskStore::Task &task)
{
    const GridFileView view = readStore(folder);
    const StoreDays days = StoreDays::of(view, day, day);
    // Loading the rows of this one day is enough to number the task. The lock is held from this
    // read to the write, so no other holder of it can take the same sequence in between.
    const int sequence = days.store.FindNextStoreFraction(day);
    const QString key = TaskStore::makeKey(day, sequence);
    const std::vector<QByteArray> parts
        = view.withRowAppended({key, task.time, task.category, task.what, task.done, task.alarm});
    // An empty list means the view could not express the change as a list of parts; the whole
    // store is then parsed, changed and saved instead. Both ways use the same day and sequence, so
    // the key returned is the same.
    if (!parts.empty()) {
        writeParts(storePath(folder), parts);
        return key;
    }
    TaskStore store = wholeStore(view, storePath(folder));
    store.addDatedTask(day, sequence, task);
    saving([&] { store.SortGridStore(storePath(folder)); });
    return key;
}

// Runs a whole read, change and write under the folder's lock and turns what is thrown on the way
// into a FolderChange. A Refusal may therefore be thrown at any depth below, but only inside a
// change passed to this function.
template<typename Change> FolderChange locked(const QString &folder, Change change)
{
    // Declared outside the try block so that it is held until the result has been built, in the
    // handlers too. Without the lock the change is not run at all.
    const DataLock lock(folder);
    if (!lock.locked())
        return {Result::NotWritten, lock.error(), {}};
    try {
        return change();
    } catch (const Refusal &r) {
        return {r.result, r.message, {}};
    } catch (const std::bad_alloc &) {
        // Each file holds what it held or the whole of its write; the user is told.
        return {Result::NotWritten,
                QStringLiteral("There was not enough memory to finish the change in ") + folder,
                {}};
    }
}

} // namespace

TaskLists::FolderChange TaskLists::addTaskToFolder(const QString &folder, int day,
                                                   const TaskStore::Task &task)
{
    return locked(folder, [&] {
        return FolderChange {Result::Done, {}, addTask(folder, day, task)};
    });
}

TaskLists::FolderChange TaskLists::addTodoToFolder(const QString &folder, const QString &category,
                                                   const QString &what)
{
    return locked(folder, [&] {
        GridTable todos = readTodos(folder);
        // The list keeps one data row even when empty: an empty last row is filled first.
        int row = todos.rowCount();
        // Row 0 is not a data row, so a count of 2 means one data row. If that row is empty it is
        // filled and the id is "t1"; if not, the count grows to 3, row 2 is filled and the id is
        // "t2".
        if (row == 2 && isEmptyTodo(todos, 1))
            row = 1;
        else
            todos.setRowCount(row + 1);
        todos.setCell(TodoColumn::Category, row, category);
        todos.setCell(TodoColumn::What, row, what);
        todos.setCell(TodoColumn::Done, row, yesNo(false));
        saveTodos(todos, folder);
        // The id is the row's position in the list, not a stored key, so it fits only as long as
        // no row above it is removed.
        return FolderChange {Result::Done, {}, QStringLiteral("t%1").arg(row)};
    });
}

TaskLists::FolderChange TaskLists::changeTaskInFolder(const QString &folder, const QString &key,
                                                      RowChange change, int targetDay)
{
    return locked(folder, [&] {
        const GridFileView view = readStore(folder);
        const int day = TaskStore::keyDay(key);
        const StoreDays days = StoreDays::of(view, day, day);
        // This is a row of the small store holding one day; fileRow() translates it into the row
        // of the view that the edits below need.
        const int dayRow = rowOfKey(days.store, key);
        if (dayRow < 0)
            return FolderChange {Result::NoSuchTask, {}, {}};
        const int fileRow = days.fileRow(dayRow);

        // Only a move needs a sequence. For Done and Delete it stays 0, and the key made from it
        // is not used.
        int sequence = 0;
        // A move within the same date uses the day already loaded and still gives the task a new
        // sequence; another date has its own rows read first.
        if (change == RowChange::Move)
            sequence = targetDay == day
                ? days.store.FindNextStoreFraction(day)
                : StoreDays::of(view, targetDay, targetDay).store.FindNextStoreFraction(targetDay);
        const QString movedKey = TaskStore::makeKey(targetDay, sequence);

        std::vector<QByteArray> parts;
        // Day and sequence are both part of the key, so a move rewrites that single cell and the
        // rest of the row stays as it is.
        if (change == RowChange::Done)
            parts = view.withCell(TaskStore::Done, fileRow, yesNo(true));
        else if (change == RowChange::Delete)
            parts = view.withoutRow(fileRow);
        else
            parts = view.withCell(TaskStore::Key, fileRow, movedKey);
        if (!parts.empty()) {
            writeParts(storePath(folder), parts);
        } else {
            TaskStore store = wholeStore(view, storePath(folder));
            // The key is looked up again because dayRow counts within the one-day store and does
            // not fit the whole one.
            const int row = rowOfKey(store, key);
            if (row < 0) // the view and the whole store read the same bytes
                throw Refusal {Result::Damaged, QStringLiteral("Cannot read ") + storePath(folder)};
            if (change == RowChange::Done) {
                store.setCell(TaskStore::Done, row, yesNo(true));
            } else if (change == RowChange::Delete) {
                store.removeRow(row);
            } else {
                // The cells are copied before the row is removed, as the row number no longer
                // points at the task afterwards. Adding it with the sequence already chosen keeps
                // it in step with movedKey, which the caller gets.
                const TaskStore::Task task {
                    store.cell(TaskStore::Time, row), store.cell(TaskStore::Category, row),
                    store.cell(TaskStore::What, row), store.cell(TaskStore::Done, row),
                    store.cell(TaskStore::Alarm, row)};
                store.removeRow(row);
                store.addDatedTask(targetDay, sequence, task);
            }
            saving([&] { store.SortGridStore(storePath(folder)); });
        }
        return FolderChange {Result::Done, {}, change == RowChange::Move ? movedKey : QString()};
    });
}

TaskLists::FolderChange TaskLists::changeTodoInFolder(const QString &folder, int row,
                                                      RowChange change, int targetDay)
{
    return locked(folder, [&] {
        GridTable todos = readTodos(folder);
        // Row 0, rows past the end and the empty row that stands for an empty list are all refused
        // before anything is written.
        if (row < 1 || row >= todos.rowCount() || isEmptyTodo(todos, row))
            return FolderChange {Result::NoSuchTodo, {}, {}};
        QString id;
        if (change == RowChange::Done) {
            todos.setCell(TodoColumn::Done, row, yesNo(true));
        } else if (change == RowChange::Move) {
            // A to-do moved onto a date has no time and no alarm, as when it is dragged; it is
            // on its date before it leaves the list, so a failed save loses neither.
            id = addTask(folder, targetDay,
                         {QString(), todos.cell(TodoColumn::Category, row),
                          todos.cell(TodoColumn::What, row), todos.cell(TodoColumn::Done, row),
                          yesNo(false)});
            todos.removeDataRow(row);
        } else {
            todos.removeDataRow(row);
        }
        // Saves the list for all three changes. After a move this is the second file written, the
        // store being the first.
        saveTodos(todos, folder);
        return FolderChange {Result::Done, {}, id};
    });
}
