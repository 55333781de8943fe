#pragma once

#include <QObject>

#include <array>
#include <functional>

class Clock;
class QTimer;

// The main window's timer triggers. Every trigger runs its routine on the user-interface
// thread through timerPoolAllTriggers, which swallows any failure of the routine so that the
// next run comes as usual.
//
// The alarm tick and the chime tick are not plain intervals: after each run they are armed
// again against the clock, for just after the next whole minute (the chime tick: quarter
// minute), so that a late timer, a suspended machine or a clock set forward or back never
// leaves them running at the wrong second.
class TimerPool : public QObject
{
    Q_OBJECT
public:
    enum class Trigger { AlarmTick, PanelBlink, PanelAnimation, PopupTick, StatusClock, ChimeTick };
    static constexpr int kTriggerCount = 6;
    static constexpr int kMinimumInterval = 55;
    // How long after the clock's whole minute (quarter minute) the aligned ticks run.
    static constexpr int kAlignmentSlackMs = 250;

    explicit TimerPool(const Clock &clock, QObject *parent = nullptr);
    ~TimerPool() override;

    void setRoutine(Trigger trigger, std::function<void()> routine);
    void setEnabled(Trigger trigger, bool enabled);
    bool isEnabled(Trigger trigger) const;
    // Intervals below 55 ms become 55 ms.
    void setInterval(Trigger trigger, int ms);
    int interval(Trigger trigger) const;
    // TurnOffAlarmSignals: every trigger off.
    void disableAll();

    // Runs the trigger's routine; failures inside it are swallowed.
    void timerPoolAllTriggers(Trigger trigger);

    // Milliseconds from now until the trigger's next run would be due.
    int delayUntilNext(Trigger trigger) const;
    // The milliseconds from the given time to just after the next whole period of periodMs.
    static int alignedDelay(const QTime &now, int periodMs);

private:
    struct Entry
    {
        QTimer *timer = nullptr;
        int interval = 0;
        bool aligned = false;
        bool enabled = false;
        std::function<void()> routine;
    };
    void arm(Trigger trigger);
    Entry &entry(Trigger t) { return m_entries[static_cast<int>(t)]; }
    const Entry &entry(Trigger t) const { return m_entries[static_cast<int>(t)]; }

    const Clock &m_clock;
    std::array<Entry, kTriggerCount> m_entries;
};
