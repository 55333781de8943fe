#include "mainwindow/TaskLists.h"

#include "alarms/AlarmEngine.h"
#include "output/ICalendarFile.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "settings/Options.h"
#include "store/DataFolder.h"
#include "store/DataLock.h"
#include "store/DateFormat.h"
#include "store/GridFile.h"
#include "store/LineEndings.h"
#include "store/SaveQueue.h"
#include "store/Utility.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>

#include <algorithm>
#include <exception>
#include <utility>

const QString TaskLists::kGridFile = DataFolder::kGridFile;
const QString TaskLists::kGridNonFile = DataFolder::kGridNonFile;

TaskLists::TaskLists(const QString &dataFolder, Prompts &prompts, const Options &options,
                     const Clock &clock, QObject *parent)
    : QObject(parent)
    , m_dataFolder(dataFolder)
    , m_prompts(prompts)
    , m_options(options)
    , m_clock(clock)
    , m_day(kDayColumns, 2)
    , m_todo(kTodoColumns, 2)
{
    m_day.setTitles({QStringLiteral("Time"), QStringLiteral("Category"), QStringLiteral("What"),
                     QStringLiteral("Done?"), QStringLiteral("Alarm?")});
    m_todo.setTitles({QStringLiteral("Category"), QStringLiteral("What"), QStringLiteral("Done?")});
    m_selectedDate = m_clock.today();
}

TaskLists::~TaskLists()
{
    // What is still being written is written; nothing can be told or shown any more.
    blockSignals(true);
    m_quietFailures = true;
    m_ending = true;
    if (m_saves)
        m_saves->flush();
}

QString TaskLists::gridPath() const
{
    return pathJoin(m_dataFolder, kGridFile);
}

QString TaskLists::gridNonPath() const
{
    return pathJoin(m_dataFolder, kGridNonFile);
}

QString TaskLists::load()
{
    if (!QFileInfo::exists(gridPath()))
        return QStringLiteral("Grid.grd file not found!");
    if (!QFileInfo::exists(gridNonPath()))
        return QStringLiteral("GridNon.grd file not found!");
    try {
        reloadGrid();
        reloadTodo();
    } catch (const GridFileError &e) {
        return e.message();
    }
    m_loaded = true;
    watch();
    Q_EMIT todoListChanged();
    readSelectedDate();
    return {};
}

void TaskLists::reloadGrid()
{
    if (const std::unique_ptr<StorePreload> preload = std::move(m_preload);
        preload && preload->path() == gridPath()) {
        // A file that was not there yet is read below, as if there had been no early read.
        if (StorePreload::Result read = preload->take(); read.stamp.exists) {
            adoptRead(std::move(read.store), read.stamp);
            return;
        }
    }
    // The stamp before the read: a change made during it is seen as one more change.
    const FileStamp stamp = FileStamp::of(gridPath());
    if (!stamp.exists)
        throw GridFileError(QStringLiteral("Grid.grd file not found!"));
    TaskStore fresh;
    fresh.load(gridPath());
    adoptRead(std::move(fresh), stamp);
}

void TaskLists::adoptRead(TaskStore &&read, const FileStamp &stamp)
{
    read.setFilter(m_store.filter()); // the window's filter still holds
    m_store = std::move(read);
    m_gridStamp = stamp;
    // The store is as its file holds it, so the end of the run need not write it; rows the load
    // had to put right are written by the next save.
    m_gridWritten = m_store.loadedAsRead() ? m_store.changeCount() : m_store.changeCount() - 1;
}

void TaskLists::reloadTodo()
{
    const FileStamp stamp = FileStamp::of(gridNonPath());
    if (!stamp.exists)
        throw GridFileError(QStringLiteral("GridNon.grd file not found!"));
    GridTable todo(kTodoColumns, 2);
    GridFile::load(todo, gridNonPath());
    if (todo.columnCount() != kTodoColumns)
        todo.setSize(kTodoColumns, todo.rowCount());
    if (todo.rowCount() < 2)
        todo.setRowCount(2);
    m_todo = std::move(todo);
    m_todoStamp = stamp;
    m_todoWritten = m_todo;
}

