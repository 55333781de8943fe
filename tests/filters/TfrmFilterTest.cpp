/*
 * Opens TfrmFilter windows on a TaskFilter and checks what clicks, keys and closing do to the
 * filter, the files and the settings. category.xxx holds the list of categories and category.yyy
 * the ticked ones, both in a temporary data folder. A tick changes the filter at once, while
 * category.yyy is written by OK, btOff or UpdateFilterList. The done boxes go to the settings on
 * closing, and the placement when the window is destroyed. Test files have to be written before
 * the window is built or shown, as it reads them at both points.
 */
#include "filters/TfrmFilter.h"
#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "TestDoubles.h"
#include "filters/TaskFilter.h"
#include "platform/AppContext.h"
#include "settings/ColourPanel.h"
#include "settings/SettingsStore.h"
#include "widgets/ShadowTitle.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Gives each test its own folders, settings file and test doubles. The filter belongs to the
// fixture and not to the window, so its state can still be checked after a window is gone and
// carries over to the next one.
class FilterWindow : public ::testing::Test
{
protected:
    TempFolder data;
    TempFolder config;
    SettingsStore settings {config.file(u"Task.ini"_s)};
    ScriptedPrompts prompts;
    RecordingSound sound;
    FixedClock clock;
    RecordingDesktop desktop;
    RecordingPrinter printer;
    // Built from the members above, so it has to follow them; members are set up in the order of
    // their declaration.
    AppContext context {prompts,  sound,   clock,       desktop,
                        settings, printer, data.path(), data.path()};
    TaskFilter filter;

    // A question that a test expected but the window did not ask leaves an answer over and fails
    // the test here.
    void TearDown() override { EXPECT_TRUE(prompts.allAnswersUsed()); }

    std::unique_ptr<TfrmFilter> open()
    {
        auto w = std::make_unique<TfrmFilter>(filter, context);
        w->show();
        return w;
    }
    static QListWidget *list(TfrmFilter &w) { return w.findChild<QListWidget *>(u"cbWhat"_s); }
    static QCheckBox *box(TfrmFilter &w, const QString &name)
    {
        return w.findChild<QCheckBox *>(name);
    }
    static void click(TfrmFilter &w, const QString &name)
    {
        QTest::mouseClick(w.findChild<QPushButton *>(name), Qt::LeftButton);
    }
    static QString title(TfrmFilter &w)
    {
        return w.findChild<ShadowTitle *>(u"lblTitle"_s)->text();
    }
    static void setTick(TfrmFilter &w, int row, bool on)
    {
        // The row is ticked through its list item, so the filter changes only if the window passes
        // the change on.
        list(w)->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    QStringList ticks() const { return filter.tickedCategories(); }
};

} // namespace

