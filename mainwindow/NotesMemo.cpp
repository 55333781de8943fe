/*
 * Keeps the memo and one row of the day list in step, with m_row as the shared link between them.
 * show fills the memo from the current row, while commit and focusLost carry the text back through
 * TaskLists::setNotes. Rows here are table rows counted from 1, so a task's model row is one less.
 */
#include "mainwindow/NotesMemo.h"

#include "mainwindow/LinkMemo.h"
#include "mainwindow/TaskListView.h"
#include "mainwindow/TaskLists.h"
#include "store/GridFile.h"
#include "store/GridTableModel.h"
#include "store/LineEndings.h"

#include <QSignalBlocker>

#include <exception>

namespace {

const QColor kMemoNotDone(248, 251, 201);

} // namespace

NotesMemo::NotesMemo(LinkMemo &memo, TaskLists &lists, TaskListView &dayView,
                     GridTableModel &dayModel)
    : m_memo(memo)
    , m_lists(lists)
    , m_dayView(dayView)
    , m_dayModel(dayModel)
{
}

void NotesMemo::show(const QColor &doneBase)
{
    // Without a current index the first task, table row 1, is taken; on an empty list that row
    // fails the range check and the memo is hidden.
    const QModelIndex current = m_dayView.currentIndex();
    const int row = current.isValid() ? GridTableModel::tableRow(current) : 1;
    const GridTable &day = m_lists.day();
    if (row < 1 || row >= day.rowCount()) {
        m_row = -1;
        m_memo.hide();
        return;
    }
    // This has to come before m_row changes, or the typed text would go to the new row. The cell
    // is read afterwards, so it already holds that text.
    commit(); // what the user typed is kept before the memo is refilled
    const QString what = day.cell(TaskLists::DayColumn::What, row);
    m_row = row;
    {
        // Filling the memo is not an edit of the task.
        const QSignalBlocker block(&m_memo);
        m_memo.setNote(LineEndings::toMemo(what));
    }
    QPalette p = m_memo.palette();
    p.setColor(QPalette::Base,
               day.cell(TaskLists::DayColumn::Done, row) == u"Yes" ? doneBase : kMemoNotDone);
    m_memo.setPalette(p);
    m_memo.setVisible(!what.isEmpty());
}

void NotesMemo::commit()
{
    if (!m_memo.hasFocus() || m_row < 1)
        return;
    const int row = m_row;
    m_row = -1; // written once; show points it at a row again
    m_lists.setNotes(row, m_memo.note());
}

bool NotesMemo::focusLost()
{
    const int row = m_row;
    if (row < 1 || row >= m_lists.day().rowCount())
        return false;
    // The failure is held back so that the refresh and the reselection still run; other exceptions
    // leave at once.
    std::exception_ptr saveFailure;
    try {
        m_lists.setNotes(row, m_memo.note());
    } catch (const GridFileError &) {
        saveFailure = std::current_exception();
    }
    m_dayModel.refresh();
    m_dayView.setCurrentIndex(m_dayModel.index(row - 1, 0));
    if (saveFailure)
        std::rethrow_exception(saveFailure);
    return true;
}
