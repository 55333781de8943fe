/*
 * Carries out what the user does to the day and to-do lists, with the main window supplying the
 * lists, views and services. make() builds the task commands with an editor dialog behind them,
 * and wireDoubleClicks() sends double-clicks to the main window's taskCommand(). The sort, drop
 * and command functions first commit the memo, then change the lists, and afterwards bring header,
 * selection, calendar or focus into line. A failed save is reported in run(), while calendarDrop()
 * passes it to its caller.
 */
#include "mainwindow/ListCommands.h"

#include "editing/EditLook.h"
#include "editing/TfrmComplete.h"
#include "editing/TfrmEdit.h"
#include "filters/TfrmFilter.h"
#include "mainwindow/CalendarPanel.h"
#include "mainwindow/FilterCommand.h"
#include "mainwindow/PartWindows.h"
#include "mainwindow/TaskListView.h"
#include "mainwindow/TfrmMain.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "store/GridFile.h"

#include <QHeaderView>

#include <exception>

namespace ListCommands {

using Command = TaskCommands::Command;
using List = TaskLists::List;
using Origin = TaskCommands::Origin;

std::unique_ptr<TaskCommands> make(TfrmMain &main)
{
    // The lambda keeps a reference to the main window, so the commands must not outlive it. A new
    // dialog serves each request, and its result is read before the dialog is destroyed on return.
    const auto runEditor = [&main](const EditRequest &request) {
        TfrmEdit dialog(main.context(), main.options(), main.lists(),
                        main.windows().complete()->log(), request,
                        EditLook::fromOptions(main.options()), &main);
        // The filter window is looked up when entries are merged, not when the editor opens, and
        // may be absent.
        dialog.setFilterMerge([&main](const QStringList &entries, const QStringList &deleted) {
            if (main.filterWindow())
                main.filterWindow()->UpdateFilterList(entries, deleted);
        });
        dialog.exec();
        return dialog.editResult();
    };
    auto commands = std::make_unique<TaskCommands>(main.lists(), main.context().prompts,
                                                   main.options(), runEditor);
    // Covers a filter that is already set; FilterCommand::setWindow() passes on one that comes
    // later.
    commands->setFilter(main.filters().filter());
    return commands;
}

void wireDoubleClicks(TfrmMain &main)
{
    QObject::connect(main.dayView(), &QAbstractItemView::doubleClicked, &main,
                     [&main] { main.taskCommand(Command::Edit, List::Day, Origin::DoubleClick); });
    QObject::connect(main.todoView(), &QAbstractItemView::doubleClicked, &main,
                     [&main] { main.taskCommand(Command::Edit, List::Todo, Origin::DoubleClick); });
    QObject::connect(
        main.calendars(), &CalendarPanel::dayDoubleClicked, &main, [&main](QDate date) {
            // A date with a shown task opens it, an empty date adds one. The date double-clicked is
            // the one meant, even when no press selected it first.
            main.selectDate(date);
            main.dayView()->setFocus();
            // Read after selectDate(), because row 1 must belong to the date clicked. Rows count
            // from 1, so an empty time there means that no task is shown.
            main.taskCommand(main.gridDay().cell(TaskLists::DayColumn::Time, 1).isEmpty()
                                 ? Command::Add
                                 : Command::Edit,
                             List::Day, Origin::DoubleClick);
        });
}

void sortClick(TfrmMain &main, List list, int column)
{
    main.commitMemo();
    TaskLists &lists = main.lists();
    if (!lists.sortClick(list, column))
        return;
    QHeaderView *header
        = (list == List::Day ? main.dayView() : main.todoView())->horizontalHeader();
    // Column and direction are read back from the lists, not taken from the click, so the arrow
    // shows the order the lists hold. A click that sortClick() turns down leaves the header as it
    // was.
    header->setSortIndicatorShown(true);
    header->setSortIndicator(lists.sortColumn(list),
                             lists.sortDirection(list) == ListSort::Direction::Ascending
                                 ? Qt::AscendingOrder
                                 : Qt::DescendingOrder);
}

void dropRow(TfrmMain &main, RowDrag::Row row, List target, int targetRow)
{
    main.commitMemo();
    const List source = row.source == RowDrag::Source::DayList ? List::Day : List::Todo;
    TaskLists &lists = main.lists();
    // The handle is made after the memo is committed. The result is the row to select, counted
    // from 1, so 1 becomes model index 0; below 1 neither the selection nor the notes are touched.
    const int selectRow = lists.moveRow(lists.handle(source, row.tableRow), target, targetRow);
    if (selectRow < 1)
        return;
    TaskListView *view = target == List::Day ? main.dayView() : main.todoView();
    view->setCurrentIndex(view->model()->index(selectRow - 1, 0));
    main.showNotes();
}

void calendarDrop(TfrmMain &main, QDate target, int calendarIndex, RowDrag::Row row)
{
    main.commitMemo();
    const List from = row.source == RowDrag::Source::DayList ? List::Day : List::Todo;
    TaskLists &lists = main.lists();
    // A failed save is held back so that the calendar still completes the drop, then rethrown
    // unchanged. When moveToDate() returns false the calendar is not told of a drop.
    std::exception_ptr saveFailure;
    try {
        if (!lists.moveToDate(lists.handle(from, row.tableRow), target))
            return;
    } catch (const GridFileError &) {
        saveFailure = std::current_exception();
    }
    main.calendars()->completeDrop(calendarIndex, target);
    if (saveFailure)
        std::rethrow_exception(saveFailure);
}

void run(TfrmMain &main, Command command, List list, Origin origin)
{
    main.commitMemo(); // typing in the memo belongs to the rows the command reads
    // Read before the setFocus() calls below, which would change the answer. The list passed in is
    // only a proposal: targetList() may replace it, so the view and the steps after it use the
    // result.
    const auto focus = main.todoView()->hasFocus() ? TaskCommands::Focus::Todo
        : main.dayView()->hasFocus()               ? TaskCommands::Focus::Day
                                                   : TaskCommands::Focus::Neither;
    list = TaskCommands::targetList(command, list, origin, focus);
    TaskListView *view = list == List::Day ? main.dayView() : main.todoView();
    // A tool button of one side, or a context menu's "Mark as completed", gives its list the
    // focus.
    if (origin == Origin::DayTool || origin == Origin::TodoTool
        || ((origin == Origin::DayMenu || origin == Origin::TodoMenu)
            && command == Command::Complete))
        view->setFocus();

    const AppContext &context = main.context();
    TaskCommands &commands = main.commands();
    const QDate today = context.clock.today();
    try {
        switch (command) {
        case Command::Add:
            commands.add(list, today);
            break;
        case Command::Edit:
        case Command::Complete:
            // Editing and completing share one path and differ only in the mode. The last argument
            // is true only when the command came from the to-do list's tool button.
            commands.edit(list, main.currentRow(list),
                          command == Command::Edit ? EditRequest::Mode::Edit
                                                   : EditRequest::Mode::Complete,
                          today, context.clock.now().time(), origin == Origin::TodoTool);
            break;
        case Command::Clone:
            commands.clone(list, main.currentRow(list));
            break;
        case Command::Delete:
            commands.remove(list, main.currentRow(list));
            break;
        }
    } catch (const GridFileError &e) {
        main.lists().reportSaveFailure(e);
    }
    // Also reached after a reported save failure, so the list has the focus again in either case.
    view->setFocus();
}

} // namespace ListCommands
