/*
 * Drives the repeating-event dialog through its real widgets: the fixture shows the form, finds
 * child widgets by object name, clicks them, and the tests check labels, button states, the
 * preview model and the task store. Message boxes are replaced by scripted prompts, which record
 * what was shown and give the answer queued beforehand, so a test queues its answer before it
 * triggers a question. Dates go from the range fields and the chosen pattern into the preview
 * list, and from there through OK into the store and grid.grd. A fixed clock keeps the day counts
 * stable.
 */
#include "recurrence/TfrmRecur.h"
#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "TestDoubles.h"
#include "mainwindow/TaskLists.h"
#include "recurrence/RecurPreviewModel.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "store/GridFile.h"
#include "store/GridTable.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Members are built in the order they are declared and destroyed in reverse, so the order matters:
// settings and lists take paths from data, lists also takes prompts, options and clock, and form
// comes last so that it is gone before the objects it was given.
class TfrmRecurTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<TfrmRecur>(
            lists,
            AppContext {prompts, sound, clock, desktop, settings, printer, data.path(),
                        data.path()},
            EventTemplate {u"8:30 AM"_s, u"Home"_s, u"No"_s,
                           u"Water the plants on the balcony today"_s},
            QDate(2024, 3, 1));
        form->show();
        // Simulated mouse clicks need widgets that are laid out on screen, so the window has to be
        // up first. The failure is fatal, and gtest then skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    template<typename T> T *child(const QString &name)
    {
        T *w = form->findChild<T *>(name);
        // EXPECT rather than ASSERT, because a fatal assertion only compiles in a function that
        // returns void. The message names the widget that was not found.
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    void check(const QString &name) { child<QAbstractButton>(name)->click(); }
    void setRange(QDate start, QDate end)
    {
        child<QDateEdit>(u"date1"_s)->setDate(start);
        child<QDateEdit>(u"date2"_s)->setDate(end);
    }
    void preview() { child<QPushButton>(u"btPreview"_s)->click(); }
    QString label12() { return child<QLabel>(u"Label12"_s)->text(); }
    bool enabled(const QString &name) { return child<QPushButton>(name)->isEnabled(); }

    TempFolder data;
    ScriptedPrompts prompts;
    RecordingSound sound;
    FixedClock clock {QDateTime(QDate(2024, 2, 28), QTime(9, 0))};
    RecordingDesktop desktop;
    RecordingPrinter printer;
    SettingsStore settings {data.file(u"Task.ini"_s)};
    Options options;
    TaskLists lists {data.path(), prompts, options, clock};
    TaskStore &store = lists.store();
    std::unique_ptr<TfrmRecur> form;
};

} // namespace

TEST_F(TfrmRecurTest, OpensOnWeekOfMonthWithAMonthOfRange)
{
    // The title keeps the first 35 of the event text's 37 characters and adds three dots.
    EXPECT_EQ(form->windowTitle(), u"Repeating event for Water the plants on the balcony tod..."_s);
    EXPECT_TRUE(child<QRadioButton>(u"rbWofM"_s)->isChecked());
    EXPECT_EQ(child<QStackedWidget>(u"pnlPatterns"_s)->currentWidget()->objectName(), u"pnlWofM"_s);
    EXPECT_EQ(child<QDateEdit>(u"date2"_s)->date(), QDate(2024, 3, 31));
    // This is the difference between the two dates, not the number of dates in the range: 1 to 31
    // March gives 30. An end before the start gives a negative number, as with 20 February below.
    EXPECT_EQ(child<QLabel>(u"lblNdays"_s)->text(), u"30"_s);
    EXPECT_FALSE(enabled(u"btOK"_s));
    EXPECT_FALSE(enabled(u"btDelete"_s));
    check(u"rbDaily"_s);
    EXPECT_EQ(child<QStackedWidget>(u"pnlPatterns"_s)->currentWidget()->objectName(),
              u"pnlDaily"_s);
    child<QDateEdit>(u"date2"_s)->setDate(QDate(2024, 2, 20));
    EXPECT_EQ(child<QLabel>(u"lblNdays"_s)->text(), u"-10"_s);
}

