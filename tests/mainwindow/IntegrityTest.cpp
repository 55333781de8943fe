// Tasks survive the window's paths that remove a row in one place and add it in another, also
// when grid.grd cannot be written at that moment.
#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "TestDoubles.h"
#include "mainwindow/CalendarPanel.h"
#include "mainwindow/TfrmMain.h"
#include "settings/SettingsStore.h"
#include "store/FileStamp.h"
#include "store/GridFile.h"
#include "store/GridTable.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kNewYear = 38353; // 1 January 2005

// Runs a step while a question is on screen, as the window's timers do in the dialog's loop.
class HookedPrompts : public ScriptedPrompts
{
public:
    bool confirm(const QString &message, DefaultButton def) override
    {
        if (whileAsking)
            whileAsking();
        return ScriptedPrompts::confirm(message, def);
    }
    std::function<void()> whileAsking;
};

class IntegrityTest : public ::testing::Test
{
protected:
    std::unique_ptr<TfrmMain> startWindow()
    {
        data.write(u"grid.grd"_s,
                   "6,2\r\n0,1,38353.101\r\n1,1,9:00 AM\r\n2,1,Work\r\n3,1,Call Anna\r\n"
                   "4,1,No\r\n5,1,No\r\n");
        data.write(u"gridNon.grd"_s,
                   "3,2\r\n0,0,Category\r\n1,0,What\r\n2,0,Done?\r\n"
                   "0,1,Home\r\n1,1,Buy milk\r\n2,1,No\r\n");
        auto w = std::make_unique<TfrmMain>(AppContext {prompts, sound, clock, desktop, settings,
                                                        printer, data.path(), data.path()});
        EXPECT_TRUE(w->loadData());
        w->start();
        return w;
    }
    // grid.grd turned into a folder: every save of the store fails from here on.
    void breakStoreFile()
    {
        ASSERT_TRUE(QFile::remove(data.file(u"grid.grd"_s)));
        ASSERT_TRUE(QDir().mkdir(data.file(u"grid.grd"_s)));
    }
    static int copiesOf(TfrmMain &w, const QString &what)
    {
        int n = 0;
        for (int r = 1; r < w.store().rowCount(); ++r)
            n += w.store().cell(TaskStore::What, r) == what ? 1 : 0;
        for (int r = 1; r < w.gridNonday().rowCount(); ++r)
            n += w.gridNonday().cell(1, r) == what ? 1 : 0;
        return n;
    }
    static int storeRowsOn(TfrmMain &w, int day, const QString &what)
    {
        return storeRowsOn(w.store(), day, what);
    }
    static int storeRowsOn(const TaskStore &store, int day, const QString &what)
    {
        int n = 0;
        for (int r = 1; r < store.rowCount(); ++r)
            n += store.rowDay(r) == day && store.cell(TaskStore::What, r) == what ? 1 : 0;
        return n;
    }

    TempFolder data;
    HookedPrompts prompts;
    RecordingSound sound;
    FixedClock clock {QDateTime(QDate(2005, 1, 1), QTime(9, 0))};
    RecordingDesktop desktop;
    RecordingPrinter printer;
    SettingsStore settings {data.file(u"Task.ini"_s)};
    bool primed = settings.writeNumber(u"Options"_s, u"Days"_s, kNewYear);
};

} // namespace

TEST_F(IntegrityTest, ADropOnACalendarDateKeepsTheTaskWhenTheSaveFails)
{
    struct Case
    {
        RowDrag::Source source;
        QString what;
    } const cases[]
        = {{RowDrag::Source::DayList, u"Call Anna"_s}, {RowDrag::Source::TodoList, u"Buy milk"_s}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        auto w = startWindow();
        w->liveOptions().dragConfirm = false;
        breakStoreFile();
        auto *panel = w->findChild<CalendarPanel *>(u"pnlCalendars"_s);
        ASSERT_NE(panel, nullptr);
        const QDate target(2005, 1, 3);
        try {
            Q_EMIT panel->taskDropped(target, 0, RowDrag::Row {c.source, 1});
        } catch (const GridFileError &) {
            // told to the user by the program's general error handling
        }
        EXPECT_EQ(copiesOf(*w, c.what), 1);
        EXPECT_EQ(storeRowsOn(*w, dayNumber(target), c.what), 1);
        QDir(data.file(u"grid.grd"_s)).removeRecursively();
    }
}