TEST_F(FilterWindow, LoadsTicksFromTheChoicesFileOrTicksEverything)
{
    data.write(u"category.xxx"_s, "Home\r\nWork\r\nGolf\r\n");
    {
        // Not shown: the constructor alone loads the choices. Without category.yyy every entry is
        // ticked.
        TfrmFilter w(filter, context);
        EXPECT_EQ(filter.categories(), (QStringList {u"Home"_s, u"Work"_s, u"Golf"_s}));
        EXPECT_EQ(ticks(), filter.categories());
        EXPECT_FALSE(filter.FiltersOn());
        EXPECT_EQ(title(w), u"Task Filters : Off"_s);
    }
    data.write(u"category.yyy"_s, "work\r\n");
    // The filter still has all three entries ticked from the first window; the new window starts
    // over from the file.
    TfrmFilter w(filter, context);
    EXPECT_EQ(ticks(), QStringList {u"Work"_s}); // letter case does not matter
    EXPECT_TRUE(filter.FiltersOn());
    EXPECT_EQ(title(w), u"Task Filters : On"_s);
    EXPECT_EQ(list(w)->count(), 3);
    EXPECT_EQ(list(w)->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(list(w)->item(0)->checkState(), Qt::Unchecked);
}

TEST_F(FilterWindow, WithoutCategoryFilesTheListIsEmptyAndFilteringOff)
{
    auto w = open();
    EXPECT_EQ(list(*w)->count(), 0);
    EXPECT_FALSE(filter.FiltersOn());
    EXPECT_TRUE(filter.PassesFilter(u"No"_s, u"Anything"_s));
}

TEST_F(FilterWindow, EscapeCancelsWithoutSavingTheChoices)
{
    data.write(u"category.xxx"_s, "Home\r\nWork\r\n");
    data.write(u"category.yyy"_s, "Home\r\nWork\r\n");
    auto w = open();
    // The spy has to exist before the key press, as it counts only signals sent after it was made.
    QSignalSpy saved(w.get(), &TfrmFilter::choicesSaved);
    setTick(*w, 0, false);
    box(*w, u"cbDone"_s)->setChecked(false);
    QTest::keyClick(w.get(), Qt::Key_Escape);

    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_EQ(saved.count(), 0);
    EXPECT_EQ(data.read(u"category.yyy"_s), "Home\r\nWork\r\n");
    // The changed ticks stay in force until the window is used again.
    EXPECT_FALSE(filter.PassesFilter(u"No"_s, u"Home"_s));
    EXPECT_FALSE(filter.PassesFilter(u"Yes"_s, u"Work"_s));
    // The done boxes are written on every close.
    EXPECT_FALSE(settings.readFlag(u"Filter"_s, u"Done"_s, true));
    // The fallback passed is the opposite of the expected flag, so the check holds only if the
    // flag was stored.
    EXPECT_TRUE(settings.readFlag(u"Filter"_s, u"NotDone"_s, false));
}

TEST_F(FilterWindow, OkSavesTheTickedCategoriesInListOrder)
{
    data.write(u"category.xxx"_s, "Work\r\nHome\r\nGolf\r\n");
    auto w = open();
    QSignalSpy saved(w.get(), &TfrmFilter::choicesSaved);
    setTick(*w, 0, false);
    EXPECT_EQ(title(*w), u"Task Filters : On"_s);
    click(*w, u"btOK"_s);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(saved.count(), 1);
    // Work is unticked, and the others keep the order of category.xxx.
    EXPECT_EQ(data.read(u"category.yyy"_s), "Home\r\nGolf\r\n");
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(FilterWindow, OkWithBothDoneBoxesClearedWarnsAndStillCloses)
{
    auto w = open();
    box(*w, u"cbDone"_s)->setChecked(false);
    box(*w, u"cbNotDone"_s)->setChecked(false);
    click(*w, u"btOK"_s);
    ASSERT_EQ(prompts.texts(u"error"_s).size(), 1);
    EXPECT_EQ(prompts.texts(u"error"_s).front(),
              u"By un-checking both DONE and NOTDONE items you have effectively eliminated ALL "
              u"tasks from appearing on the calendar.  New events will seem to disappear!"_s);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    // Saving goes ahead after the warning, even with an empty category list.
    EXPECT_TRUE(QFile::exists(data.file(u"category.yyy"_s)));
    EXPECT_FALSE(filter.PassesFilter(u"Yes"_s, QString()));
    EXPECT_FALSE(filter.PassesFilter(u"No"_s, QString()));
    // A done text that is neither Yes nor No passes although both boxes are cleared.
    EXPECT_TRUE(filter.PassesFilter(QString(), QString()));
}

TEST_F(FilterWindow, FiltersOffTicksEverythingAndSaves)
{
    data.write(u"category.xxx"_s, "Home\r\nWork\r\n");
    data.write(u"category.yyy"_s, "Work\r\n");
    auto w = open();
    box(*w, u"cbNotDone"_s)->setChecked(false);
    QSignalSpy saved(w.get(), &TfrmFilter::choicesSaved);
    // One click ticks Home again, sets the cleared done box, saves and closes with Accepted.
    click(*w, u"btOff"_s);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(saved.count(), 1);
    EXPECT_FALSE(filter.FiltersOn());
    EXPECT_TRUE(box(*w, u"cbNotDone"_s)->isChecked());
    EXPECT_EQ(data.read(u"category.yyy"_s), "Home\r\nWork\r\n");
    EXPECT_TRUE(settings.readFlag(u"Filter"_s, u"NotDone"_s, false));
}

TEST_F(FilterWindow, AllNoneAndPanelClicksUpdateTheTitle)
{
    data.write(u"category.xxx"_s, "Home\r\nWork\r\n");
    auto w = open();
    click(*w, u"btDeselect"_s);
    EXPECT_TRUE(ticks().isEmpty());
    EXPECT_EQ(title(*w), u"Task Filters : On"_s);
    EXPECT_EQ(list(*w)->item(0)->checkState(), Qt::Unchecked);
    click(*w, u"btSelect"_s);
    EXPECT_EQ(ticks().size(), 2);
    EXPECT_EQ(title(*w), u"Task Filters : Off"_s);

    auto *panel = w->findChild<ColourPanel *>(u"pnlDone"_s);
    // A click on the panel near its right edge clears cbDone, and the filter and the title follow.
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(panel->width() - 5, panel->height() / 2));
    EXPECT_FALSE(box(*w, u"cbDone"_s)->isChecked());
    EXPECT_FALSE(filter.showDone());
    EXPECT_EQ(title(*w), u"Task Filters : On"_s);
}

TEST_F(FilterWindow, ShowingOnlyAddsTicks)
{
    data.write(u"category.xxx"_s, "Home\r\nWork\r\n");
    auto w = open();
    setTick(*w, 0, false);
    w->hide();
    // No choices file: showing again ticks every entry.
    w->show();
    EXPECT_EQ(ticks().size(), 2);

    data.write(u"category.yyy"_s, "Work\r\n");
    w->hide();
    // Both ticks go while the window is hidden, so the one found after show must come from
    // category.yyy.
    setTick(*w, 1, false);
    setTick(*w, 0, false);
    w->show();
    EXPECT_EQ(ticks(), QStringList {u"Work"_s});
    setTick(*w, 0, true);
    w->hide();
    w->show();
    EXPECT_EQ(ticks().size(), 2); // Home, ticked by hand, is not taken away
}

TEST_F(FilterWindow, UpdateFilterListMergesAndWritesBothFiles)
{
    data.write(u"category.xxx"_s, "Home\r\nWork\r\nGolf\r\n");
    auto w = open();
    ASSERT_FALSE(filter.FiltersOn());
    // Of the added names only Chess is new, as work matches Work. GOLF removes Golf despite the
    // letter case, and Missing has nothing to remove. The new entry goes to the end and is ticked.
    w->UpdateFilterList({u"Chess"_s, u"work"_s}, {u"GOLF"_s, u"Missing"_s});
    EXPECT_EQ(filter.categories(), (QStringList {u"Home"_s, u"Work"_s, u"Chess"_s}));
    EXPECT_FALSE(filter.FiltersOn()); // a filter that was off stays off
    EXPECT_EQ(list(*w)->count(), 3);
    EXPECT_EQ(data.read(u"category.xxx"_s), "Home\r\nWork\r\nChess\r\n");
    EXPECT_EQ(data.read(u"category.yyy"_s), "Home\r\nWork\r\nChess\r\n");

    setTick(*w, 0, false);
    w->UpdateFilterList({u"Bridge"_s}, {});
    // Home stays unticked and so out of the file, while Bridge is added as ticked even though the
    // filter is on.
    EXPECT_EQ(data.read(u"category.yyy"_s), "Work\r\nChess\r\nBridge\r\n");
}

TEST_F(FilterWindow, RestoresAndKeepsItsPlacementAndDoneSettings)
{
    settings.writeText({}, u"FilterTop11"_s, u"120"_s);
    settings.writeText({}, u"FilterLeft11"_s, u"140"_s);
    settings.writeText({}, u"FilterWidth11"_s, u"520"_s);
    settings.writeText({}, u"FilterHeight11"_s, u"not a number"_s);
    settings.writeFlag(u"Filter"_s, u"Done"_s, false);
    {
        TfrmFilter w(filter, context);
        EXPECT_EQ(w.pos(), QPoint(140, 120));
        // The width comes from the settings; the stored height is not a number, so 400 is used
        // instead.
        EXPECT_EQ(w.size(), QSize(520, 400));
        EXPECT_FALSE(w.findChild<QCheckBox *>(u"cbDone"_s)->isChecked());
        EXPECT_FALSE(filter.showDone());
        EXPECT_TRUE(filter.showNotDone());
        w.resize(600, 450);
    }
    // The new size is written when the window is destroyed at the end of the block, so it can be
    // read only after it.
    EXPECT_EQ(settings.readText({}, u"FilterWidth11"_s, {}), u"600"_s);
    EXPECT_EQ(settings.readText({}, u"FilterHeight11"_s, {}), u"450"_s);
    EXPECT_EQ(settings.readText({}, u"FilterTop11"_s, {}), u"120"_s);
}

TEST_F(FilterWindow, APlaceThatCannotBeSavedIsTold)
{
    // folder is an ordinary file here, so no settings file can be created below it.
    config.write(u"folder"_s, "a file where the settings folder would be");
    SettingsStore unwritable(config.file(u"folder/Task.ini"_s));
    const AppContext here {prompts,    sound,   clock,       desktop,
                           unwritable, printer, data.path(), data.path()};
    {
        // Destroying the window is what tries to save its place, so the block has to end before
        // the prompt is checked.
        TfrmFilter w(filter, here);
    }
    EXPECT_EQ(prompts.texts(u"error"_s),
              QStringList {u"The place of the task filters could not be saved in "_s
                           + unwritable.location()});
}

TEST_F(FilterWindow, PanelsTakeTheOptionColours)
{
    TfrmFilter w(filter, context);
    auto *done = w.findChild<ColourPanel *>(u"pnlDone"_s);
    auto *notDone = w.findChild<ColourPanel *>(u"pnlNotDone"_s);
    EXPECT_EQ(done->background(), 16776960);
    EXPECT_EQ(notDone->background(), 255);
    // The foreground comes first, the background second.
    w.setDoneColours(0xFFFFFF, 0x008000);
    w.setNotDoneColours(0, 0x00FFFF);
    EXPECT_EQ(done->foreground(), 0xFFFFFF);
    EXPECT_EQ(done->background(), 0x008000);
    EXPECT_EQ(notDone->background(), 0x00FFFF);
}