bool TaskLists::changedOnDisk(File file) const
{
    return file == File::Grid ? FileStamp::of(gridPath()) != m_gridStamp
                              : FileStamp::of(gridNonPath()) != m_todoStamp;
}

bool TaskLists::busy(File file) const
{
    return m_saves && m_saves->busy(path(file));
}

bool TaskLists::dirty(File file) const
{
    return file == File::Grid ? m_store.changeCount() != m_gridWritten : !(m_todo == m_todoWritten);
}

void TaskLists::watch()
{
    if (m_watcher)
        return;
    // The folder too: a file replaced by a rename is no longer the one a file watch follows.
    m_watcher = new QFileSystemWatcher(this);
    m_watcher->addPath(m_dataFolder);
    m_watcher->addPaths({gridPath(), gridNonPath()});
    const auto seen = [this] {
        for (const QString &path : {gridPath(), gridNonPath()})
            if (!m_watcher->files().contains(path) && QFileInfo::exists(path))
                m_watcher->addPath(path);
        reloadChangedFiles();
    };
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, seen);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, seen);
}

bool TaskLists::reloadChangedFiles(QString *error)
{
    if (!m_loaded)
        return false;
    // A file this program is writing is its own: its stamp comes with the write's end, and the
    // lists hold what is queued for it.
    const bool grid = !busy(File::Grid) && changedOnDisk(File::Grid);
    const bool todo = !busy(File::Todo) && changedOnDisk(File::Todo);
    if (!grid && !todo)
        return false;
    // A writer that is not done yet ends with a rename, which is seen again.
    const DataLock lock(m_dataFolder, 2000);
    if (!lock.locked()) {
        if (error)
            *error = lock.error();
        return false;
    }
    bool read = false;
    for (const File file : {File::Grid, File::Todo}) {
        if ((file == File::Grid ? grid : todo) && changedOnDisk(file)) {
            try {
                file == File::Grid ? reloadGrid() : reloadTodo();
                read = true;
            } catch (const GridFileError &e) {
                if (error)
                    *error = e.message();
            }
        }
    }
    if (read) {
        Q_EMIT todoListChanged();
        readSelectedDate();
        Q_EMIT marksChanged(Marks::All);
    }
    return read;
}

void TaskLists::setBackgroundSaves(bool on)
{
    if (on == backgroundSaves())
        return;
    if (!on) {
        waitForSaves();
        m_saves.reset();
        return;
    }
    m_saves = std::make_unique<SaveQueue>(m_dataFolder);
}

void TaskLists::waitForSaves()
{
    if (!m_saves)
        return;
    const bool quiet = m_quietFailures;
    m_quietFailures = true;
    m_saves->flush();
    m_quietFailures = quiet;
}

void TaskLists::reportSaveFailure(const GridFileError &error)
{
    m_prompts.error(error.message());
}

void TaskLists::saveFailed(const GridFileError &error)
{
    if (!m_quietFailures)
        reportSaveFailure(error);
}

std::optional<GridFileError> TaskLists::rereadBeforeWrite(File file, bool mergeable)
{
    try {
        file == File::Grid ? reloadGrid() : reloadTodo();
    } catch (const GridFileError &e) {
        // Gone or damaged: what is there stays for the user to see to, and nothing is written
        // over it; the change is made in the lists all the same.
        return GridFileError(e.message()
                             + QStringLiteral("\n\nYour last change was not saved; the file "
                                              "is left as it is."));
    }
    if (!mergeable) {
        // Announced once the caller is done with its rows.
        QMetaObject::invokeMethod(
            this,
            [this] {
                Q_EMIT todoListChanged();
                readSelectedDate();
                Q_EMIT marksChanged(Marks::All);
            },
            Qt::QueuedConnection);
        throw GridFileError(
            QStringLiteral("%1 was changed by another program. It has been read again, "
                           "and your last change was not saved: please make it again.")
                .arg(file == File::Grid ? kGridFile : kGridNonFile));
    }
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT marksChanged(Marks::All); }, Qt::QueuedConnection);
    return std::nullopt;
}

