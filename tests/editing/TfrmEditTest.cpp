/*
 * Drives the task edit dialog as a user would and checks the result it returns, the task store,
 * the completion log and the files behind them. Each test builds an EditRequest, opens the dialog
 * on the shared fixture objects, acts on its widgets and then reads editResult(). Modal child
 * dialogs are handled by callbacks registered with whenModal before the click that opens them,
 * because that click does not return until the child closes. Store and log tables keep titles in
 * row 0, so an empty store has a row count of 1.
 */
#include "editing/TfrmEdit.h"

#include "DialogDriver.h"
#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "TestDoubles.h"
#include "editing/CompletedLog.h"
#include "editing/TfrmAbbreviation.h"
#include "editing/TfrmListBox.h"
#include "editing/TfrmReschedule.h"
#include "editing/TfrmSpell.h"
#include "editing/TfrmTimePopup.h"
#include "editing/TimeBarPicture.h"
#include "mainwindow/TaskLists.h"
#include "recurrence/TfrmRecur.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "store/GridFile.h"
#include "store/TaskStore.h"
#include "store/Utility.h"
#include "widgets/ShadowLabel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A Friday, which the expected title and weekday texts rely on.
const QDate kToday(2005, 5, 20);

class TfrmEditTest : public ::testing::Test
{
protected:
    // The dialog is shown before it is returned, so anything that must be set beforehand needs its
    // own construction, as in the dictionary test.
    std::unique_ptr<TfrmEdit> open(const EditRequest &request)
    {
        auto d = std::make_unique<TfrmEdit>(AppContext {prompts, sound, clock, desktop, settings,
                                                        printer, data.path(), data.path()},
                                            options, lists, log, request, look);
        d->show();
        return d;
    }
    // The defaults describe an open task at 2:30 PM in Work with its alarm on. This only builds a
    // request and adds nothing to the store, so tests that count rows start from an empty one.
    EditRequest existing(QDate date, const QString &what, const QString &done = u"No"_s,
                         EditRequest::Mode mode = EditRequest::Mode::Edit)
    {
        return EditRequest::editTask(mode, date, kToday, clock.now().time(), u"2:30 PM"_s,
                                     u"Work"_s, what, done, u"Yes"_s);
    }
    static void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }

    TempFolder data;
    ScriptedPrompts prompts;
    RecordingSound sound;
    // The clock stands on the same day that the requests name as today, so both sources of the
    // current date agree.
    FixedClock clock {QDateTime(kToday, QTime(9, 41))};
    RecordingDesktop desktop;
    RecordingPrinter printer;
    SettingsStore settings {data.file(u"Task.ini"_s)};
    Options options;
    // Takes the folder, prompts, options and clock, so it must be declared after them; store below
    // is a reference into it and must follow in turn.
    TaskLists lists {data.path(), prompts, options, clock};
    TaskStore &store = lists.store();
    CompletedLog log;
    EditLook look;
};

} // namespace

TEST_F(TfrmEditTest, BlankNotesAreRefusedAndOneSpacePasses)
{
    auto d = open(EditRequest::addTask(kToday, kToday));
    EXPECT_EQ(d->windowTitle(), u"Edit Task"_s);
    EXPECT_EQ(d->lblTitle->text(), u"Fri 5/20/2005 Today"_s);
    click(d->btOK);
    EXPECT_EQ(prompts.texts(u"error"_s), QStringList {u"The Notes are blank!"_s});
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->isMainPanelShown());

    // A single space is enough to count as not blank, and it comes back untrimmed in the result.
    QTest::keyClick(d->memMain, Qt::Key_Space);
    click(d->btOK);
    EXPECT_FALSE(d->isVisible());
    const EditResult r = d->editResult();
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(r.what, u" "_s);
    // Still the one message from the first attempt: the second OK raised no error.
    EXPECT_EQ(prompts.texts(u"error"_s).size(), 1);
}

