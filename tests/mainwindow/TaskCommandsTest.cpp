/*
 * Runs the task commands on lists kept in a temporary folder, with scripted answers in place of
 * questions and a callback in place of the edit dialog. A test puts tasks in the store, reads a
 * date into the day list, sets nextResult and the answers, then gives a command by list and row.
 * The outcome is checked in the lists, the store, the files, the recorded requests and the prompt
 * texts. The last test needs none of this and checks by a table which list a command works on.
 */
#include "mainwindow/TaskCommands.h"
#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "TestDoubles.h"
#include "settings/Options.h"
#include "store/GridFile.h"
#include "store/GridTable.h"
#include "store/RowFilter.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Hides no row but reports itself as on, so the notice about filters can be tested without a
// filter that changes what is shown.
class AnyFilterOn : public RowFilter
{
public:
    bool PassesFilter(const QString &, const QString &) const override { return true; }
    bool FiltersOn() const override { return true; }
};

// Runs a step while a question is on screen, as the window's timers do in the dialog's loop.
class HookedPrompts : public ScriptedPrompts
{
public:
    // The hook runs before the scripted answer is taken, so whatever it changes in the lists is in
    // place when the command goes on with that answer.
    bool confirm(const QString &message, DefaultButton def) override
    {
        if (whileAsking)
            whileAsking();
        return ScriptedPrompts::confirm(message, def);
    }
    std::function<void()> whileAsking;
};

const QDate kToday(2024, 5, 10);

// Members are built in the order of their declaration and destroyed in reverse: dir comes first to
// outlive the lists that keep their files in it, and commands comes last because it is built from
// lists, prompts and options.
class TaskCommandsTest : public ::testing::Test
{
protected:
    TaskCommandsTest()
        : commands(lists, prompts, options, [this](const EditRequest &r) {
            // Stands in for the edit dialog: the request is kept for the test, the hook may
            // re-read the lists, and only then is nextResult handed back.
            requests.push_back(r);
            if (duringDialog)
                duringDialog();
            return nextResult;
        })
    {
        QObject::connect(&lists, &TaskLists::marksChanged,
                         [this](TaskLists::Marks m) { redraws << (m == TaskLists::Marks::All); });
    }

    // Changes the store and grid.grd but not the day list, so a test calls read() afterwards to
    // have the task there.
    void addToStore(QDate date, const QString &what, const QString &category = u"Home"_s,
                    const QString &done = u"No"_s)
    {
        const int d = dayNumber(date);
        // The next number of the day goes into the key: two calls for one date give 100 and then
        // 101.
        store.addDatedTask(d, store.FindNextStoreFraction(d),
                           {u"9:00 AM"_s, category, what, done, u"No"_s});
        store.SortGridStore(dir.file(u"grid.grd"_s));
    }
    void read(QDate date) { lists.setSelectedDate(date); }
    // Reads the store and not the day list. The walk stops at the first row of another day, so it
    // relies on a date's rows standing together; a date without a row gives an empty list.
    QStringList whatsOn(QDate date) const
    {
        QStringList out;
        const int first = store.firstShownRow(dayNumber(date));
        for (int r = first; first > 0 && r < store.rowCount() && store.rowDay(r) == dayNumber(date);
             ++r)
            out << store.cell(TaskStore::What, r);
        return out;
    }
    static EditResult accepted(const QString &what)
    {
        EditResult r;
        r.accepted = true;
        r.time = QTime(14, 30);
        r.category = u"Work"_s;
        r.what = what;
        return r;
    }

    TempFolder dir;
    HookedPrompts prompts;
    Options options;
    FixedClock clock {QDateTime(kToday, QTime(9, 0))};
    TaskLists lists {dir.path(), prompts, options, clock};
    TaskStore &store = lists.store();
    GridTable &day = lists.day();
    GridTable &todo = lists.todo();
    EditResult nextResult;
    std::function<void()> duringDialog;
    std::vector<EditRequest> requests;
    QList<bool> redraws;
    TaskCommands commands;
};

} // namespace

