#pragma once

#include "alarms/AlarmEngine.h"
#include "alarms/AlarmSound.h"
#include "alarms/DailyAlarms.h"
#include "alarms/TimerPool.h"
#include "platform/AppContext.h"

#include <QDate>
#include <QIcon>
#include <QObject>

#include <functional>
#include <optional>

class AlarmNotifier;
class AlarmPanel;
class GridTable;
class QAction;
class QMainWindow;
class QSystemTrayIcon;
class QTime;
class QTimer;
class QWidget;
class TaskLists;
struct Options;

// Everything of the alarms that the main window hosts: the timer pool, the alarm engine, the
// alarm panel over the client area, the notification-area alarm animation, the sounds and
// chimes, the daily alarms and their dialog, and the toggle alarm command. The main window
// constructs it, adds its actions to menus and tool bars, and calls the few life-cycle
// functions below.
class AlarmController : public QObject
{
    Q_OBJECT
public:
    // A time picker: the chosen time, or nothing when cancelled.
    using TimePicker = std::function<std::optional<QTime>(QWidget *parent, QTime initial)>;

    // tray may be null (a desktop without a notification area). options is read live.
    AlarmController(QMainWindow *window, QSystemTrayIcon *tray, const AppContext &context,
                    TaskLists &lists, const Options &options, QObject *parent = nullptr);
    ~AlarmController() override;

    TimerPool &timerPool() { return *m_pool; }
    AlarmEngine &engine() { return m_engine; }
    AlarmSound &sounds() { return m_sound; }
    DailyAlarms &dailyAlarms() { return m_daily; }
    AlarmPanel *panel() const { return m_panel; }
    AlarmNotifier *notifier() const { return m_notifier; }

    // ToolButton15, "Toggle alarm (yes/no)".
    QAction *toggleAlarmAction() const { return m_toggleAction; }
    // The notification-area menu's "Mute chimes?".
    QAction *muteChimesAction() const { return m_muteAction; }
    // "Daily alarms" (menu with Alt+D, tool button, notification-area menu).
    QAction *dailyAlarmsAction() const { return m_dailyAction; }

    // Which day-list row the toggle acts on (of the lists' selected date).
    void setSelection(std::function<int()> selectedRow);
    // The daily-alarms dialog's time picker; a time edit in a small popup until set.
    void setTimePicker(TimePicker picker) { m_timePicker = std::move(picker); }

    // ReadDailyAlarmSettings; called once while the main window is created.
    void loadDailyAlarms();
    // With the main window's settings (start, options dialog closed): the "SnoozeIndex" choice
    // and the chime trigger.
    void readSettings();
    // At the end of the main window's first showing: the start-up catch-up check.
    void firstShown();

    // The main window was hidden in the notification area or shown again from it.
    void windowHidden();
    void windowRestored();

    void TurnOffAlarm();
    // Every trigger off, and no alarm may start any more: the closing paths.
    void TurnOffAlarmSignals();

    // "Daily alarms": the dialog, modal, destroyed afterwards.
    void openDailyAlarms();
    // The toggle on the selected row; false when nothing changed.
    bool toggleAlarm();
    // The sound file chooser as the options dialog's "&Browse" opens it: the chosen file, or
    // nothing when cancelled.
    std::optional<QString> chooseAlarmSound(QWidget *parent, const QString &current);
    static QString optionsChooserNote();

Q_SIGNALS:
    void alarmStarted(const AlarmFiring &firing);
    void alarmEnded();
    // The notification-area icon is back to its day picture set and wants a refresh.
    void trayIconRefreshNeeded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fire(const AlarmFiring &firing);
    void answer(int delayIndex, bool repeat);
    void placePanel();
    void animateTray();
    void showBalloon(const QString &title, int triesLeft);

    QMainWindow *m_window;
    QSystemTrayIcon *m_tray;
    AppContext m_context;
    TaskLists &m_lists;
    const Options &m_options;

    DailyAlarms m_daily;
    AlarmSound m_sound;
    AlarmEngine m_engine;
    TimerPool *m_pool;
    AlarmPanel *m_panel;
    QAction *m_toggleAction;
    QAction *m_muteAction;
    QAction *m_dailyAction;
    QTimer *m_trayAnimation;
    AlarmNotifier *m_notifier;
    QIcon m_alarmIcons[2];
    QIcon m_trayIconBefore;
    int m_trayFrame = 0;
    // Set by TurnOffAlarmSignals: nothing may start any more.
    bool m_signalsOff = false;
    bool m_memoryErrorTold = false;
    std::function<int()> m_selectedRow;
    TimePicker m_timePicker;
};
