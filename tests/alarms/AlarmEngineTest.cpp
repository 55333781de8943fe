/*
 * Moves a set clock through chosen minutes and checks when the alarm engine sounds, under which
 * title, and when it stays silent. A test fills the store or the daily alarms, then steps time
 * with tickAt for one tick or runMinutes for a span. After a tick that sounds, TurnOffAlarm has to
 * come before the next one, because an alarm on screen holds back further checks. The engine's
 * first check is a catch-up that can sound a task already past; many tests add an earlier task
 * with its alarm at "No" so that this check is used up in silence.
 */
#include "AlarmTestFixture.h"

#include "store/GridTable.h"

#include <QDir>
#include <QFile>

#include <ctime>

using namespace Qt::StringLiterals;

namespace {

// Local time, so the result depends on the zone in force when it is called; the daylight saving
// test relies on that.
QDateTime at(QDate d, int h, int m)
{
    return QDateTime(d, QTime(h, m));
}

// Gives the tests their suite name. The framework builds a new fixture for each test, so store,
// clock and engine start afresh.
class AlarmEngineTest : public AlarmFixture
{
};

TEST_F(AlarmEngineTest, AdvanceSoundsOnlyAtTheTaskTimeLessTheAdvance)
{
    options.alarmMin = 10;
    addTask(monday, u"09:00"_s, u"Dentist"_s);
    // The run goes on past 09:00, so the single entry in the list also proves that the task does
    // not sound a second time at its own time.
    const auto fired = runMinutes(at(monday, 8, 0), at(monday, 10, 0));
    ASSERT_EQ(fired, QList<QDateTime> {at(monday, 8, 50)});
    EXPECT_EQ(titles, QStringList {u"Alarm \"Dentist\""_s});
    // The task alarm plays the options' file, looping as "RepeatAlarm" asks.
    EXPECT_TRUE(sound.events.contains(u"loop "_s + options.alarmPath));
}

TEST_F(AlarmEngineTest, StartUpCatchUpSoundsOnlyTheFirstDueTask)
{
    addTask(monday, u"09:00"_s, u"First"_s);
    addTask(monday, u"10:00"_s, u"Second"_s);
    addTask(monday, u"11:45"_s, u"Later"_s);
    // Two tasks are due by 11:30 and one tick sounds only the earlier.
    EXPECT_EQ(tickAt(monday, QTime(11, 30, 12)), u"Alarm \"First\""_s);
    engine.TurnOffAlarm();
    EXPECT_FALSE(engine.firstAlarmCheck());
    // "Second" is dropped for good: the catch-up is over and its minute lies before the first
    // tick. Only 11:45, still ahead at the start, sounds.
    EXPECT_EQ(runMinutes(at(monday, 11, 31), at(monday, 12, 0)),
              QList<QDateTime> {at(monday, 11, 45)});
}

// Started at 11:40 with a 30-minute advance: the alarm of 12:00 was due at 11:30, the one of
// 00:15 at 23:45 the evening before; the one of 12:20 is still to come, at 11:50.
TEST_F(AlarmEngineTest, StartUpCatchUpCountsTheAdvance)
{
    options.alarmMin = 30;
    addTask(monday, u"12:00"_s, u"Lunch"_s);
    addTask(monday, u"12:20"_s, u"Call"_s);
    EXPECT_EQ(tickAt(monday, QTime(11, 40, 5)), u"Alarm \"Lunch\""_s);
    engine.TurnOffAlarm();
    EXPECT_EQ(runMinutes(at(monday, 11, 41), at(monday, 12, 30)),
              QList<QDateTime> {at(monday, 11, 50)});
}

TEST_F(AlarmEngineTest, StartUpCatchUpTakesInAnAdvanceThatReachesIntoTheDayBefore)
{
    // 00:15 less 30 minutes falls before Monday begins. It has to count as earlier than 11:40;
    // taken as 23:45 on Monday it would look as if it were still to come.
    options.alarmMin = 30;
    addTask(monday, u"00:15"_s, u"Just after midnight"_s);
    EXPECT_EQ(tickAt(monday, QTime(11, 40, 5)), u"Alarm \"Just after midnight\""_s);
}

TEST_F(AlarmEngineTest, CatchUpWaitsForAlarmsEnabledAndATaskToday)
{
    options.playAlarm = false;
    addTask(monday, u"09:00"_s, u"Early"_s);
    EXPECT_TRUE(tickAt(monday, QTime(11, 0)).isEmpty());
    // A tick with alarms switched off must not use up the catch-up, or the task of 09:00 would be
    // lost when they are switched on a minute later.
    EXPECT_TRUE(engine.firstAlarmCheck());
    options.playAlarm = true;
    EXPECT_EQ(tickAt(monday, QTime(11, 1)), u"Alarm \"Early\""_s);
}

TEST_F(AlarmEngineTest, HousekeepingMinutesRunNoCheck)
{
    int housekeeping = 0, afterFailure = 0;
    // The failing step is added first, so the two counters show that the steps behind it still
    // run.
    engine.addHousekeepingStep([] { throw std::runtime_error("icon"); });
    engine.addHousekeepingStep([&] { ++housekeeping; });
    engine.addHousekeepingStep([&] { ++afterFailure; });
    const QDate tuesday = monday.addDays(1);
    addTask(monday, u"23:00"_s, u"Yesterday"_s, u"No"_s);
    // One task for each of the four housekeeping minutes. None may sound in its minute, nor late
    // in the minutes up to 01:05; the same holds for the daily alarm at 01:01.
    for (const QString &time : {u"00:00"_s, u"00:01"_s, u"01:00"_s, u"01:01"_s})
        addTask(tuesday, time, u"Night "_s + time);
    setDaily(0, QTime(1, 1), u"Pills"_s);
    // Start before midnight so that the catch-up scan is spent on Monday.
    const auto fired = runMinutes(at(monday, 23, 58), at(tuesday, 1, 5));
    // The text after << is evaluated only when the check fails, so first() is not called on an
    // empty list.
    EXPECT_TRUE(fired.isEmpty()) << fired.first().toString().toStdString();
    EXPECT_EQ(housekeeping, 4);
    EXPECT_EQ(afterFailure, 4);
}

TEST_F(AlarmEngineTest, AdvanceIntoTomorrowSoundsTheEveningBefore)
{
    // At 23:50 the task of 00:10 tomorrow is due; on its own day at 23:50 it is long past.
    options.alarmMin = 20;
    const QDate tuesday = monday.addDays(1);
    addTask(monday, u"08:00"_s, u"Spent on the catch-up"_s, u"No"_s);
    addTask(tuesday, u"00:10"_s, u"Night train"_s);
    // The run includes 23:50 on Tuesday as well: a check that compared times of day without the
    // date would add a second entry there.
    const auto fired = runMinutes(at(monday, 23, 0), at(tuesday, 23, 59));
    EXPECT_EQ(fired, QList<QDateTime> {at(monday, 23, 50)});
}

TEST_F(AlarmEngineTest, HiddenTaskDoesNotSound)
{
    // The store keeps a pointer to the filter, not a copy, so the filter has to live through the
    // run below.
    HideCategory filter(u"Private"_s);
    store.setFilter(&filter);
    addTask(monday, u"08:00"_s, u"Spent"_s, u"No"_s);
    addTask(monday, u"10:00"_s, u"Hidden"_s, u"Yes"_s, u"Private"_s);
    // Five minutes after the hidden task, a visible one proves that the engine was checking all
    // along.
    addTask(monday, u"10:05"_s, u"Shown"_s);
    EXPECT_EQ(runMinutes(at(monday, 9, 0), at(monday, 10, 30)),
              QList<QDateTime> {at(monday, 10, 5)});
    EXPECT_EQ(titles, QStringList {u"Alarm \"Shown\""_s});
}

TEST_F(AlarmEngineTest, TwoTasksInOneMinuteSoundTheFirstOnly)
{
    addTask(monday, u"08:00"_s, u"Spent"_s, u"No"_s);
    addTask(monday, u"10:00"_s, u"First"_s);
    addTask(monday, u"10:00"_s, u"Second"_s);
    // The run goes on for ten minutes to show that the second task is dropped, not put off to the
    // next tick.
    EXPECT_EQ(runMinutes(at(monday, 9, 58), at(monday, 10, 10)).size(), 1);
    EXPECT_EQ(titles, QStringList {u"Alarm \"First\""_s});
}

TEST_F(AlarmEngineTest, TaskWithoutTimeOrAlarmNeverSounds)
{
    addTask(monday, QString(), u"No time"_s);
    addTask(monday, u"10:00"_s, u"Off"_s, u"No"_s);
    // The alarm cell is compared letter for letter: only "Yes" switches an alarm on.
    addTask(monday, u"10:01"_s, u"Lower case"_s, u"yes"_s);
    EXPECT_TRUE(runMinutes(at(monday, 9, 59), at(monday, 10, 5)).isEmpty());
}

TEST_F(AlarmEngineTest, RepeatAfterFiveMinutesSoundsInThatMinute)
{
    addTask(monday, u"08:00"_s, u"Spent"_s, u"No"_s);
    addTask(monday, u"14:02"_s, u"Call the office"_s);
    // Uses up the catch-up before the task is due, so that the next tick is an ordinary check.
    runMinutes(at(monday, 14, 0), at(monday, 14, 1));
    ASSERT_EQ(tickAt(monday, QTime(14, 2, 30)), u"Alarm \"Call the office\""_s);
    engine.TurnOffAlarm();
    // The repeat is asked for after the alarm was turned off, so the engine must still know which
    // alarm sounded last.
    engine.appendSnooze(3); // "5 minutes"
    ASSERT_EQ(engine.lbSnooze().size(), 1);
    // Tab-separated fields: kind, date, time, description and an empty last field. The seconds of
    // the tick are dropped: 14:02:30 plus 5 minutes is 2:07 PM.
    EXPECT_EQ(engine.lbSnooze()[0], u"a\t20050103\t2:07 PM\tCall the office\t"_s);
    EXPECT_EQ(runMinutes(at(monday, 14, 3), at(monday, 14, 30)),
              QList<QDateTime> {at(monday, 14, 7)});
    EXPECT_EQ(titles.back(), u"Repeated alarm \"Call the office\""_s);
}

TEST_F(AlarmEngineTest, RepeatedTaskAlarmNeedsItsTaskUnchanged)
{
    // Each case alters the task between its alarm and the repeat. The task is at row 2, since row
    // 0 is the heading and row 1 the "Spent" task.
    const struct
    {
        const char *change;
        std::function<void(TaskStore &)> apply;
        bool sounds;
    } cases[] = {
        {"unchanged", [](TaskStore &) {}, true},
        {"deleted", [](TaskStore &s) { s.removeRow(2); }, false},
        {"renamed", [](TaskStore &s) { s.setCell(TaskStore::What, 2, u"Call home"_s); }, false},
        {"alarm off", [](TaskStore &s) { s.setCell(TaskStore::Alarm, 2, u"No"_s); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.change);
        TaskStore fresh;
        // The store is emptied by assignment because the fixture's addTask and the new engine work
        // on this same object. A new engine for each case starts with no repeats and no alarms
        // marked as sounded.
        store = fresh;
        AlarmEngine e(clock, store, options, daily, sounds);
        int fires = 0;
        e.onFire = [&](const AlarmFiring &) { ++fires; };
        addTask(monday, u"08:00"_s, u"Spent"_s, u"No"_s);
        addTask(monday, u"14:02"_s, u"Call the office"_s);
        clock.set(at(monday, 14, 2));
        e.Timer1Timer();
        ASSERT_EQ(fires, 1);
        e.TurnOffAlarm();
        // Entry 0 is the shortest delay, one minute: asked for at 14:02, the repeat is due at
        // 14:03.
        e.appendSnooze(0);
        c.apply(store);
        clock.set(at(monday, 14, 3));
        e.Timer1Timer();
        // The count includes the first alarm, so 2 means that the repeat sounded and 1 that it was
        // dropped.
        EXPECT_EQ(fires, c.sounds ? 2 : 1);
    }
}

TEST_F(AlarmEngineTest, RepeatedDailyAlarmSoundsRegardlessAndRepeatsAsTaskKind)
{
    setDaily(0, QTime(7, 30), u"Stretch"_s);
    ASSERT_EQ(tickAt(monday, QTime(7, 30, 1)), u"Daily alarm \"Stretch\""_s);
    EXPECT_TRUE(engine.dailyAlarmShowing());
    engine.TurnOffAlarm();
    engine.appendSnooze(0);
    // Unlike a task's repeat, that of a daily alarm does not look at its source again: switching
    // the alarm off in the meantime does not silence it.
    daily[0].enabled = false;
    ASSERT_EQ(tickAt(monday, QTime(7, 31, 1)), u"Repeated alarm \"Stretch\""_s);
    // While the repeat shows, the engine no longer treats it as a daily alarm, which is why
    // repeating it once more gives kind "a" below.
    EXPECT_FALSE(engine.dailyAlarmShowing());
    engine.TurnOffAlarm();
    engine.appendSnooze(0);
    // The first row is still in the list after it sounded, so the new repeat is the second row.
    EXPECT_TRUE(engine.lbSnooze()[0].startsWith(u"d\t"_s));
    EXPECT_TRUE(engine.lbSnooze()[1].startsWith(u"a\t"_s));
    // Kind "a" and no task of that description: it does not sound again.
    EXPECT_TRUE(tickAt(monday, QTime(7, 32, 1)).isEmpty());
}

TEST_F(AlarmEngineTest, RepeatAcrossMidnightSoundsOnTheNextDate)
{
    const QDate tuesday = monday.addDays(1);
    addTask(monday, u"08:00"_s, u"Spent"_s, u"No"_s);
    addTask(monday, u"23:55"_s, u"Lock the door"_s);
    setDaily(1, QTime(23, 58), u"Bed"_s);
    runMinutes(at(monday, 23, 50), at(monday, 23, 54));
    ASSERT_EQ(tickAt(monday, QTime(23, 55, 5)), u"Alarm \"Lock the door\""_s);
    engine.TurnOffAlarm();
    engine.appendSnooze(4); // 10 minutes: 00:05 tomorrow
    // The row must carry Tuesday's date, as the time alone would be taken for one long past on
    // Monday.
    EXPECT_TRUE(engine.lbSnooze()[0].contains(u"\t20050104\t12:05 AM\t"_s));
    ASSERT_EQ(tickAt(monday, QTime(23, 58, 5)), u"Daily alarm \"Bed\""_s);
    engine.TurnOffAlarm();
    engine.appendSnooze(5); // 15 minutes: 00:13 tomorrow
    // The first repeat belongs to a task dated Monday and has to find it though it sounds on
    // Tuesday. The list stands in its own parentheses because the macro would otherwise split it
    // at the comma.
    EXPECT_EQ(runMinutes(at(monday, 23, 59), at(tuesday, 0, 30)),
              (QList<QDateTime> {at(tuesday, 0, 5), at(tuesday, 0, 13)}));
}

TEST_F(AlarmEngineTest, DailyAlarmOnWeekdaysOnlyWithTitleCutTo40)
{
    const QString description = u"Take the bus to the office, then walk the last mile"_s;
    // The flags run from Sunday to Saturday. Were Monday the first, the alarm would sound from
    // Tuesday to Saturday and the check of the first day would fail.
    setDaily(0, QTime(7, 30), description, {false, true, true, true, true, true, false});
    QList<QDate> days;
    // Each day of the week gets its own short run around 07:30, and only days with a sound are
    // kept.
    for (int d = 0; d < 7; ++d) {
        const QDate date = monday.addDays(d);
        if (!runMinutes(at(date, 7, 28), at(date, 7, 32)).isEmpty())
            days << date;
    }
    EXPECT_EQ(days.size(), 5);
    EXPECT_EQ(days.front(), monday);
    EXPECT_EQ(days.back(), monday.addDays(4));
    // The description has 51 characters, so the cut falls inside a word: the title ends in "walk
    // th".
    EXPECT_EQ(titles.front(), u"Daily alarm \""_s + description.left(40) + u'"');
}

TEST_F(AlarmEngineTest, DailyAlarmLowerNumberWinsAndBlankNeverSounds)
{
    // The alarms are set from the highest index down, so that neither the order of setting nor the
    // blank one at index 0 can pass for the reason that "Three" wins.
    setDaily(4, QTime(8, 0), u"Five"_s);
    setDaily(2, QTime(8, 0), u"Three"_s);
    setDaily(0, QTime(8, 0), u"   "_s);
    EXPECT_EQ(runMinutes(at(monday, 7, 59), at(monday, 8, 5)).size(), 1);
    EXPECT_EQ(titles, QStringList {u"Daily alarm \"Three\""_s});
}

TEST_F(AlarmEngineTest, DailyAlarmWinsOverTaskAlarm)
{
    addTask(monday, u"08:00"_s, u"Spent"_s, u"No"_s);
    addTask(monday, u"09:00"_s, u"Task"_s);
    daily[3].sound = dir.file(u"missing.mp3"_s);
    setDaily(3, QTime(9, 0), u"Daily"_s);
    // The run continues to 09:05, so a task alarm merely put off by a minute would make the count
    // 2.
    EXPECT_EQ(runMinutes(at(monday, 8, 58), at(monday, 9, 5)).size(), 1);
    EXPECT_EQ(titles, QStringList {u"Daily alarm \"Daily\""_s});
    // Its own sound is missing: the options' alarm file plays.
    EXPECT_TRUE(sound.events.contains(u"loop "_s + options.alarmPath));
}

TEST_F(AlarmEngineTest, NoCheckWhileAnAlarmIsOnScreen)
{
    addTask(monday, u"08:00"_s, u"Spent"_s, u"No"_s);
    addTask(monday, u"10:00"_s, u"First"_s);
    addTask(monday, u"10:01"_s, u"While showing"_s);
    runMinutes(at(monday, 9, 58), at(monday, 9, 59));
    EXPECT_FALSE(tickAt(monday, QTime(10, 0)).isEmpty());
    EXPECT_TRUE(tickAt(monday, QTime(10, 1)).isEmpty());
    engine.TurnOffAlarm();
    // The minute 10:01 had its tick, though nothing was checked in it, so its alarm is gone. Only
    // minutes without a tick are caught up later.
    EXPECT_TRUE(runMinutes(at(monday, 10, 2), at(monday, 10, 5)).isEmpty());
}

// The minute tick is armed against the clock; these are the ticks a real machine makes when
// the timer runs late, the machine sleeps or the user sets the clock.
TEST_F(AlarmEngineTest, SecondTickInTheSameMinuteDoesNothing)
{
    addTask(monday, u"08:00"_s, u"Spent"_s, u"No"_s);
    addTask(monday, u"10:00"_s, u"Once"_s);
    // The twin makes a second check visible: if the tick at 10:00:58 looked for alarms again, this
    // one would sound.
    addTask(monday, u"10:00"_s, u"Twin"_s);
    int housekeeping = 0;
    engine.addHousekeepingStep([&] { ++housekeeping; });
    tickAt(monday, QTime(9, 59, 59));
    EXPECT_EQ(tickAt(monday, QTime(10, 0, 1)), u"Alarm \"Once\""_s);
    engine.TurnOffAlarm();
    EXPECT_TRUE(tickAt(monday, QTime(10, 0, 58)).isEmpty());
    tickAt(monday.addDays(1), QTime(0, 0, 1));
    // Housekeeping follows the same rule: two ticks within 00:00 run it once.
    tickAt(monday.addDays(1), QTime(0, 0, 59));
    EXPECT_EQ(housekeeping, 1);
}

TEST_F(AlarmEngineTest, SkippedMinutesAreCaughtUpOnce)
{
    addTask(monday, u"08:00"_s, u"Spent"_s, u"No"_s);
    addTask(monday, u"10:05"_s, u"Slept through"_s);
    // The daily alarm is the later of the two, so its sounding first shows that kind goes before
    // time. The task waits for the next tick, as one tick sounds one alarm at most.
    setDaily(0, QTime(10, 10), u"Also slept through"_s);
    runMinutes(at(monday, 9, 55), at(monday, 9, 58));
    // The machine sleeps from 09:58 to 10:20.
    // Each skipped alarm has its turn, daily alarms first, and none sounds twice.
    EXPECT_EQ(tickAt(monday, QTime(10, 20, 3)), u"Daily alarm \"Also slept through\""_s);
    engine.TurnOffAlarm();
    EXPECT_EQ(tickAt(monday, QTime(10, 21, 3)), u"Alarm \"Slept through\""_s);
    engine.TurnOffAlarm();
    EXPECT_TRUE(runMinutes(at(monday, 10, 22), at(monday, 10, 40)).isEmpty());
}

TEST_F(AlarmEngineTest, ClockSetBackDoesNotSoundAgain)
{
    addTask(monday, u"08:00"_s, u"Spent"_s, u"No"_s);
    addTask(monday, u"10:00"_s, u"Task"_s);
    setDaily(0, QTime(10, 2), u"Daily"_s);
    EXPECT_EQ(runMinutes(at(monday, 9, 58), at(monday, 10, 5)).size(), 2);
    // Tells two ways of remembering apart: an engine that merely ignored minutes already passed
    // would miss this task, while one that marks each alarm that sounded still finds it.
    addTask(monday, u"10:03"_s, u"Added after the first pass"_s);
    // Set back by ten minutes: the same minutes come round again.
    const auto fired = runMinutes(at(monday, 9, 55), at(monday, 10, 10));
    EXPECT_EQ(fired, QList<QDateTime> {at(monday, 10, 3)});
    EXPECT_EQ(titles.size(), 3);
}

TEST_F(AlarmEngineTest, SleepingThroughTheNightStillRunsHousekeeping)
{
    int housekeeping = 0;
    engine.addHousekeepingStep([&] { ++housekeeping; });
    const QDate tuesday = monday.addDays(1);
    addTask(monday, u"08:00"_s, u"Spent"_s, u"No"_s);
    addTask(tuesday, u"06:00"_s, u"Wake"_s);
    // Uses up the catch-up on Monday, so the sound at 06:30 has to come from the minutes slept
    // through.
    tickAt(monday, QTime(23, 40));
    EXPECT_EQ(tickAt(tuesday, QTime(6, 30)), u"Alarm \"Wake\""_s);
    // None of the night's housekeeping minutes had a tick. The steps run once for all of them, and
    // in the same tick that sounds the alarm, so late housekeeping does not take the place of the
    // check.
    EXPECT_EQ(housekeeping, 1);
}

TEST_F(AlarmEngineTest, TurningOffStopsTheSound)
{
    addTask(monday, u"10:00"_s, u"Task"_s);
    tickAt(monday, QTime(10, 0));
    // Clears the events of the alarm's start, so that the list below holds only what turning off
    // does.
    sound.events.clear();
    engine.TurnOffAlarm();
    EXPECT_FALSE(engine.alarmShowing());
    EXPECT_EQ(sound.events, QStringList {u"stop"_s});
}

TEST(AlarmEngineStatic, BlinkCycleAndDelays)
{
    int c = AlarmEngine::kAqua;
    QList<int> seen;
    for (int i = 0; i < 4; ++i)
        seen << (c = AlarmEngine::nextBlinkColour(c));
    // Four steps lead back to the starting colour; a colour outside the cycle comes back
    // unchanged.
    EXPECT_EQ(seen, (QList<int> {0x00FFFF, 0xFFFFFF, 0x00FF00, AlarmEngine::kAqua}));
    EXPECT_EQ(AlarmEngine::nextBlinkColour(0x123456), 0x123456);
    EXPECT_EQ(AlarmEngine::snoozeItems().size(), 10);
    EXPECT_EQ(AlarmEngine::snoozeMinutes(3), 5);
    EXPECT_EQ(AlarmEngine::snoozeMinutes(9), 120);
    // The list has ten entries, so index 12 is past its end and gives the fallback of 2 minutes.
    EXPECT_EQ(AlarmEngine::snoozeMinutes(12), 2);
}

TEST(AlarmEngineStatic, ToggleAlarmOnADayRow)
{
    // A day list has no key column, so the time is column 0 and the alarm column 4, one less than
    // in the store. Row 0 is the heading.
    GridTable day(TaskStore::kDayColumns, 4);
    day.setCell(0, 1, u"09:00"_s);
    day.setCell(4, 1, u"Yes"_s);
    day.setCell(0, 2, u"10:00"_s);
    day.setCell(4, 2, u"maybe"_s);
    day.setCell(4, 3, u"No"_s); // no time
    EXPECT_TRUE(AlarmEngine::toggleTaskAlarm(day, 1));
    EXPECT_EQ(day.cell(4, 1), u"No"_s);
    // Whatever is not "Yes" counts as off, so "maybe" turns into "Yes".
    EXPECT_TRUE(AlarmEngine::toggleTaskAlarm(day, 2));
    EXPECT_EQ(day.cell(4, 2), u"Yes"_s);
    // A row without a time cannot have an alarm: the call returns false and leaves the cell as it
    // is. The heading row is refused too.
    EXPECT_FALSE(AlarmEngine::toggleTaskAlarm(day, 3));
    EXPECT_EQ(day.cell(4, 3), u"No"_s);
    EXPECT_FALSE(AlarmEngine::toggleTaskAlarm(day, 0));
}

} // namespace

namespace {

// Local time in a zone of the test's choice while it lives.
class LocalZone
{
public:
    // The old value is read in the initialisers, before the body replaces it.
    explicit LocalZone(const char *zone)
        : m_had(qEnvironmentVariableIsSet("TZ"))
        , m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        // The C library keeps the zone it last read; tzset makes it take up the new value.
        tzset();
    }
    ~LocalZone()
    {
        // TZ belongs to the whole process, so it must be put back for the tests that follow. An
        // unset variable is removed again, since setting it to empty text would not be the same.
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool m_had;
    QByteArray m_old;
};

// Berlin springs forward on 27 March 2005 (02:00 becomes 03:00) and falls back on 30 October
// 2005 (03:00 becomes 02:00).
TEST_F(AlarmEngineTest, DaylightSavingChangesNeitherLoseNorRepeatAnAlarm)
{
    // Has to come before any date-time is made, as local times are worked out in the zone then in
    // force.
    LocalZone berlin("Europe/Berlin");
    const QDate spring(2005, 3, 27), autumn(2005, 10, 30);
    addTask(spring, u"01:30"_s, u"Spent"_s, u"No"_s);
    addTask(spring, u"02:30"_s, u"In the lost hour"_s);
    addTask(autumn, u"01:30"_s, u"Spent"_s, u"No"_s);
    addTask(autumn, u"02:30"_s, u"In the doubled hour"_s);
    // No clock shows 02:30 on this day: after 01:59 comes 03:00, and the alarm sounds in that
    // first minute after the gap.
    EXPECT_EQ(runMinutes(at(spring, 1, 40), at(spring, 3, 30)),
              QList<QDateTime> {at(spring, 3, 0)});
    // Three hours of elapsed time from 01:40 end at 03:40, because the hour from 02:00 runs twice.
    // The minute 02:30 comes round two times and may sound only once.
    const QDateTime start = at(autumn, 1, 40);
    EXPECT_EQ(runMinutes(start, start.addSecs(3 * 3600)).size(), 1);
    EXPECT_EQ(titles,
              (QStringList {u"Alarm \"In the lost hour\""_s, u"Alarm \"In the doubled hour\""_s}));
}

} // namespace

TEST_F(AlarmEngineTest, AnAlarmThatSoundedIsRememberedAcrossARestart)
{
    const QString memory = dir.file(u"alarmmemory.grd"_s);
    addTask(monday, u"01:03"_s, u"Take the pill"_s);
    setDaily(0, QTime(1, 10), u"Stretch"_s);
    // Set before the first tick, so that both alarms below are written to the memory.
    engine.setMemoryFile(memory);
    EXPECT_EQ(tickAt(monday, QTime(1, 5)), u"Alarm \"Take the pill\""_s);
    engine.TurnOffAlarm();
    EXPECT_EQ(tickAt(monday, QTime(1, 10)), u"Daily alarm \"Stretch\""_s);
    engine.TurnOffAlarm();
    EXPECT_TRUE(QFile::exists(memory));

    // Started again later that day: the catch-up finds nothing new to sound.
    for (int restart = 0; restart < 2; ++restart) {
        // A new engine on the same store and file stands for the restart. Without the memory its
        // catch-up at 15:00 would sound the task of 01:03. The second round shows that a start
        // which sounds nothing does not lose what was remembered.
        AlarmEngine again {clock, store, options, daily, sounds};
        QStringList sounded;
        again.onFire = [&](const AlarmFiring &f) { sounded << f.title; };
        again.setMemoryFile(memory);
        clock.set(QDateTime(monday, QTime(15, 0)));
        again.Timer1Timer();
        EXPECT_TRUE(sounded.isEmpty()) << sounded.join(u", "_s).toStdString();
    }

    // A memory that cannot be read sounds the day's first due alarm once more, no worse.
    dir.write(u"alarmmemory.grd"_s, "garbage");
    AlarmEngine fresh {clock, store, options, daily, sounds};
    QStringList sounded;
    fresh.onFire = [&](const AlarmFiring &f) { sounded << f.title; };
    fresh.setMemoryFile(memory);
    clock.set(QDateTime(monday, QTime(15, 0)));
    fresh.Timer1Timer();
    // Only the task comes back: the daily alarm of 01:10 is not part of the catch-up at the start.
    EXPECT_EQ(sounded, QStringList {u"Alarm \"Take the pill\""_s});
}

TEST_F(AlarmEngineTest, AMemoryThatCannotBeWrittenIsTold)
{
    // A folder under the file's name makes writing the memory fail.
    QDir().mkdir(dir.file(u"alarmmemory.grd"_s)); // its name is taken
    QStringList errors;
    engine.onMemoryError = [&](const QString &message) { errors << message; };
    engine.setMemoryFile(dir.file(u"alarmmemory.grd"_s));
    addTask(monday, u"09:00"_s, u"Dentist"_s);
    EXPECT_EQ(tickAt(monday, QTime(9, 0)), u"Alarm \"Dentist\""_s);
    // The alarm sounds in spite of the failure, and the one message covers both setting the file
    // and the attempt to write it.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(u"Cannot Create "_s));
}
