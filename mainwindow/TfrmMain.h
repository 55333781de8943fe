#pragma once

#include "alarms/TimerPool.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainPanels.h"
#include "mainwindow/RowDrag.h"
#include "mainwindow/TaskCommands.h"
#include "mainwindow/TaskLists.h"
#include "platform/AppContext.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "store/GridTable.h"
#include "store/TaskStore.h"

#include <QDate>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class AlarmController;
class CalendarPanel;
class CommandTable;
class EndOfRunSaves;
class FilterCommand;
class FindCommand;
class GridTableModel;
class HolidaySource;
class LinkMemo;
class MainInput;
class NotesMemo;
class OutputCommands;
class PartWindows;
class QAction;
class QLabel;
class QSystemTrayIcon;
class ShadowLabel;
class TaskListView;
class TfrmFilter;
class TfrmHelp;
class TfrmOptions;

// The main window "Oriel": it shows the two task lists its TaskLists owns, the calendars and
// the notes memo, and holds the menus and tool bars, the status clock, the notification-area
// icon and the window's life cycle. The parts' commands are wired in PartCommands and
// ListCommands (Find and the filter in FindCommand and FilterCommand), the keys and mouse on its
// parts are MainInput's, and the holidays and the run's last saves are core objects it holds;
// the lists and holidays announce their changes and the window only listens.
class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    using List = TaskLists::List;
    using SizeBar = MainLayout::SizeBar;

    explicit TfrmMain(const AppContext &context, QWidget *parent = nullptr);
    ~TfrmMain() override;

    // Creation: loads grid.grd and gridNon.grd; false (after telling the user) when the program
    // must end.
    bool loadData();
    // Showing, once the long-lived windows exist: the version reminder, settings, today's
    // tasks; then the window is shown, or hidden to the notification area ("AutoStart").
    void start();

    // The data: the two lists and the store, which announce their changes.
    TaskLists &lists() { return *m_lists; }
    TaskStore &store() { return m_lists->store(); }
    GridTable &gridDay() { return m_lists->day(); }
    GridTable &gridNonday() { return m_lists->todo(); }
    GridTableModel *dayModel() const { return m_dayModel; }
    TaskListView *dayView() const { return m_dayView; }
    TaskListView *todoView() const { return m_todoView; }
    LinkMemo *memo() const { return m_memWhat; }
    // Typing in the notes memo joins the day list before a command reads it.
    void commitMemo();
    // The table row of the list's current row, 1 when none.
    int currentRow(List list) const;
    ShadowLabel *dateTitle() const { return m_lblDate; }
    ShadowLabel *todoHeading() const { return m_esLabel1; }
    QString statusText() const;
    const AppContext &context() const { return m_context; }

    // The selected date and its day list.
    QDate selectedDate() const;
    // Selects the date (on the calendars) and reads its tasks into the day list.
    void selectDate(QDate date);
    // Copies the selected date's shown rows into the day list, after what the memo holds.
    void readSelectedDate();
    // Replaces the selected date's shown rows in the store by the day list; tidies, sorts and
    // saves grid.grd (GridFileError when it cannot be written).
    void writeSelectedDate();

    // Views of the data.
    void updateLabels();
    void reDivideColumns();
    void showNotes();
    void colorAllCalendars();
    // Sorts the day list again by its current sort column and direction (after an add).
    void sortDayList();

    // Moves a dragged row onto the data row targetRow of the target list.
    void dropRow(RowDrag::Row row, List target, int targetRow);

    // Options, filter and holidays.
    const Options &options() const { return m_options; }
    // The live options: the options dialog edits this very object.
    Options &liveOptions() { return m_options; }
    // The long-lived dialogs, created after this window; their commands join the menus.
    void setFilterWindow(TfrmFilter *filter);
    void setOptionsWindow(TfrmOptions *options);
    TfrmFilter *filterWindow() const;
    FilterCommand &filters() { return *m_filters; }
    // The holidays the window shows; its calendars and titles follow their changes.
    HolidaySource &holidays() const { return *m_holidays; }
    // Reads "Shadows", "Category", "Confirm" and the options, then applies them.
    void readSettings();
    void applySettings(bool shadows);

    // Life cycle.
    bool exiting() const { return m_exiting; }
    void setExiting(bool on) { m_exiting = on; }
    bool alarmShowing() const { return m_alarmShowing; }
    void setAlarmShowing(bool on);
    void disableAllTriggers();
    // The status clock and the panel animation are triggers of the alarms' timer pool.
    void setTrigger(TimerPool::Trigger trigger, bool on);
    void statusTick();
    void hideToTray();
    // "Hide": the alarm sound stops and the window goes to the notification area.
    void hideClick();
    void showFromTray();
    void exitProgram();
    void endOfLogon();
    void updateTrayIcon();
    QSystemTrayIcon *trayIcon() const { return m_tray; }

    // Layout.
    MainLayout &layout() { return *m_layout; }
    void maximizeDailyTasks();
    void maximizeTodoTasks();
    void showHelp(int topic);
    TfrmHelp *helpWindow() const;

    // The task commands of the two lists, by the control that started them.
    using Command = TaskCommands::Command;
    using Origin = TaskCommands::Origin;
    void taskCommand(Command command, List list, Origin origin);
    TaskCommands &commands() { return *m_commands; }

    // The other parts: their windows, the alarms, printing, exports and archives.
    PartWindows &windows() { return *m_windows; }
    AlarmController *alarms() const { return m_alarms; }
    OutputCommands &output() { return *m_output; }

    // Every menu item and button carries an object name; other parts enable and connect theirs.
    QAction *action(const QString &name) const;
    CommandTable &commandTable() const { return *m_commandTable; }
    // Enables the menu item and tool button of that name and connects them to the slot.
    void enableCommand(const QString &name, std::function<void()> slot);
    CalendarPanel *calendars() const { return m_calendars; }

