/*
 * Owns one QTimer per trigger and runs the routine registered for it on timeout. The constructor
 * fills the entries from a table and starts those marked enabled, so a timer may be running before
 * setRoutine is called; a run without a routine does nothing. Timers are started through arm,
 * which uses either the plain interval or a delay worked out from the clock.
 */
#include "TimerPool.h"

#include "platform/Clock.h"

#include <QTimer>

TimerPool::TimerPool(const Clock &clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
{
    static constexpr struct
    {
        Trigger trigger;
        int interval;
        bool aligned;
        bool enabled;
    } table[] = {
        {Trigger::AlarmTick, 60000, true, true},    {Trigger::PanelBlink, 1000, false, false},
        {Trigger::PanelAnimation, 40, false, true}, {Trigger::PopupTick, 120, false, true},
        {Trigger::StatusClock, 1000, false, true},  {Trigger::ChimeTick, 15000, true, true},
    };
    for (const auto &row : table) {
        Entry &e = entry(row.trigger);
        e.timer = new QTimer(this);
        e.timer->setTimerType(Qt::PreciseTimer);
        // Aligned timers fire once, because each run needs a newly computed delay; the others
        // repeat by themselves.
        e.timer->setSingleShot(row.aligned);
        e.aligned = row.aligned;
        const Trigger trigger = row.trigger;
        connect(e.timer, &QTimer::timeout, this, [this, trigger] {
            timerPoolAllTriggers(trigger);
            // Checked after the routine has run, so a routine that disables its own trigger is not
            // armed again.
            if (entry(trigger).aligned && entry(trigger).enabled)
                arm(trigger);
        });
        // The interval goes first: the entry is still disabled, so this only stores the value that
        // setEnabled then arms with.
        setInterval(row.trigger, row.interval);
        setEnabled(row.trigger, row.enabled);
    }
}

TimerPool::~TimerPool() = default;

void TimerPool::setRoutine(Trigger trigger, std::function<void()> routine)
{
    entry(trigger).routine = std::move(routine);
}

void TimerPool::setEnabled(Trigger trigger, bool enabled)
{
    Entry &e = entry(trigger);
    // Returning early keeps a running countdown from being restarted. The timer state is compared
    // too, since a single-shot timer is inactive while its routine runs.
    if (e.enabled == enabled && (e.timer->isActive() == enabled))
        return;
    e.enabled = enabled;
    if (enabled)
        arm(trigger);
    else
        e.timer->stop();
}

bool TimerPool::isEnabled(Trigger trigger) const
{
    return entry(trigger).enabled;
}

void TimerPool::setInterval(Trigger trigger, int ms)
{
    Entry &e = entry(trigger);
    e.interval = std::max(ms, kMinimumInterval);
    if (e.enabled)
        arm(trigger);
}

int TimerPool::interval(Trigger trigger) const
{
    return entry(trigger).interval;
}

void TimerPool::disableAll()
{
    for (int i = 0; i < kTriggerCount; ++i)
        setEnabled(static_cast<Trigger>(i), false);
}

void TimerPool::timerPoolAllTriggers(Trigger trigger)
{
    const Entry &e = entry(trigger);
    if (!e.routine)
        return;
    try {
        e.routine();
    } catch (...) {
        // A failing routine must not stop its trigger, nor reach the event loop.
    }
}

int TimerPool::alignedDelay(const QTime &now, int periodMs)
{
    const int msOfDay = now.msecsSinceStartOfDay();
    const int intoPeriod = msOfDay % periodMs;
    // With a period of 60000, 12:00:40.000 gives 60000 - 40000 + 250 = 20250. At 12:00:00.100 the
    // sum is 60150, which the step below reduces to 150.
    int delay = periodMs - intoPeriod + kAlignmentSlackMs;
    // Just past a boundary already: that period's run is the one being made now.
    if (delay > periodMs)
        delay -= periodMs;
    return delay;
}

int TimerPool::delayUntilNext(Trigger trigger) const
{
    const Entry &e = entry(trigger);
    return e.aligned ? alignedDelay(m_clock.now().time(), e.interval) : e.interval;
}

void TimerPool::arm(Trigger trigger)
{
    Entry &e = entry(trigger);
    e.timer->start(delayUntilNext(trigger));
}