TEST_F(TfrmEditTest, BlankNotesStopMarkCompleteAndTheAnnualRepeat)
{
    auto d = open(existing(kToday, u"x"_s));
    d->memMain->clear();
    click(d->btComplete);
    EXPECT_TRUE(d->isMainPanelShown());
    d->Repeatannuallyfor10years1->trigger();
    EXPECT_EQ(prompts.texts(u"error"_s), QStringList(2, u"The Notes are blank!"_s));
    // Only the title row: the refused annual repeat added nothing.
    EXPECT_EQ(store.rowCount(), 1);
    EXPECT_TRUE(d->isVisible());
}

TEST_F(TfrmEditTest, NewDatedTaskOffersRepeatOnlyAfterTypingAndNeverReschedule)
{
    auto d = open(EditRequest::addTask(kToday, kToday));
    EXPECT_FALSE(d->btRepeat->isVisible());
    EXPECT_FALSE(d->btReschedule->isVisible());
    EXPECT_FALSE(d->btComplete->isEnabled());
    // The first typed text is what brings up Repeat and enables Complete. Reschedule stays hidden,
    // since the task is new.
    QTest::keyClicks(d->memMain, u"Call Bob"_s);
    EXPECT_TRUE(d->btRepeat->isVisible());
    EXPECT_FALSE(d->btReschedule->isVisible());
    EXPECT_TRUE(d->btComplete->isEnabled());

    // A to-do task has no time, no alarm and never a repeat.
    auto todo = open(EditRequest::addTodo(kToday));
    EXPECT_FALSE(todo->dtTime->isVisible());
    EXPECT_FALSE(todo->cbAlarm->isVisible());
    QTest::keyClicks(todo->memMain, u"Milk"_s);
    EXPECT_FALSE(todo->btRepeat->isVisible());
    EXPECT_FALSE(todo->btReschedule->isVisible());
}

TEST_F(TfrmEditTest, EditingAThreeLineNoteShowsEveryLineAndGivesItBack)
{
    const QString what = u"one\r\ntwo\r\nthree"_s;
    auto d = open(existing(kToday, what));
    // Line breaks are dropped without a space in their place, so the three lines run together.
    EXPECT_EQ(d->windowTitle(), u"Task: onetwothree ..."_s); // the caption is one line
    EXPECT_EQ(d->memMain->blockCount(), 3);
    EXPECT_EQ(d->memMain->toPlainText(), u"one\ntwo\nthree"_s);
    EXPECT_EQ(d->dtTime->time(), QTime(14, 30));
    EXPECT_EQ(d->dtTime->displayFormat(), u"h:mm AP"_s);
    EXPECT_TRUE(d->cbAlarm->isChecked());
    EXPECT_EQ(d->cbCategory->currentText(), u"Work"_s);
    EXPECT_EQ(d->lblComplete->text(), u"Task is not yet completed"_s);
    EXPECT_TRUE(d->btReschedule->isVisible());
    EXPECT_TRUE(d->btRepeat->isVisible());
    // The cursor starts at the top of the notes, not behind the loaded text.
    EXPECT_EQ(d->memMain->textCursor().position(), 0);

    click(d->btOK);
    const EditResult r = d->editResult();
    EXPECT_TRUE(r.accepted);
    // The memo works with \n, so getting the original text back shows that the result restores
    // \r\n.
    EXPECT_EQ(r.what, what);
    EXPECT_EQ(r.timeText(), u"2:30 PM"_s);
    EXPECT_EQ(r.rescheduleDate, kToday);
    // Confirming without rescheduling returns the original date, which does not count as a move.
    EXPECT_FALSE(r.isMoved(kToday));
}

TEST_F(TfrmEditTest, CompletedTaskHidesTimeAlarmAndTheTaskCommands)
{
    auto d = open(existing(kToday, u"done already"_s, u"Yes"_s));
    EXPECT_EQ(d->lblComplete->text(), u"Completed Task"_s);
    // The casts give the braced list one element type; the members have different widget classes,
    // from which no common type could be deduced.
    for (QWidget *w :
         {static_cast<QWidget *>(d->dtTime), static_cast<QWidget *>(d->lblTime),
          static_cast<QWidget *>(d->cbAlarm), static_cast<QWidget *>(d->btComplete),
          static_cast<QWidget *>(d->btReschedule), static_cast<QWidget *>(d->btRepeat)})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_TRUE(d->lblComplete->isVisible());
    // The check box carries the done state although it is hidden, so its value has to be set
    // regardless of visibility.
    EXPECT_TRUE(d->cbDone->isChecked());
    EXPECT_FALSE(d->cbDone->isVisible());
}

