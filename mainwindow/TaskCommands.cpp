/*
 * Carries out add, edit, clone and remove on the day list and the to-do list, working on the
 * tables that TaskLists owns. Each of the four runs its body through announcingOnFailure; the body
 * checks or picks a row, asks the user where needed, changes the cells, then saves and announces.
 * Day rows reach the store through writeBack, a task for another date goes into the store
 * directly, and the to-do list has a save of its own. A row number does not outlast a dialog: edit
 * and delete keep the row's cells and look the row up again afterwards.
 */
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
constexpr int Time = TaskLists::DayColumn::Time, Category = TaskLists::DayColumn::Category,
              What = TaskLists::DayColumn::What, Done = TaskLists::DayColumn::Done,
              Alarm = TaskLists::DayColumn::Alarm;
constexpr int TodoCategory = TaskLists::TodoColumn::Category,
              TodoWhat = TaskLists::TodoColumn::What, TodoDone = TaskLists::TodoColumn::Done;

// The strings are copied into a vector of their own, so they still tell what the row held before a
// dialog when the table has changed during it.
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

TaskCommands::List TaskCommands::targetList(Command command, List named, Origin origin, Focus focus)
{
    if (command == Command::Add || command == Command::Delete || origin == Origin::DoubleClick)
        return named;
    // A tool button or a "Mark as completed" menu item names its list, whatever has the focus
    // (a click does not make the window active).
    if (origin == Origin::DayTool || (origin == Origin::DayMenu && command == Command::Complete))
        return List::Day;
    if (origin == Origin::TodoTool || (origin == Origin::TodoMenu && command == Command::Complete))
        return List::Todo;
    if (command == Command::Edit || command == Command::Complete) {
        if (focus == Focus::Todo)
            return List::Todo;
        if (focus == Focus::Day || (origin == Origin::DayMenu && command == Command::Edit))
            return List::Day;
        return List::Todo;
    }
    if (command == Command::Clone)
        return focus == Focus::Todo ? List::Todo : List::Day;
    return named;
}

// The store and table references bind to the objects inside lists, which a reload refills by
// assignment, so they stay good for as long as lists lives. The prompts and options must outlive
// this object too; options.confirm is read at each delete, so a changed setting holds at once.
TaskCommands::TaskCommands(TaskLists &lists, Prompts &prompts, const Options &options,
                           RunEditor runEditor)
    : m_lists(lists)
    , m_store(lists.store())
    , m_day(lists.day())
    , m_todo(lists.todo())
    , m_prompts(prompts)
    , m_options(options)
    , m_runEditor(std::move(runEditor))
{
}

void TaskCommands::announce(List list)
{
    if (list == List::Day)
        m_lists.dayListEdited();
    else
        m_lists.todoListEdited();
}

// The lists are announced even when a save fails, so that the windows show what the tables
// hold before the failure is told.
template<typename Body> void TaskCommands::announcingOnFailure(Body body)
{
    try {
        body();
    } catch (...) {
        // Both lists, because the body may have thrown before it reached its own announce. The
        // exception then goes on unchanged to the caller.
        m_lists.dayListEdited();
        m_lists.todoListEdited();
        throw;
    }
}

void TaskCommands::add(List list, QDate today)
{
    announcingOnFailure([&] { addCommand(list, today); });
}

void TaskCommands::edit(List list, int row, EditRequest::Mode mode, QDate today, QTime now,
                        bool saveTodoAfterwards)
{
    announcingOnFailure([&] { editCommand(list, row, mode, today, now, saveTodoAfterwards); });
}

void TaskCommands::clone(List list, int row)
{
    announcingOnFailure([&] { cloneCommand(list, row); });
}

void TaskCommands::remove(List list, int row)
{
    announcingOnFailure([&] { removeCommand(list, row); });
}

// Puts the day list into the store under the selected date and saves; a failed save throws. Unlike
// saveStore, this save may be merged: when another program has changed the file, it is read again
// and the day list is written into what was read, instead of the change being refused.
void TaskCommands::writeBack()
{
    m_lists.writeSelectedDate();
}

// Takes at most the first 50 characters of the text; the dots are added to a short one as well, so
// "Buy milk" is asked about as "Buy milk ... ".
QString TaskCommands::deleteQuestion(const QString &what)
{
    return QStringLiteral("Really delete \"") + what.left(50) + QStringLiteral(" ... \"?");
}

