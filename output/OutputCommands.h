#pragma once

#include "platform/AppContext.h"
#include "platform/Prompts.h"
#include "store/BackgroundArchive.h"
#include "store/GridTable.h"

#include <QColor>

#include <functional>
#include <vector>

class CompletedLog;
class TaskStore;
class TfrmPrint;

// The main window's commands of output and archives: printing the print table, the day list
// and the to-do list, the HTML and comma-delimited exports, "Backup current data", "Restore
// old data", "Clear all data" and the weekday's automatic archive. The window lends its
// tables and a few views through Host.
class OutputCommands
{
public:
    enum class Format { Html, CommaDelimited };
    enum class List { Day, Todo };

    struct Host
    {
        std::function<TfrmPrint *()> printWindow;
        std::function<CompletedLog &()> log;
        // The log was replaced by a restore: its window shows it again.
        std::function<void()> logReplaced;
        std::function<const GridTable &()> holidays;
        std::function<void()> reloadHolidays;
        // The text of the date title, the day list's printed title.
        std::function<QString()> dayTitle;
        // The column widths a list shows, in its column order.
        std::function<std::vector<int>(List)> columnWidths;
        // Typing in the notes memo joins the day list before a command reads it.
        std::function<void()> commitMemo;
        // After a restore or a clear: read the selected date, re-divide the columns, redraw
        // the calendars and update the labels.
        std::function<void()> dataReplaced;
        // After a clear: the store as it stands, then the to-do list (GridFileError when one
        // cannot be written).
        std::function<void()> saveCleared;
        // The colour and shadow depth of the "To-do Tasks" heading.
        std::function<std::pair<QColor, int>()> headingLook;
    };

    OutputCommands(const AppContext &context, TaskStore &store, GridTable &gridDay,
                   GridTable &gridNonday, FontChoice &printFont, Host host);

    void Print1Click();
    void printList(List list);
    // The pop-up menus' exports: the list itself.
    void exportList(List list, Format format);
    // File, "Export", "Daily Tasks": the selected dated tasks; HTML is then opened.
    void exportDailyTasks(Format format);
    // File, "Export", "To-do tasks"; HTML is then opened.
    void exportTodoTasks(Format format);
    void Backupcurrentdata1Click();
    void Restoreolddata1Click();
    void Clearalldata1Click();
    // At start-up and in the night's housekeeping; failures go to the program's log only. It is
    // written on a worker thread from copies of the tables, so the window does not wait for it.
    void automaticArchive();
    // Waits for the automatic archive still being written; true when the last one was made.
    bool waitForAutomaticArchive() { return m_archive.wait(); }

    // The print font the window keeps from start-up to closing, in the settings' "Options".
    void readPrintFontSetting();
    void writePrintFontSetting();

    const GridTable &gridPrint() const { return m_gridPrint; }

private:
    FontChoice readPrintFont() const;
    void savePrintFont(const FontChoice &font);
    bool runSelection(int mode);
    bool filtersOn() const;
    // The chosen file name, with the default extension when it has none; empty if cancelled.
    QString askExportFile(Format format);
    bool writeExport(const QString &path, const GridTable &table, Format format);
    void printGrid(const GridTable &table, const QString &title, List list);

    AppContext m_context;
    TaskStore &m_store;
    GridTable &m_gridDay;
    GridTable &m_gridNonday;
    FontChoice &m_printFont;
    Host m_host;
    GridTable m_gridPrint;
    BackgroundArchive m_archive;
};
