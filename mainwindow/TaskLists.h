#pragma once

#include "mainwindow/ListSort.h"
#include "store/FileStamp.h"
#include "store/GridFile.h"
#include "store/GridTable.h"
#include "store/SaveQueue.h"
#include "store/StorePreload.h"
#include "store/TaskStore.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class Clock;
class QFileSystemWatcher;
class Prompts;
struct Options;

// The two task lists of the main window and the store behind them: the day list of the
// selected date, the to-do list, their sort state, the moves of rows between the lists and
// onto dates, the notes write-back and the alarm toggle. It is the only code that writes
// grid.grd and gridNon.grd, and it announces every change; the windows only listen. Other
// programs may write the files too: each save holds the data folder's lock, and a file another
// program replaced is read again (when seen, and before any save over it).
class TaskLists : public QObject
{
    Q_OBJECT
public:
    enum class List { Day, Todo };

    // Columns of the day list (the store's columns without the key) and of the to-do list.
    struct DayColumn
    {
        enum : int { Time = 0, Category = 1, What = 2, Done = 3, Alarm = 4 };
    };
    struct TodoColumn
    {
        enum : int { Category = 0, What = 1, Done = 2 };
    };
    static constexpr int kDayColumns = TaskStore::kDayColumns;
    static constexpr int kTodoColumns = 3;

    static const QString kGridFile; // grid.grd
    static const QString kGridNonFile; // gridNon.grd

    // A row handed across a dialog or a drag: its list, its row then and its cells then. The
    // dialog's event loop may re-read the day list in another order (the night's refresh), so
    // the row is found again by its cells afterwards.
    struct RowHandle
    {
        List list = List::Day;
        int row = -1;
        std::vector<QString> cells;
    };

    // How the day list changed: edited in place (the current row stays), or read again for a
    // date (the first row becomes current).
    enum class DayChange { Edited, Reread };
    enum class Marks { All, Selected };

    // options and clock are read live; prompts asks the drag questions.
    TaskLists(const QString &dataFolder, Prompts &prompts, const Options &options,
              const Clock &clock, QObject *parent = nullptr);
    ~TaskLists() override;

    QString gridPath() const;
    QString gridNonPath() const;

    // Off (the default), every save writes its file before it returns. On (the main window),
    // a save does its work on the lists at once and the file is written on a thread of its
    // own from a snapshot; a failure of that write is told as one in the foreground is.
    void setBackgroundSaves(bool on);
    bool backgroundSaves() const { return m_saves != nullptr; }
    // Waits until every save asked is written. A write that failed leaves its file with a
    // change not yet written, for the next save (the exit's) to write and report.
    void waitForSaves();
    // How the window tells a save that failed, whether it was written in the foreground or not.
    void reportSaveFailure(const GridFileError &error);

    // Reads both files. The message to show when the program must end, empty when all was read.
    // The saves of closing write only lists that were read whole.
    QString load();
    bool loaded() const { return m_loaded; }
    // A read of grid.grd begun before the window was built; the next read of it takes it.
    void adoptPreload(std::unique_ptr<StorePreload> preload) { m_preload = std::move(preload); }

    TaskStore &store() { return m_store; }
    const TaskStore &store() const { return m_store; }
    GridTable &day() { return m_day; }
    GridTable &todo() { return m_todo; }
    GridTable &table(List list) { return list == List::Day ? m_day : m_todo; }
    const GridTable &table(List list) const { return list == List::Day ? m_day : m_todo; }

    // The selected date and its day list.
    QDate selectedDate() const { return m_selectedDate; }
    // Reads the date's shown rows into the day list (announced as Reread).
    void setSelectedDate(QDate date);
    void readSelectedDate();

    // The saves; each throws GridFileError when its file cannot be written.
    // The day list back into the store for the selected date, then tidy, sort and save.
    void writeSelectedDate();
    void saveTodo();
    // Tidy, sort and save the store (after rows were added to it).
    void saveStore();
    // The store as it stands, without the tidy (a batch that keeps the store in order itself).
    void saveStoreAsIs();
    // The saves of closing, once every save asked is written: the store, then the to-do list
    // even when the store failed, each only when it holds a change not yet written; into
    // another folder when one is given (the user's way out of a full disk), both whole.
    void saveAll(const QString &folder = QString());
    // Both lists as they stand after a clear in place: the store, then the to-do list; the
    // to-do list is kept as it was on disk when the store could not be written.
    void saveStoreAndTodoAsIs();

    // Announcements for changes made through the tables directly (the task commands).
    void dayListEdited() { Q_EMIT dayListChanged(DayChange::Edited); }
    void todoListEdited() { Q_EMIT todoListChanged(); }
    void marksEdited(Marks marks) { Q_EMIT marksChanged(marks); }
    // Rows of the store changed outside the lists (tasks moved forward): the day list is read
    // again and every mark redrawn.
    void storeEdited();
    // The store and the to-do list were both replaced (a restore, a clear): both lists are
    // read again and every mark redrawn.
    void listsReplaced();

    // Reads again, and announces, each file another program changed since this one last read
    // or wrote it. False when none had changed; a damaged or missing file is left unread (the
    // lists keep what they had) and reported in *error.
    bool reloadChangedFiles(QString *error = nullptr);

    // File, "Export as iCalendar...": asks for the file and writes every task and to-do.
    void exportICalendar();

    RowHandle handle(List list, int row) const;
    // The row that holds the handle's cells now, the handle's own row preferred; -1 when gone.
    int find(const RowHandle &handle) const;