void TaskCommands::addCommand(List list, QDate today)
{
    const QDate selected = m_lists.selectedDate();
    const EditRequest request = list == List::Day ? EditRequest::addTask(selected, today)
                                                  : EditRequest::addTodo(selected);
    const EditResult result = m_runEditor(request);
    if (result.accepted) {
        if (list == List::Day && result.isMoved(selected)) {
            // Moved to another date while being entered: it goes straight to that date.
            const int day = dayNumber(result.rescheduleDate);
            // The day list shows only the selected date, so m_day is left alone and the task goes
            // into the store itself. saveStore below then tidies and sorts the store before
            // writing it.
            m_store.addDatedTask(day, m_store.FindNextStoreFraction(day),
                                 {result.timeText(), result.category, result.trimmedWhat(),
                                  yesNo(result.done), yesNo(result.alarm)});
            m_lists.saveStore();
            m_lists.marksEdited(TaskLists::Marks::All);
        } else if (list == List::Day) {
            // The row number holds only until sortDayList below, which moves the new row to its
            // place; all cells are therefore set before the sort.
            const int row = firstEmptyRow(m_day);
            m_day.setCell(Time, row, result.timeText());
            m_day.setCell(Category, row, result.category);
            m_day.setCell(What, row, result.trimmedWhat());
            m_day.setCell(Done, row, yesNo(result.done));
            m_day.setCell(Alarm, row, yesNo(result.alarm));
            m_lists.sortDayList();
            writeBack();
            m_lists.marksEdited(result.storeChanged ? TaskLists::Marks::All
                                                    : TaskLists::Marks::Selected);
        } else {
            const int row = firstEmptyRow(m_todo);
            // Only spaces at the end are cut: "  Call  " is kept as "  Call", and a line break at
            // the end stays.
            QString what = result.what;
            while (!what.isEmpty() && what.back() == u' ')
                what.chop(1);
            m_todo.setCell(TodoCategory, row, result.category);
            m_todo.setCell(TodoWhat, row, what);
            m_todo.setCell(TodoDone, row, yesNo(result.done));
        }
        announce(list);
    }
    if (list == List::Day && !m_filterNoticeShown && m_filter && m_filter->FiltersOn()) {
        // Set before the message is shown, so the notice comes at most once in this object's life,
        // even if another add runs while it is open.
        m_filterNoticeShown = true;
        m_prompts.information(QStringLiteral(
            "Note that since you have filters turned on it may look like the new task has "
            "disappeared. Turn the filters off and it will re-appear."));
    }
    if (list == List::Todo)
        m_lists.saveTodo();
}

void TaskCommands::editCommand(List list, int row, EditRequest::Mode mode, QDate today, QTime now,
                               bool saveTodoAfterwards)
{
    const QDate selected = m_lists.selectedDate();
    GridTable &t = table(list);
    if (row < 1 || row >= t.rowCount())
        return;
    const bool day = list == List::Day;
    // A day row counts as a task when it has a time, a to-do row when it has a text.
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
    // Taken before the dialog opens, since these cells are all that identifies the task once it
    // closes.
    const std::vector<QString> before = cellsOf(t, row);
    const EditResult result = m_runEditor(request);
    if (result.accepted) {
        // From here on row is -1 when the task has left the list; each branch below deals with
        // that.
        row = rowAgain(t, row, before);
        if (day && result.isMoved(selected)) {
            // Added to its new date first: a failed save in the write-back of the old date
            // must not leave the task on neither.
            const int target = dayNumber(result.rescheduleDate);
            m_store.addDatedTask(target, m_store.FindNextStoreFraction(target),
                                 {result.timeText(), result.category, result.what,
                                  yesNo(result.done), yesNo(result.alarm)});
            // Quiet, so moving one task never asks about its repeats. The row is removed and the
            // old date written back under the date that was selected before the dialog.
            if (row > 0)
                deleteEntry(List::Day, row, true, true, selected);
            m_lists.saveStore();
            m_lists.marksEdited(TaskLists::Marks::All);
        } else if (day) {
            if (row < 0) // gone from the list meanwhile: the edit is kept as a task of its own
                row = firstEmptyRow(t);
            // No sort follows, as it does after an add, so the edited row keeps its place in the
            // list even when its time has changed.
            t.setCell(Time, row, result.timeText());
            t.setCell(Category, row, result.category);
            t.setCell(What, row, result.what);
            t.setCell(Done, row, yesNo(result.done));
            t.setCell(Alarm, row, yesNo(result.alarm));
            writeBack();
            m_lists.marksEdited(result.storeChanged ? TaskLists::Marks::All
                                                    : TaskLists::Marks::Selected);
        } else {
            if (row < 0)
                row = firstEmptyRow(t);
            t.setCell(TodoCategory, row, result.category);
            t.setCell(TodoWhat, row, result.what);
            t.setCell(TodoDone, row, yesNo(result.done));
        }
        announce(list);
    }
    // With saveTodoAfterwards false the edit stays in the table, and writing it is left to a later
    // save of the list.
    if (list == List::Todo && saveTodoAfterwards)
        m_lists.saveTodo();
}

