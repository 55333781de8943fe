/*
 * Decides which tasks a print, export or clear takes, and lays the chosen ones out as the print
 * table. A dated row must lie in the chosen range, if there is one, and pass the filter; a to-do
 * row needs the to-do choice and the filter, but no date. TransfertoGridPrint builds the table
 * afresh, and appendTodoTasks then adds below it, so they must run in that order.
 */
#include "output/PrintSelection.h"

#include "store/DateFormat.h"
#include "store/GridTable.h"
#include "store/RowFilter.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

namespace {

// In the same column order as the widths in emptyPrintTable; a new column needs an entry in both.
const QStringList kPrintTitles {QStringLiteral("Date"),     QStringLiteral("Time"),
                                QStringLiteral("Category"), QStringLiteral("What"),
                                QStringLiteral("Done"),     QStringLiteral("Alarm")};

QString shortDate(QDate date)
{
    return DateFormat::format(QStringLiteral("ddddd"), date);
}

} // namespace

// Builds the window's wording from verb and filter state: Clear with a filter on gives "Clear
// filtered tasks".
PrintSelection::Texts PrintSelection::texts(Mode mode, bool filtersOn)
{
    const QString verb = mode == Mode::Print ? QStringLiteral("Print ")
        : mode == Mode::Export               ? QStringLiteral("Export ")
                                             : QStringLiteral("Clear ");
    const QString which = filtersOn ? QStringLiteral("filtered ") : QStringLiteral("all ");
    Texts t;
    t.all = verb + which + QStringLiteral("tasks");
    t.range = verb + which + QStringLiteral("tasks within a range of dates");
    t.todoShown = mode != Mode::Export;
    t.fontShown = mode == Mode::Print;
    return t;
}

// An empty result means the choice is accepted. Equal dates pass as a range of one day, and
// without a range the dates are not compared.
QString PrintSelection::refusal(const PrintChoice &choice)
{
    if (choice.range && choice.to < choice.from)
        return QStringLiteral("The second date must be AFTER the first date!");
    return {};
}

PrintSelection::PrintSelection(const PrintChoice &choice, const RowFilter *filter)
    : m_choice(choice)
    , m_filter(filter)
{
}

// Without a filter, every task passes.
bool PrintSelection::passes(const QString &done, const QString &category) const
{
    return !m_filter || m_filter->PassesFilter(done, category);
}

bool PrintSelection::okToPrintDateTask(const TaskStore &store, int row) const
{
    // Both ends belong to the range: from day 3 to day 5 takes 3, 4 and 5.
    if (m_choice.range) {
        const int day = store.rowDay(row);
        if (day < dayNumber(m_choice.from) || day > dayNumber(m_choice.to))
            return false;
    }
    return passes(store.cell(TaskStore::Done, row), store.cell(TaskStore::Category, row));
}

bool PrintSelection::okToPrintNonDateTask(const GridTable &todo, int row) const
{
    if (!m_choice.todo)
        return false;
    // To-do columns are 0 category, 1 text, 2 done, 3 alarm. A table too narrow for the done
    // column is tested with an empty mark.
    return passes(todo.columnCount() > 2 ? todo.cell(2, row) : QString(), todo.cell(0, row));
}

GridTable PrintSelection::emptyPrintTable()
{
    GridTable t(kPrintColumns, 2);
    t.setTitles(kPrintTitles);
    // Widths of the printed columns: the notes take most of the page.
    const int widths[kPrintColumns] = {84, 62, 90, 330, 44, 44};
    for (int c = 0; c < kPrintColumns; ++c)
        t.setColumnWidth(c, widths[c]);
    return t;
}

// Collects the matching rows first so that the table is sized once. With "all", the range and
// filter are skipped, but rows without a key are still left out.
void PrintSelection::TransfertoGridPrint(const TaskStore &store, GridTable &gridPrint,
                                         bool all) const
{
    gridPrint = emptyPrintTable();
    std::vector<int> rows;
    for (int r = 1; r < store.rowCount(); ++r)
        if (!store.cell(TaskStore::Key, r).isEmpty() && (all || okToPrintDateTask(store, r)))
            rows.push_back(r);
    // One row for the titles: three tasks give 4 rows, none gives 1.
    gridPrint.setRowCount(1 + static_cast<int>(rows.size()));
    const QString no = QStringLiteral("No"), dash = QStringLiteral("-"),
                  yes = QStringLiteral("Yes");
    // Neighbouring rows of the same day reuse the formatted date; the result does not depend on
    // the rows being sorted.
    int lastDay = -1;
    QString dateText;
    int out = 1;
    for (int r : rows) {
        const int day = store.rowDay(r);
        if (day != lastDay) {
            lastDay = day;
            dateText = shortDate(dateOfDay(day));
        }
        gridPrint.setCell(Date, out, dateText);
        gridPrint.setCell(Time, out, store.cell(TaskStore::Time, r));
        gridPrint.setCell(Category, out, store.cell(TaskStore::Category, r));
        gridPrint.setCell(What, out, store.cell(TaskStore::What, r));
        // Only the exact text "No" prints as a dash; anything else, even an empty cell, prints as
        // "Yes".
        gridPrint.setCell(Done, out, store.cell(TaskStore::Done, r) == no ? dash : yes);
        gridPrint.setCell(Alarm, out, store.cell(TaskStore::Alarm, r) == no ? dash : yes);
        ++out;
    }
}

void PrintSelection::appendTodoTasks(const GridTable &todo, GridTable &gridPrint) const
{
    for (int r = 1; r < todo.rowCount(); ++r) {
        if (!okToPrintNonDateTask(todo, r))
            continue;
        // The row count is the index just past the end, so each task goes last. After a table with
        // titles only, the first lands in row 1.
        const int out = gridPrint.rowCount();
        gridPrint.insertRows(out, 1);
        gridPrint.setCell(Date, out, QStringLiteral("To-do"));
        gridPrint.setCell(Category, out, todo.cell(0, r));
        gridPrint.setCell(What, out, todo.columnCount() > 1 ? todo.cell(1, r) : QString());
        // Done and alarm are copied as they stand, without the dash and "Yes" of the dated rows.
        gridPrint.setCell(Done, out, todo.columnCount() > 2 ? todo.cell(2, r) : QString());
        gridPrint.setCell(Alarm, out, todo.columnCount() > 3 ? todo.cell(3, r) : QString());
    }
}

QString PrintSelection::printTitle() const
{
    // A filter can be present yet switched off, so both are tested.
    const bool filtered = m_filter && m_filter->FiltersOn();
    QString title;
    // Without a range but with to-dos the title reads "All tasks including the To-do list"; a
    // range puts its two dates in between.
    if (!m_choice.range) {
        title = QStringLiteral("All tasks");
        if (filtered)
            title += QStringLiteral(" (filtered) ");
    } else {
        title = QStringLiteral("Tasks");
        if (filtered)
            title += QStringLiteral(" (filtered) ");
        title += QStringLiteral(" from ") + shortDate(m_choice.from) + QStringLiteral(" through ")
            + shortDate(m_choice.to);
    }
    if (m_choice.todo)
        title += QStringLiteral(" including the To-do list");
    return title;
}
