#include "mainwindow/TaskCommands.h"

#include "platform/Prompts.h"
#include "settings/Options.h"
#include "store/GridFile.h"
#include "store/GridTable.h"
#include "store/RowFilter.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <algorithm>
#include <vector>

namespace {

// Columns of the two lists.
constexpr int Time = 0, Category = 1, What = 2, Done = 3, Alarm = 4;
constexpr int TodoCategory = 0, TodoWhat = 1, TodoDone = 2;

std::vector<QString> cellsOf(const GridTable &table, int row)
{
    const auto cells = table.rowCells(row);
    return {cells.begin(), cells.end()};
}

// The row that holds these cells now, or -1. A dialog's event loop runs the window's timers,
// and the night's refresh re-reads the day list in store order, which need not be the order
// the user sorted it in: the row chosen before the dialog may hold another task afterwards.
int rowAgain(const GridTable &table, int row, const std::vector<QString> &cells)
{
    return table.findRow(cells, row);
}

} // namespace

TaskCommands::TaskCommands(TaskStore &store, GridTable &gridDay, GridTable &gridNonday,
                           Prompts &prompts, const Options &options, Paths paths, Host host)
    : m_store(store)
    , m_day(gridDay)
    , m_todo(gridNonday)
    , m_prompts(prompts)
    , m_options(options)
    , m_paths(std::move(paths))
    , m_host(std::move(host))
{
}

void TaskCommands::writeBack(QDate date)
{
    m_store.writeToStore(dayNumber(date), m_day, m_paths.grid);
}

void TaskCommands::saveTodo()
{
    GridFile::save(m_todo, m_paths.gridNon);
}

QString TaskCommands::deleteQuestion(const QString &what)
{
    return QStringLiteral("Really delete \"") + what.left(50) + QStringLiteral(" ... \"?");
}

void TaskCommands::add(List list, QDate selected, QDate today)
{
    const EditRequest request = list == List::Day ? EditRequest::addTask(selected, today)
                                                  : EditRequest::addTodo(selected);
    const EditResult result = m_host.runEditor(request);
    if (result.accepted) {
        if (list == List::Day && result.isMoved(selected)) {
            // Moved to another date while being entered: it goes straight to that date.
            const int day = dayNumber(result.rescheduleDate);
            m_store.addDatedTask(day, m_store.FindNextStoreFraction(day),
                                 {result.timeText(), result.category, result.trimmedWhat(),
                                  yesNo(result.done), yesNo(result.alarm)});
            m_store.SortGridStore(m_paths.grid);
            m_host.redrawCalendars(true);
        } else if (list == List::Day) {
            const int row = firstEmptyRow(m_day);
            m_day.setCell(Time, row, result.timeText());
            m_day.setCell(Category, row, result.category);
            m_day.setCell(What, row, result.trimmedWhat());
            m_day.setCell(Done, row, yesNo(result.done));
            m_day.setCell(Alarm, row, yesNo(result.alarm));
            m_host.sortDayList();
            writeBack(selected);
            m_host.redrawCalendars(result.storeChanged);
        } else {
            const int row = firstEmptyRow(m_todo);
            QString what = result.what;
            while (!what.isEmpty() && what.back() == u' ')
                what.chop(1);
            m_todo.setCell(TodoCategory, row, result.category);
            m_todo.setCell(TodoWhat, row, what);
            m_todo.setCell(TodoDone, row, yesNo(result.done));
        }
        m_host.listsChanged();
    }
    if (list == List::Day && !m_filterNoticeShown && m_filter && m_filter->FiltersOn()) {
        m_filterNoticeShown = true;
        m_prompts.information(QStringLiteral(
            "Note that since you have filters turned on it may look like the new task has "
            "disappeared. Turn the filters off and it will re-appear."));
    }
    if (list == List::Todo)
        saveTodo();
}

