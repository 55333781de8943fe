/*
 * Runs the options dialog against a real settings file and checks three separate effects of a
 * change: the shared Options object, the signals for the main window, and what is stored. Opening
 * the dialog loads the stored values into Options, and the controls then write to Options as they
 * are edited. The file and the sign-in entry are written on OK, or at once by the popup summary
 * command. Each test has its own configuration folder through XDG_CONFIG_HOME, which is put back
 * afterwards. Colour and font choices come from callbacks and answers that must be prepared before
 * the click that needs them.
 */
#include "settings/TfrmOptions.h"
#include "DialogDriver.h"
#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "TestDoubles.h"
#include "filters/TaskFilter.h"
#include "filters/TfrmFilter.h"
#include "platform/AppContext.h"
#include "settings/Autostart.h"
#include "settings/ColourPanel.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "settings/TfrmColor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

class OptionsDialog : public ::testing::Test
{
protected:
    TempFolder data;
    TempFolder config;
    // Taken while the fixture is constructed, before SetUp() overwrites the variable.
    QByteArray oldConfigHome = qgetenv("XDG_CONFIG_HOME");
    // Held by pointer so that a test can switch to a different file through useStore().
    std::unique_ptr<SettingsStore> settings;
    ScriptedPrompts prompts;
    RecordingSound sound;
    FixedClock clock {QDateTime(QDate(2005, 1, 17), QTime(9, 0))};
    RecordingDesktop desktop;
    RecordingPrinter printer;
    std::unique_ptr<AppContext> context;
    Options options;

    void SetUp() override
    {
        // The autostart entry goes under this test's own configuration folder.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        useStore(config.file(u"Task.ini"_s));
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", oldConfigHome);
        // A queued answer left over means that an expected question was never asked, so it fails
        // the test.
        EXPECT_TRUE(prompts.allAnswersUsed());
    }
    // The context is rebuilt together with the store because it was made from the previous one.
    // Call this before open(), which hands the context to the dialog.
    void useStore(const QString &path)
    {
        settings = std::make_unique<SettingsStore>(path);
        context = std::make_unique<AppContext>(AppContext {
            prompts, sound, clock, desktop, *settings, printer, data.path(), data.path()});
    }
    // Every dialog opened in a test works on the same options object, so changes made in one are
    // still there for the next.
    std::unique_ptr<TfrmOptions> open()
    {
        auto w = std::make_unique<TfrmOptions>(options, *context);
        w->show();
        return w;
    }
    // The sign-in entry lives in the autostart folder under the configuration folder that SetUp()
    // selects.
    QString entry() const { return config.file(u"autostart/oriel.desktop"_s); }
    // A missing child is recorded as a failure, but null is still returned: the ASSERT macros
    // cannot be used in a function that returns a value.
    template<typename T> static T *find(QWidget &w, const QString &name)
    {
        T *child = w.findChild<T *>(name);
        EXPECT_NE(child, nullptr) << name.toStdString();
        return child;
    }
    // Sends real mouse events, so a disabled button does not react as it might to a direct call of
    // its slot.
    static void click(QWidget &w, const QString &name)
    {
        QTest::mouseClick(find<QAbstractButton>(w, name), Qt::LeftButton);
    }
    // Answers the colour dialog that the next click opens.
    static void whenColourDialogOpens(std::function<void(TfrmColor &)> act)
    {
        // act is captured by value because it runs later, after this function has returned.
        whenModal<TfrmColor>([act](TfrmColor *dialog) { act(*dialog); });
    }
};

} // namespace

