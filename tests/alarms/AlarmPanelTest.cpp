/*
 * Exercises the alarm panel alone and then inside a main window under its controller. The panel
 * tests click and press keys on the widget and read its signals and geometry directly. The
 * controller tests build a temporary folder, recording doubles, a fixed clock and a task store,
 * then drive the controller through its timer pool and actions, so no real time has to pass. Tasks
 * must be added and sorted before the controller ticks or toggles, and signal spies are attached
 * before the step they count.
 */
#include "alarms/AlarmPanel.h"
#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "TestDoubles.h"
#include "alarms/AlarmController.h"
#include "mainwindow/TaskLists.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "store/GridTable.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(AlarmPanel, AnswersRepeatWithTheChosenDelayAndEscapeDismisses)
{
    AlarmPanel panel;
    panel.resize(500, 300);
    panel.show();
    QSignalSpy repeat(&panel, &AlarmPanel::repeatChosen);
    QSignalSpy dismissed(&panel, &AlarmPanel::dismissed);
    // The delay list has a fixed length and starts at "2 minutes"; the number reported and saved
    // for a choice is a position in this list.
    ASSERT_EQ(panel.cbSnooze()->count(), 10);
    EXPECT_EQ(panel.cbSnooze()->currentText(), u"2 minutes"_s);
    panel.cbSnooze()->setCurrentIndex(panel.cbSnooze()->findText(u"5 minutes"_s));
    QTest::mouseClick(panel.btSnooze(), Qt::LeftButton);
    ASSERT_EQ(repeat.size(), 1);
    // The signal carries the zero-based position in the list, not the minutes: "5 minutes" is the
    // fourth entry, hence 3.
    EXPECT_EQ(repeat[0][0].toInt(), 3);

    QTest::keyClick(&panel, Qt::Key_Escape);
    EXPECT_EQ(dismissed.size(), 1);
    // Escape reports a dismissal only; the count still stands at the one repeat from the click.
    EXPECT_EQ(repeat.size(), 1);
}

TEST(AlarmPanel, LayoutAndBlink)
{
    AlarmPanel panel;
    panel.resize(600, 400);
    panel.setTitle(u"Alarm \"Dentist\""_s);
    // Lays the controls out for a panel 600 wide with a vertical gap of 20, and returns the height
    // the contents need.
    const int needed = panel.AdjustAlarmScreenComponents(20);
    const QRect snooze = panel.lblSnooze()->geometry();
    const QRect combo = panel.cbSnooze()->geometry();
    const QRect repeat = panel.btSnooze()->geometry();
    const QRect cancel = panel.btCancelSnooze()->geometry();
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height, so the
    // 1 is added before the gap. The same holds for right() further down.
    EXPECT_EQ(combo.top(), snooze.bottom() + 1 + 20);
    EXPECT_EQ(repeat.top(), combo.bottom() + 1 + 20);
    EXPECT_EQ(cancel.top(), repeat.top());
    EXPECT_EQ(combo.left(), (600 - combo.width()) / 2);
    // Both buttons are placed as a group: their widths and 20 more are taken from 600 and the rest
    // is halved. With two buttons 100 wide, the first would start at (600 - 220) / 2 = 190 and the
    // second at 190 + 100 + 10 = 300.
    EXPECT_EQ(repeat.left(), (600 - repeat.width() - cancel.width() - 20) / 2);
    EXPECT_EQ(cancel.left(), repeat.right() + 1 + 10);
    EXPECT_EQ(needed,
              panel.lblAlarm()->height() + snooze.height() + combo.height() + repeat.height() + 20
                  + 60);

    // The colour number has red in its top byte, so 0xFFFF00 is red 255, green 255, blue 0. The
    // timer call puts that colour into the palette.
    EXPECT_EQ(panel.colour(), 0xFFFF00);
    panel.tmPanelColorTimer();
    EXPECT_EQ(panel.palette().color(QPalette::Window), QColor(255, 255, 0));
}

