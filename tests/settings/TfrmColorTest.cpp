/*
 * Exercises the colour dialog in its three modes without showing it on screen. Colours go in and
 * out as plain numbers, and the tests follow them to the sample calendar, to the custom entry of
 * the combo box and back to the getters. The mode decides which controls are hidden and where the
 * rest are placed, which the last test checks by comparing two dialogs.
 */
#include "settings/TfrmColor.h"
#include "ScriptedPrompts.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTextCharFormat>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(ColourDialog, TaskModePaintsTheSampleMonth)
{
    ScriptedPrompts prompts;
    TfrmColor dialog(TfrmColor::Mode::TaskColours, u"Set color for DONE tasks"_s, prompts);
    dialog.setForeground(0xFFFFFF);
    // The lowest byte is red, so 0x0000FF has to reach the calendar as QColor(255, 0, 0) and not
    // as blue.
    dialog.setBackground(0x0000FF);
    auto *calendar = dialog.findChild<QCalendarWidget *>(u"calSample"_s);
    ASSERT_TRUE(calendar && !calendar->isHidden());
    const QDate first(calendar->yearShown(), calendar->monthShown(), 1);
    // The last day of the month shown: in a month of 31 days, the first plus 30.
    const QTextCharFormat format = calendar->dateTextFormat(first.addDays(first.daysInMonth() - 1));
    EXPECT_EQ(format.background().color(), QColor(255, 0, 0));
    EXPECT_EQ(format.foreground().color(), QColor(255, 255, 255));
    EXPECT_EQ(dialog.foreground(), 0xFFFFFF);
    EXPECT_EQ(dialog.background(), 0x0000FF);
}

TEST(ColourDialog, CustomColoursComeFromTheColourChooser)
{
    ScriptedPrompts prompts;
    TfrmColor dialog(TfrmColor::Mode::TaskColours, u"Set color for Holidays"_s, prompts);
    dialog.setBackground(0x123456); // not a named colour: kept as a custom entry
    EXPECT_EQ(dialog.background(), 0x123456);
    auto *bg = dialog.findChild<QComboBox *>(u"cbBG"_s);
    prompts.answer(0x654321);
    // Qt sends activated only for a choice made by the user, so it is emitted by hand. The last
    // entry opens the colour chooser, which takes the answer queued above.
    Q_EMIT bg->activated(bg->count() - 1);
    EXPECT_EQ(dialog.background(), 0x654321);
    prompts.answer(std::nullopt); // cancelled: the colour stays
    Q_EMIT bg->activated(bg->count() - 1);
    EXPECT_EQ(dialog.background(), 0x654321);
    EXPECT_TRUE(prompts.allAnswersUsed());
}

TEST(ColourDialog, MonthModeHasNoForegroundPicker)
{
    ScriptedPrompts prompts;
    TfrmColor dialog(TfrmColor::Mode::Month, u"Set color for Current Month"_s, prompts);
    // isHidden() is used because the dialog is never shown; isVisible() would be false for every
    // child.
    EXPECT_TRUE(dialog.findChild<QComboBox *>(u"cbFG"_s)->isHidden());
    EXPECT_EQ(dialog.findChild<QLabel *>(u"lblFG"_s)->text(),
              u"Set outline color of current month"_s);
}

TEST(ColourDialog, HintModeMovesThePickersUpAndShrinks)
{
    ScriptedPrompts prompts;
    TfrmColor task(TfrmColor::Mode::TaskColours, u"x"_s, prompts);
    TfrmColor hint(TfrmColor::Mode::Hint, u"Set color for Hints"_s, prompts);
    auto *calendar = hint.findChild<QCalendarWidget *>(u"calSample"_s);
    EXPECT_TRUE(calendar->isHidden());
    auto *fg = hint.findChild<QLabel *>(u"lblFG"_s);
    auto *bg = hint.findChild<QLabel *>(u"lblBG"_s);
    auto *ok = hint.findChild<QPushButton *>(u"btOK"_s);
    EXPECT_EQ(fg->y(), task.findChild<QCalendarWidget *>(u"calSample"_s)->y());
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 before the gap. A label
    // at y 10 with height 20 has its bottom at 29, so the next one starts at 40.
    EXPECT_EQ(bg->y(), fg->geometry().bottom() + 1 + 10);
    EXPECT_EQ(ok->y(), bg->geometry().bottom() + 1 + 20);
    EXPECT_EQ(hint.height(), ok->geometry().bottom() + 1 + 10);
    EXPECT_LT(hint.height(), task.height());
}