TEST_F(OptionsDialog, FirstStartShowsTheDefaultsAndOkCreatesTheSignInEntry)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), u"Program Options"_s);
    auto *pages = find<QTabWidget>(*w, u"pgOptions"_s);
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(pages->tabText(0), u"Screen Appearance"_s);
    EXPECT_EQ(pages->tabText(1), u"Alarm settings"_s);
    EXPECT_EQ(pages->tabText(2), u"Miscellaneous"_s);
    EXPECT_TRUE(find<QCheckBox>(*w, u"cbShadow"_s)->isChecked());
    EXPECT_FALSE(find<QCheckBox>(*w, u"cbCurrentMonth"_s)->isChecked());
    EXPECT_TRUE(find<QRadioButton>(*w, u"rbSun"_s)->isChecked());
    EXPECT_TRUE(find<QRadioButton>(*w, u"rbPlayAlarmSound"_s)->isChecked());
    EXPECT_TRUE(find<QRadioButton>(*w, u"rbExit"_s)->isChecked());
    EXPECT_EQ(find<QSpinBox>(*w, u"edRowHeight"_s)->value(), 16);
    EXPECT_EQ(find<QLineEdit>(*w, u"edPath"_s)->text(), data.file(u"alarm.wav"_s));
    // The lowest byte is red and the next one green, so 255 is pure red and 65535 (0x00FFFF) is
    // yellow.
    EXPECT_EQ(find<ColourPanel>(*w, u"pnlNotDone"_s)->background(), 255);
    EXPECT_EQ(find<ColourPanel>(*w, u"pnlHint"_s)->background(), 65535);
    // Ticked although no entry exists yet: without a stored FirstTime value the dialog proposes
    // starting at sign-in.
    EXPECT_TRUE(find<QCheckBox>(*w, u"cbStartup"_s)->isChecked());
    EXPECT_FALSE(find<QCheckBox>(*w, u"cbDoubleClick"_s)->isVisible());

    click(*w, u"btOK"_s);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    // This marker ends the first-start state. From now on the startup box shows whether the entry
    // exists.
    EXPECT_EQ(settings->readText(u"Options"_s, u"FirstTime"_s, {}), u"first"_s);
    EXPECT_TRUE(Autostart::exists(entry()));
    EXPECT_TRUE(QFile(entry()).open(QIODevice::ReadOnly));
    EXPECT_TRUE(prompts.asked().empty());

    // Next start: the box follows the entry, which the user now takes away.
    auto again = open();
    auto *startup = find<QCheckBox>(*again, u"cbStartup"_s);
    EXPECT_TRUE(startup->isChecked());
    startup->setChecked(false);
    click(*again, u"btOK"_s);
    EXPECT_FALSE(QFile::exists(entry()));
    // The temporary window returned by open() lives until the end of this full expression, long
    // enough for the check.
    EXPECT_FALSE(find<QCheckBox>(*open(), u"cbStartup"_s)->isChecked());
}

TEST_F(OptionsDialog, StoredChoicesSelectTheirRadioButtons)
{
    // With the marker stored this is not a first start, and as there is no sign-in entry the
    // startup box must stay clear.
    settings->writeText(u"Options"_s, u"FirstTime"_s, u"first"_s);
    settings->writeFlag(u"Options"_s, u"Sunday"_s, false);
    settings->writeFlag(u"Options"_s, u"ExitF4"_s, false);
    // Both sound flags are off, a state in which neither of the two sound buttons may be selected.
    settings->writeFlag(u"Options"_s, u"PlayAlarmSound"_s, false);
    settings->writeFlag(u"Options"_s, u"SysSound"_s, false);
    settings->writeText(u"Options"_s, u"Category"_s, u"Work"_s);
    auto w = open();
    EXPECT_TRUE(find<QRadioButton>(*w, u"rbMon"_s)->isChecked());
    EXPECT_FALSE(find<QRadioButton>(*w, u"rbSun"_s)->isChecked());
    EXPECT_TRUE(find<QRadioButton>(*w, u"rbMinimize"_s)->isChecked());
    EXPECT_FALSE(find<QRadioButton>(*w, u"rbSystemSound"_s)->isChecked());
    EXPECT_FALSE(find<QRadioButton>(*w, u"rbPlayAlarmSound"_s)->isChecked());
    EXPECT_FALSE(find<QCheckBox>(*w, u"cbStartup"_s)->isChecked());
    // Opening the dialog has already copied the stored values into the shared options, before a
    // button is pressed.
    EXPECT_FALSE(options.sunday);
    EXPECT_FALSE(options.exitF4);
    // No category file: the list is empty and the stored choice still shows.
    auto *category = find<QComboBox>(*w, u"cbCategory"_s);
    EXPECT_EQ(category->count(), 0);
    EXPECT_EQ(category->currentText(), u"Work"_s);
}