void TaskLists::save(File file, bool mergeable, const std::function<void()> &change)
{
    if (!m_saves) {
        lockedSave(file, mergeable, change);
        return;
    }
    // While a write of the file is queued or in flight, the save thread checks the file.
    std::optional<GridFileError> unread;
    if (m_loaded && !busy(file) && changedOnDisk(file)) {
        const DataLock lock(m_dataFolder);
        if (!lock.locked())
            throw GridFileError(lock.error());
        if (changedOnDisk(file))
            unread = rereadBeforeWrite(file, mergeable);
    }
    if (change)
        change();
    if (unread)
        throw *unread;
    queueSave(file, mergeable);
}

void TaskLists::lockedSave(File file, bool mergeable, const std::function<void()> &change)
{
    const DataLock lock(m_dataFolder);
    if (!lock.locked())
        throw GridFileError(lock.error());
    std::optional<GridFileError> unread;
    if (m_loaded && changedOnDisk(file))
        unread = rereadBeforeWrite(file, mergeable);
    if (change)
        change();
    if (unread)
        throw *unread;
    writeNow(file);
    keepICalendarCopy();
}

void TaskLists::writeNow(File file)
{
    if (file == File::Grid) {
        m_store.save(gridPath());
        m_gridWritten = m_store.changeCount();
    } else {
        GridFile::save(m_todo, gridNonPath());
        m_todoWritten = m_todo;
    }
    stamp(file) = FileStamp::of(path(file));
}

void TaskLists::queueSave(File file, bool mergeable)
{
    bool &merge = m_mergeable[file == File::Grid ? 0 : 1];
    merge = merge && mergeable;
    m_saves->request(path(file), [this, file, &merge] {
        // The snapshot is taken now, when the save thread is ready for this file: a table
        // shares its cells with it until the window changes the table again.
        const bool mergeableNow = std::exchange(merge, true);
        SaveQueue::Job job;
        job.expected = stamp(file);
        GridTable todo = m_todo;
        const quint64 changes = m_store.changeCount();
        if (file == File::Grid) {
            // The snapshot is let go once its text is made, before the slow write and sync:
            // a change in the window from then on no longer copies the store's cells.
            job.write = [table = m_store.table()](const QString &to) mutable {
                const std::vector<QByteArray> parts = GridFile::serializeParts(table);
                table = GridTable();
                GridFile::saveParts(parts, to);
            };
        } else {
            job.write = [todo](const QString &to) { GridFile::save(todo, to); };
        }
        if (m_options.icalCopy && !m_options.icalCopyPath.isEmpty()) {
            TaskStore store = m_store;
            store.setFilter(nullptr);
            job.after = [store = std::move(store), todo, to = m_options.icalCopyPath,
                         minutes = m_options.alarmMin](QString *reason) {
                return ICalendarFile::write(to, store, todo, minutes, reason);
            };
        }
        std::set<int> days;
        if (file == File::Grid)
            days.swap(m_unwrittenDays);
        job.done = [this, file, mergeableNow, changes, days = std::move(days),
                    written
                    = file == File::Todo ? todo : GridTable()](const SaveQueue::Outcome &outcome) {
            saveDone(file, mergeableNow, changes, written, days, outcome);
        };
        return job;
    });
}

void TaskLists::saveDone(File file, bool mergeable, quint64 changes, const GridTable &todo,
                         const std::set<int> &days, const SaveQueue::Outcome &outcome)
{
    using Kind = SaveQueue::Outcome::Kind;
    if (outcome.kind == Kind::Written) {
        stamp(file) = outcome.stamp;
        if (file == File::Grid)
            m_gridWritten = changes;
        else
            m_todoWritten = todo;
        if (m_options.icalCopy && !m_options.icalCopyPath.isEmpty())
            copyWritten(!outcome.afterFailed, outcome.afterReason);
        // Another program may have written between this write and now.
        if (!busy(file) && !m_ending)
            reloadChangedFiles();
        return;
    }
    // Not written: what it held is still to be written.
    m_unwrittenDays.insert(days.begin(), days.end());
    bool &merge = m_mergeable[file == File::Grid ? 0 : 1];
    merge = merge && mergeable;
    if (outcome.kind == Kind::Superseded)
        return; // the newer save holds it all
    if (outcome.kind == Kind::Failed) {
        saveFailed(GridFileError(outcome.message, outcome.reason));
        return;
    }
    // Another program replaced the file before this write: read it again and merge as a save
    // in the foreground does, unless another write of it is still to come.
    if (busy(file) || m_ending)
        return;
    const bool mergeNow = std::exchange(merge, true);
    try {
        const DataLock lock(m_dataFolder);
        if (!lock.locked())
            throw GridFileError(lock.error());
        // The day lists written back since the last write go into the file as read again.
        std::vector<std::pair<int, GridTable>> kept;
        if (file == File::Grid && mergeNow) {
            for (const int day : m_unwrittenDays) {
                GridTable rows(kDayColumns, 2);
                m_store.readFromStore(day, rows);
                kept.emplace_back(day, std::move(rows));
            }
        } else if (file == File::Grid) {
            m_unwrittenDays.clear(); // refused below, and told
        }
        if (const auto unread = rereadBeforeWrite(file, mergeNow))
            throw *unread;
        for (const auto &[day, rows] : kept)
            m_store.writeToStore(day, rows);
        readSelectedDate();
        queueSave(file, true);
    } catch (const GridFileError &e) {
        reportSaveFailure(e);
    }
}