TEST_F(TfrmEditTest, CompletingATaskOf5MayAfterGotoTodayLogsBothDates)
{
    const QString file = CompletedLog::path(data.path());
    // Puts an older entry in the log first, so the test can see the new completion go in above it.
    log.AddToCompleteGrid(
        {QDate(2005, 5, 1), QTime(8, 0), u"Home"_s, u"Sun 5/1/2005"_s, u"earlier"_s, QString()},
        file);
    // This mode opens straight on the completion panel, without a click on Complete.
    auto d = open(existing(QDate(2005, 5, 5), u"Report"_s, u"No"_s, EditRequest::Mode::Complete));
    EXPECT_TRUE(d->pnlComplete->isVisible());
    EXPECT_FALSE(d->pnlMain->isVisible());
    // Each panel has its own OK button, and just the one on the visible panel is enabled.
    EXPECT_FALSE(d->btOK->isEnabled());
    EXPECT_TRUE(d->btOK2->isEnabled());
    EXPECT_EQ(d->dtComplete->date(), kToday);
    // Origin sets the completion date to the task's own day, 5 May, and Today sets it back to 20
    // May.
    click(d->btOrigin);
    EXPECT_EQ(d->dtComplete->date(), QDate(2005, 5, 5));
    click(d->btToday);
    EXPECT_EQ(d->dtComplete->date(), kToday);
    QTest::keyClicks(d->memComplete, u"sent"_s);
    click(d->btOK2);

    const EditResult r = d->editResult();
    EXPECT_TRUE(r.accepted);
    EXPECT_TRUE(r.completed);
    EXPECT_TRUE(r.done);
    // The request had the alarm on; completing the task returns it switched off.
    EXPECT_FALSE(r.alarm);
    const GridTable &t = log.table();
    // Titles, the new completion and the earlier entry. ASSERT guards the cell reads that follow.
    ASSERT_EQ(t.rowCount(), 3);
    EXPECT_EQ(t.cell(CompletedLog::CompDate, 1), u"5/20/2005"_s);
    EXPECT_EQ(t.cell(CompletedLog::Time, 1), u"2:30 PM"_s);
    EXPECT_EQ(t.cell(CompletedLog::Category, 1), u"Work"_s);
    // The original date is logged with its weekday, the completion date without one. The two
    // differ here, which shows that neither is copied from the other.
    EXPECT_EQ(t.cell(CompletedLog::OrigDate, 1), u"Thu 5/5/2005"_s);
    EXPECT_EQ(t.cell(CompletedLog::What, 1), u"Report"_s);
    EXPECT_EQ(t.cell(CompletedLog::CompNotes, 1), u"sent"_s);
    EXPECT_EQ(t.cell(CompletedLog::What, 2), u"earlier"_s);
    // The log object is shared with the dialog, so a separate load is needed to prove that the
    // completion also reached the file.
    GridTable saved;
    GridFile::load(saved, file);
    EXPECT_EQ(saved.cell(CompletedLog::OrigDate, 1), u"Thu 5/5/2005"_s);
    EXPECT_EQ(saved.rowCount(), 3);
}

TEST_F(TfrmEditTest, CompletionCancelReturnsToTheMainPanel)
{
    auto d = open(existing(kToday, u"Report"_s));
    click(d->btComplete);
    EXPECT_TRUE(d->pnlComplete->isVisible());
    click(d->btCancel2);
    EXPECT_TRUE(d->pnlMain->isVisible());
    EXPECT_FALSE(d->pnlComplete->isVisible());
    EXPECT_TRUE(d->btOK->isEnabled());
    EXPECT_FALSE(d->btOK2->isEnabled());
    EXPECT_TRUE(d->isVisible());
    // Opening the completion panel logs nothing by itself; cancelling leaves no trace.
    EXPECT_EQ(log.entryCount(), 0);
}