TEST_F(OptionsDialog, CancelKeepsTheChangesButWritesNothing)
{
    auto w = open();
    find<QCheckBox>(*w, u"cbConfirm"_s)->setChecked(false);
    find<QSpinBox>(*w, u"edMin"_s)->setValue(10);
    find<QRadioButton>(*w, u"rbMon"_s)->setChecked(true);
    find<QLineEdit>(*w, u"edPath"_s)->setText(u"/sounds/bell.wav"_s);
    // Escape rejects the dialog. The edits stay in the options object, since the controls changed
    // it while they were edited; only the file and the sign-in entry are left alone.
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_FALSE(options.confirm);
    EXPECT_EQ(options.alarmMin, 10);
    EXPECT_FALSE(options.sunday);
    EXPECT_EQ(options.alarmPath, u"/sounds/bell.wav"_s);
    EXPECT_FALSE(settings->contains(u"Options"_s, u"Confirm"_s));
    EXPECT_FALSE(settings->contains(u"Options"_s, u"FirstTime"_s));
    EXPECT_FALSE(QFile::exists(entry()));

    // OK writes what the controls hold.
    w->show();
    // Return stands for OK here and saves the edits that survived the cancel.
    QTest::keyClick(w.get(), Qt::Key_Return);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    // The fallback is the opposite of the expected value, so a key that was never written fails
    // the check instead of passing by accident.
    EXPECT_FALSE(settings->readFlag(u"Options"_s, u"Confirm"_s, true));
    EXPECT_EQ(settings->readNumber(u"Options"_s, u"AlarmMin"_s, 0), 10);
    EXPECT_FALSE(settings->readFlag(u"Options"_s, u"Sunday"_s, true));
}

TEST_F(OptionsDialog, EnableGroupsFollowTheAlarmAndSoundChoices)
{
    settings->writeFlag(u"Options"_s, u"PlayAlarmSound"_s, false);
    // System sound is chosen in advance, so that the initial state can be told apart from the
    // state after a click.
    settings->writeFlag(u"Options"_s, u"SysSound"_s, true);
    auto w = open();
    const QStringList alarmControls {u"edMin"_s, u"btTest"_s, u"rbSystemSound"_s,
                                     u"rbPlayAlarmSound"_s, u"lblSound"_s};
    const QStringList soundFileControls {u"edPath"_s, u"btAlarmBrowse"_s, u"cbRepeat"_s,
                                         u"lblPath"_s};
    // Returns how many of the named controls are enabled: 0 means the whole group is off, the size
    // of the list means it is all on.
    auto enabled = [&](const QStringList &names) {
        int n = 0;
        for (const QString &name : names)
            n += find<QWidget>(*w, name)->isEnabled() ? 1 : 0;
        return n;
    };
    // On showing, alarms on: everything starts enabled whatever sound is chosen.
    EXPECT_TRUE(find<QRadioButton>(*w, u"rbSystemSound"_s)->isChecked());
    EXPECT_EQ(enabled(alarmControls), alarmControls.size());
    EXPECT_EQ(enabled(soundFileControls), soundFileControls.size());

    // This button is already selected, so the click changes no check state. The sound file
    // controls must still be switched off, which means the reaction has to hang on the click and
    // not on a toggle.
    click(*w, u"rbSystemSound"_s);
    EXPECT_EQ(enabled(soundFileControls), 0);
    EXPECT_EQ(enabled(alarmControls), alarmControls.size());
    click(*w, u"rbPlayAlarmSound"_s);
    EXPECT_EQ(enabled(soundFileControls), soundFileControls.size());
    // The two flags change together: choosing the sound file also clears the system sound.
    EXPECT_TRUE(options.playAlarmSound);
    EXPECT_FALSE(options.sysSound);

    find<QCheckBox>(*w, u"cbAlarm"_s)->setChecked(false);
    // Switching alarms off overrides the sound choice and disables both groups.
    EXPECT_EQ(enabled(alarmControls) + enabled(soundFileControls), 0);
    // The hourly chime does not depend on the alarms and stays available.
    EXPECT_TRUE(find<QCheckBox>(*w, u"cbHourChime"_s)->isEnabled());
    find<QCheckBox>(*w, u"cbAlarm"_s)->setChecked(true);
    // The sound file is the chosen sound at this point, so all 5 + 4 = 9 controls come back.
    EXPECT_EQ(enabled(alarmControls) + enabled(soundFileControls),
              alarmControls.size() + soundFileControls.size());
}