    // Sort state of the title clicks.
    int sortColumn(List list) const { return sortState(list).column; }
    ListSort::Direction sortDirection(List list) const { return sortState(list).direction; }
    // A title click; false when the list has fewer than two rows to sort.
    bool sortClick(List list, int column);
    // The day list sorted again by its current column and direction (after an add).
    void sortDayList();

    // Moves a dragged row onto the data row targetRow of the target list, asking first when
    // the options say so. The row to select afterwards, or -1 when nothing moved.
    int moveRow(const RowHandle &row, List target, int targetRow);
    // Moves a dragged row onto a date. False when nothing moved. A failed save does not cost
    // the task: it reaches its new date in memory, the lists are announced, then the save's
    // GridFileError is thrown.
    bool moveToDate(const RowHandle &row, QDate target);

    // The notes of the day-list row from the memo (lines as the memo shows them); written
    // back to the store.
    void setNotes(int row, const QString &memoText);
    // Alarm Yes/No of the day-list row, written back; false when the row holds no task.
    bool toggleAlarm(int row);

    // ---- Changes made on a data folder's files, without a window (the command line) ----
    // Each holds the folder's lock for its whole read, change and write, checks every file it
    // reads whole, and writes through the atomic writer. The store is not rebuilt in memory for
    // a change of one task: the change is spliced into the file's own bytes where the file
    // allows, and only the rows of the dates concerned are decoded. A file that cannot be read
    // is never written.
    struct FolderChange
    {
        enum class Result { Done, NoSuchTask, NoSuchTodo, Damaged, NotWritten };
        Result result = Result::Done;
        QString message; // what went wrong, for the user
        QString id; // after an add or a move: the task's key, or the to-do's "t3"
    };
    enum class RowChange { Done, Delete, Move };
    static FolderChange addTaskToFolder(const QString &folder, int day,
                                        const TaskStore::Task &task);
    static FolderChange addTodoToFolder(const QString &folder, const QString &category,
                                        const QString &what);
    // key as listings show it (46377.101); targetDay only for a move.
    static FolderChange changeTaskInFolder(const QString &folder, const QString &key,
                                           RowChange change, int targetDay = 0);
    // row: the to-do list's data row (from 1); a to-do moved onto a date becomes its task.
    static FolderChange changeTodoInFolder(const QString &folder, int row, RowChange change,
                                           int targetDay = 0);

Q_SIGNALS:
    void dayListChanged(TaskLists::DayChange change);
    void todoListChanged();
    void marksChanged(TaskLists::Marks marks);

private:
    struct SortState
    {
        int column = -1; // none picked yet
        ListSort::Direction direction = ListSort::Direction::Ascending;
    };
    SortState &sortState(List list) { return list == List::Day ? m_daySort : m_todoSort; }
    const SortState &sortState(List list) const
    {
        return list == List::Day ? m_daySort : m_todoSort;
    }
    void announce(List list);
    enum class File { Grid, Todo };
    // Makes change and writes the file: under the data folder's lock, after reading again a
    // file that changed on disk, at once or on the save thread. mergeable: the change puts the
    // day list into the store, so it is made on the file as read again; otherwise the change
    // is refused. A changed file that cannot be read again is not written over.
    void save(File file, bool mergeable, const std::function<void()> &change);
    void lockedSave(File file, bool mergeable, const std::function<void()> &change);
    // The lock is held. Reads the changed file again; throws the refusal of a change that
    // cannot be merged, and gives the damage of a file that cannot be read.
    std::optional<GridFileError> rereadBeforeWrite(File file, bool mergeable);
    void writeNow(File file);
    void queueSave(File file, bool mergeable);
    void saveDone(File file, bool mergeable, quint64 changes, const GridTable &todo,
                  const std::set<int> &days, const SaveQueue::Outcome &outcome);
    void saveFailed(const GridFileError &error);
    bool dirty(File file) const;
    bool busy(File file) const;
    QString path(File file) const { return file == File::Grid ? gridPath() : gridNonPath(); }
    FileStamp &stamp(File file) { return file == File::Grid ? m_gridStamp : m_todoStamp; }
    bool changedOnDisk(File file) const;
    void reloadGrid();
    // A store read from grid.grd (stamped before the read) becomes the lists' store.
    void adoptRead(TaskStore &&read, const FileStamp &stamp);
    void reloadTodo();
    void watch();
    // "Keep an iCalendar copy up to date": rewritten after each save; a failure is told once
    // until a write succeeds again.
    void keepICalendarCopy();
    void copyWritten(bool ok, const QString &reason);

    QString m_dataFolder;
    Prompts &m_prompts;
    const Options &m_options;
    const Clock &m_clock;
    TaskStore m_store;
    std::unique_ptr<StorePreload> m_preload;
    GridTable m_day;
    GridTable m_todo;
    QDate m_selectedDate;
    SortState m_daySort, m_todoSort;
    bool m_loaded = false;
    FileStamp m_gridStamp, m_todoStamp;
    QFileSystemWatcher *m_watcher = nullptr;
    bool m_copyFailed = false;
    // What the files hold: the store's change count when written, the to-do list as written.
    quint64 m_gridWritten = 0;
    GridTable m_todoWritten;
    std::unique_ptr<SaveQueue> m_saves;
    // Coalesced requests are merged on a file read again only when each of them could be.
    bool m_mergeable[2] = {true, true};
    // The dates whose day list was written back into the store since the store was last
    // written: merged into the file when another program replaced it meanwhile.
    std::set<int> m_unwrittenDays;
    // While waiting for the saves, a failed write is left for the exit's save to tell.
    bool m_quietFailures = false;
    bool m_ending = false;
};