TEST_F(TaskCommandsTest, AddFillsTheSingleEmptyRowOfAnEmptyDate)
{
    read(kToday);
    nextResult = accepted(u"Dentist  \r\n"_s);
    commands.add(TaskCommands::List::Day, kToday);
    // The title row and one task: the empty row was filled and no second one appended. Cells are
    // addressed as column, row, so (2, 1) is the text of the first task and (3, 1) its done mark.
    EXPECT_EQ(day.rowCount(), 2);
    EXPECT_EQ(day.cell(2, 1), u"Dentist"_s); // trailing blanks and line breaks removed
    EXPECT_EQ(day.cell(3, 1), u"No"_s);
    EXPECT_EQ(whatsOn(kToday), QStringList {u"Dentist"_s});
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(TaskCommandsTest, AddOnAPastDateAsksWithPastTitleAndFilterNoticeComesOnce)
{
    const AnyFilterOn filter;
    commands.setFilter(&filter);
    // The selected date lies three days before the kToday passed to add, which is what makes the
    // title a past one.
    read(kToday.addDays(-3));
    nextResult = EditResult {}; // cancelled: the notice still comes
    commands.add(TaskCommands::List::Day, kToday);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].titlePast);
    commands.add(TaskCommands::List::Day, kToday);
    EXPECT_EQ(prompts.texts(u"information"_s).size(), 1);
    EXPECT_EQ(store.rowCount(), 1);
}

TEST_F(TaskCommandsTest, TodoAddSavesTheListEvenWhenCancelled)
{
    nextResult = EditResult {};
    commands.add(TaskCommands::List::Todo, kToday);
    // The fixture writes no gridNon.grd, so finding it here shows that the cancelled add saved the
    // list.
    EXPECT_TRUE(QFile::exists(dir.file(u"gridNon.grd"_s)));
    nextResult = accepted(u"Buy milk  "_s);
    commands.add(TaskCommands::List::Todo, kToday);
    GridTable saved(1, 1);
    GridFile::load(saved, dir.file(u"gridNon.grd"_s));
    EXPECT_EQ(saved.cell(1, 1), u"Buy milk"_s);
    EXPECT_EQ(saved.cell(0, 1), u"Work"_s);
}

TEST_F(TaskCommandsTest, DeleteAsksAboutRepeatsAndRemovesThemOnlyOnYes)
{
    // Today's task and three repeats, one a year. With the two below, the store holds six tasks:
    // the first delete leaves five. Later the task is put back, and a delete with the repeats
    // takes four of six and leaves two.
    for (int years = 0; years <= 3; ++years)
        addToStore(kToday.addYears(years), u"Birthday"_s);
    addToStore(kToday.addYears(1), u"Birthday"_s, u"Home"_s, u"Yes"_s); // done: not a repeat
    addToStore(kToday.addYears(-1), u"Birthday"_s); // earlier: not a repeat
    options.confirm = true;

    read(kToday);
    // Yes goes to the delete itself and No to the question about repeats, in the order they are
    // queued.
    prompts.answerYes(); // really delete
    prompts.answerNo(); // not the repeats
    commands.remove(TaskCommands::List::Day, 1);
    EXPECT_EQ(prompts.texts(u"confirm"_s),
              (QStringList {u"Really delete \"Birthday ... \"?"_s,
                            u"This event appears to be repeated 3 times in the future.  Delete all "
                            "repeats?"_s}));
    EXPECT_TRUE(whatsOn(kToday).isEmpty());
    EXPECT_TRUE(day.isRowEmpty(1)); // the only task leaves one empty row
    EXPECT_EQ(store.rowCount() - 1, 5);

    addToStore(kToday, u"Birthday"_s);
    read(kToday);
    prompts.answerYes();
    prompts.answerYes();
    commands.remove(TaskCommands::List::Day, 1);
    EXPECT_EQ(store.rowCount() - 1, 2); // the done one and the earlier one stay
    EXPECT_TRUE(redraws.contains(true));
}