TEST_F(OptionsDialog, CategoryListIsReloadedSortedOnEachShow)
{
    // Deliberately out of order, with Windows line ends; the list has to show Auto, Home, work.
    data.write(u"category.xxx"_s, "work\r\nHome\r\nAuto\r\n");
    auto w = open();
    auto *category = find<QComboBox>(*w, u"cbCategory"_s);
    ASSERT_EQ(category->count(), 3);
    EXPECT_EQ(category->itemText(0), u"Auto"_s);
    EXPECT_EQ(category->itemText(2), u"work"_s);
    category->setEditText(u"Home"_s);
    // Typing in the box reaches the options at once, without OK.
    EXPECT_EQ(options.category, u"Home"_s);
    w->hide();
    // The file is emptied while the window is hidden, so only a reload on the next show can notice
    // it.
    data.write(u"category.xxx"_s, "");
    w->show();
    EXPECT_EQ(category->count(), 0);
    // The list is empty now, but the text comes from the options and is kept even though it
    // matches no entry.
    EXPECT_EQ(category->currentText(), u"Home"_s);
}

TEST_F(OptionsDialog, CalendarFontChangedToRegularIsSavedRegular)
{
    // Starts from bold, because the interesting direction is bold to regular.
    settings->writeFlag(u"Options"_s, u"CalFontBold"_s, true);
    auto w = open();
    QSignalSpy changed(w.get(), &TfrmOptions::calendarFontChanged);
    EXPECT_TRUE(options.calFont.bold);
    EXPECT_TRUE(find<QPushButton>(*w, u"btCalFont"_s)->font().bold());
    // The style is left out, which stands for a regular font.
    prompts.answer(FontChoice {u"DejaVu Sans"_s, 10});
    click(*w, u"btCalFont"_s);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(options.calFont.bold);
    EXPECT_FALSE(find<QPushButton>(*w, u"btCalFont"_s)->font().bold());
    click(*w, u"btOK"_s);
    // An explicit false has to be stored over the old true. If only bold were ever written, the
    // old value would return at the next load, which the check on Options::load() below would
    // show.
    EXPECT_FALSE(settings->readFlag(u"Options"_s, u"CalFontBold"_s, true));
    EXPECT_EQ(settings->readText(u"Options"_s, u"CalFontName"_s, {}), u"DejaVu Sans"_s);
    EXPECT_FALSE(Options::load(*settings, data.path()).calFont.bold);

    // The header font: name and style on the button, the whole font on the title.
    prompts.answer(FontChoice {u"DejaVu Serif"_s, 24, false, true});
    click(*w, u"btHeader"_s);
    EXPECT_EQ(options.titleFont.size, 24);
    EXPECT_TRUE(find<QPushButton>(*w, u"btHeader"_s)->font().italic());
    // The button takes over the name and style but not the 24 points.
    EXPECT_LT(find<QPushButton>(*w, u"btHeader"_s)->font().pointSize(), 24);
}