TEST_F(TfrmRecurTest, PreviewDeleteAndOkInsertEveryListedDate)
{
    check(u"rbDaily"_s);
    check(u"cbDailyAvoidSat"_s);
    check(u"cbDailyAvoidSun"_s);
    // 1 March 2024 is a Friday, so seven days less Saturday 2 and Sunday 3 leave five dates: 1, 4,
    // 5, 6 and 7 March.
    setRange(QDate(2024, 3, 1), QDate(2024, 3, 7));
    preview();
    EXPECT_EQ(label12(), u"Number of dates: 5"_s);
    // The last column counts from the fixed clock: 28 February to 1 March is two days, since 2024
    // has a 29 February.
    EXPECT_EQ(form->preview().entryText(0), u"3/1/2024\tFri\t2 days"_s);
    EXPECT_TRUE(enabled(u"btOK"_s));
    EXPECT_FALSE(enabled(u"btDelete"_s));

    auto *list = child<QListView>(u"ListBox1"_s);
    // Index 1 is the second date, 4 March. The click goes to the viewport, whose coordinates
    // visualRect() uses.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(form->preview().index(1)).center());
    EXPECT_TRUE(enabled(u"btDelete"_s));
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(label12(), u"Number of dates: 4"_s);

    // Declining the question leaves the dialog open and the store empty, so the same list can be
    // confirmed afterwards.
    prompts.answerNo();
    child<QPushButton>(u"btOK"_s)->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(store.lastRow(), 0);

    prompts.answerYes();
    child<QPushButton>(u"btOK"_s)->click();
    EXPECT_EQ(prompts.texts(u"confirm"_s).last(), u"Really add 4 events to the calendar?"_s);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    ASSERT_EQ(store.lastRow(), 4);
    QStringList keys;
    for (int r = 1; r <= store.lastRow(); ++r) {
        keys << store.cell(TaskStore::Key, r);
        EXPECT_EQ(store.cell(TaskStore::Done, r), u"No"_s);
        EXPECT_EQ(store.cell(TaskStore::What, r), u"Water the plants on the balcony today"_s);
    }
    // The store was empty, so the event on each date has sequence 100. Day 4 is absent because it
    // was deleted from the preview.
    const auto key
        = [](int d) { return QString::number(dayNumber(QDate(2024, 3, d))) + u".100"_s; };
    EXPECT_EQ(keys, (QStringList {key(1), key(5), key(6), key(7)}));
    // Reading the file back proves that OK also saved the rows and did not only change them in
    // memory.
    GridTable saved;
    GridFile::load(saved, data.file(u"grid.grd"_s));
    EXPECT_EQ(saved.lastRow(), 4);
}

TEST_F(TfrmRecurTest, TwentyYearLimitAndFullDailyPreview)
{
    check(u"rbDaily"_s);
    // One day too long: 6 April 2020 is 7401 days after 1 January 2000, and the longest accepted
    // difference is 7400.
    setRange(QDate(2000, 1, 1), QDate(2020, 4, 6));
    preview();
    EXPECT_EQ(prompts.texts(u"error"_s), QStringList {u"Date range exceeds 20 years!"_s});
    EXPECT_EQ(form->preview().rowCount(), 0);

    // Forgets the recorded error, so that the check for no prompts covers the next preview alone.
    prompts.clear();
    setRange(QDate(2000, 1, 1), QDate(2020, 4, 5));
    preview();
    EXPECT_TRUE(prompts.asked().empty()); // no capacity warning
    EXPECT_EQ(label12(), u"Number of dates: 7401"_s);
    // A refused range keeps the list as it was.
    child<QDateEdit>(u"date2"_s)->setDate(QDate(2020, 4, 6));
    preview();
    EXPECT_EQ(form->preview().rowCount(), 7401);
    child<QDateEdit>(u"date2"_s)->setDate(QDate(2020, 4, 5));

    prompts.answerYes();
    child<QPushButton>(u"btOK"_s)->click();
    EXPECT_EQ(store.lastRow(), 7401);
    EXPECT_EQ(store.rowDay(1), dayNumber(QDate(2000, 1, 1)));
    EXPECT_EQ(store.rowDay(7401), dayNumber(QDate(2020, 4, 5)));
}