TEST_F(TfrmEditTest, RescheduleClosesOnlyForAnotherDate)
{
    auto d = open(existing(kToday, u"Dentist"_s));
    // The date handed in, confirmed: the dialog stays.
    whenModal<TfrmReschedule>([](TfrmReschedule *r) {
        EXPECT_EQ(r->windowTitle(), u"Reschedule Task"_s);
        EXPECT_EQ(r->date(), kToday);
        EXPECT_EQ(r->lblDate2->text(), u"Friday : Today"_s);
        QTest::mouseClick(r->btOK, Qt::LeftButton);
    });
    click(d->btReschedule);
    EXPECT_TRUE(d->isVisible());
    // Another date, cancelled: nothing changes.
    whenModal<TfrmReschedule>([](TfrmReschedule *r) {
        r->setDate(kToday.addDays(3));
        QTest::mouseClick(r->btCancel, Qt::LeftButton);
    });
    click(d->btReschedule);
    EXPECT_TRUE(d->isVisible());
    // A date picked in a cancelled child dialog must not leak into the edit dialog.
    EXPECT_EQ(d->rescheduleDate, kToday);
    // Tomorrow, confirmed: the task moves.
    whenModal<TfrmReschedule>([](TfrmReschedule *r) {
        r->date1->setDate(kToday.addDays(1));
        EXPECT_EQ(r->lblDate2->text(), u"Saturday : Tomorrow"_s);
        QTest::mouseClick(r->btOK, Qt::LeftButton);
    });
    click(d->btReschedule);
    EXPECT_FALSE(d->isVisible());
    const EditResult r = d->editResult();
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(r.rescheduleDate, kToday.addDays(1));
    EXPECT_TRUE(r.isMoved(kToday));
    EXPECT_EQ(r.what, u"Dentist"_s);
}

TEST_F(TfrmEditTest, AnnualRepeatFrom29February2024)
{
    const QDate leapDay(2024, 2, 29);
    // The store holds the task before the dialog opens, as it would for a real edit. Its key ends
    // in 101, which tells it apart from the repeats checked below.
    store.addDatedTask(dayNumber(leapDay), 101,
                       {u"2:30 PM"_s, u"Work"_s, u"Birthday"_s, u"No"_s, u"Yes"_s});
    store.tidyAndSort();
    auto d = open(existing(leapDay, u"Birthday"_s));
    d->Repeatannuallyfor10years1->trigger();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(d->editResult().accepted);
    EXPECT_TRUE(d->editResult().storeChanged);

    // Sorted and saved: the task itself, then its ten repeats.
    TaskStore saved;
    saved.load(pathJoin(data.path(), u"grid.grd"_s));
    // Titles, the task itself and ten repeats.
    ASSERT_EQ(saved.rowCount(), 12);
    // Years without 29 February fall back to the 28th, but 2028 and 2032 get the 29th again. Each
    // date is therefore counted from the original day; stepping on from the previous repeat would
    // stay on the 28th for good.
    const QList<QDate> dates
        = {QDate(2025, 2, 28), QDate(2026, 2, 28), QDate(2027, 2, 28), QDate(2028, 2, 29),
           QDate(2029, 2, 28), QDate(2030, 2, 28), QDate(2031, 2, 28), QDate(2032, 2, 29),
           QDate(2033, 2, 28), QDate(2034, 2, 28)};
    EXPECT_EQ(saved.cell(TaskStore::Key, 1), TaskStore::makeKey(dayNumber(leapDay), 101));
    for (int i = 0; i < dates.size(); ++i) {
        // Row 0 is the titles and row 1 the task, so the first repeat, 28 February 2025, is in row
        // 2.
        const int row = i + 2;
        EXPECT_EQ(saved.cell(TaskStore::Key, row), TaskStore::makeKey(dayNumber(dates[i]), 100));
        EXPECT_EQ(saved.cell(TaskStore::Time, row), u"2:30 PM"_s);
        EXPECT_EQ(saved.cell(TaskStore::Category, row), u"Work"_s);
        EXPECT_EQ(saved.cell(TaskStore::Done, row), u"No"_s);
        EXPECT_EQ(saved.cell(TaskStore::Alarm, row), u"Yes"_s);
    }
}