TEST_F(OptionsDialog, TaskColourPanelSetsTheColoursAndTheFilterPanels)
{
    TaskFilter filter;
    TfrmFilter filterWindow(filter, *context);
    auto w = open();
    // Links the two windows, so that a colour chosen here also shows on the matching filter panel.
    w->setFilterWindow(&filterWindow);
    QSignalSpy recolour(w.get(), &TfrmOptions::recolourCalendars);
    QSignalSpy done(w.get(), &TfrmOptions::doneColoursChanged);

    // Prepared before the click, because the colour dialog is modal and the click does not return
    // until it closes. The EXPECT lines inside run during that click.
    whenColourDialogOpens([](TfrmColor &dialog) {
        EXPECT_EQ(dialog.windowTitle(), u"Set color for DONE tasks"_s);
        // 16776960 is 0xFFFF00: full blue and green without red, which is cyan in this byte order.
        EXPECT_EQ(dialog.background(), 16776960);
        dialog.setForeground(0xFFFFFF);
        dialog.setBackground(0x800000);
        dialog.accept();
    });
    auto *pnlDone = find<ColourPanel>(*w, u"pnlDone"_s);
    QTest::mouseClick(pnlDone, Qt::LeftButton);
    EXPECT_EQ(options.doneColorFG, 0xFFFFFF);
    EXPECT_EQ(options.doneColorBG, 0x800000);
    EXPECT_EQ(pnlDone->background(), 0x800000);
    EXPECT_EQ(filterWindow.findChild<ColourPanel *>(u"pnlDone"_s)->background(), 0x800000);
    EXPECT_EQ(recolour.count(), 1);
    // The signal for the done colours belongs to this one panel; its count must not move when the
    // holiday panel is used below.
    EXPECT_EQ(done.count(), 1);

    // Cancelled: nothing changes, but the calendars are recoloured all the same.
    whenColourDialogOpens([](TfrmColor &dialog) {
        dialog.setBackground(0);
        dialog.reject();
    });
    QTest::mouseClick(find<ColourPanel>(*w, u"pnlHoliday"_s), Qt::LeftButton);
    // The callback had set the background to 0 before rejecting, so the old 65535 proves that a
    // rejected dialog's colours are not taken over.
    EXPECT_EQ(options.holidayColorBG, 65535);
    EXPECT_EQ(recolour.count(), 2);
    EXPECT_EQ(done.count(), 1);
}

TEST_F(OptionsDialog, HintAndMonthPanelsUseTheirModes)
{
    auto w = open();
    QSignalSpy hints(w.get(), &TfrmOptions::hintColoursChanged);
    QSignalSpy off(w.get(), &TfrmOptions::monthBackgroundOff);
    // Each panel opens the same dialog class in a different mode, so the mode is checked from
    // inside the dialog.
    whenColourDialogOpens([](TfrmColor &dialog) {
        EXPECT_EQ(dialog.mode(), TfrmColor::Mode::Hint);
        EXPECT_EQ(dialog.windowTitle(), u"Set color for Hints"_s);
        dialog.setBackground(0xC0C0C0);
        dialog.accept();
    });
    QTest::mouseClick(find<ColourPanel>(*w, u"pnlHint"_s), Qt::LeftButton);
    EXPECT_EQ(options.hintColorBG, 0xC0C0C0);
    // Hint colours have a signal of their own.
    EXPECT_EQ(hints.count(), 1);

    whenColourDialogOpens([](TfrmColor &dialog) {
        EXPECT_EQ(dialog.mode(), TfrmColor::Mode::Month);
        dialog.setBackground(0x00FFFF);
        dialog.accept();
    });
    QTest::mouseClick(find<ColourPanel>(*w, u"pnlMonth"_s), Qt::LeftButton);
    EXPECT_EQ(options.monthColorBG, 0x00FFFF);
    EXPECT_EQ(off.count(), 1); // the current-month box is off
}