// The whole road inside the main window: the tick fires, the panel covers the client area,
// "Repeat" with "5 minutes" ends the alarm and leaves a snooze entry.
TEST(AlarmController, FiresIntoTheWindowAndRepeats)
{
    TempFolder dir;
    ScriptedPrompts prompts;
    RecordingSound sound;
    // Thirty seconds into the minute of the 14:02 task, so the alarm is due as soon as the window
    // is first shown.
    FixedClock clock(QDateTime(QDate(2005, 1, 3), QTime(14, 2, 30)));
    RecordingDesktop desktop;
    RecordingPrinter printer;
    SettingsStore settings(dir.file(u"s.ini"_s));
    AppContext context {prompts, sound, clock, desktop, settings, printer, dir.path(), dir.path()};
    Options options;
    // The wave must exist on disk, or another sound than options.alarmPath would be started and
    // the recorded event would differ.
    dir.write(u"alarm.wav"_s, "RIFF");
    options.alarmPath = dir.file(u"alarm.wav"_s);
    TaskLists lists(dir.path(), prompts, options, clock);
    TaskStore &store = lists.store();
    const int day = dayNumber(clock.today());
    store.addDatedTask(day, 101, {u"14:02"_s, {}, u"Call the office"_s, u"No"_s, u"Yes"_s});
    store.tidyAndSort();

    QMainWindow window;
    // With a central widget and a status bar the client area is smaller than the window, so the
    // geometry check below can tell the two apart.
    window.setCentralWidget(new QWidget);
    window.statusBar()->showMessage(u"ready"_s);
    window.resize(700, 500);
    window.show();
    AlarmController alarms(&window, nullptr, context, lists, options);
    alarms.readSettings();
    QSignalSpy started(&alarms, &AlarmController::alarmStarted);
    // Fires the due alarm within the call, which is why the spy is attached before it and read
    // right after it without a wait.
    alarms.firstShown();

    ASSERT_EQ(started.size(), 1);
    AlarmPanel *panel = alarms.panel();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->geometry(), window.centralWidget()->geometry());
    EXPECT_EQ(panel->lblAlarm()->text(), u"Alarm \"Call the office\""_s);
    EXPECT_TRUE(alarms.timerPool().isEnabled(TimerPool::Trigger::PanelBlink));
    EXPECT_EQ(sound.events, QStringList {u"loop "_s + options.alarmPath});

    panel->cbSnooze()->setCurrentIndex(3);
    QTest::mouseClick(panel->btSnooze(), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(alarms.engine().alarmShowing());
    EXPECT_FALSE(alarms.timerPool().isEnabled(TimerPool::Trigger::PanelBlink));
    EXPECT_EQ(sound.events.last(), u"stop"_s);
    // The chosen position is written to the settings; the fallback of -1 would show up if nothing
    // had been stored.
    EXPECT_EQ(settings.readNumber(u"Options"_s, u"SnoozeIndex"_s, -1), 3);
    ASSERT_EQ(alarms.engine().lbSnooze().size(), 1);
    // The entry is one line of tab-separated fields with the day as yyyymmdd. The time is the
    // alarm's 14:02 plus the chosen five minutes, written as 2:07 PM, and the last field is empty.
    EXPECT_EQ(alarms.engine().lbSnooze()[0], u"a\t20050103\t2:07 PM\tCall the office\t"_s);

    // Ten seconds into the minute the snooze entry names, so the next tick brings the alarm back
    // under its "Repeated alarm" title.
    clock.set(QDateTime(QDate(2005, 1, 3), QTime(14, 7, 10)));
    alarms.timerPool().timerPoolAllTriggers(TimerPool::Trigger::AlarmTick);
    EXPECT_EQ(panel->lblAlarm()->text(), u"Repeated alarm \"Call the office\""_s);
    QTest::keyClick(panel, Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    // Dismissing the repeated alarm leaves the number of snooze entries at one.
    EXPECT_EQ(alarms.engine().lbSnooze().size(), 1);

    // Also stops the periodic tick, so the pool raises no further alarms by itself.
    alarms.TurnOffAlarmSignals();
    EXPECT_FALSE(alarms.timerPool().isEnabled(TimerPool::Trigger::AlarmTick));
}

TEST(AlarmController, ToggleWritesTheDayListBack)
{
    TempFolder dir;
    ScriptedPrompts prompts;
    RecordingSound sound;
    FixedClock clock;
    RecordingDesktop desktop;
    RecordingPrinter printer;
    SettingsStore settings(dir.file(u"s.ini"_s));
    AppContext context {prompts, sound, clock, desktop, settings, printer, dir.path(), dir.path()};
    Options options;
    TaskLists lists(dir.path(), prompts, options, clock);
    TaskStore &store = lists.store();
    const QDate date(2005, 1, 3);
    store.addDatedTask(dayNumber(date), 101, {u"09:00"_s, {}, u"Walk"_s, u"No"_s, u"No"_s});
    store.addDatedTask(dayNumber(date), 102, {QString(), {}, u"Untimed"_s, u"No"_s, u"No"_s});
    store.tidyAndSort();
    // Done before the spy is attached, so that only changes caused by the toggle are counted.
    lists.setSelectedDate(date);
    QMainWindow window;
    AlarmController alarms(&window, nullptr, context, lists, options);
    int row = 1;
    // The lambda captures row by reference, so assigning to row later moves the selection without
    // registering it again.
    alarms.setSelection([&] { return row; });
    QSignalSpy changed(&lists, &TaskLists::dayListChanged);

    alarms.toggleAlarmAction()->trigger();
    // The stored cell went from "No" to "Yes"; the checks after it show that the list was
    // announced once and saved to disk.
    EXPECT_EQ(store.cell(TaskStore::Alarm, store.firstShownRow(dayNumber(date))), u"Yes"_s);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_FALSE(dir.read(u"grid.grd"_s).isEmpty());
    row = 2;
    // Row 2 is the task without a time. An alarm cannot be set on it: the toggle returns false and
    // announces no change.
    EXPECT_FALSE(alarms.toggleAlarm());
    EXPECT_EQ(changed.size(), 1);
}

} // namespace
