#pragma once

#include "platform/AppContext.h"

#include <QDialog>

#include <functional>

class GridTable;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TaskStore;

// "Outlook Import": copies appointments and tasks from calendars exported as iCalendar (by
// Outlook, Outlook.com, Google Calendar, Thunderbird or Evolution) into the store and the
// to-do list. Made for one use.
class TfrmOutlookImport : public QDialog
{
    Q_OBJECT
public:
    // The saves of the two lists' owner; each throws GridFileError when its file cannot be
    // written.
    struct Saves
    {
        std::function<void()> store; // tidy, sort and save
        std::function<void()> todo;
    };
    TfrmOutlookImport(const AppContext &context, TaskStore &store, GridTable &todoList, int todoRow,
                      Saves saves, QWidget *parent = nullptr);

    // The source remembered from the last import, else Evolution's own calendar when it
    // exists.
    static QString defaultSource(const SettingsStore &settings);

    bool imported() const { return m_imported; }

private:
    void btStartClick();
    void browseFile();
    void browseFolder();
    void cbTasksClick();

    const AppContext &m_context;
    TaskStore &m_store;
    GridTable &m_todo;
    int m_todoRow;
    Saves m_saves;
    bool m_imported = false;

    QLineEdit *edSource = nullptr;
    QComboBox *cbCategory = nullptr;
    QCheckBox *cbTodo = nullptr;
    QCheckBox *cbTasks = nullptr;
    QLabel *lblAfter = nullptr;
    QDateEdit *dtAfter = nullptr;
    QLabel *lblStatusTodo = nullptr;
    QLabel *lblStatus = nullptr;
    QPushButton *btStart = nullptr;
    QPushButton *btCancel = nullptr;
};
