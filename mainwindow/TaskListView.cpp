#include "mainwindow/TaskListView.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMouseEvent>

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
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(true);
}

void TaskListView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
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
    if (m_pressRow < 1 || !(event->buttons() & Qt::LeftButton)) {
        QTableView::mouseMoveEvent(event);
        return;
    }
    if ((event->position().toPoint() - m_pressPos).manhattanLength()
        < QApplication::startDragDistance())
        return;
    const int row = m_pressRow;
    m_pressRow = -1;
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
    event->acceptProposedAction();
    Q_EMIT rowDropped(*row, target.row() + 1);
}

void TaskListView::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    viewport()->update();
    Q_EMIT focusChanged();
}

void TaskListView::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
    Q_EMIT focusChanged();
}