TEST_F(TaskCommandsTest, EditWithANewDateMovesTheTask)
{
    addToStore(kToday, u"Call Anna"_s);
    addToStore(kToday.addDays(2), u"Already there"_s);
    read(kToday);
    nextResult = accepted(u"Call Anna"_s);
    nextResult.rescheduleDate = kToday.addDays(2);
    commands.edit(TaskCommands::List::Day, 1, EditRequest::Mode::Edit, kToday, QTime(12, 0), false);
    EXPECT_TRUE(whatsOn(kToday).isEmpty());
    EXPECT_EQ(whatsOn(kToday.addDays(2)), (QStringList {u"Already there"_s, u"Call Anna"_s}));
    // The moved task is the second row of its new date. Its key is made anew for that day:
    // "Already there" holds 100, so it gets 101.
    const int r = store.firstShownRow(dayNumber(kToday.addDays(2))) + 1;
    EXPECT_EQ(store.cell(TaskStore::Key, r), TaskStore::makeKey(dayNumber(kToday.addDays(2)), 101));
}

TEST_F(TaskCommandsTest, EditHandsTheDialogAllLinesAndRefusals)
{
    addToStore(kToday, u"one\r\ntwo\r\nthree"_s);
    read(kToday);
    nextResult = EditResult {};
    commands.edit(TaskCommands::List::Day, 1, EditRequest::Mode::Edit, kToday, QTime(12, 0), false);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].what, u"one\r\ntwo\r\nthree"_s);

    // Marked done in the list alone while the store still says No: the refusal goes by the row the
    // user sees.
    day.setCell(3, 1, u"Yes"_s);
    commands.edit(TaskCommands::List::Day, 1, EditRequest::Mode::Complete, kToday, QTime(12, 0),
                  false);
    GridTable emptyDay = day;
    day.clearRow(1);
    commands.edit(TaskCommands::List::Day, 1, EditRequest::Mode::Edit, kToday, QTime(12, 0), false);
    EXPECT_EQ(
        prompts.texts(u"error"_s),
        (QStringList {u"The task is already marked as complete."_s,
                      u"There is nothing to edit.  Click the plus symbol to add a new item."_s}));
    EXPECT_EQ(requests.size(), 1u);
}

TEST_F(TaskCommandsTest, ClonePutsTheCopyAboveAndStoresBoth)
{
    addToStore(kToday, u"Standup"_s);
    read(kToday);
    commands.clone(TaskCommands::List::Day, 1);
    // The title row and two tasks. Both carry the same text, so the checks show that there are two
    // and not which is the copy.
    EXPECT_EQ(day.rowCount(), 3);
    EXPECT_EQ(whatsOn(kToday), (QStringList {u"Standup"_s, u"Standup"_s}));
    day.clearRow(1);
    commands.clone(TaskCommands::List::Day, 1);
    EXPECT_EQ(prompts.texts(u"error"_s), QStringList {u"There is nothing selected to clone."_s});
}

TEST_F(TaskCommandsTest, AMoveWhoseSaveFailsKeepsTheTask)
{
    addToStore(kToday, u"Call Anna"_s);
    read(kToday);
    // grid.grd turned into a folder: every save fails from here on.
    ASSERT_TRUE(QFile::remove(dir.file(u"grid.grd"_s)));
    ASSERT_TRUE(QDir().mkdir(dir.file(u"grid.grd"_s)));
    nextResult = accepted(u"Call Anna"_s);
    nextResult.rescheduleDate = kToday.addDays(2);
    QSignalSpy shown(&lists, &TaskLists::dayListChanged); // the list shows what it holds
    EXPECT_THROW(commands.edit(TaskCommands::List::Day, 1, EditRequest::Mode::Edit, kToday,
                               QTime(12, 0), false),
                 GridFileError);
    // Counted over the whole store and not for one date: a failed move may neither lose the task
    // nor leave it on both dates.
    int copies = 0;
    for (int r = 1; r < store.rowCount(); ++r)
        copies += store.cell(TaskStore::What, r) == u"Call Anna"_s ? 1 : 0;
    EXPECT_EQ(copies, 1);
    EXPECT_GE(shown.size(), 1);
}