void TaskCommands::edit(List list, int row, EditRequest::Mode mode, QDate selected, QDate today,
                        QTime now, bool saveTodoAfterwards)
{
    GridTable &t = table(list);
    if (row < 1 || row >= t.rowCount())
        return;
    const bool day = list == List::Day;
    if ((day ? t.cell(Time, row) : t.cell(TodoWhat, row)).isEmpty()) {
        m_prompts.error(
            QStringLiteral("There is nothing to edit.  Click the plus symbol to add a new item."));
        return;
    }
    const QString done = t.cell(day ? Done : TodoDone, row);
    if (mode == EditRequest::Mode::Complete && done == u"Yes") {
        m_prompts.error(QStringLiteral("The task is already marked as complete."));
        return;
    }
    const EditRequest request = day
        ? EditRequest::editTask(mode, selected, today, now, t.cell(Time, row),
                                t.cell(Category, row), t.cell(What, row), done, t.cell(Alarm, row))
        : EditRequest::editTodo(mode, selected, t.cell(TodoCategory, row), t.cell(TodoWhat, row),
                                done);
    const std::vector<QString> before = cellsOf(t, row);
    const EditResult result = m_host.runEditor(request);
    if (result.accepted) {
        row = rowAgain(t, row, before);
        if (day && result.isMoved(selected)) {
            // Added to its new date first: a failed save in the write-back of the old date
            // must not leave the task on neither.
            const int target = dayNumber(result.rescheduleDate);
            m_store.addDatedTask(target, m_store.FindNextStoreFraction(target),
                                 {result.timeText(), result.category, result.what,
                                  yesNo(result.done), yesNo(result.alarm)});
            if (row > 0)
                deleteEntry(List::Day, row, true, true, selected);
            m_store.SortGridStore(m_paths.grid);
            m_host.redrawCalendars(true);
        } else if (day) {
            if (row < 0) // gone from the list meanwhile: the edit is kept as a task of its own
                row = firstEmptyRow(t);
            t.setCell(Time, row, result.timeText());
            t.setCell(Category, row, result.category);
            t.setCell(What, row, result.what);
            t.setCell(Done, row, yesNo(result.done));
            t.setCell(Alarm, row, yesNo(result.alarm));
            writeBack(selected);
            m_host.redrawCalendars(result.storeChanged);
        } else {
            if (row < 0)
                row = firstEmptyRow(t);
            t.setCell(TodoCategory, row, result.category);
            t.setCell(TodoWhat, row, result.what);
            t.setCell(TodoDone, row, yesNo(result.done));
        }
        m_host.listsChanged();
    }
    if (list == List::Todo && saveTodoAfterwards)
        saveTodo();
}

void TaskCommands::clone(List list, int row, QDate selected)
{
    GridTable &t = table(list);
    if (row < 1 || row >= t.rowCount() || t.cell(0, row).isEmpty()) {
        m_prompts.error(QStringLiteral("There is nothing selected to clone."));
        return;
    }
    t.insertRows(row, 1);
    t.setRowCells(row, t.rowCells(row + 1));
    if (list == List::Day) {
        writeBack(selected);
        m_host.redrawCalendars(false);
    }
    m_host.listsChanged();
}

void TaskCommands::remove(List list, int row, QDate selected)
{
    GridTable &t = table(list);
    const bool day = list == List::Day;
    const int whatColumn = day ? What : TodoWhat;
    const int categoryColumn = day ? Category : TodoCategory;
    if (row < 1 || row >= t.rowCount()
        || (t.cell(whatColumn, row).isEmpty() && t.cell(categoryColumn, row).isEmpty())) {
        m_prompts.error(QStringLiteral("There is nothing selected to delete."));
        return;
    }
    const std::vector<QString> before = cellsOf(t, row);
    if (!m_options.confirm || m_prompts.confirm(deleteQuestion(t.cell(whatColumn, row)))) {
        row = rowAgain(t, row, before);
        if (row > 0) // the task confirmed, wherever it stands now; gone already: nothing to do
            deleteEntry(list, row, day, false, selected);
    }
    if (!day)
        saveTodo();
}

int TaskCommands::countRepeats(int day, const QString &category, const QString &what,
                               const QString &done) const
{
    int count = 0;
    for (int r = 1; r < m_store.rowCount(); ++r)
        if (m_store.rowDay(r) > day && m_store.cell(TaskStore::Category, r) == category
            && m_store.cell(TaskStore::What, r) == what && m_store.cell(TaskStore::Done, r) == done)
            ++count;
    return count;
}

bool TaskCommands::deleteEntry(List list, int row, bool writeBackAfterwards, bool quiet, QDate date)
{
    bool repeatsDeleted = false;
    if (list == List::Day) {
        const QString category = m_day.cell(Category, row);
        const QString what = m_day.cell(What, row);
        const QString done = m_day.cell(Done, row);
        const std::vector<QString> chosen = cellsOf(m_day, row);
        const int day = dayNumber(date);
        const int repeats = quiet ? 0 : countRepeats(day, category, what, done);
        const bool deleteRepeats = repeats > 0
            && m_prompts.confirmWarning(
                QStringLiteral("Delete all repeats?"),
                QStringLiteral("This event appears to be repeated %1 times in the future.  "
                               "Delete all repeats?")
                    .arg(repeats),
                Prompts::DefaultButton::No);
        // Removed after the question: its event loop may have re-read the list.
        row = rowAgain(m_day, row, chosen);
        if (row > 0)
            m_day.removeDataRow(row);
        if (deleteRepeats) {
            m_store.removeRowsIf([&](int r) {
                return m_store.rowDay(r) > day && m_store.cell(TaskStore::Category, r) == category
                    && m_store.cell(TaskStore::What, r) == what
                    && m_store.cell(TaskStore::Done, r) == done;
            });
            repeatsDeleted = true;
        }
    } else {
        m_todo.removeDataRow(row);
    }
    if (writeBackAfterwards) {
        writeBack(date);
        m_host.redrawCalendars(false);
    }
    m_host.listsChanged();
    if (repeatsDeleted)
        m_host.redrawCalendars(true);
    return repeatsDeleted;
}
