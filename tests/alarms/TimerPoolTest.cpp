/*
 * Checks the pool's starting intervals and switches, its tolerance of routines that throw, and the
 * delays that keep some triggers in step with the wall clock. Delays are computed from a fixed
 * clock, so they can be tested without waiting; only the last test lets the event loop run real
 * timers.
 */
#include "alarms/TimerPool.h"
#include "TestDoubles.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using T = TimerPool::Trigger;

namespace {

TEST(TimerPool, TriggersAsCreated)
{
    FixedClock clock;
    TimerPool pool(clock);
    const struct
    {
        T trigger;
        int interval;
        bool enabled;
    } expected[]
        = {{T::AlarmTick, 60000, true}, {T::PanelBlink, 1000, false}, {T::PanelAnimation, 55, true},
           {T::PopupTick, 120, true},   {T::StatusClock, 1000, true}, {T::ChimeTick, 15000, true}};
    for (const auto &e : expected) {
        EXPECT_EQ(pool.interval(e.trigger), e.interval);
        EXPECT_EQ(pool.isEnabled(e.trigger), e.enabled);
    }
    pool.setInterval(T::PopupTick, 10);
    // A request for 10 ms is raised to the minimum instead of being refused.
    EXPECT_EQ(pool.interval(T::PopupTick), TimerPool::kMinimumInterval);
    pool.disableAll();
    for (const auto &e : expected)
        EXPECT_FALSE(pool.isEnabled(e.trigger));
}

TEST(TimerPool, FailingRoutineIsSwallowed)
{
    FixedClock clock;
    TimerPool pool(clock);
    int runs = 0;
    pool.setRoutine(T::StatusClock, [&] {
        ++runs;
        throw std::runtime_error("broken");
    });
    EXPECT_NO_THROW(pool.timerPoolAllTriggers(T::StatusClock));
    EXPECT_NO_THROW(pool.timerPoolAllTriggers(T::StatusClock));
    // The second run shows that a routine which has thrown stays installed and is called again.
    EXPECT_EQ(runs, 2);
    // An int is not a std::exception, so a handler for that type alone would let this one escape.
    pool.setRoutine(T::PanelBlink, [] { throw 42; });
    EXPECT_NO_THROW(pool.timerPoolAllTriggers(T::PanelBlink));
}

TEST(TimerPool, AlignedTicksAreArmedAgainstTheClock)
{
    // Aligned ticks aim a little past the boundary. At 10:00:30 with a period of 60000 the
    // boundary is 30000 ms away, so the delay is 30000 plus the slack. Exactly at the slack point
    // the tick has just run, and a full period follows.
    const int slack = TimerPool::kAlignmentSlackMs;
    const struct
    {
        QTime now;
        int period;
        int delay;
    } cases[] = {
        {QTime(10, 0, 0, slack), 60000, 60000}, // just ran: the next whole minute
        {QTime(10, 0, 30), 60000, 30000 + slack}, // half a minute in
        {QTime(10, 0, 59, 999), 60000, 1 + slack}, // a hair early: still this minute's boundary
        {QTime(10, 0, 0, 100), 60000, slack - 100}, // woke just after the boundary
        {QTime(10, 0, 14), 15000, 1000 + slack},
        {QTime(23, 59, 59, 900), 60000, 100 + slack}, // over midnight
    };
    for (const auto &c : cases)
        EXPECT_EQ(TimerPool::alignedDelay(c.now, c.period), c.delay)
            << c.now.toString(u"hh:mm:ss.zzz").toStdString();

    FixedClock clock(QDateTime(QDate(2005, 1, 3), QTime(8, 15, 20)));
    TimerPool pool(clock);
    EXPECT_EQ(pool.delayUntilNext(T::AlarmTick), 40000 + slack);
    // The clock is set forward: the next arming follows it.
    clock.set(QDateTime(QDate(2005, 1, 3), QTime(9, 0, 50)));
    // From 9:00:50 the next whole minute is 10 seconds away. It is also a quarter-minute boundary,
    // so the chime gets the same delay, while the status clock is not aligned and keeps its plain
    // interval.
    EXPECT_EQ(pool.delayUntilNext(T::AlarmTick), 10000 + slack);
    EXPECT_EQ(pool.delayUntilNext(T::ChimeTick), 10000 + slack);
    EXPECT_EQ(pool.delayUntilNext(T::StatusClock), 1000);
}

TEST(TimerPool, RunsEnabledTriggersOnly)
{
    FixedClock clock;
    TimerPool pool(clock);
    int blinks = 0, animations = 0;
    pool.setRoutine(T::PanelBlink, [&] { ++blinks; });
    pool.setRoutine(T::PanelAnimation, [&] { ++animations; });
    QTest::qWait(300);
    EXPECT_EQ(blinks, 0);
    // The 300 ms wait spans several 55 ms periods, but only one run is required, so a slow machine
    // does not fail the test.
    EXPECT_GT(animations, 0);
    pool.setEnabled(T::PanelAnimation, false);
    const int before = animations;
    QTest::qWait(150);
    EXPECT_EQ(animations, before);
}

} // namespace