void TaskLists::keepICalendarCopy()
{
    if (!m_options.icalCopy || m_options.icalCopyPath.isEmpty())
        return;
    QString reason;
    const bool ok = ICalendarFile::write(m_options.icalCopyPath, m_store, m_todo,
                                         m_options.alarmMin, &reason);
    copyWritten(ok, reason);
}

void TaskLists::copyWritten(bool ok, const QString &reason)
{
    if (ok) {
        m_copyFailed = false;
        return;
    }
    if (m_copyFailed)
        return;
    m_copyFailed = true;
    // Told once the command that saved is done.
    const QString message = QStringLiteral("The iCalendar copy %1 could not be written: %2")
                                .arg(m_options.icalCopyPath, reason);
    QMetaObject::invokeMethod(
        this, [this, message] { m_prompts.error(message); }, Qt::QueuedConnection);
}

void TaskLists::exportICalendar()
{
    const QString path = ICalendarFile::withExtension(
        m_prompts.saveFile(QStringLiteral("Export as iCalendar"), QStringLiteral("oriel.ics"),
                           QStringLiteral("iCalendar files (*.ics);;All files (*)")));
    if (path.isEmpty())
        return;
    QString reason;
    if (!ICalendarFile::write(path, m_store, m_todo, m_options.alarmMin, &reason))
        m_prompts.error(QStringLiteral("%1 could not be written: %2").arg(path, reason));
}

void TaskLists::setSelectedDate(QDate date)
{
    if (!date.isValid())
        return;
    m_selectedDate = date;
    readSelectedDate();
}

void TaskLists::readSelectedDate()
{
    m_store.readFromStore(dayNumber(m_selectedDate), m_day);
    Q_EMIT dayListChanged(DayChange::Reread);
}

void TaskLists::writeSelectedDate()
{
    save(File::Grid, true, [this] {
        m_store.writeToStore(dayNumber(m_selectedDate), m_day);
        if (m_saves)
            m_unwrittenDays.insert(dayNumber(m_selectedDate));
    });
}

void TaskLists::saveTodo()
{
    save(File::Todo, false, {});
}

void TaskLists::saveStore()
{
    save(File::Grid, false, [this] { m_store.tidyAndSort(); });
}

void TaskLists::saveStoreAsIs()
{
    save(File::Grid, false, {});
}

