/*
 * Shows one of the task lists as a table of whole rows and adds row dragging, column widths and
 * highlighting to it. A left press remembers its row, a move that goes far enough starts a drag
 * carrying the list and row, and a drop on a data row is passed on by rowDropped; the view moves
 * no data itself. Rows in drags and signals are table rows, one more than the model's. Widths are
 * divided again when the viewport or font changes, and the highlight follows the focus and the
 * window's activation.
 */
#include "mainwindow/TaskListView.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QWindow>

#include <algorithm>

TaskListView::TaskListView(RowDrag::Source source, QWidget *parent)
    : QTableView(parent)
    , m_source(source)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    // The view's own dragging stays off, as mouseMoveEvent starts the drags. Drops arrive through
    // the viewport, so it has to accept them too.
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(true);
}

TaskListView::~TaskListView()
{
    // A list that is a window of its own outlives its window handle by a moment.
    disconnect(m_windowFocus);
}

void TaskListView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // Model row 0 is table row 1. Another button, or a press below the rows, gives -1 and no drag
    // can start.
    m_pressRow = event->button() == Qt::LeftButton && index.isValid() ? index.row() + 1 : -1;
    m_pressPos = event->position().toPoint();
    QTableView::mousePressEvent(event);
}

void TaskListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click edits; it never starts a drag.
    m_pressRow = -1;
    QTableView::mouseDoubleClickEvent(event);
}

void TaskListView::mouseMoveEvent(QMouseEvent *event)
{
    // While a row is held, moves are kept from the base class, which would otherwise carry the
    // selection along to the rows passed over.
    if (m_pressRow < 1 || !(event->buttons() & Qt::LeftButton)) {
        QTableView::mouseMoveEvent(event);
        return;
    }
    // Pressed at (10, 10) and now at (14, 13), the distance is 4 + 3 = 7; with a start distance of
    // 10 that is still a click.
    if ((event->position().toPoint() - m_pressPos).manhattanLength()
        < QApplication::startDragDistance())
        return;
    const int row = m_pressRow;
    // Cleared before exec, which runs the whole drag and takes the mouse release with it; a row
    // left here could start a second drag.
    m_pressRow = -1;
    // Qt deletes the drag object when the drag is over, and the drag owns its mime data.
    auto *drag = new QDrag(this);
    drag->setMimeData(RowDrag::encode({m_source, row}));
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}

void TaskListView::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressRow = -1;
    QTableView::mouseReleaseEvent(event);
}

void TaskListView::dragEnterEvent(QDragEnterEvent *event)
{
    if (RowDrag::decode(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TaskListView::dragMoveEvent(QDragMoveEvent *event)
{
    // Only a data row takes a drop; the titles and the space below the rows do not.
    if (RowDrag::decode(event->mimeData()) && indexAt(event->position().toPoint()).isValid())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TaskListView::dropEvent(QDropEvent *event)
{
    const auto row = RowDrag::decode(event->mimeData());
    const QModelIndex target = indexAt(event->position().toPoint());
    if (!row || !target.isValid()) {
        event->ignore();
        return;
    }
    // Answered before the signal, since directly connected slots run inside the emit. The dropped
    // row may come from this same list.
    event->acceptProposedAction();
    Q_EMIT rowDropped(*row, target.row() + 1);
}

void TaskListView::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    updateHighlight();
    // Asked for even when the palette stays the same, because the delegate also draws rows by the
    // focus.
    viewport()->update();
    Q_EMIT focusChanged();
}

void TaskListView::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    updateHighlight();
    viewport()->update();
    Q_EMIT focusChanged();
}

void TaskListView::setColumnLayout(std::vector<FixedColumn> columns, int stretch)
{
    // Without a model the widths are only remembered; reDivideColumns has to be called again once
    // one is set.
    m_columns = std::move(columns);
    m_stretch = stretch;
    reDivideColumns();
}

int TaskListView::fixedColumnWidth(int column) const
{
    if (column < 0 || column >= int(m_columns.size()))
        return 0;
    const FixedColumn &fixed = m_columns[size_t(column)];
    const QFontMetrics text(font());
    const QFontMetrics title(horizontalHeader()->font());
    const QString heading
        = model() ? model()->headerData(column, Qt::Horizontal).toString() : QString();
    const int margin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this)
        + text.averageCharWidth();
    // The widest of three wins. A least width of 60 becomes 60 * 120 / 96 = 75 at 120 dpi, and a
    // title or sample that needs more than that widens the column.
    return std::max({fixed.least * logicalDpiX() / 96, title.horizontalAdvance(heading) + margin,
                     text.horizontalAdvance(fixed.sample) + margin});
}

void TaskListView::reDivideColumns()
{
    if (!model() || m_stretch < 0)
        return;
    // The stretch column gets what is left: 500 wide with 220 taken gives 280. With 480 taken, 20
    // would remain and the minimum of 40 is used, so the columns are then wider than the view.
    int others = 0;
    for (int c = 0; c < int(m_columns.size()); ++c) {
        if (c == m_stretch)
            continue;
        const int w = fixedColumnWidth(c);
        setColumnWidth(c, w);
        others += w;
    }
    // The viewport's width leaves out the frame and a shown vertical scroll bar; when the bar
    // comes or goes the viewport is resized and the columns are divided again.
    setColumnWidth(m_stretch, std::max(viewport()->width() - others, 40));
}

bool TaskListView::viewportEvent(QEvent *event)
{
    const bool handled = QTableView::viewportEvent(event);
    if (event->type() == QEvent::Resize)
        reDivideColumns();
    return handled;
}

void TaskListView::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        reDivideColumns();
    else if (event->type() == QEvent::ActivationChange)
        updateHighlight();
}

// TaskListDelegate makes the same test when it draws a row; the two must agree.
bool TaskListView::acting() const
{
    const QWidget *top = window();
    return hasFocus() || (!top->isActiveWindow() && top->focusWidget() == this);
}

void TaskListView::updateHighlight()
{
    // The highlight colours are taken from the application's palette, because this list's own may
    // already have been overwritten. A list that is not acting gets its base and text colours
    // instead, so its row stays selected but looks like the others.
    const QPalette desktop = QApplication::palette(this);
    QPalette p = palette();
    const bool on = acting();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setBrush(group, QPalette::Highlight,
                   on ? desktop.brush(group, QPalette::Highlight) : p.brush(group, QPalette::Base));
        p.setBrush(group, QPalette::HighlightedText,
                   on ? desktop.brush(group, QPalette::HighlightedText)
                      : p.brush(group, QPalette::Text));
    }
    // Setting an equal palette would only cause needless change events and repainting.
    if (p != palette())
        setPalette(p);
}

void TaskListView::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    // The focus may move to the other list while the window is inactive (a command run from
    // a dialog or the Find window); no focus event tells of it, the window's focus object does.
    QWindow *handle = window()->windowHandle();
    // The window handle may not exist before the window is shown, so the connection is made here.
    // Comparing handles keeps repeated shows from connecting twice, and a new handle replaces the
    // old connection.
    if (handle && handle != m_watchedWindow) {
        m_watchedWindow = handle;
        disconnect(m_windowFocus);
        m_windowFocus = connect(handle, &QWindow::focusObjectChanged, this, [this] {
            updateHighlight();
            viewport()->update();
        });
    }
}