Q_SIGNALS:
    // The window closed for good: the program ends.
    void programEnded();
    // The first paint of the window is on screen.
    void firstPainted();
    void hiddenToTray();
    void shownFromTray();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildCommands();
    void buildLayout();
    void readOptionValues();
    // What the window shows of the lists, after they announced a change.
    void showDayList(TaskLists::DayChange change);
    void showTodoList();
    void wireCommands();
    TaskListView *view(List list) const;

    AppContext m_context;
    // Constructed first: the models and calendars read its tables.
    std::unique_ptr<TaskLists> m_lists;
    std::unique_ptr<EndOfRunSaves> m_endSaves;
    GridTableModel *m_dayModel = nullptr;
    GridTableModel *m_todoModel = nullptr;
    Options m_options;
    HolidaySource *m_holidays; // the calendars keep a reference
    std::unique_ptr<PartWindows> m_windows;
    FontChoice m_printFont {QStringLiteral("Arial"), 10};
    bool m_exiting = false;
    bool m_alarmShowing = false;
    // From the start of the exit until this window goes (after the program's other windows):
    // what the exit and those windows remember is written in one replacement of the file.
    std::optional<SettingsStore::Batch> m_exitSettings;
    bool m_firstPaintSeen = false;
    bool m_countdownExists = false;

    std::unique_ptr<NotesMemo> m_notes;

    CommandTable *m_commandTable = nullptr;
    std::unique_ptr<MainLayout> m_layout;

    MainInput *m_input = nullptr;
    MainPanels m_panels; // the areas around the parts below
    CalendarPanel *m_calendars = nullptr; // pnlCalendars
    ShadowLabel *m_lblDate = nullptr;
    LinkMemo *m_memWhat = nullptr;
    ShadowLabel *m_esLabel1 = nullptr;
    TaskListView *m_dayView = nullptr;
    TaskListView *m_todoView = nullptr;
    QLabel *m_statusText = nullptr;
    QSystemTrayIcon *m_tray = nullptr;
    QPointer<TfrmHelp> m_help; // it may go with a dialog it was shown over

    std::unique_ptr<TaskCommands> m_commands;
    std::unique_ptr<FindCommand> m_find;
    std::unique_ptr<FilterCommand> m_filters;
    AlarmController *m_alarms = nullptr;
    std::unique_ptr<OutputCommands> m_output;
};
