#include "mainwindow/TaskLists.h"

#include "alarms/AlarmEngine.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "settings/Options.h"
#include "store/DateFormat.h"
#include "store/GridFile.h"
#include "store/LineEndings.h"
#include "store/Utility.h"

#include <QFileInfo>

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
        m_store.load(gridPath());
        GridTable todo(kTodoColumns, 2);
        GridFile::load(todo, gridNonPath());
        if (todo.columnCount() != kTodoColumns)
            todo.setSize(kTodoColumns, todo.rowCount());
        if (todo.rowCount() < 2)
            todo.setRowCount(2);
        m_todo = std::move(todo);
    } catch (const GridFileError &e) {
        return e.message();
    }
    m_loaded = true;
    Q_EMIT todoListChanged();
    readSelectedDate();
    return {};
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
    m_store.writeToStore(dayNumber(m_selectedDate), m_day, gridPath());
}

void TaskLists::saveTodo()
{
    GridFile::save(m_todo, gridNonPath());
}

void TaskLists::saveStore()
{
    m_store.SortGridStore(gridPath());
}

void TaskLists::saveStoreAsIs()
{
    m_store.save(gridPath());
}

void TaskLists::saveAll(const QString &folder)
{
    if (!m_loaded)
        return;
    const QString into = folder.isEmpty() ? m_dataFolder : folder;
    // A full disk may refuse the large store and still take the small to-do list.
    std::exception_ptr storeFailure;
    try {
        m_store.SortGridStore(pathJoin(into, kGridFile));
    } catch (const GridFileError &) {
        storeFailure = std::current_exception();
    }
    GridFile::save(m_todo, pathJoin(into, kGridNonFile));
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