void TaskLists::saveAll(const QString &folder)
{
    if (!m_loaded)
        return;
    waitForSaves();
    const QString into = folder.isEmpty() ? m_dataFolder : folder;
    // The last save hands the data folder in by name: it is this folder all the same.
    const bool own = folder.isEmpty() || QDir(folder) == QDir(m_dataFolder);
    const DataLock lock(m_dataFolder);
    if (own && !lock.locked())
        throw GridFileError(lock.error());
    // In its own folder a file is written only when it holds a change not yet written. A file
    // another program wrote since it was read holds all this one saved, and more; one that
    // cannot be read any more is left as it is, and told.
    std::exception_ptr failure;
    bool wrote = false;
    const auto mayWrite = [&](File file) {
        if (!changedOnDisk(file))
            return dirty(file);
        const QFileInfo info(path(file));
        if (!info.isFile())
            return true; // gone: only the lists hold the tasks now
        try {
            if (file == File::Grid) {
                TaskStore check;
                check.load(gridPath());
            } else {
                GridTable check;
                GridFile::load(check, gridNonPath());
            }
        } catch (const GridFileError &e) {
            if (!failure)
                failure = std::make_exception_ptr(GridFileError(e.message()));
        }
        return false;
    };
    // A full disk may refuse the large store and still take the small to-do list.
    try {
        m_store.tidyAndSort();
        if (!own) {
            m_store.save(pathJoin(into, kGridFile));
        } else if (mayWrite(File::Grid)) {
            writeNow(File::Grid);
            wrote = true;
        }
    } catch (const GridFileError &) {
        failure = std::current_exception();
    }
    try {
        if (!own) {
            GridFile::save(m_todo, pathJoin(into, kGridNonFile));
        } else if (mayWrite(File::Todo)) {
            writeNow(File::Todo);
            wrote = true;
        }
    } catch (const GridFileError &) {
        if (!failure)
            failure = std::current_exception();
    }
    if (wrote)
        keepICalendarCopy();
    if (failure)
        std::rethrow_exception(failure);
}

void TaskLists::saveStoreAndTodoAsIs()
{
    // Whatever is still being written goes first, so it cannot land over these.
    waitForSaves();
    m_store.save(gridPath());
    m_gridWritten = m_store.changeCount();
    m_gridStamp = FileStamp::of(gridPath());
    GridFile::save(m_todo, gridNonPath());
    m_todoWritten = m_todo;
    m_todoStamp = FileStamp::of(gridNonPath());
}

void TaskLists::storeEdited()
{
    readSelectedDate();
    Q_EMIT marksChanged(Marks::All);
}

void TaskLists::listsReplaced()
{
    storeEdited();
    Q_EMIT todoListChanged();
}

TaskLists::RowHandle TaskLists::handle(List list, int row) const
{
    RowHandle h {list, row, {}};
    const GridTable &t = table(list);
    if (row >= 1 && row < t.rowCount()) {
        const auto cells = t.rowCells(row);
        h.cells.assign(cells.begin(), cells.end());
    }
    return h;
}

int TaskLists::find(const RowHandle &h) const
{
    const GridTable &t = table(h.list);
    if (h.cells.size() != static_cast<size_t>(t.columnCount()))
        return -1;
    return t.findRow(h.cells, h.row);
}

bool TaskLists::sortClick(List list, int column)
{
    GridTable &t = table(list);
    if (t.rowCount() - 1 < 2)
        return false;
    SortState &state = sortState(list);
    if (state.column == column) {
        state.direction = state.direction == ListSort::Direction::Ascending
            ? ListSort::Direction::Descending
            : ListSort::Direction::Ascending;
    } else {
        state.column = column;
        state.direction = ListSort::Direction::Ascending;
    }
    ListSort::sortRows(t, state.column, state.direction, list == List::Day ? DayColumn::Time : -1);
    announce(list);
    return true;
}

void TaskLists::sortDayList()
{
    // Time ascending until the user has picked a column.
    ListSort::sortRows(m_day, std::max(m_daySort.column, 0), m_daySort.direction, DayColumn::Time);
}

void TaskLists::announce(List list)
{
    if (list == List::Day)
        Q_EMIT dayListChanged(DayChange::Edited);
    else
        Q_EMIT todoListChanged();
}

