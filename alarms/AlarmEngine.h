#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class AlarmSound;
class Clock;
class DailyAlarms;
class GridTable;
class TaskStore;
struct Options;

enum class AlarmKind { Task, Daily, Repeated };

// What the window shows when an alarm goes off.
struct AlarmFiring
{
    AlarmKind kind = AlarmKind::Task;
    // "Alarm "..."", "Daily alarm "..."" or "Repeated alarm "..."".
    QString title;
    QString description;
    QString soundFile;
};

// The minute-by-minute alarm engine: repeated alarms (snoozes), daily alarms and task alarms,
// checked in that order on every minute tick, and the day-change housekeeping of the night.
//
// Each tick remembers the minute it handled. A tick in a minute already handled does nothing.
// After skipped minutes (a late timer, a suspended machine, the clock set forward) the ticks
// also look at the skipped minutes, one alarm at a time, until none of them is left. Every
// alarm that sounded is remembered with its minute, so that setting the clock back never
// sounds it again.
class AlarmEngine
{
public:
    static constexpr int kTitleLength = 40;
    // How far back the skipped minutes are looked at after a jump.
    static constexpr int kCatchUpMinutes = 24 * 60;

    AlarmEngine(const Clock &clock, const TaskStore &store, const Options &options,
                const DailyAlarms &daily, AlarmSound &sound);

    // Where the alarms that sounded are remembered between runs, so that the start-up
    // catch-up does not sound them again; read at once. An unreadable file is an empty memory.
    void setMemoryFile(const QString &path);
    // Told when the memory cannot be written (the message of the failed save).
    std::function<void(const QString &message)> onMemoryError;

    // The minute tick.
    void Timer1Timer();

    // The three readiness checks, asked in this order by the tick.
    bool IsASnoozeAlarmReady(QString &description, QString &soundFile);
    bool IsADailyAlarmReady(QString &description, QString &soundFile);
    bool isThereAnAlarmReady(QString &description, QString &timeText);

    // Ends the alarm on screen: stops its sound and lets the checks run again.
    void TurnOffAlarm();
    // "Repeat": appends a snooze entry due after the delay of the given choice.
    void appendSnooze(int delayIndex);

    bool alarmShowing() const { return m_alarmShowing; }
    // The closing paths set it so that no alarm starts while the program shuts down.
    void setAlarmShowing(bool showing) { m_alarmShowing = showing; }
    bool dailyAlarmShowing() const { return m_dailyAlarmShowing; }
    const QString &alarmText() const { return m_alarmText; }
    bool firstAlarmCheck() const { return m_firstAlarmCheck; }
    // The snooze entries, kind TAB yyyymmdd TAB time TAB description TAB sound.
    const QStringList &lbSnooze() const { return m_snooze; }

    // Called when an alarm goes off, after its sound has started.
    std::function<void(const AlarmFiring &)> onFire;
    // The day-change steps (icon, date labels, automatic backup); each runs on its own.
    void addHousekeepingStep(std::function<void()> step);

    // The delay choices of the panel and their minutes; an index outside the table gives the
    // default delay of two minutes.
    static const QStringList &snoozeItems();
    static int snoozeMinutes(int index);
    static constexpr int kDefaultSnoozeIndex = 1;
    // The blink cycle aqua, yellow, white, lime (desktop colour encoding); other colours stay.
    static int nextBlinkColour(int colour);
    static constexpr int kAqua = 0xFFFF00;
    static bool isHousekeepingMinute(QTime time);
    static QString titleFor(AlarmKind kind, const QString &description);
    // The toggle alarm command on a day-list row; false when nothing changed (empty Time).
    static bool toggleTaskAlarm(GridTable &gridDay, int row);

private:
    struct Window
    {
        qint64 from, to; // minute numbers, inclusive
    };
    Window window() const;
    void runHousekeeping();
    void fire(AlarmKind kind, const QString &description, const QString &soundFile);
    bool taskWantsRepeat(QDate due, const QString &text) const;
    void forgetOldFirings(qint64 minute);
    void saveMemory();

    const Clock &m_clock;
    const TaskStore &m_store;
    const Options &m_options;
    const DailyAlarms &m_daily;
    AlarmSound &m_sound;

    bool m_alarmShowing = false;
    bool m_dailyAlarmShowing = false;
    QString m_alarmText;
    bool m_firstAlarmCheck = true;
    QStringList m_snooze;
    std::vector<std::function<void()>> m_housekeeping;

    std::optional<qint64> m_lastMinute;
    // The first skipped minute not yet looked at, while there are such minutes.
    std::optional<qint64> m_catchUpFrom;
    QDate m_lastDay;
    std::optional<Window> m_tickWindow;
    // The alarm that the last check found ready, and every alarm that sounded, with the
    // minute it belongs to.
    QString m_readyId;
    QHash<QString, qint64> m_fired;
    QString m_memoryFile;
};