TEST_F(OptionsDialog, ImmediateReactionsReachTheMainWindow)
{
    auto w = open();
    QSignalSpy shadows(w.get(), &TfrmOptions::shadowsChanged);
    QSignalSpy pass(w.get(), &TfrmOptions::monthColourPass);
    QSignalSpy off(w.get(), &TfrmOptions::monthBackgroundOff);
    QSignalSpy rows(w.get(), &TfrmOptions::rowHeightChanged);
    QSignalSpy strike(w.get(), &TfrmOptions::strikeOutChanged);
    QSignalSpy chime(w.get(), &TfrmOptions::testChime);
    QSignalSpy help(w.get(), &TfrmOptions::helpRequested);

    find<QCheckBox>(*w, u"cbShadow"_s)->setChecked(false);
    ASSERT_EQ(shadows.count(), 1);
    // The signal carries the new state as its first argument.
    EXPECT_FALSE(shadows.at(0).at(0).toBool());
    find<QCheckBox>(*w, u"cbCurrentMonth"_s)->setChecked(true);
    find<QCheckBox>(*w, u"cbCurrentMonth"_s)->setChecked(false);
    // Ticking and clearing the box each ask for a colour pass, the second one with false. Only
    // clearing it also switches the month background off, hence the single count below.
    ASSERT_EQ(pass.count(), 2);
    EXPECT_FALSE(pass.at(1).at(0).toBool());
    EXPECT_EQ(off.count(), 1);
    // 60 is above the permitted height, so the control limits it and the one signal carries
    // kMaxRowHeight.
    find<QSpinBox>(*w, u"edRowHeight"_s)->setValue(60);
    ASSERT_EQ(rows.count(), 1);
    EXPECT_EQ(rows.at(0).at(0).toInt(), Options::kMaxRowHeight);
    find<QCheckBox>(*w, u"cbStrikeout"_s)->setChecked(false);
    EXPECT_EQ(strike.count(), 1);
    click(*w, u"btTestHalf"_s);
    ASSERT_EQ(chime.count(), 1);
    // The half-hour test button passes false.
    EXPECT_FALSE(chime.at(0).at(0).toBool());
    click(*w, u"btHelp"_s);
    EXPECT_EQ(help.at(0).at(0).toInt(), TfrmOptions::kHelpTopic);
}

TEST_F(OptionsDialog, AStoreThatCannotBeWrittenIsReported)
{
    // A directory takes the place of the settings file, so writing a file to that path must fail.
    QDir().mkpath(config.file(u"blocked.ini"_s));
    useStore(config.file(u"blocked.ini"_s));
    auto w = open();
    click(*w, u"btOK"_s);
    const QStringList errors = prompts.texts(u"error"_s);
    // Asserted before front() is used, which needs a non-empty list. OK stores many values, but
    // the user may see only one message.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.front(),
              u"Oriel is attempting to save your settings in the registry under the key "_s
                  + settings->location()
                  + u".  Perhaps an anti-virus program is disallowing legitimate use of the "
                    u"windows registry?"_s);
    // The failed save is reported but does not keep the dialog open.
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

TEST_F(OptionsDialog, PopupSummaryCommandsSaveEverything)
{
    auto w = open();
    // An unrelated change that has not been confirmed with OK.
    find<QCheckBox>(*w, u"cbHourChime"_s)->setChecked(false);
    w->setPopupSummary(false);
    EXPECT_FALSE(options.qPopup);
    EXPECT_FALSE(settings->readFlag(u"Options"_s, u"qPopup"_s, true));
    // The command saves all options and not just its own flag, so the pending chime change is
    // stored as well.
    EXPECT_FALSE(settings->readFlag(u"Options"_s, u"HourChime"_s, true));
}
