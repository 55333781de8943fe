/*
 * Drives the form that publishes the task calendar as web pages, from its controls through to the
 * file on disk. SetUp() fills a store with one task and opens the form on March 2024, with
 * scripted prompts and a recording desktop in place of real dialogs and a real browser. Answers
 * have to be queued before the click that asks for them. Choices travel from the form to the
 * settings when it closes, and a second open() reads them back from there.
 */
#include "output/TfrmWebCal.h"

#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "TestDoubles.h"
#include "settings/SettingsStore.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class TfrmWebCalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        store.addDatedTask(dayNumber(QDate(2024, 3, 5)), 101,
                           {u"9:00 AM"_s, u"Work"_s, u"<b>x</b>"_s, u"No"_s, u"No"_s});
        store.tidyAndSort();
        open();
    }
    void open()
    {
        // The assignment destroys the old form only after the new one has been built. A test that
        // opens twice must therefore have closed the first form already, or its choices would not
        // be in the settings yet.
        form = std::make_unique<TfrmWebCal>(store,
                                            AppContext {prompts, sound, clock, desktop, settings,
                                                        printer, data.path(), data.path()});
        form->setMonthDate(QDate(2024, 3, 20));
        form->show();
    }
    template<typename W> W *child(const char *name)
    {
        W *w = form->findChild<W *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    TempFolder data;
    ScriptedPrompts prompts;
    RecordingSound sound;
    FixedClock clock {QDateTime(QDate(2024, 3, 10), QTime(9, 0))};
    RecordingDesktop desktop;
    RecordingPrinter printer;
    SettingsStore settings {data.file(u"Task.ini"_s)};
    TaskStore store;
    // Declared last so that it is destroyed first, while the store, the settings and the doubles
    // it was built on still exist.
    std::unique_ptr<TfrmWebCal> form;
};

} // namespace

TEST_F(TfrmWebCalTest, ControlsShowWhatTheChoicesNeed)
{
    EXPECT_EQ(form->windowTitle(), u"Publish Monthly Calendar as Web Page"_s);
    EXPECT_TRUE(child<QRadioButton>("rbYear")->isChecked());
    EXPECT_TRUE(child<QWidget>("pnlFolder")->isVisible());
    EXPECT_FALSE(child<QWidget>("pnlFile")->isVisible());
    EXPECT_EQ(child<QLabel>("lblHeading")->text(), u"Publish 2003 as a set of web pages"_s);
    child<QSpinBox>("edEndYear")->setValue(2005);
    EXPECT_EQ(child<QLabel>("lblHeading")->text(), u"Publish 2003 - 2005 as a set of web pages"_s);
    child<QRadioButton>("rbMonth")->setChecked(true);
    EXPECT_EQ(child<QLabel>("lblHeading")->text(), u"Publish March 2024 as a web page"_s);
    EXPECT_TRUE(child<QWidget>("pnlFile")->isVisible());
    EXPECT_EQ(child<QPushButton>("btBrowseFile")->toolTip(),
              u"Locate the output folder and html file name"_s);

    // Details columns only with the details; truncation only within the day.
    EXPECT_FALSE(child<QCheckBox>("cbIncludeDone")->isHidden());
    child<QCheckBox>("cbDetails")->setChecked(false);
    // isHidden() looks at the widget's own flag, whereas isVisible() also needs its parents to be
    // shown. The flag is what the choices control, so it is what these checks read.
    EXPECT_TRUE(child<QCheckBox>("cbIncludeDone")->isHidden());
    EXPECT_TRUE(child<QWidget>("rgTrunc")->isHidden());
    child<QCheckBox>("cbWithinDay")->setChecked(true);
    EXPECT_FALSE(child<QWidget>("rgTrunc")->isHidden());
    EXPECT_FALSE(child<QCheckBox>("cbCat")->isHidden());
    EXPECT_TRUE(child<QWidget>("pnlTrunc")->isHidden());
    child<QRadioButton>("rbTruncate")->setChecked(true);
    EXPECT_FALSE(child<QWidget>("pnlTrunc")->isHidden());
}

TEST_F(TfrmWebCalTest, PublishWritesTheMonthAndCloses)
{
    child<QRadioButton>("rbMonth")->setChecked(true);
    const QString file = data.file(u"march.htm"_s);
    child<QLineEdit>("edFile")->setText(u"march.txt"_s);
    child<QPushButton>("btPublish")->click();
    EXPECT_EQ(prompts.last(), u"Filename needs \".htm\" or \".html\" extension"_s);
    EXPECT_TRUE(form->isVisible());

    // Replaces the task text with a known word on the 5th, so the page can be checked without
    // depending on how tasks are laid out in a cell.
    form->calendar().setDayCellWriter([](QDate d) { return d.day() == 5 ? u"five"_s : QString(); });
    child<QLineEdit>("edFile")->setText(file);
    // Publishing asks for the page title while click() is still running, so the answer has to be
    // waiting by then.
    prompts.answer(u"My tasks"_s);
    child<QPushButton>("btLaunch")->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(desktop.opened, QStringList {file});
    const QByteArray page = data.read(u"march.htm"_s);
    EXPECT_TRUE(page.contains("<title>My tasks</title>\r\n"));
    EXPECT_TRUE(page.contains(">five</td>\r\n"));

    // Closing kept the choices; the next opening shows them, on the year choice again.
    EXPECT_EQ(settings.readText(u"WebCal"_s, u"Title"_s, {}), u"My tasks"_s);
    EXPECT_EQ(settings.readText(u"WebCal"_s, u"LastFile"_s, {}), file);
    open();
    EXPECT_EQ(child<QLineEdit>("edFile")->text(), file);
    EXPECT_TRUE(child<QRadioButton>("rbYear")->isChecked());
}

TEST_F(TfrmWebCalTest, BrowseButtonsFillTheirFields)
{
    prompts.answer(u"/srv/www/cal"_s);
    child<QPushButton>("btBrowseFolder")->click();
    EXPECT_EQ(child<QLineEdit>("edFolder")->text(), u"/srv/www/cal"_s);
    EXPECT_EQ(prompts.last(), u"Folder for web page"_s);
    prompts.answer(QString()); // cancelled: the field stays
    child<QPushButton>("btBrowseFile")->click();
    EXPECT_EQ(child<QLineEdit>("edFile")->text(), u"tasks.htm"_s);
    EXPECT_EQ(prompts.last(), u"Name of web page"_s);
}

TEST_F(TfrmWebCalTest, ColourPanelsTakeTheChosenColour)
{
    // The lowest byte is red: 0x332211 holds red 0x11, green 0x22 and blue 0x33, which the page
    // writes as #112233. The nullopt further down is a cancelled choice and leaves the weekend
    // colour alone.
    prompts.answer(int(0x332211));
    QTest::mouseClick(child<QWidget>("pnlBack1"), Qt::LeftButton);
    EXPECT_EQ(form->calendar().backWebColor(), u"#112233"_s);
    prompts.answer(std::nullopt);
    QTest::mouseClick(child<QWidget>("pnlWeekend"), Qt::LeftButton);
    EXPECT_EQ(form->calendar().weekendWebColor(), u"#E0E0E0"_s);
    // Rejecting the form saves the choices as well, so the new colour is in the settings although
    // nothing was published.
    form->reject();
    EXPECT_EQ(settings.readNumber(u"WebCal"_s, u"BackColor"_s, 0), 0x332211);
    // A font name this desktop lacks is kept as it was.
    EXPECT_EQ(settings.readText(u"WebCal"_s, u"Fontname"_s, {}), u"Arial"_s);
}
