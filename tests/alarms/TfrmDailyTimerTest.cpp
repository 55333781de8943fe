/*
 * Drives the daily alarm dialog and its sound chooser without a user: prompts and sounds are
 * recorded by test doubles, and settings go to an ini file in a temporary folder. The dialog fills
 * its row widgets from the shared records, and edits stay in those widgets. Only a successful
 * accept() carries them back to the records and the settings; a refused accept() leaves the dialog
 * open, and reject() drops the edits.
 */
#include "alarms/TfrmDailyTimer.h"
#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "TestDoubles.h"
#include "alarms/AlarmSound.h"
#include "alarms/TfrmGetMp3.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class DailyDialogTest : public ::testing::Test
{
protected:
    // Declaration order matters: settings and sounds take paths from dir, and sounds is also built
    // from the doubles, options and clock, so all of these must be declared above it.
    TempFolder dir;
    SettingsStore settings {dir.file(u"s.ini"_s)};
    ScriptedPrompts prompts;
    RecordingSound sound;
    RecordingDesktop desktop;
    FixedClock clock;
    Options options;
    AlarmSound sounds {sound, desktop, prompts, options, clock, dir.path()};
    DailyAlarms records;
};

TEST_F(DailyDialogTest, ShowsTheRecordsWithDayLettersSundayFirst)
{
    // The fields are enabled, hour, minute, description, sound file and days. Day 0 is Sunday, so
    // false at both ends means Monday to Friday.
    records[1] = {true,
                  7,
                  30,
                  u"Stretch"_s,
                  u"/music/wake.mp3"_s,
                  {false, true, true, true, true, true, false}};
    TfrmDailyTimer dialog(records, settings, prompts, options, sounds);
    QString letters;
    for (int d = 0; d < 7; ++d)
        letters += dialog.findChild<QLabel *>(u"lblDay%1"_s.arg(d))->text();
    EXPECT_EQ(letters, u"SMTWTFS"_s);
    const auto &row = dialog.row(1);
    EXPECT_TRUE(row.enabled->isChecked());
    // Captions count from one while rows count from zero, so row 1 shows "2".
    EXPECT_EQ(row.enabled->text(), u"2"_s);
    EXPECT_EQ(row.time->time(), QTime(7, 30));
    EXPECT_EQ(row.time->displayFormat(), u"h:mm AP"_s);
    EXPECT_EQ(row.description->text(), u"Stretch"_s);
    EXPECT_FALSE(row.days[0]->isChecked());
    EXPECT_TRUE(row.days[1]->isChecked());
    EXPECT_EQ(row.mp3->toolTip(), u"/music/wake.mp3"_s);
    EXPECT_FALSE(row.mp3->icon().isNull());
    EXPECT_TRUE(dialog.row(0).mp3->toolTip().isEmpty());
    EXPECT_TRUE(dialog.row(0).mp3->icon().isNull());
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(DailyDialogTest, OkChecksEnabledRowsInOrder)
{
    TfrmDailyTimer dialog(records, settings, prompts, options, sounds);
    dialog.show();
    const auto &third = dialog.row(2);
    third.enabled->setChecked(true);
    // Three spaces must count as blank, so a plain test for an empty string would not do.
    third.description->setText(u"   "_s);
    dialog.row(5).enabled->setChecked(true); // blank too, but later
    dialog.accept();
    // Rows 2 and 5 are both blank, yet one message is expected: checking stops at the first bad
    // row.
    EXPECT_EQ(prompts.texts(u"error"_s), QStringList {TfrmDailyTimer::blankMessage()});
    EXPECT_EQ(prompts.last(), u"An alarm cannot be enabled and blank.  Fill in the description."_s);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(records[2].enabled);

    third.description->setText(u"Lunch"_s);
    // Row 5 is switched off so that the next refusal can come only from row 2.
    dialog.row(5).enabled->setChecked(false);
    prompts.clear();
    dialog.accept();
    // The time of row 2 is still what its empty record gave it, and an enabled alarm may not keep
    // that.
    EXPECT_EQ(prompts.texts(u"error"_s), QStringList {u"The alarm time must be set"_s});
    EXPECT_TRUE(dialog.isVisible());

    third.time->setTime(QTime(12, 15));
    dialog.row(4).description->setText(QString(90, u'd')); // not enabled: not checked
    prompts.clear();
    dialog.accept();
    EXPECT_TRUE(prompts.asked().empty());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(records[2].enabled);
    EXPECT_EQ(records[2].hour, 12);
    EXPECT_EQ(records[2].minute, 15);
    EXPECT_EQ(records[2].description, u"Lunch"_s);
    // The row that is off is saved as well, with its 90 characters cut to 80 and no prompt.
    EXPECT_EQ(records[4].description.size(), 80);
    // Settings keys count from one like the captions, so row 2 is stored under Edit3 and Time3.
    EXPECT_EQ(settings.readText(u"DailyOptions"_s, u"Edit3"_s, {}), u"Lunch"_s);
    EXPECT_EQ(settings.readText(u"DailyOptions"_s, u"Time3"_s, {}), u"12:15 PM"_s);
}

TEST_F(DailyDialogTest, SystemSoundHidesTheSoundButtons)
{
    options.sysSound = true;
    TfrmDailyTimer dialog(records, settings, prompts, options, sounds);
    // Children of a hidden window report themselves as not visible, so without show() the checks
    // below would pass whatever the option did.
    dialog.show();
    for (int i = 0; i < DailyAlarms::kCount; ++i)
        EXPECT_FALSE(dialog.row(i).mp3->isVisible());
}

TEST_F(DailyDialogTest, SoundChooserStoresTheFileOnlyOnOk)
{
    dir.write(u"wake.mp3"_s, "x");
    const QString wake = dir.file(u"wake.mp3"_s);
    TfrmDailyTimer dialog(records, settings, prompts, options, sounds);
    bool accept = true;
    // The hook runs before the chooser waits for input. The zero timer fires once the chooser's
    // event loop turns and closes it, otherwise btMp3Click() would block. Capturing accept by
    // reference lets one hook serve both the cancelled and the accepted call.
    dialog.prepareChooser = [&](TfrmGetMp3 &chooser) {
        EXPECT_EQ(chooser.findChild<QLabel *>(u"lblNote"_s)->text(), TfrmDailyTimer::chooserNote());
        QTimer::singleShot(0, &chooser, [&chooser, &accept, wake] {
            chooser.setFile(wake);
            accept ? chooser.accept() : chooser.reject();
        });
    };
    accept = false;
    dialog.btMp3Click(0);
    EXPECT_TRUE(dialog.rowSound(0).isEmpty());
    accept = true;
    dialog.btMp3Click(0);
    EXPECT_EQ(dialog.rowSound(0), wake);
    EXPECT_EQ(dialog.row(0).mp3->toolTip(), wake);
    // Cancel of the dialog drops it again.
    dialog.reject();
    // btMp3Click() changed the row only, so the record is still empty after reject().
    EXPECT_TRUE(records[0].sound.isEmpty());
}

TEST_F(DailyDialogTest, TimeButtonPutsThePickedTime)
{
    TfrmDailyTimer dialog(records, settings, prompts, options, sounds);
    QTime offered;
    // The replaced picker is handed the row's current time, and the time it returns goes into the
    // row.
    dialog.setTimePicker([&](QWidget *, QTime initial) -> std::optional<QTime> {
        offered = initial;
        return QTime(6, 45);
    });
    dialog.row(3).time->setTime(QTime(5, 0));
    dialog.btTimeClick(3);
    EXPECT_EQ(offered, QTime(5, 0));
    EXPECT_EQ(dialog.row(3).time->time(), QTime(6, 45));
}

TEST_F(DailyDialogTest, ChooserRefusesAMissingFile)
{
    TfrmGetMp3 chooser(sounds, prompts);
    EXPECT_EQ(chooser.windowTitle(), u"Get sound file"_s);
    chooser.show();
    const QString missing = dir.file(u"gone.mp3"_s);
    chooser.setFile(missing);
    chooser.btTestClick();
    chooser.accept();
    const QString message
        = u"The sound file - \""_s + missing + u"\" does not exist.  Correct the entry."_s;
    // One message comes from btTestClick() and one from accept(): both check that the file exists,
    // so nothing is played and the chooser stays open.
    EXPECT_EQ(prompts.texts(u"error"_s), (QStringList {message, message}));
    EXPECT_TRUE(chooser.isVisible());
    EXPECT_TRUE(sound.events.isEmpty());

    // An empty entry is allowed, which is how a row gives up its sound; the existence check does
    // not apply to it.
    chooser.btClearClick();
    chooser.accept();
    EXPECT_FALSE(chooser.isVisible());

    dir.write(u"ring.wav"_s, "x");
    chooser.setFile(dir.file(u"ring.wav"_s));
    chooser.btTestClick();
    EXPECT_EQ(sound.events, QStringList {u"once "_s + dir.file(u"ring.wav"_s)});

    // The queued answer stands for the file the user picks. No picked.mp3 was written, so the
    // search takes the path over without checking it.
    prompts.answer(dir.file(u"picked.mp3"_s));
    chooser.btSearchClick();
    EXPECT_EQ(chooser.file(), dir.file(u"picked.mp3"_s));
}

} // namespace
