// The year view and the publisher as the main window opens them.
#include "mainwindow/TfrmMain.h"

#include "DialogDriver.h"
#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "TestDoubles.h"
#include "output/TfrmWebCal.h"
#include "output/TfrmYear.h"
#include "settings/SettingsStore.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Opens a real main window on a temporary folder, with scripted prompts, a fixed clock and
// recording doubles for sound, desktop and printer, so a test can trigger a command and check its
// outcome.
class MainWindowOutputTest : public ::testing::Test
{
protected:
    // The files and the start day must be in place before the window is built and loadData runs.
    // Grid cells are written as column, row, text: row 1 holds the task's day, time, category,
    // text and two No values.
    void SetUp() override
    {
        // 1 January 2005 (day 38353) holds one task; the window starts on that day.
        data.write(u"grid.grd"_s,
                   "6,2\r\n0,1,38353.101\r\n1,1,9:00 AM\r\n2,1,Work\r\n"
                   "3,1,first <of> year\r\n4,1,No\r\n5,1,No\r\n");
        data.write(u"gridNon.grd"_s, "3,2\r\n0,0,Category\r\n1,0,What\r\n2,0,Done?\r\n");
        settings.writeNumber(u"Options"_s, u"Days"_s, 38353);
        window = std::make_unique<TfrmMain>(AppContext {prompts, sound, clock, desktop, settings,
                                                        printer, data.path(), data.path()});
        ASSERT_TRUE(window->loadData());
        window->start();
    }
    // Runs the work on the modal dialog the command opens, then lets the command return.
    template<typename Dialog, typename Work> void whileOpen(const QString &command, Work work)
    {
        // Stays false if the dialog never opens, in which case the checks inside the work would be
        // skipped unnoticed.
        bool ran = false;
        whenModal<Dialog>([&](Dialog *dialog) {
            work(dialog);
            ran = true;
        });
        window->action(command)->trigger();
        EXPECT_TRUE(ran);
    }

    // Declared before settings, whose file lies in this folder, and before window, which as the
    // last member is destroyed first.
    TempFolder data;
    ScriptedPrompts prompts;
    RecordingSound sound;
    FixedClock clock {QDateTime(QDate(2005, 1, 1), QTime(9, 0))};
    RecordingDesktop desktop;
    RecordingPrinter printer;
    SettingsStore settings {data.file(u"Task.ini"_s)};
    std::unique_ptr<TfrmMain> window;
};

} // namespace

TEST_F(MainWindowOutputTest, YearViewSelectsItsDatesInTheMainWindow)
{
    QAction *open = window->action(u"N12monthcalendar1"_s);
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->isEnabled());
    EXPECT_EQ(open->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    EXPECT_TRUE(window->findChild<QToolButton *>(u"btYear"_s)->isEnabled());

    whileOpen<TfrmYear>(u"N12monthcalendar1"_s, [&](TfrmYear *view) {
        EXPECT_EQ(view->windowTitle(), u"Yearly calendar for 2005"_s);
        EXPECT_EQ(view->selectedDate(), QDate(2005, 1, 1));
        // Page Down moves the selection from January to February, so the next key has to go to
        // calendar 2. The main window must follow while the view is still open.
        QTest::keyClick(view->calendar(1), Qt::Key_PageDown);
        EXPECT_EQ(window->selectedDate(), QDate(2005, 2, 1));
        QTest::keyClick(view->calendar(2), Qt::Key_Right);
        EXPECT_EQ(window->selectedDate(), QDate(2005, 2, 2));
        QTest::keyClick(view->calendar(2), Qt::Key_Escape);
        EXPECT_FALSE(view->isVisible());
    });
    // Closing with Escape keeps the date chosen in the view instead of going back to 1 January.
    EXPECT_EQ(window->selectedDate(), QDate(2005, 2, 2));
}

TEST_F(MainWindowOutputTest, PublishWritesTheSelectedMonthWithItsTasks)
{
    EXPECT_TRUE(window->findChild<QToolButton *>(u"btPublish"_s)->isEnabled());
    const QString file = data.file(u"jan.htm"_s);
    whileOpen<TfrmWebCal>(u"PublishCalendar1"_s, [&](TfrmWebCal *dialog) {
        dialog->findChild<QRadioButton *>(u"rbMonth"_s)->setChecked(true);
        dialog->findChild<QLineEdit *>(u"edFile"_s)->setText(file);
        // Queued before the click, because the prompt comes up while the click is handled; the
        // answer then heads the page.
        prompts.answer(u"Oriel"_s);
        dialog->findChild<QPushButton *>(u"btPublish"_s)->click();
        EXPECT_FALSE(dialog->isVisible());
    });
    const QByteArray page = data.read(u"jan.htm"_s);
    EXPECT_TRUE(page.contains("Oriel<br>January 2005</td>\r\n"));
    EXPECT_TRUE(page.contains(">&#149;&nbsp;<A HREF=\"#1\">9:00 am</A> Work<br></td>\r\n"));
    // The task text is escaped for HTML, so its angle brackets show as characters instead of
    // opening a tag.
    EXPECT_TRUE(page.contains(">first &lt;of&gt; year</td>\r\n")); // the details table
}