int TaskLists::moveRow(const RowHandle &row, List target, int targetRow)
{
    GridTable &from = table(row.list);
    GridTable &to = table(target);
    int source = row.row;
    if (source < 1 || source >= from.rowCount() || targetRow < 1 || targetRow >= to.rowCount())
        return -1;
    if (row.list == target) {
        from.moveRow(source, targetRow);
    } else {
        if (from.cell(0, source).isEmpty())
            return -1;
        if (m_options.dragConfirm) {
            const QString question = row.list == List::Day
                ? QStringLiteral("Really move task between grids?  You will lose the Time "
                                 "and Alarm fields.")
                : QStringLiteral("Really move task between grids?");
            const RowHandle dragged = handle(row.list, source);
            if (!m_prompts.confirm(question))
                return -1;
            source = find(dragged);
            targetRow = std::min(targetRow, to.lastRow());
            if (source < 1 || targetRow < 1)
                return -1;
        }
        to.insertRows(targetRow, 1);
        if (row.list == List::Day) {
            to.setCell(TodoColumn::Category, targetRow, from.cell(DayColumn::Category, source));
            to.setCell(TodoColumn::What, targetRow, from.cell(DayColumn::What, source));
            to.setCell(TodoColumn::Done, targetRow, from.cell(DayColumn::Done, source));
        } else {
            to.setCell(DayColumn::Time, targetRow,
                       DateFormat::format(QStringLiteral("t"), m_clock.now().time()));
            to.setCell(DayColumn::Category, targetRow, from.cell(TodoColumn::Category, source));
            to.setCell(DayColumn::What, targetRow, from.cell(TodoColumn::What, source));
            to.setCell(DayColumn::Done, targetRow, from.cell(TodoColumn::Done, source));
            to.setCell(DayColumn::Alarm, targetRow, QStringLiteral("No"));
        }
        from.removeDataRow(source);
    }
    // Both lists are announced before a failed save is reported.
    std::exception_ptr saveFailure;
    try {
        writeSelectedDate();
    } catch (const GridFileError &) {
        saveFailure = std::current_exception();
    }
    Q_EMIT dayListChanged(DayChange::Edited);
    Q_EMIT todoListChanged();
    Q_EMIT marksChanged(Marks::All);
    if (saveFailure)
        std::rethrow_exception(saveFailure);
    return targetRow;
}

bool TaskLists::moveToDate(const RowHandle &row, QDate target)
{
    const bool fromDay = row.list == List::Day;
    GridTable &from = table(row.list);
    int source = row.row;
    if (!target.isValid() || source < 1 || source >= from.rowCount())
        return false;
    // An empty row carries no task to move.
    if (fromDay ? from.cell(DayColumn::Time, source).isEmpty() : from.isRowEmpty(source))
        return false;
    if (m_options.dragConfirm) {
        const RowHandle dragged = handle(row.list, source);
        if (!m_prompts.confirm(QStringLiteral("Really move task?")))
            return false;
        source = find(dragged);
        if (source < 1)
            return false;
    }
    TaskStore::Task task;
    if (fromDay) {
        task = {from.cell(DayColumn::Time, source), from.cell(DayColumn::Category, source),
                from.cell(DayColumn::What, source), from.cell(DayColumn::Done, source),
                from.cell(DayColumn::Alarm, source)};
    } else {
        task = {DateFormat::format(QStringLiteral("t"), m_clock.now().time()),
                from.cell(TodoColumn::Category, source), from.cell(TodoColumn::What, source),
                from.cell(TodoColumn::Done, source), QStringLiteral("No")};
    }
    // The source row goes without the question about repeats.
    from.removeDataRow(source);
    std::exception_ptr saveFailure;
    try {
        writeSelectedDate();
    } catch (const GridFileError &) {
        saveFailure = std::current_exception();
    }
    const int day = dayNumber(target);
    m_store.addDatedTask(day, m_store.FindNextStoreFraction(day), task);
    try {
        saveStore();
    } catch (const GridFileError &) {
        saveFailure = std::current_exception();
    }
    Q_EMIT todoListChanged();
    readSelectedDate();
    Q_EMIT marksChanged(Marks::All);
    if (saveFailure)
        std::rethrow_exception(saveFailure);
    return true;
}

void TaskLists::setNotes(int row, const QString &memoText)
{
    if (row < 1 || row >= m_day.rowCount())
        return;
    m_day.setCell(DayColumn::What, row, LineEndings::toStored(memoText));
    writeSelectedDate();
}

bool TaskLists::toggleAlarm(int row)
{
    if (!AlarmEngine::toggleTaskAlarm(m_day, row))
        return false;
    std::exception_ptr saveFailure;
    try {
        writeSelectedDate();
    } catch (const GridFileError &) {
        saveFailure = std::current_exception();
    }
    Q_EMIT dayListChanged(DayChange::Edited);
    Q_EMIT marksChanged(Marks::Selected);
    if (saveFailure)
        std::rethrow_exception(saveFailure);
    return true;
}
