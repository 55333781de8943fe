/*
 * Follows a desktop action from a second copy of the program to the window. The second
 * SingleInstance finds the key taken and passes its request line to the first, which emits it as a
 * signal. DesktopRequests::perform() then turns a request into actions on a real main window built
 * over test doubles.
 */
#include "app/DesktopRequests.h"
#include "DialogDriver.h"
#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "TestDoubles.h"
#include "app/SingleInstance.h"
#include "editing/TfrmEdit.h"
#include "mainwindow/TfrmMain.h"
#include "settings/SettingsStore.h"
#include "store/DataFolder.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(DesktopRequestsTest, ACopyStartedForADesktopActionHandsItsRequestToTheRunningOne)
{
    TempFolder folder;
    // A key inside the temporary folder keeps the test apart from a copy the user may have
    // running.
    const QString key = folder.file(u"oriel-test"_s);
    SingleInstance first(key);
    ASSERT_TRUE(first.start());
    // Both spies are attached before the second copy starts, so no signal can be missed.
    QSignalSpy requests(&first, &SingleInstance::requestReceived);
    QSignalSpy shown(&first, &SingleInstance::activationRequested);

    SingleInstance second(key);
    EXPECT_FALSE(second.start({}, CommandLine::requestLine(CommandLine::Request::NewTask)));
    ASSERT_TRUE(requests.wait(3000));
    EXPECT_EQ(CommandLine::requestFromLine(requests.at(0).at(0).toByteArray()),
              CommandLine::Request::NewTask);
    EXPECT_EQ(shown.count(), 0); // the request itself decides what the window does
}

class DesktopRequestsWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString folder = data.file(u"data"_s); // new, so it is seeded with empty files
        ASSERT_TRUE(DataFolder::prepare(folder, nullptr));
        window = std::make_unique<TfrmMain>(
            AppContext {prompts, sound, clock, desktop, settings, printer, folder, folder});
        ASSERT_TRUE(window->loadData());
        window->start();
    }
    TempFolder data;
    ScriptedPrompts prompts;
    RecordingSound sound;
    FixedClock clock {QDateTime(QDate(2026, 12, 21), QTime(9, 0))};
    RecordingDesktop desktop;
    RecordingPrinter printer;
    SettingsStore settings {data.file(u"Task.ini"_s)};
    // A member only for its side effect: the initialiser writes the number before SetUp() builds
    // the window. It must stay below settings, which it uses.
    bool primed = settings.writeNumber(u"Options"_s, u"Days"_s, 46377);
    // Declared last so that it is destroyed first, while the objects passed in its context still
    // exist.
    std::unique_ptr<TfrmMain> window;
};

TEST_F(DesktopRequestsWindowTest, ShowTodaySelectsTodayAndNewTaskOpensTheTaskDialog)
{
    // Moves away from today, so that ShowToday has something to change.
    window->selectDate(QDate(2027, 3, 4));
    DesktopRequests::perform(*window, CommandLine::Request::ShowToday);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->selectedDate(), QDate(2026, 12, 21));

    bool opened = false;
    // Registered before perform(), because the dialog is modal and runs inside that call.
    whenModal<TfrmEdit>([&](TfrmEdit *) { opened = true; });
    DesktopRequests::perform(*window, CommandLine::Request::NewTask);
    EXPECT_TRUE(opened);
}
