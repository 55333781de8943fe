/*
 * Builds a list view ready for use and refreshes its table without losing the current row. The
 * view's signals are tied to the main window with the list's identity captured, so the same code
 * serves both lists: title clicks go to the sort command and drops to the window's row mover. The
 * context menu starts empty and is registered with the command table under its object name.
 */
#include "mainwindow/MainListViews.h"

#include "mainwindow/CommandTable.h"
#include "mainwindow/ListCommands.h"
#include "mainwindow/TaskListDelegate.h"
#include "mainwindow/TaskListView.h"
#include "mainwindow/TfrmMain.h"
#include "store/GridTableModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>

#include <algorithm>

namespace MainListViews {

using List = TaskLists::List;

namespace {

void buildListMenu(TfrmMain &main, TaskListView *view)
{
    const QString prefix = view->source() == RowDrag::Source::DayList ? QStringLiteral("day")
                                                                      : QStringLiteral("todo");
    auto *menu = new QMenu(view);
    menu->setObjectName(prefix + QStringLiteral("ListMenu"));
    main.commandTable().addContainer(menu->objectName(), menu);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(
        view, &QWidget::customContextMenuRequested, &main,
        [view, menu](const QPoint &pos) { menu->popup(view->viewport()->mapToGlobal(pos)); });
}

} // namespace

// The view is created without a parent, so the caller has to place it in a layout or splitter that
// takes it over.
TaskListView *make(TfrmMain &main, List list, GridTableModel *model)
{
    auto *view = new TaskListView(list == List::Day ? RowDrag::Source::DayList
                                                    : RowDrag::Source::TodoList);
    view->setModel(model);
    // The delegate gets a function instead of a value, so it can read the strike-out option as it
    // stands at the time of the call.
    view->setItemDelegate(new TaskListDelegate([&main] { return main.options().strikeOut; }, view));
    view->horizontalHeader()->setStretchLastSection(false);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view->horizontalHeader()->setMinimumSectionSize(10);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette p = view->palette();
    // Setting the colours without a group covers the inactive state too, so the selected row looks
    // the same when the list has lost the focus.
    p.setColor(QPalette::Highlight, QApplication::palette().color(QPalette::Highlight));
    p.setColor(QPalette::HighlightedText, QApplication::palette().color(QPalette::HighlightedText));
    view->setPalette(p);
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionClicked, &main,
                     [&main, list](int column) { ListCommands::sortClick(main, list, column); });
    QObject::connect(
        view, &TaskListView::rowDropped, &main,
        [&main, list](RowDrag::Row row, int target) { main.dropRow(row, list, target); });
    buildListMenu(main, view);
    // The last argument is the index of the column left without a width and sample text: 2 of the
    // day list's five, 1 of the to-do list's three.
    if (list == List::Day)
        view->setColumnLayout({{62, QStringLiteral("88:88 PM")},
                               {78, QStringLiteral("Appointment")},
                               {},
                               {46, QStringLiteral("Yes")},
                               {46, QStringLiteral("Yes")}},
                              2);
    else
        view->setColumnLayout(
            {{84, QStringLiteral("Appointment")}, {}, {54, QStringLiteral("Yes")}}, 1);
    return view;
}

void refresh(TaskListView &view, GridTableModel &model, CurrentRow current)
{
    // The row is read before the model refreshes, since a reset would drop the current index. Row
    // 7 in a table that now has 5 rows becomes row 4, and -1 (no current row) becomes 0. An empty
    // table gets no current row.
    const int row = current == CurrentRow::First ? 0 : view.currentIndex().row();
    model.refresh();
    const int rows = model.rowCount();
    if (rows > 0)
        view.setCurrentIndex(model.index(std::clamp(row, 0, rows - 1), 0));
}

} // namespace MainListViews
