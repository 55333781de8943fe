/*
 * Drives a complete main window through its menu action, tray action and tool button, and checks
 * what reaches the desktop, the prompts or the day grid. Each test gets its own temporary folder,
 * a clock fixed at 9:00 on 1 January 2005, and recording doubles for sound, printer and desktop.
 * startWindow() fills the folder, builds the window on it and starts it, so files and settings a
 * test depends on are put in place before that call.
 */
#include "DialogDriver.h"
#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "TestDoubles.h"
#include "mainwindow/TfrmMain.h"
#include "settings/SettingsStore.h"
#include "store/DataFolder.h"
#include "store/GridTable.h"
#include "store/Utility.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SettingsCommandsTest : public ::testing::Test
{
protected:
    std::unique_ptr<TfrmMain> startWindow()
    {
        DataFolder::seed(data.path());
        auto w = std::make_unique<TfrmMain>(AppContext {prompts, sound, clock, desktop, settings,
                                                        printer, data.path(), data.path()});
        EXPECT_TRUE(w->loadData());
        w->start();
        return w;
    }

    TempFolder data;
    ScriptedPrompts prompts;
    RecordingSound sound;
    FixedClock clock {QDateTime(QDate(2005, 1, 1), QTime(9, 0))};
    RecordingDesktop desktop;
    RecordingPrinter printer;
    SettingsStore settings {data.file(u"Task.ini"_s)};
    // Written by an initialiser so that the value is stored before a test body runs. It has to
    // stay below settings, because members are initialised in declaration order.
    bool primed = settings.writeNumber(u"Options"_s, u"Days"_s, dayNumber(QDate(2005, 1, 1)));
};

} // namespace

TEST_F(SettingsCommandsTest, CountdownStartsTheCompanionFromEveryPlace)
{
    {
        auto w = startWindow();
        EXPECT_FALSE(w->action(u"CountdownTimer1"_s)->isVisible());
        EXPECT_FALSE(w->action(u"trayCountdown"_s)->isVisible());
        auto *button = w->findChild<QToolButton *>(u"btCountdown"_s);
        ASSERT_TRUE(button->isEnabled());
        button->click();
        EXPECT_EQ(prompts.texts(u"error"_s),
                  QStringList {u"Unable to locate the tickdown program file"_s});
        EXPECT_TRUE(desktop.started.isEmpty());
    }
    // The program appears between two windows: the first must find nothing, the second must find
    // an executable file.
    data.write(u"tickdown"_s, "#!/bin/sh\n");
    QFile::setPermissions(data.file(u"tickdown"_s), QFile::ReadOwner | QFile::ExeOwner);
    auto w = startWindow();
    EXPECT_TRUE(w->action(u"CountdownTimer1"_s)->isVisible());
    EXPECT_TRUE(w->action(u"trayCountdown"_s)->isVisible());
    w->action(u"CountdownTimer1"_s)->trigger();
    w->action(u"trayCountdown"_s)->trigger();
    w->findChild<QToolButton *>(u"btCountdown"_s)->click();
    // One start from each of the three places, all with the full path inside the data folder.
    EXPECT_EQ(desktop.started, QStringList(3, data.file(u"tickdown"_s)));
}

TEST_F(SettingsCommandsTest, ImportedTasksShowAtOnce)
{
    data.write(u"cal.ics"_s,
               "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:1\r\n"
               "DTSTART:20050101T140000\r\nSUMMARY:party\r\nEND:VEVENT\r\n"
               "END:VCALENDAR\r\n");
    settings.writeText(u"Import"_s, u"Source"_s, data.file(u"cal.ics"_s));
    auto w = startWindow();
    ASSERT_TRUE(w->action(u"ImportfromOutlook1"_s)->isEnabled());
    EXPECT_TRUE(w->action(u"Versioncheck1"_s)->isEnabled());
    EXPECT_TRUE(w->action(u"About1"_s)->isEnabled());
    bool started = false;
    // Registered before the trigger because the window is modal and holds up the call that opens
    // it. reject() runs even when btStart is not found, so a missing button fails the test instead
    // of leaving it waiting.
    whenModal<QDialog>([&](QDialog *dialog) {
        if (auto *start = dialog->findChild<QPushButton *>(u"btStart"_s)) {
            start->click();
            started = true;
        }
        dialog->reject();
    });
    w->action(u"ImportfromOutlook1"_s)->trigger();
    ASSERT_TRUE(started);
    // Cells are addressed by column, then row. The event lies on the clock's own day, so 14:00
    // shows up as 2:00 PM without a restart.
    EXPECT_EQ(w->gridDay().cell(2, 1), u"party\r\n\r\n"_s);
    EXPECT_EQ(w->gridDay().cell(0, 1), u"2:00 PM"_s);
}
