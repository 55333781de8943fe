/*
 * Tests the dialog that carries unfinished tasks forward to a later day. SetUp() fills the store
 * with four tasks, of which just one qualifies under the default dates, and then shows the dialog.
 * A test queues its answer to the confirmation, presses OK, and looks at the dialog result, the
 * store and the saved grid file. The fixed clock matters, since the default dates are derived from
 * it.
 */
#include "settings/TfrmMoveTasks.h"
#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "TestDoubles.h"
#include "mainwindow/TaskLists.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "store/GridFile.h"
#include "store/GridTable.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class TfrmMoveTasksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Takes the sequence number as well as the date, because both together make up a task's
        // key.
        const auto add = [&](QDate date, int sequence, const QString &what, const QString &done) {
            store.addDatedTask(dayNumber(date), sequence,
                               {u"9:00 AM"_s, u"Work"_s, what, done, u"No"_s});
        };
        // With the clock at 10 March the default range is 9 February to 9 March. "late" is the
        // only match: "finished" is done, "today's" lies after the range and "too old" before it.
        add(QDate(2024, 3, 1), 101, u"late"_s, u"No"_s);
        add(QDate(2024, 3, 2), 101, u"finished"_s, u"Yes"_s);
        add(QDate(2024, 3, 10), 101, u"today's"_s, u"No"_s);
        add(QDate(2024, 1, 1), 101, u"too old"_s, u"No"_s);
        // Sorting puts "too old" in row 1 and "late" in row 2, and the tests below rely on that
        // row number.
        store.tidyAndSort();
        form = std::make_unique<TfrmMoveTasks>(lists,
                                               AppContext {prompts, sound, clock, desktop, settings,
                                                           printer, data.path(), data.path()});
        form->show();
    }
    QDateEdit *date(const QString &name) { return form->findChild<QDateEdit *>(name); }
    void ok() { form->findChild<QPushButton *>(u"btOK"_s)->click(); }

    TempFolder data;
    ScriptedPrompts prompts;
    RecordingSound sound;
    FixedClock clock {QDateTime(QDate(2024, 3, 10), QTime(9, 0))};
    RecordingDesktop desktop;
    RecordingPrinter printer;
    SettingsStore settings {data.file(u"Task.ini"_s)};
    Options options;
    TaskLists lists {data.path(), prompts, options, clock};
    // A reference into lists, so it has to be declared after it.
    TaskStore &store = lists.store();
    // Declared last so that it is destroyed first, while the lists and doubles it was built with
    // still exist.
    std::unique_ptr<TfrmMoveTasks> form;
};

} // namespace

TEST_F(TfrmMoveTasksTest, DefaultsMoveTheLastThirtyDaysToToday)
{
    EXPECT_EQ(form->windowTitle(), u"Move Not Done Tasks Forward"_s);
    EXPECT_EQ(form->findChild<QLabel *>(u"lblTitle"_s)->text(), u"Move Not Done Tasks"_s);
    // Thirty days before 10 March; 2024 is a leap year, so February contributes 29 days.
    EXPECT_EQ(date(u"dt1"_s)->date(), QDate(2024, 2, 9));
    EXPECT_EQ(date(u"dt2"_s)->date(), QDate(2024, 3, 9));
    EXPECT_EQ(date(u"dtNow"_s)->date(), QDate(2024, 3, 10));
    // The answer is queued first because the question is asked during the click.
    prompts.answerYes();
    ok();
    EXPECT_EQ(prompts.texts(u"confirm"_s),
              QStringList {u"There are 1 events to move.  Really move?"_s});
    EXPECT_EQ(form->result(), QDialog::Accepted);
    const int today = dayNumber(QDate(2024, 3, 10));
    EXPECT_EQ(store.cell(TaskStore::What, store.lastRow()), u"late"_s);
    // Sequence 101 is already taken on the target day by "today's", so the moved task gets 102 and
    // sorts behind it.
    EXPECT_EQ(store.cell(TaskStore::Key, store.lastRow()), TaskStore::makeKey(today, 102));
    // The move must also be on disk, so the file is loaded into a separate table.
    GridTable saved;
    GridFile::load(saved, data.file(u"grid.grd"_s));
    EXPECT_EQ(saved.cell(3, saved.lastRow()), u"late"_s);
}

TEST_F(TfrmMoveTasksTest, BadDatesAndEmptyRangesKeepTheDialogOpen)
{
    // One row for each refusal: the range runs backwards, it ends after the target day, or it
    // holds only the finished task of 2 March.
    const struct
    {
        QDate from, through, target;
        QString error;
    } cases[] = {
        {QDate(2024, 3, 5), QDate(2024, 3, 4), QDate(2024, 3, 10),
         u"The second date must be AFTER the first date!"_s},
        {QDate(2024, 3, 1), QDate(2024, 3, 11), QDate(2024, 3, 10),
         u"The target date must be AFTER the THROUGH date"_s},
        {QDate(2024, 3, 2), QDate(2024, 3, 9), QDate(2024, 3, 10),
         u"There aren't any Not Done events to move in this date range."_s},
    };
    for (const auto &c : cases) {
        // Drops the messages of the previous round, so that each comparison sees exactly one
        // error.
        prompts.clear();
        date(u"dt1"_s)->setDate(c.from);
        date(u"dt2"_s)->setDate(c.through);
        date(u"dtNow"_s)->setDate(c.target);
        ok();
        EXPECT_EQ(prompts.texts(u"error"_s), QStringList {c.error});
        EXPECT_TRUE(form->isVisible());
    }
    // The task is still in its old row after all three attempts.
    EXPECT_EQ(store.cell(TaskStore::What, 2), u"late"_s);
}

TEST_F(TfrmMoveTasksTest, AnsweringNoClosesAndMovesNothing)
{
    prompts.answerNo();
    ok();
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_FALSE(form->isVisible());
    // Key and row are unchanged, and no grid file was written, so a refusal touches neither memory
    // nor disk.
    EXPECT_EQ(store.cell(TaskStore::Key, 2), TaskStore::makeKey(dayNumber(QDate(2024, 3, 1)), 101));
    EXPECT_FALSE(QFile::exists(data.file(u"grid.grd"_s)));
}
