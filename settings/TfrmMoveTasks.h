#pragma once

#include "platform/AppContext.h"

#include <QDialog>

class QDateEdit;
class QFont;
class QLabel;
class QPushButton;
class TaskLists;
class TaskStore;

// "Move Not Done Tasks Forward": carries every not-done task of a date range to one date.
// Returns Accepted when tasks were moved; the caller then re-reads the selected date and
// recolours its calendars.
class TfrmMoveTasks : public QDialog
{
    Q_OBJECT
public:
    TfrmMoveTasks(TaskLists &lists, const AppContext &context, QWidget *parent = nullptr);

    // The main window hands over its date-title font.
    void setTitleFont(const QFont &font);
    int movedCount() const { return m_moved; }

private:
    void btOKClick();

    TaskLists &m_lists;
    TaskStore &m_store;
    AppContext m_context;
    int m_moved = 0;
    QLabel *lblTitle = nullptr;
    QDateEdit *dt1 = nullptr, *dt2 = nullptr, *dtNow = nullptr;
    QPushButton *btOK = nullptr, *btCancel = nullptr;
};
