#pragma once

#include "editing/CompletedLog.h"
#include "platform/AppContext.h"

#include <QColor>
#include <QDialog>
#include <QFont>

#include <functional>

class GridTableModel;
class QAction;
class QLabel;
class ShadowLabel;
class QPlainTextEdit;
class QTableView;
struct Options;

// "Completed Tasks": the long-lived window that holds the log of completed tasks, the one copy
// of gridComp.grd in memory. Shown modally by the main window; the task dialog appends to it.
class TfrmComplete : public QDialog
{
    Q_OBJECT
public:
    // Loads gridComp.grd of the data folder (a damaged file is reported and kept aside).
    TfrmComplete(const AppContext &context, const Options &options, QWidget *parent = nullptr);
    ~TfrmComplete() override;

    CompletedLog &log() { return m_log; }
    const CompletedLog &log() const { return m_log; }
    QString logPath() const;

    // The task dialog's completion entry: row 1, saved at once. Throws GridFileError when the
    // file cannot be written (the entry stays in the log and is saved again on close).
    void AddToCompleteGrid(const CompletedLog::Entry &entry);
    // Saves gridComp.grd; errors are shown to the user. False when it failed.
    bool saveLog();
    // After the log was changed directly: the table and memos show it again.
    void refresh();

    QTableView *gridComp() const { return m_gridComp; }
    int selectedRow() const;
    void selectRow(int row);

    // The commands of the "File" menu.
    void Print1Click();
    void HTMLFormat1Click();
    void CommaDelimited1Click();
    void Deleterow1Click();
    void Clearallrows1Click();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void buildMenu(QLayout *layout);
    void showSelectedEntry();
    void writeBackNotes();
    void gridCompHeaderClick(int column);
    void exportTo(const QString &caption, const QString &suggested, const QString &filter,
                  const QString &extension, const QString &text);
    void FormClose();

    AppContext m_context;
    const Options &m_options;
    CompletedLog m_log;
    GridTableModel *m_model = nullptr;
    // The file that could not be read is copied aside before it is first written over.

    ShadowLabel *m_lblTitle = nullptr;
    QTableView *m_gridComp = nullptr;
    QPlainTextEdit *m_memWhat = nullptr;
    QPlainTextEdit *m_memPurpose = nullptr;
    QAction *m_deleteRow = nullptr;
};
