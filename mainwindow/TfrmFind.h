#pragma once

#include "mainwindow/TextSearch.h"

#include <QDate>
#include <QDialog>

class Prompts;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TaskStore;

// The find dialog of the dated tasks: stays open beside the main window; each "Find Next"
// runs one search step and reports the hit, which the main window then selects.
class TfrmFind : public QDialog
{
    Q_OBJECT
public:
    TfrmFind(TextSearch &search, const TaskStore &store, Prompts &prompts,
             QWidget *parent = nullptr);

    // Where the dialog opens: its top at the window's top plus the height of the task area,
    // its left edge at the window's left plus the width of the calendar area.
    static QPoint placement(const QWidget *window, int taskAreaHeight, int calendarAreaWidth);
    // Starts a new search (from the first row, nothing found) and shows the dialog at topLeft.
    void openAt(QPoint topLeft);

    SearchRequest request() const;
    void findNext();

Q_SIGNALS:
    // A hit: the main window selects date (through its calendars) and the task's row.
    void found(QDate date, int storeRow);

protected:
    void hideEvent(QHideEvent *event) override;

private:
    TextSearch &m_search;
    const TaskStore &m_store;
    Prompts &m_prompts;
    QLineEdit *edFind = nullptr;
    QRadioButton *rbUp = nullptr, *rbDown = nullptr;
    QCheckBox *cbMatchCase = nullptr, *cbWholeWord = nullptr;
    QPushButton *btFindNext = nullptr, *btCancel = nullptr;
};
