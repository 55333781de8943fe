#pragma once

#include "platform/AppContext.h"
#include "store/GridTable.h"

#include <QDialog>

class HolidayTable;
class HolidayTableModel;
class QPushButton;
class QTableView;

// The holiday list ("Holidays"): the user's holiday rules, kept in holiday.grd.
class TfrmHoliday : public QDialog
{
    Q_OBJECT
public:
    // table is the main window's copy of the rules: it takes every state this window saves.
    // confirmDeletes is the "Confirm" option.
    TfrmHoliday(HolidayTable &table, const AppContext &context, bool confirmDeletes,
                QWidget *parent = nullptr);
    ~TfrmHoliday() override;

    // The window's own copy of the rules, as shown.
    const GridTable &grid() const { return m_grid; }
    QTableView *gridHoliday() const { return m_view; }
    QString holidayPath() const;

    // 1 … last; the table row of the selected line.
    int currentRow() const;
    void setCurrentRow(int row);

    void btAddClick();
    void btEditClick();
    void btDelClick();
    void btCloneClick();
    void btInternationalClick();
    void btPrintClick();
    void btHelpClick();
    // Saves holiday.grd and closes (also Escape).
    void btCloseClick();
    // A click on a column title.
    void sortByColumn(int column);
    // Dragging a row onto another.
    void moveRule(int from, int to);

Q_SIGNALS:
    // The help window should show this topic.
    void helpRequested(int topic);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    QPushButton *addButton(const QString &name, const QString &text, void (TfrmHoliday::*slot)());
    void loadFile();
    bool saveFile();
    void refresh(int selectRow);

    HolidayTable &m_table;
    AppContext m_context;
    bool m_confirmDeletes;
    GridTable m_grid;
    HolidayTableModel *m_model = nullptr;
    QTableView *m_view = nullptr;
    // The first sort is column 0 "descending", so a first click on it sorts ascending.
    int m_sortColumn = 0;
    bool m_sortAscending = false;
    // A holiday.grd that could not be read is kept aside before it is first overwritten.
    bool m_keepDamagedFile = false;
    int m_dragFrom = -1;
    QPoint m_dragStart;
    bool m_dragging = false;
};
