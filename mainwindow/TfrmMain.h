#pragma once

#include "mainwindow/AppContext.h"
#include "store/GridTable.h"
#include "store/TaskStore.h"

#include <QDate>
#include <QMainWindow>

class GridTableModel;
class QLabel;
class QPlainTextEdit;
class QSplitter;
class QTableView;

// The main window: owner of the task store, the day list and the to-do list.
class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmMain(const AppContext &context, QWidget *parent = nullptr);
    ~TfrmMain() override;

    // Loads grid.grd and gridNon.grd; false (after telling the user) when the program must end.
    bool loadData();

    TaskStore &store() { return m_store; }
    GridTable &gridDay() { return m_gridDay; }
    GridTable &gridNonday() { return m_gridNonday; }
    QTableView *dayView() const { return m_dayView; }
    QTableView *todoView() const { return m_todoView; }

    QDate selectedDate() const { return m_selectedDate; }
    void selectDate(QDate date);
    QString dataPath(const QString &fileName) const;

    // The saves of closing: tidy, sort and save the store, save the to-do list.
    void saveAll();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildLayout();
    QTableView *makeList(GridTableModel *model);
    void updateLabels();

    AppContext m_context;
    TaskStore m_store;
    GridTable m_gridDay;
    GridTable m_gridNonday;
    GridTableModel *m_dayModel = nullptr;
    GridTableModel *m_todoModel = nullptr;
    QDate m_selectedDate;
    // Only data that was read whole is ever written back.
    bool m_loaded = false;

    QSplitter *m_pnlTasks = nullptr;
    QLabel *m_lblDate = nullptr;
    QLabel *m_esLabel1 = nullptr;
    QTableView *m_dayView = nullptr;
    QTableView *m_todoView = nullptr;
};
