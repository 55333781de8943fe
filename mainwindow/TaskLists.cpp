#include "mainwindow/TaskLists.h"

#include "alarms/AlarmEngine.h"
#include "output/ICalendarFile.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "settings/Options.h"
#include "store/DataLock.h"
#include "store/DateFormat.h"
#include "store/GridFile.h"
#include "store/LineEndings.h"
#include "store/Utility.h"

#include <QFileInfo>
#include <QFileSystemWatcher>

#include <algorithm>
#include <exception>

const QString TaskLists::kGridFile = QStringLiteral("grid.grd");
const QString TaskLists::kGridNonFile = QStringLiteral("gridNon.grd");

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

TaskLists::~TaskLists() = default;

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
            m_store = std::move(read.store);
            m_gridStamp = read.stamp;
            return;
        }
    }
    // The stamp before the read: a change made during it is seen as one more change.
    const FileStamp stamp = FileStamp::of(gridPath());
    if (!stamp.exists)
        throw GridFileError(QStringLiteral("Grid.grd file not found!"));
    TaskStore fresh;
    fresh.load(gridPath());
    m_store = std::move(fresh);
    m_gridStamp = stamp;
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
}

bool TaskLists::changedOnDisk(File file) const
{
    return file == File::Grid ? FileStamp::of(gridPath()) != m_gridStamp
                              : FileStamp::of(gridNonPath()) != m_todoStamp;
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
    const bool grid = changedOnDisk(File::Grid), todo = changedOnDisk(File::Todo);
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

void TaskLists::lockedSave(File file, bool mergeable, const std::function<void()> &write)
{
    const DataLock lock(m_dataFolder);
    if (!lock.locked())
        throw GridFileError(lock.error());
    bool reread = false;
    if (m_loaded && changedOnDisk(file)) {
        // Read whole again first. What cannot be read (gone, damaged, no longer a file) holds
        // nothing to keep: the save goes on as it would have, and its own failure is told.
        try {
            file == File::Grid ? reloadGrid() : reloadTodo();
            reread = true;
        } catch (const GridFileError &) {
        }
    }
    if (reread) {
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
    }
    write();
    (file == File::Grid ? m_gridStamp : m_todoStamp)
        = FileStamp::of(file == File::Grid ? gridPath() : gridNonPath());
    keepICalendarCopy();
}

void TaskLists::keepICalendarCopy()
{
    if (!m_options.icalCopy || m_options.icalCopyPath.isEmpty())
        return;
    QString reason;
    if (ICalendarFile::write(m_options.icalCopyPath, m_store, m_todo, m_options.alarmMin,
                             &reason)) {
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
    lockedSave(File::Grid, true,
               [this] { m_store.writeToStore(dayNumber(m_selectedDate), m_day, gridPath()); });
}

void TaskLists::saveTodo()
{
    lockedSave(File::Todo, false, [this] { GridFile::save(m_todo, gridNonPath()); });
}

void TaskLists::saveStore()
{
    lockedSave(File::Grid, false, [this] { m_store.SortGridStore(gridPath()); });
}

void TaskLists::saveStoreAsIs()
{
    lockedSave(File::Grid, false, [this] { m_store.save(gridPath()); });
}

void TaskLists::saveAll(const QString &folder)
{
    if (!m_loaded)
        return;
    const QString into = folder.isEmpty() ? m_dataFolder : folder;
    const bool own = folder.isEmpty();
    const DataLock lock(m_dataFolder);
    if (own && !lock.locked())
        throw GridFileError(lock.error());
    // A file another program wrote since it was read holds all this one saved, and more.
    // A full disk may refuse the large store and still take the small to-do list.
    std::exception_ptr storeFailure;
    try {
        if (!own || !changedOnDisk(File::Grid)) {
            m_store.SortGridStore(pathJoin(into, kGridFile));
            if (own)
                m_gridStamp = FileStamp::of(gridPath());
        }
    } catch (const GridFileError &) {
        storeFailure = std::current_exception();
    }
    if (!own || !changedOnDisk(File::Todo)) {
        GridFile::save(m_todo, pathJoin(into, kGridNonFile));
        if (own)
            m_todoStamp = FileStamp::of(gridNonPath());
    }
    if (own)
        keepICalendarCopy();
    if (storeFailure)
        std::rethrow_exception(storeFailure);
}

void TaskLists::saveStoreAndTodoAsIs()
{
    m_store.save(gridPath());
    GridFile::save(m_todo, gridNonPath());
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
