#pragma once

#include <QDate>
#include <QString>

class GridTable;
class RowFilter;
class TaskStore;

// What the print selection dialog chose: all tasks or a range of dates (both ends included),
// and whether the to-do list comes too.
struct PrintChoice
{
    bool range = false;
    QDate from, to;
    bool todo = true;
};

// The selection of tasks a print, an export or a clear takes in, and the print table built
// from it.
class PrintSelection
{
public:
    enum class Mode { Print, Export, Clear };
    enum PrintColumn { Date = 0, Time = 1, Category = 2, What = 3, Done = 4, Alarm = 5 };
    static constexpr int kPrintColumns = 6;

    // The dialog's texts for a mode: its title (also the first choice), the range choice, and
    // which of the "To-do tasks?" box and the "Font" button it shows.
    struct Texts
    {
        QString all, range;
        bool todoShown = false, fontShown = false;
    };
    static Texts texts(Mode mode, bool filtersOn);
    // The error of a choice the dialog must refuse; empty when it is fine.
    static QString refusal(const PrintChoice &choice);

    PrintSelection(const PrintChoice &choice, const RowFilter *filter);

    bool okToPrintDateTask(const TaskStore &store, int row) const;
    bool okToPrintNonDateTask(const GridTable &todo, int row) const;

    // gridPrint: the header row and one row for each selected store row (every row with a key
    // when all is set), in store order.
    void TransfertoGridPrint(const TaskStore &store, GridTable &gridPrint, bool all) const;
    // The selected to-do tasks after them, with "To-do" in the Date column.
    void appendTodoTasks(const GridTable &todo, GridTable &gridPrint) const;
    // The title of a print from the File menu.
    QString printTitle() const;

    // The print table at rest: its header row and one empty row.
    static GridTable emptyPrintTable();

private:
    bool passes(const QString &done, const QString &category) const;

    PrintChoice m_choice;
    const RowFilter *m_filter;
};