// Column 0 must be filled for a row to be cloned: that is the time in the day list and the
// category in the to-do list.
void TaskCommands::cloneCommand(List list, int row)
{
    GridTable &t = table(list);
    if (row < 1 || row >= t.rowCount() || t.cell(0, row).isEmpty()) {
        m_prompts.error(QStringLiteral("There is nothing selected to clone."));
        return;
    }
    // The empty row goes in at the original's place and pushes it down. Cloning row 3 leaves the
    // original in row 4, and row 3 is then filled from there.
    t.insertRows(row, 1);
    t.setRowCells(row, t.rowCells(row + 1));
    if (list == List::Day) {
        writeBack();
        m_lists.marksEdited(TaskLists::Marks::Selected);
    }
    announce(list);
}

void TaskCommands::removeCommand(List list, int row)
{
    // Read before any question, so that the repeats are later counted from the date the user was
    // looking at.
    const QDate selected = m_lists.selectedDate();
    GridTable &t = table(list);
    const bool day = list == List::Day;
    const int whatColumn = day ? What : TodoWhat;
    const int categoryColumn = day ? Category : TodoCategory;
    // A row can be deleted when it has a text or a category; a day row with nothing but a time is
    // refused.
    if (row < 1 || row >= t.rowCount()
        || (t.cell(whatColumn, row).isEmpty() && t.cell(categoryColumn, row).isEmpty())) {
        m_prompts.error(QStringLiteral("There is nothing selected to delete."));
        return;
    }
    const std::vector<QString> before = cellsOf(t, row);
    if (!m_options.confirm || m_prompts.confirm(deleteQuestion(t.cell(whatColumn, row)))) {
        row = rowAgain(t, row, before);
        // Only a day row is written back by deleteEntry; the to-do list is saved at the end of
        // this method instead.
        if (row > 0) // the task confirmed, wherever it stands now; gone already: nothing to do
            deleteEntry(list, row, day, false, selected);
    }
    if (!day)
        m_lists.saveTodo();
}

// Time and alarm are not compared, and the date itself is left out: with equal texts on days 100,
// 107 and 114, asking for day 100 gives 2. A later copy with another done state is not counted.
// Row 0 is skipped, as data rows start at 1.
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

// For the to-do list, row must be a valid data row, as it is removed without being looked up
// again. The day list's row is looked up after the question about repeats.
bool TaskCommands::deleteEntry(List list, int row, bool writeBackAfterwards, bool quiet, QDate date)
{
    bool repeatsDeleted = false;
    if (list == List::Day) {
        // These values are copied out first, because the search for repeats still needs them once
        // the row is gone.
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
        // If the row has gone meanwhile, there is nothing to remove here, but the repeats the user
        // agreed to delete still go.
        if (row > 0)
            m_day.removeDataRow(row);
        if (deleteRepeats) {
            // The same test as in countRepeats; the two must change together, or the number in the
            // question would not be the number removed.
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
        // Comes after the repeats are removed, so that one save takes in both changes.
        writeBack();
        m_lists.marksEdited(TaskLists::Marks::Selected);
    }
    announce(list);
    // Repeats lie on later dates, so refreshing the selected date's marks is not enough.
    if (repeatsDeleted)
        m_lists.marksEdited(TaskLists::Marks::All);
    return repeatsDeleted;
}