TEST_F(TfrmEditTest, AnnualRepeatOfANewTaskLeavesTheTaskItselfToTheDayList)
{
    const QDate date(2005, 6, 1);
    auto d = open(EditRequest::addTask(date, kToday));
    QTest::keyClicks(d->memMain, u"Anniversary"_s);
    d->Repeatannuallyfor10years1->trigger();
    ASSERT_TRUE(d->editResult().accepted);
    // Ten repeats; the main window adds the task for its own date from the day list.
    EXPECT_EQ(store.rowCount(), 11);
    // -1 means that the day has no row: the dialog leaves the new task's own date to its caller.
    EXPECT_EQ(store.firstShownRow(dayNumber(date)), -1);
    // Stands in for the main window's day list, five columns with one task row, filled from the
    // dialog's result.
    GridTable dayList(5, 2);
    dayList.setCell(0, 1, d->editResult().timeText());
    dayList.setCell(2, 1, d->editResult().trimmedWhat());
    store.writeToStore(dayNumber(date), dayList, pathJoin(data.path(), u"grid.grd"_s));
    // Exactly one row after the write-back. Had the dialog stored the task as well, the day would
    // show it twice.
    EXPECT_EQ(store.countShownRows(store.firstShownRow(dayNumber(date))), 1);
}

TEST_F(TfrmEditTest, RepeatHandsTheTaskToTheRecurringEventDialog)
{
    auto d = open(existing(kToday, u"Standup"_s));
    prompts.answerYes(); // "Really add 3 events to the calendar?"
    whenModal<TfrmRecur>([](TfrmRecur *r) {
        EXPECT_TRUE(r->windowTitle().startsWith(u"Repeating event for Standup"_s));
        auto *date1 = r->findChild<QDateEdit *>(u"date1"_s);
        auto *date2 = r->findChild<QDateEdit *>(u"date2"_s);
        ASSERT_TRUE(date1 && date2);
        // The series starts on the day after the task, so the task's own date is not repeated.
        EXPECT_EQ(date1->date(), kToday.addDays(1));
        r->findChild<QRadioButton *>(u"rbDaily"_s)->click();
        // Daily from 21 to 23 May gives three events, the number in the question answered above.
        date2->setDate(kToday.addDays(3));
        // The preview comes before OK, in the order a user would follow.
        QTest::mouseClick(r->findChild<QPushButton *>(u"btPreview"_s), Qt::LeftButton);
        QTest::mouseClick(r->findChild<QPushButton *>(u"btOK"_s), Qt::LeftButton);
    });
    d->Repeat1->trigger();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(d->editResult().accepted);
    EXPECT_TRUE(d->editResult().storeChanged);
    // Titles and three events. The edited task is not among them, because this test never put it
    // in the store.
    ASSERT_EQ(store.rowCount(), 4);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(store.rowDay(r), dayNumber(kToday.addDays(r)));
        EXPECT_EQ(store.cell(TaskStore::Time, r), u"2:30 PM"_s);
        EXPECT_EQ(store.cell(TaskStore::What, r), u"Standup"_s);
    }

    // A new task whose series is cancelled: the dialog still closes with OK and stores
    // nothing itself; the day list's write-back stores the task once.
    auto added = open(EditRequest::addTask(kToday, kToday));
    QTest::keyClicks(added->memMain, u"Yoga"_s);
    whenModal<TfrmRecur>([](TfrmRecur *r) { r->reject(); });
    added->Repeat1->trigger();
    EXPECT_TRUE(added->editResult().accepted);
    EXPECT_FALSE(added->editResult().storeChanged);
    // Still the four rows from the first series.
    EXPECT_EQ(store.rowCount(), 4);
    EXPECT_EQ(store.firstShownRow(dayNumber(kToday)), -1);
}

TEST_F(TfrmEditTest, TimeButtonTakesThePickedTime)
{
    auto d = open(existing(kToday, u"Call"_s));
    whenModal<TfrmTimePopup>([](TfrmTimePopup *p) {
        EXPECT_EQ(p->time(), QTime(14, 30));
        // The click sets the minutes to 10 and leaves the hour alone, so 2:30 PM becomes 2:10 PM.
        QTest::mouseClick(p->shownBar(), Qt::LeftButton, {}, QPoint(299, 21));
        QTest::mouseClick(p->btOK, Qt::LeftButton);
    });
    click(d->btTime);
    EXPECT_EQ(d->dtTime->time(), QTime(14, 10));
    whenModal<TfrmTimePopup>([](TfrmTimePopup *p) {
        QTest::mouseClick(p->shownBar(), Qt::LeftButton, {}, QPoint(35, 21));
        QTest::mouseClick(p->btCancel, Qt::LeftButton);
    });
    click(d->btTime);
    // The second pick was cancelled, so the time from the first one stands.
    EXPECT_EQ(d->dtTime->time(), QTime(14, 10));
}

