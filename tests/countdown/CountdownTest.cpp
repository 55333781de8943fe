/*
 * Tests the countdown at two levels, both on time supplied by the test. Countdown is pure
 * arithmetic on the milliseconds passed to each call. TfrmCountdown asks a function for the time,
 * so a test assigns now and then calls tick() to let the window notice it. At zero the window
 * sounds the alarm and sends a notification.
 */
#include "countdown/Countdown.h"
#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "TestDoubles.h"
#include "alarms/AlarmSound.h"
#include "countdown/TfrmCountdown.h"
#include "settings/Options.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(CountdownTest, CountsOnTheClockItIsGiven)
{
    Countdown c;
    c.setLength(1, 30);
    EXPECT_EQ(Countdown::display(c.remainingMs(0)), u"01:30"_s);
    c.start(1000);
    // 89999 ms are left, which still shows as 90 seconds, so the display does not drop the moment
    // the count starts.
    EXPECT_EQ(Countdown::display(c.remainingMs(1001)), u"01:30"_s); // rounded up
    EXPECT_EQ(Countdown::display(c.remainingMs(31000)), u"01:00"_s);
    c.pause(31000);
    EXPECT_FALSE(c.update(500000)); // time passing while paused does not count
    EXPECT_EQ(c.remainingMs(500000), 60000);
    // Resumes with the 60000 ms left at the pause, so the end moves to 660000.
    c.start(600000);
    EXPECT_FALSE(c.update(659999));
    // update() reports the end exactly once, at the first call that reaches it, so the alarm is
    // not started again by later ticks.
    EXPECT_TRUE(c.update(660000));
    EXPECT_FALSE(c.update(660200)); // once
    EXPECT_EQ(c.state(), Countdown::State::Finished);
    EXPECT_EQ(Countdown::display(c.remainingMs(700000)), u"00:00"_s);
    c.start(700000); // again from the full length
    EXPECT_EQ(c.remainingMs(700000), 90000);
    c.reset();
    EXPECT_EQ(c.state(), Countdown::State::Idle);

    Countdown zero;
    zero.setLength(0, 0);
    zero.start(0);
    // A length of zero does not start, so it cannot finish at once and set off the alarm.
    EXPECT_EQ(zero.state(), Countdown::State::Idle);
    // Each part is limited separately: 2000 minutes become 999 and 99 seconds become 59.
    zero.setLength(2000, 99);
    EXPECT_EQ(Countdown::display(zero.lengthMs()), u"999:59"_s);
}

namespace {

class TfrmCountdownTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        alarm.setBuiltInFolder(cache.path());
        form = std::make_unique<TfrmCountdown>(alarm, SoundOutput::Repeat::Loop,
                                               [this] { return now; });
        form->setNotify([this](const QString &title, const QString &message) {
            notes << title + u": "_s + message;
        });
        form->show();
    }
    template<typename T> T *find(const QString &name) { return form->findChild<T *>(name); }
    QString shown() { return find<QLabel>(u"lblTime"_s)->text(); }

    TempFolder cache;
    ScriptedPrompts prompts;
    RecordingSound sound;
    RecordingDesktop desktop;
    FixedClock clock;
    Options options;
    AlarmSound alarm {sound, desktop, prompts, options, clock, cache.path()};
    qint64 now = 0;
    QStringList notes;
    // Declared last so that the form is destroyed before the alarm and the clock value it uses.
    std::unique_ptr<TfrmCountdown> form;
};

} // namespace

TEST_F(TfrmCountdownTest, AtZeroTheAlarmSoundsAndTheDesktopIsTold)
{
    QList<int> lengths;
    QObject::connect(form.get(), &TfrmCountdown::started,
                     [&](int minutes, int seconds) { lengths << minutes << seconds; });
    form->setLength(0, 10);
    EXPECT_EQ(shown(), u"00:10"_s);
    find<QPushButton>(u"btStart"_s)->click();
    EXPECT_EQ(lengths, (QList<int> {0, 10}));
    EXPECT_FALSE(find<QSpinBox>(u"edSeconds"_s)->isEnabled());
    now = 4000;
    form->tick();
    EXPECT_EQ(shown(), u"00:06"_s);
    find<QPushButton>(u"btPause"_s)->click();
    EXPECT_EQ(find<QPushButton>(u"btStart"_s)->text(), u"&Resume"_s);
    // The pause lasts 96 seconds. Six seconds are still left, so the count ends at 106000.
    now = 100000;
    find<QPushButton>(u"btStart"_s)->click();
    now = 106000;
    // The time is up, but nothing sounds before tick() looks at the clock.
    EXPECT_TRUE(sound.events.isEmpty());
    EXPECT_EQ(lengths.size(), 2); // a resumed count is not a new length
    form->tick();
    EXPECT_EQ(shown(), u"00:00"_s);
    EXPECT_EQ(find<QLabel>(u"lblStatus"_s)->text(), TfrmCountdown::timeUpText());
    ASSERT_EQ(sound.events.size(), 1);
    // Repeat::Loop from the fixture makes this a loop; only the start is compared because the
    // sound's path follows.
    EXPECT_TRUE(sound.events[0].startsWith(u"loop "_s)) << sound.events[0].toStdString();
    EXPECT_EQ(notes, QStringList {u"Countdown Timer: Time is up!"_s});
    find<QPushButton>(u"btReset"_s)->click();
    EXPECT_EQ(sound.events.last(), u"stop"_s);
    EXPECT_EQ(shown(), u"00:10"_s);
}

TEST_F(TfrmCountdownTest, TheSystemSoundOptionOnlyBeeps)
{
    // Set after the form was built and still obeyed, so the option is read when the alarm goes
    // off.
    options.sysSound = true;
    find<QSpinBox>(u"edMinutes"_s)->setValue(0);
    find<QSpinBox>(u"edSeconds"_s)->setValue(1);
    find<QPushButton>(u"btStart"_s)->click();
    now = 1000;
    form->tick();
    EXPECT_EQ(sound.events, QStringList {u"beep"_s});
    form->close();
    // A beep leaves nothing playing, so closing adds no "stop", unlike the reset after a looping
    // sound.
    EXPECT_EQ(sound.events, QStringList {u"beep"_s});
}