TEST_F(IntegrityTest, ExitSavesTheTodoListWhenTheStoreCannotBeSaved)
{
    // A nearly full disk may refuse the large store and still take the small to-do list.
    auto w = startWindow();
    w->gridNonday().setCell(1, 1, u"Buy bread"_s); // an edit kept until the program ends
    breakStoreFile();
    prompts.answer(2); // "Quit without saving" after the store's failure is told
    w->exitProgram();
    EXPECT_EQ(prompts.texts(u"choose"_s).size(), 1);
    GridTable saved(3, 2);
    GridFile::load(saved, data.file(u"gridNon.grd"_s));
    EXPECT_EQ(saved.cell(1, 1), u"Buy bread"_s);
    QDir(data.file(u"grid.grd"_s)).removeRecursively();
}

TEST_F(IntegrityTest, ADropMovesTheDraggedTaskWhenTheListIsReReadDuringTheQuestion)
{
    // The user sorted the day list; the night's refresh re-reads it in store order while
    // "Really move task?" is on screen.
    struct Case
    {
        const char *name;
        bool onCalendar;
    } const cases[] = {{"calendar", true}, {"to-do list", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto w = startWindow();
        w->gridDay().setRowCount(3);
        for (int col = 0; col < 5; ++col)
            w->gridDay().setCell(col, 2, w->gridDay().cell(col, 1));
        w->gridDay().setCell(2, 2, u"Beta"_s);
        w->writeSelectedDate(); // Call Anna 101, Beta 102
        w->gridDay().moveRow(2, 1); // sorted by the user: Beta, Call Anna
        ASSERT_EQ(w->gridDay().cell(2, 2), u"Call Anna"_s);
        w->liveOptions().dragConfirm = true;
        prompts.whileAsking = [&w] { w->readSelectedDate(); };
        prompts.answerYes();
        const QDate target(2005, 1, 3);
        if (c.onCalendar) {
            auto *panel = w->findChild<CalendarPanel *>(u"pnlCalendars"_s);
            ASSERT_NE(panel, nullptr);
            Q_EMIT panel->taskDropped(target, 0, RowDrag::Row {RowDrag::Source::DayList, 2});
            EXPECT_EQ(storeRowsOn(*w, dayNumber(target), u"Call Anna"_s), 1);
        } else {
            w->dropRow({RowDrag::Source::DayList, 2}, TfrmMain::List::Todo, 1);
            EXPECT_EQ(w->gridNonday().cell(1, 1), u"Call Anna"_s);
        }
        EXPECT_EQ(storeRowsOn(*w, kNewYear, u"Beta"_s), 1);
        EXPECT_EQ(storeRowsOn(*w, kNewYear, u"Call Anna"_s), 0);
        prompts.whileAsking = nullptr;
    }
}

// The program's saves are written behind the window: a burst of edits and an exit at once
// leave every edit in grid.grd, the exit writing the store once and nothing as the window goes.
TEST_F(IntegrityTest, EditsSavedInTheBackgroundAreAllOnDiskWhenTheProgramEnds)
{
    auto w = startWindow();
    w->lists().setBackgroundSaves(true);
    for (int i = 0; i < 100; ++i) {
        w->selectDate(QDate(2005, 1, 1).addDays(i));
        GridTable &day = w->gridDay();
        day.setRowCells(
            1,
            std::vector<QString> {u"9:00 AM"_s, u"Work"_s, u"edit %1"_s.arg(i), u"No"_s, u"No"_s});
        w->writeSelectedDate();
    }
    w->exitProgram();
    const FileStamp atExit = FileStamp::of(data.file(u"grid.grd"_s));
    w.reset();
    EXPECT_EQ(FileStamp::of(data.file(u"grid.grd"_s)), atExit);
    TaskStore saved;
    saved.load(data.file(u"grid.grd"_s));
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(storeRowsOn(saved, kNewYear + i, u"edit %1"_s.arg(i)), 1) << i;
    EXPECT_TRUE(prompts.texts(u"error"_s).isEmpty());
}