TEST_F(TfrmEditTest, CategoryChoicesComeFromTheFileAndNewOnesAreKept)
{
    data.write(u"category.xxx"_s, "Work\r\nhome\r\n");
    options.category = u"home"_s;
    auto d = open(EditRequest::addTask(kToday, kToday));
    ASSERT_EQ(d->cbCategory->count(), 2);
    // The choices are sorted without regard to letter case, which puts home before Work although
    // the file lists them the other way round.
    EXPECT_EQ(d->cbCategory->itemText(0), u"home"_s);
    EXPECT_EQ(d->cbCategory->currentText(), u"home"_s);
    EXPECT_EQ(d->cbCategory->maxVisibleItems(), 12);

    QTest::keyClicks(d->memMain, u"x"_s);
    d->cbCategory->setEditText(u"WORK"_s);
    click(d->btOK);
    // A category that matches in another letter case is not added, and the file keeps even its
    // old, unsorted order.
    EXPECT_EQ(data.read(u"category.xxx"_s), "Work\r\nhome\r\n"); // known in other letter case

    auto again = open(EditRequest::addTask(kToday, kToday));
    QTest::keyClicks(again->memMain, u"x"_s);
    again->cbCategory->lineEdit()->clear();
    QTest::keyClicks(again->cbCategory->lineEdit(), u"Garden and allotment plot"_s);
    EXPECT_EQ(again->cbCategory->currentText(), u"Garden and allotment"_s); // 20 characters
    click(again->btOK);
    // Saving a new category rewrites the file: the sorted choices first, the new one at the end.
    EXPECT_EQ(data.read(u"category.xxx"_s), "home\r\nWork\r\nGarden and allotment\r\n");

    // A longer category of an existing task stays whole.
    const QString longer = u"Household and garden work"_s;
    auto old = open(EditRequest::editTask(EditRequest::Mode::Edit, kToday, kToday, QTime(9, 0),
                                          u"9:00 AM"_s, longer, u"x"_s, u"No"_s, u"No"_s));
    EXPECT_EQ(old->cbCategory->currentText(), longer);
    QTest::keyClick(old->cbCategory->lineEdit(), Qt::Key_End);
    // The text is 25 characters, already over the limit of 20 for typing. It is not cut, but it
    // cannot grow either; the Backspace below shows that it may shrink to 24.
    QTest::keyClicks(old->cbCategory->lineEdit(), u"s"_s);
    EXPECT_EQ(old->cbCategory->currentText(), longer);
    QTest::keyClick(old->cbCategory->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(old->cbCategory->currentText(), longer.chopped(1));
}

TEST_F(TfrmEditTest, CategoryEditorResultsReachTheBoxAndTheFileIsAlwaysRewritten)
{
    data.write(u"category.xxx"_s, "Work\r\nhome\r\nGarden\r\n");
    auto d = open(existing(kToday, u"x"_s));
    // Only a delete, then Cancel: the choices stay, the file is written as they stand.
    whenModal<TfrmListBox>([](TfrmListBox *e) {
        EXPECT_EQ(e->windowTitle(), u"Edit Category Choices"_s);
        // The editor opens with the task's own category selected, so Delete acts on Work at once.
        EXPECT_EQ(e->selectedEntries(), QStringList {u"Work"_s});
        e->btDelClick();
        EXPECT_EQ(e->entries(), (QStringList {u"Garden"_s, u"home"_s}));
        e->btCancelClick();
    });
    click(d->btCategory);
    EXPECT_EQ(d->categoryChoices(), (QStringList {u"Garden"_s, u"home"_s, u"Work"_s}));
    // Work is back because of the Cancel, yet the file changed: it now holds the choices in sorted
    // order.
    EXPECT_EQ(data.read(u"category.xxx"_s), "Garden\r\nhome\r\nWork\r\n");

    // OK with one entry selected: the box takes the editor's list and that entry.
    whenModal<TfrmListBox>([](TfrmListBox *e) {
        auto *list = e->findChild<QListWidget *>(u"ListBox1"_s);
        // Work is preselected, so the selection is cleared first to make sure that home alone is
        // deleted.
        list->clearSelection();
        list->findItems(u"home"_s, Qt::MatchExactly).first()->setSelected(true);
        e->btDelClick();
        list->findItems(u"Garden"_s, Qt::MatchExactly).first()->setSelected(true);
        e->btOKClick();
    });
    click(d->btCategory);
    EXPECT_EQ(d->categoryChoices(), (QStringList {u"Garden"_s, u"Work"_s}));
    EXPECT_EQ(d->cbCategory->currentText(), u"Garden"_s);
    EXPECT_EQ(data.read(u"category.xxx"_s), "Garden\r\nWork\r\n");
}

TEST_F(TfrmEditTest, SpellingReplacesAndAddsWordsToTheUserDictionary)
{
    auto d = open(existing(kToday, u"Meet Zorblax tomorow"_s));
    // The check depends on a dictionary installed on the machine; without one the test is skipped,
    // not failed.
    if (!SpellChecker::findDictionary(data.path()).isFound())
        GTEST_SKIP() << "no en_US dictionary installed";
    ASSERT_TRUE(d->btSpell1->isVisible());
    whenModal<TfrmSpell>([](TfrmSpell *s) {
        EXPECT_EQ(s->currentWord(), u"Zorblax"_s);
        QTest::mouseClick(s->btAdd, Qt::LeftButton);
        // Adding a word moves on to the next unknown one, without another click.
        EXPECT_EQ(s->currentWord(), u"tomorow"_s);
        const auto found = s->lbSuggest->findItems(u"tomorrow"_s, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty());
        s->lbSuggest->setCurrentItem(found.first());
        QTest::mouseClick(s->btReplace, Qt::LeftButton);
    });
    click(d->btSpell1);
    EXPECT_EQ(d->memMain->toPlainText(), u"Meet Zorblax tomorrow"_s);
    EXPECT_EQ(prompts.texts(u"information"_s), QStringList {u"The spelling check is complete."_s});
    // Only the added word is written, not the replacement taken from the suggestions.
    EXPECT_EQ(data.read(u"default.udt"_s), "Zorblax\r\n");

    // The next dialog knows the word from default.udt: nothing left to ask.
    prompts.clear();
    // Drops the messages of the first check, so that the list below can hold just the one from
    // this dialog.
    auto next = open(existing(kToday, u"Zorblax again"_s));
    next->SpellCheck1->trigger();
    EXPECT_EQ(prompts.texts(u"information"_s), QStringList {u"The spelling check is complete."_s});
}

TEST_F(TfrmEditTest, SpellingIsOfferedOnlyWithADictionary)
{
    // Built by hand because open() shows the dialog at once, and the empty folder list has to be
    // in place before that.
    auto d = std::make_unique<TfrmEdit>(
        AppContext {prompts, sound, clock, desktop, settings, printer, data.path(), data.path()},
        options, lists, log, existing(kToday, u"x"_s), look);
    d->setDictionaryFolders({});
    d->show();
    EXPECT_FALSE(d->btSpell1->isVisible());
    EXPECT_FALSE(d->btSpell2->isVisible());
    EXPECT_FALSE(d->SpellCheck1->isVisible());
}

TEST_F(TfrmEditTest, NotesMenuHoldsItsItemsInOrderAndEditsTheVisibleMemo)
{
    auto d = open(existing(kToday, u"alpha beta"_s));
    QStringList texts;
    for (QAction *a : d->popSpell->actions())
        texts << (a->isSeparator() ? u"-"_s : a->text());
    EXPECT_EQ(
        texts,
        (QStringList {u"Abbreviations"_s, u"Spell Check"_s, u"-"_s, u"&Undo"_s, u"-"_s, u"Cu&t"_s,
                      u"&Copy"_s, u"&Paste"_s, u"&Delete"_s, u"-"_s, u"Select &All"_s}));
    // Loading the task's text into the memo does not count as an edit that can be undone.
    EXPECT_FALSE(d->Undo1->isEnabled());
    EXPECT_FALSE(d->Cut1->isEnabled());
    EXPECT_FALSE(d->Copy1->isEnabled());

    d->SelectAll1->trigger();
    EXPECT_TRUE(d->Cut1->isEnabled());
    EXPECT_TRUE(d->Copy1->isEnabled());
    d->Cut1->trigger();
    EXPECT_TRUE(d->memMain->toPlainText().isEmpty());
    EXPECT_TRUE(d->Undo1->isEnabled());
    d->Paste1->trigger();
    d->Paste1->trigger();
    EXPECT_EQ(d->memMain->toPlainText(), u"alpha betaalpha beta"_s);
    // Takes back one paste, so each paste is its own undo step.
    d->Undo1->trigger();
    EXPECT_EQ(d->memMain->toPlainText(), u"alpha beta"_s);

    // Selecting with the keys enables Cut and Copy once the key is up; Delete clears it.
    QTest::keyClick(d->memMain, Qt::Key_Home);
    // Selects the single letter a, which Delete then removes.
    QTest::keyClick(d->memMain, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_TRUE(d->Copy1->isEnabled());
    d->Delete1->trigger();
    EXPECT_EQ(d->memMain->toPlainText(), u"lpha beta"_s);

    // On the completion panel the items act on the completion notes.
    click(d->btComplete);
    QTest::keyClicks(d->memComplete, u"ok"_s);
    d->SelectAll1->trigger();
    d->Delete1->trigger();
    EXPECT_TRUE(d->memComplete->toPlainText().isEmpty());
    // The notes on the hidden panel are untouched, so the shared menu follows the visible memo.
    EXPECT_EQ(d->memMain->toPlainText(), u"lpha beta"_s);
}

TEST_F(TfrmEditTest, EscapeInTheNotesGoesToCancelAndASecondOneCancels)
{
    auto d = open(existing(kToday, u"x"_s));
    d->activateWindow();
    // hasFocus() is true only in an active window, so the focus check below would mean nothing
    // without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    d->memMain->setFocus();
    QTest::keyClick(d->memMain, Qt::Key_Escape);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->btCancel->hasFocus());
    // Sent to the button that now holds the focus, where Escape closes the dialog without
    // accepting.
    QTest::keyClick(d->btCancel, Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(d->editResult().accepted);
}

TEST_F(TfrmEditTest, NotesKeepTheirLengthLimits)
{
    auto d = open(existing(kToday, QString(2046, u'a')));
    QTest::keyClicks(d->memMain, u"bcdef"_s);
    // 2046 characters leave room for two more, so b and c are taken and the rest is refused.
    EXPECT_EQ(d->memMain->toPlainText().size(), 2048);
    click(d->btComplete);
    QTest::keyClicks(d->memComplete, QString(300, u'n'));
    // The completion notes have a smaller limit of their own: 255 of the 300 typed characters
    // stay.
    EXPECT_EQ(d->memComplete->toPlainText().size(), 255);
}

TEST_F(TfrmEditTest, AbbreviationListOpensFromBothPanelsAndTheNotesGetTheFocusBack)
{
    auto d = open(existing(kToday, u"x"_s));
    int opened = 0;
    const auto closeIt = [&opened](TfrmAbbreviation *a) {
        ++opened;
        EXPECT_EQ(a->windowTitle(), u"Abbreviations"_s);
        a->reject();
    };
    whenModal<TfrmAbbreviation>(closeIt);
    click(d->btAbbrev1);
    // focusWidget() names the child that would have the focus within the dialog, so this holds
    // even if the window is not active.
    EXPECT_EQ(d->focusWidget(), d->memMain);
    click(d->btComplete);
    whenModal<TfrmAbbreviation>(closeIt);
    d->Abbreviations1->trigger();
    EXPECT_EQ(d->focusWidget(), d->memComplete);
    // Counts the callbacks, so the test fails if either list did not open.
    EXPECT_EQ(opened, 2);
}