TEST_F(TaskCommandsTest, AListReReadWhileADialogIsOpenDoesNotRedirectTheCommand)
{
    // The day list sorted by the user differs from store order; the night's refresh re-reads
    // it in store order while the dialog or the question is on screen.
    struct Case
    {
        const char *name;
        bool edit, repeated;
        QStringList left;
    } const cases[] = {{"edit", true, false, {u"Alpha edited"_s, u"Beta"_s}},
                       {"delete", false, false, {u"Beta"_s}},
                       {"delete with its repeats", false, true, {u"Beta"_s}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // store is a reference, so this empties the store inside lists for the next case.
        store = TaskStore();
        addToStore(kToday, u"Alpha"_s);
        addToStore(kToday, u"Beta"_s);
        if (c.repeated)
            addToStore(kToday.addDays(7), u"Alpha"_s);
        read(kToday);
        // Row 2 is Alpha when the command starts, but the hook's re-read puts Beta there. A
        // command that went on using the row number would edit or delete Beta.
        day.moveRow(2, 1); // Beta, Alpha
        ASSERT_EQ(day.cell(2, 2), u"Alpha"_s);
        duringDialog = prompts.whileAsking = [this] { read(kToday); };
        if (c.edit) {
            nextResult = accepted(u"Alpha edited"_s);
            commands.edit(TaskCommands::List::Day, 2, EditRequest::Mode::Edit, kToday, QTime(12, 0),
                          false);
        } else {
            prompts.answerYes();
            if (c.repeated)
                prompts.answerYes();
            commands.remove(TaskCommands::List::Day, 2);
            EXPECT_TRUE(whatsOn(kToday.addDays(7)).isEmpty());
        }
        QStringList left = whatsOn(kToday);
        left.sort();
        EXPECT_EQ(left, c.left);
        duringDialog = prompts.whileAsking = nullptr;
    }
}

TEST_F(TaskCommandsTest, AnAddedTaskTakesItsPlaceInTheListsSortOrder)
{
    addToStore(kToday, u"Late"_s);
    // addToStore gives every task 9:00 AM, so the time is changed here before the list is read. By
    // key Late would come first, as it was added first; the new task goes above it because 14:30
    // is earlier than 11:00 PM.
    store.setCell(TaskStore::Time, store.firstShownRow(dayNumber(kToday)), u"11:00 PM"_s);
    read(kToday);
    nextResult = accepted(u"Afternoon"_s); // 14:30
    commands.add(TaskCommands::List::Day, kToday);
    ASSERT_EQ(day.rowCount(), 3);
    EXPECT_EQ(day.cell(2, 1), u"Afternoon"_s);
    EXPECT_EQ(day.cell(2, 2), u"Late"_s);
}

TEST(TaskCommandsTarget, TheListACommandWorksOn)
{
    using C = TaskCommands::Command;
    using O = TaskCommands::Origin;
    using F = TaskCommands::Focus;
    using L = TaskCommands::List;
    // In each row at least one of named, origin and focus points to the other list than the
    // expected one, so a rule that looks at the wrong one fails.
    struct Case
    {
        C command;
        L named;
        O origin;
        F focus;
        L expected;
    } const cases[] = {
        // Add and delete keep the list of their control, whatever has the focus.
        {C::Add, L::Todo, O::MainMenu, F::Day, L::Todo},
        {C::Delete, L::Day, O::TodoMenu, F::Todo, L::Day},
        // A double click names its list.
        {C::Edit, L::Day, O::DoubleClick, F::Todo, L::Day},
        // Tool buttons name theirs.
        {C::Edit, L::Day, O::TodoTool, F::Day, L::Todo},
        {C::Clone, L::Todo, O::DayTool, F::Todo, L::Day},
        {C::Complete, L::Todo, O::DayTool, F::Neither, L::Day},
        // So does a context menu's "Mark as completed"; its "Edit" follows the focus.
        {C::Complete, L::Day, O::TodoMenu, F::Day, L::Todo},
        {C::Complete, L::Todo, O::DayMenu, F::Todo, L::Day},
        {C::Edit, L::Todo, O::DayMenu, F::Todo, L::Todo},
        {C::Edit, L::Todo, O::DayMenu, F::Neither, L::Day},
        // The main menu's edit and complete follow the focus, the to-do list when neither.
        {C::Edit, L::Day, O::MainMenu, F::Todo, L::Todo},
        {C::Edit, L::Todo, O::MainMenu, F::Day, L::Day},
        {C::Complete, L::Day, O::Key, F::Neither, L::Todo},
        // Clone follows the focus, the day list when neither.
        {C::Clone, L::Todo, O::MainMenu, F::Neither, L::Day},
        {C::Clone, L::Day, O::Key, F::Todo, L::Todo},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(TaskCommands::targetList(c.command, c.named, c.origin, c.focus), c.expected);
    }
}
