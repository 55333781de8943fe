#pragma once

#include "mainwindow/RowDrag.h"

#include <QPoint>
#include <QTableView>

// The day list or the to-do list: whole rows, one selection, rows dragged to the other list,
// within the list or onto a calendar.
class TaskListView : public QTableView
{
    Q_OBJECT
public:
    explicit TaskListView(RowDrag::Source source, QWidget *parent = nullptr);
    RowDrag::Source source() const { return m_source; }

Q_SIGNALS:
    // A row was dropped on the data row targetRow (table row, 1 = first) of this list.
    void rowDropped(RowDrag::Row row, int targetRow);
    void focusChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    RowDrag::Source m_source;
    QPoint m_pressPos;
    int m_pressRow = -1; // table row under the press, -1 when no drag may start
};
