#pragma once

#include "mainwindow/RowDrag.h"

#include <QPoint>
#include <QString>
#include <QTableView>

#include <vector>

// The day list or the to-do list: whole rows, one selection, rows dragged to the other list,
// within the list or onto a calendar.
class TaskListView : public QTableView
{
    Q_OBJECT
public:
    // A column of fixed width: at least `least` pixels at 96 dpi, and wide enough in the list's
    // font for its title and for `sample`, the widest text it usually shows.
    struct FixedColumn
    {
        int least = 0;
        QString sample;
    };

    explicit TaskListView(RowDrag::Source source, QWidget *parent = nullptr);
    ~TaskListView() override;
    RowDrag::Source source() const { return m_source; }

    // The column at `stretch` takes the width the fixed ones leave; the others are fixed.
    void setColumnLayout(std::vector<FixedColumn> columns, int stretch);
    // Divides the width again; the list does so itself whenever its width or font changes.
    void reDivideColumns();
    int fixedColumnWidth(int column) const;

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
    bool viewportEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The list a command acts on: the one with the focus, or the one that gets it back when
    // its window is active again. Only it shows its selected row highlighted; the style also
    // paints a selected row's background, so the highlight colour itself goes.
    bool acting() const;
    void updateHighlight();

    void changeEvent(QEvent *event) override;

    std::vector<FixedColumn> m_columns;
    int m_stretch = -1;
    QObject *m_watchedWindow = nullptr;
    QMetaObject::Connection m_windowFocus;
    RowDrag::Source m_source;
    QPoint m_pressPos;
    int m_pressRow = -1; // table row under the press, -1 when no drag may start
};