TEST_F(TfrmRecurTest, NothingGeneratedAndTheFullListWarning)
{
    preview(); // Week of Month with nothing ticked
    EXPECT_EQ(prompts.texts(u"error"_s),
              QStringList {
                  u"No dates were generated.  Check your starting/ending dates and selections."_s});
    EXPECT_EQ(label12(), u"Number of dates: 0"_s);
    EXPECT_FALSE(enabled(u"btOK"_s));

    prompts.clear();
    // A capacity of 3 lets the default range of 31 days overflow the list.
    form->setPreviewCapacity(3);
    check(u"rbDaily"_s);
    preview();
    EXPECT_EQ(
        prompts.texts(u"warning"_s),
        QStringList {u"Maximum capacity of listbox reached ... unable to preview all dates."_s});
    EXPECT_EQ(label12(), u"Number of dates: 3"_s);
    // A list cut short can still be confirmed; the warning does not block OK.
    EXPECT_TRUE(enabled(u"btOK"_s));

    child<QPushButton>(u"btReset"_s)->click();
    // After a reset the label is blank, unlike the "Number of dates: 0" of a preview that found
    // nothing. The chosen pattern stays.
    EXPECT_EQ(label12(), QString());
    EXPECT_EQ(form->preview().rowCount(), 0);
    EXPECT_FALSE(enabled(u"btOK"_s));
    EXPECT_TRUE(child<QRadioButton>(u"rbDaily"_s)->isChecked());
}

TEST_F(TfrmRecurTest, FourthAndLastAreNeverBothTicked)
{
    auto *cb4th = child<QCheckBox>(u"cb4th"_s), *cbLast = child<QCheckBox>(u"cbLast"_s),
         *cb5th = child<QCheckBox>(u"cb5th"_s);
    cb4th->click();
    // Whichever of the two is ticked first wins: the click on the other one does not stick until
    // the first is unticked. The same is then tried the other way round.
    cbLast->click();
    EXPECT_TRUE(cb4th->isChecked());
    EXPECT_FALSE(cbLast->isChecked());
    cb4th->click();
    cbLast->click();
    cb4th->click();
    EXPECT_FALSE(cb4th->isChecked());
    EXPECT_TRUE(cbLast->isChecked());
    cb5th->click();
    EXPECT_TRUE(cb5th->isChecked() && cbLast->isChecked());
}

TEST_F(TfrmRecurTest, DayGridTogglesTheDaysUpTo31)
{
    check(u"rbDofM"_s);
    auto *grid = child<QTableWidget>(u"sgMonth"_s);
    const auto click = [&](int row, int column) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, column)).center());
    };
    // With seven cells to a row, the day is row * 7 + column + 1, so row 4, column 2 is 28 + 2 + 1
    // = 31.
    click(0, 0); // day 1
    click(4, 2); // day 31
    click(4, 3); // 32: not a day
    click(2, 1); // day 16, twice
    click(2, 1);
    MonthDayFlags expected {};
    // Flags count from zero, so day 1 is at 0 and day 31 at 30. Day 16 was switched on and off
    // again and stays false.
    expected[0] = expected[30] = true;
    EXPECT_EQ(form->monthDays(), expected);
    // April has no 31st, and that date is left out rather than shifted to a neighbouring day.
    setRange(QDate(2024, 4, 1), QDate(2024, 5, 31));
    preview();
    EXPECT_EQ(label12(), u"Number of dates: 3"_s); // 1 April, 1 May, 31 May
}
