/*
 * Runs the print, export, backup, restore and clear commands through a real main window, with
 * doubles in place of the prompts, printer, desktop, sound and clock. The fixture writes two grid
 * files, loads them and starts the window. A test first queues its answers to dialogs and file
 * prompts and then triggers the action, because the trigger returns only after the modal dialogs
 * have closed. Results are read back from the recorded tables, the texts of the prompts, the
 * window's store and the files in the temporary folder.
 */
#include "output/OutputCommands.h"

#include "DialogDriver.h"
#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "TestDoubles.h"
#include "alarms/AlarmController.h"
#include "alarms/AlarmEngine.h"
#include "editing/TfrmComplete.h"
#include "mainwindow/PartWindows.h"
#include "mainwindow/TfrmMain.h"
#include "output/TfrmPrint.h"
#include "settings/SettingsStore.h"
#include "store/Archive.h"
#include "store/DateFormat.h"
#include "store/GridFile.h"
#include "store/TaskStore.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// 1 January 2005 is day 38353.
const QByteArray kStore = "6,4\r\n"
                          "0,1,38353.101\r\n1,1,9:00 AM\r\n2,1,Work\r\n3,1,first\r\n4,1,No\r\n"
                          "5,1,No\r\n"
                          "0,2,38354.101\r\n1,2,10:00 AM\r\n2,2,Home\r\n3,2,say \"hi\", then\r\n"
                          "5,2,Yes\r\n"
                          "0,3,38355.101\r\n1,3,11:00 AM\r\n2,3,Work\r\n3,3,third\r\n4,3,Yes\r\n"
                          "5,3,No\r\n";
// Both tables start with their column and row counts, followed by records of column, row and text.
// Here 3,2 means three columns and two rows: the titles and one task. In kStore the second task
// has no record for column 4, so its Done cell is empty, and the print and export tests depend on
// that.
const QByteArray kTodo = "3,2\r\n0,0,Category\r\n1,0,What\r\n2,0,Done?\r\n"
                         "0,1,Home\r\n1,1,milk\r\n2,1,No\r\n";

class PrintCommandsTest : public ::testing::Test
{
protected:
    // The order matters: the files must exist before loadData() reads them, and start() works on
    // the loaded data. Clearing the prompts last drops whatever start-up recorded, so a test can
    // compare the full list of texts.
    void SetUp() override
    {
        // Fixed to US English so that titles such as 1/2/2005 do not depend on the machine's
        // locale.
        DateFormat::setCurrent(
            fixFormats(DateFormats::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates))));
        data.write(u"grid.grd"_s, kStore);
        data.write(u"gridNon.grd"_s, kTodo);
        window = std::make_unique<TfrmMain>(context);
        ASSERT_TRUE(window->loadData());
        window->start();
        prompts.clear();
    }
    // Answers the selection dialog: a range (or all), the to-do box, then OK.
    void choose(bool range, QDate from, QDate to, bool todo)
    {
        // The lambda runs when the dialog opens, after choose() has returned, so it copies its
        // arguments instead of referring to them.
        whenModal<TfrmPrint>([=](TfrmPrint *d) {
            (range ? d->rbDate : d->rbAll)->setChecked(true);
            // Tests that take all tasks pass null dates here; a QDateEdit ignores an invalid date
            // and keeps the one it has.
            d->dt1->setDate(from);
            d->dt2->setDate(to);
            d->cbNonDate->setChecked(todo);
            d->btOKClick();
        });
    }
    // Row 0 holds the titles, so reading starts at row 1 and a cleared store gives an empty list.
    QStringList storeWhat() const
    {
        QStringList what;
        const TaskStore &s = window->store();
        for (int r = 1; r < s.rowCount(); ++r)
            what << s.cell(TaskStore::What, r);
        return what;
    }

    TempFolder data, config;
    ScriptedPrompts prompts;
    RecordingSound sound;
    // Noon on the second task's day: the day list shows that task without a test selecting the
    // date, and its 10:00 AM alarm time has already passed.
    FixedClock clock {QDateTime(QDate(2005, 1, 2), QTime(12, 0))};
    RecordingDesktop desktop;
    SettingsStore settings {config.file(u"settings.ini"_s)};
    RecordingPrinter printer;
    // The context is built from the doubles above it and the window from the context, so this
    // order of declaration must stay: the window is then destroyed first. Both folders are the
    // same one, which puts the archives beside the grid files.
    AppContext context {prompts,  sound,   clock,       desktop,
                        settings, printer, data.path(), data.path()};
    std::unique_ptr<TfrmMain> window;
};

TEST_F(PrintCommandsTest, SelectionDialogRefusesABackwardRangeAndFollowsItsMode)
{
    TfrmPrint *d = window->windows().print();
    d->setMode(TfrmPrint::Mode::Export, true);
    EXPECT_EQ(d->windowTitle(), u"Export filtered tasks"_s);
    EXPECT_EQ(d->rbDate->text(), u"Export filtered tasks within a range of dates"_s);
    // isHidden() reports an explicit hide. isVisible() would be false for every child here,
    // because the dialog has not been shown yet.
    EXPECT_TRUE(d->cbNonDate->isHidden());
    EXPECT_TRUE(d->btFont->isHidden());

    d->setMode(TfrmPrint::Mode::Clear, false);
    whenModal<TfrmPrint>([&](TfrmPrint *dialog) {
        dialog->rbDate->setChecked(true);
        dialog->dt1->setDate(QDate(2005, 1, 5));
        dialog->dt2->setDate(QDate(2005, 1, 4));
        dialog->btOKClick();
        EXPECT_TRUE(dialog->isVisible()); // refused: the dialog stays
        dialog->dt2->setDate(QDate(2005, 1, 5)); // one day is a range
        dialog->btOKClick();
    });
    EXPECT_EQ(d->exec(), QDialog::Accepted);
    EXPECT_EQ(prompts.texts(u"error"_s),
              QStringList {u"The second date must be AFTER the first date!"_s});
    // The dialog belongs to the window and is used again, so its mode falls back to Print once it
    // closes, even after Clear was accepted.
    EXPECT_EQ(d->mode(), TfrmPrint::Mode::Print);
}

TEST_F(PrintCommandsTest, FilePrintOfARangeWithTheTodoList)
{
    // Triggering a disabled action does nothing, and the queued dialog answer would then wait for
    // a later dialog.
    ASSERT_TRUE(window->action(u"Print1"_s)->isEnabled());
    choose(true, QDate(2005, 1, 2), QDate(2005, 1, 2), true);
    window->action(u"Print1"_s)->trigger();
    ASSERT_EQ(printer.tables.size(), 1u);
    const PrintedTable &t = printer.tables[0];
    // An equal start and end is a range of one day, which takes the second of the three tasks and
    // leaves its neighbours out.
    EXPECT_EQ(t.title, u"Tasks from 1/2/2005 through 1/2/2005 including the To-do list"_s);
    EXPECT_EQ(t.header, PrintedTable::Header::EveryPage);
    ASSERT_EQ(t.rows.size(), 2u);
    // The first Yes comes from the empty Done cell, the second from the stored alarm flag.
    EXPECT_EQ(t.rows[0],
              (QStringList {u"1/2/2005"_s, u"10:00 AM"_s, u"Home"_s, u"say \"hi\", then"_s,
                            u"Yes"_s, u"Yes"_s}));
    // A to-do task has no date, time or alarm: the date column says To-do and the other two stay
    // empty.
    EXPECT_EQ(t.rows[1],
              (QStringList {u"To-do"_s, QString(), u"Home"_s, u"milk"_s, u"No"_s, QString()}));
    EXPECT_EQ(window->output().gridPrint().rowCount(), 2); // back to its header and one row

    // Cancelled: nothing printed.
    whenModal<TfrmPrint>([](TfrmPrint *dialog) { dialog->reject(); });
    window->action(u"Print1"_s)->trigger();
    EXPECT_EQ(printer.tables.size(), 1u);
}

TEST_F(PrintCommandsTest, ListPrintsTakeTheChosenFontAndTheirTitles)
{
    const FontChoice font {u"DejaVu Serif"_s, 12, true};
    // One answer serves one print, so the font is queued again before the to-do list is printed.
    prompts.answer(font);
    window->findChild<QToolButton *>(u"btPrintDay"_s)->click();
    prompts.answer(font);
    window->action(u"todoPrint"_s)->trigger();
    ASSERT_EQ(printer.tables.size(), 2u);
    EXPECT_EQ(printer.tables[0].header, PrintedTable::Header::EveryPage);
    // The day list has no date column, so What is column 2 here and not column 3 as in File Print.
    EXPECT_EQ(printer.tables[0].rows[0][2], u"say \"hi\", then"_s);
    EXPECT_FALSE(printer.tables[0].title.isEmpty());
    EXPECT_EQ(printer.tables[1].title, u"To-do Tasks"_s);
    EXPECT_EQ(printer.tables[1].header, PrintedTable::Header::FirstPageOnly);
    EXPECT_EQ(printer.tables[1].font, font);
    // The chosen font is stored as well as used, and a false default shows that the bold flag was
    // really written.
    EXPECT_EQ(settings.readText(u"Options"_s, u"PrintFontName"_s, {}), u"DejaVu Serif"_s);
    EXPECT_TRUE(settings.readFlag(u"Options"_s, u"PrintFontBold"_s, false));

    prompts.answer(std::nullopt); // the font dialog cancelled: no print
    window->action(u"dayPrint"_s)->trigger();
    EXPECT_EQ(printer.tables.size(), 2u);
}

TEST_F(PrintCommandsTest, ExportsWriteTheirFormatsAndOpenTheHtml)
{
    // The daily export asks for a selection and then a file name; the to-do and day exports below
    // ask for the file name alone.
    choose(false, {}, {}, true);
    prompts.answer(data.file(u"daily"_s)); // no extension: ".htm" is added
    window->action(u"DailyHTML1"_s)->trigger();
    EXPECT_EQ(prompts.texts(u"save"_s).constLast(), u"Save as an HTML file"_s);
    EXPECT_EQ(desktop.opened, QStringList {data.file(u"daily.htm"_s)});
    const QString html = QString::fromUtf8(data.read(u"daily.htm"_s));
    EXPECT_TRUE(html.startsWith(u"<table border=\"1\""_s));
    EXPECT_TRUE(html.contains(u"<td>say &quot;hi&quot;, then</td>\r\n"_s));

    prompts.answer(data.file(u"todo.csv"_s));
    window->action(u"TodoCSV1"_s)->trigger();
    EXPECT_EQ(data.read(u"todo.csv"_s), "Category,What,Done?\r\nHome,milk,No\r\n");

    window->selectDate(QDate(2005, 1, 2));
    prompts.answer(data.file(u"day.txt"_s));
    window->action(u"dayExportCSV"_s)->trigger();
    // The given .txt ending is kept. Quotes inside a cell are doubled and the cell is quoted, so
    // say "hi", then becomes "say ""hi"", then", while the empty Done cell is written as a pair of
    // quotes.
    EXPECT_EQ(data.read(u"day.txt"_s),
              "Time,Category,What,Done?,Alarm?\r\n"
              "10:00 AM,Home,\"say \"\"hi\"\", then\",\"\",Yes\r\n");

    prompts.answer(data.file(u"no/such/folder/x.htm"_s));
    window->action(u"TodoHTML1"_s)->trigger();
    EXPECT_EQ(prompts.texts(u"error"_s),
              QStringList {u"Cannot Create file "_s + data.file(u"no/such/folder/x.htm"_s)});
    // The count is still the one from the daily export: neither the comma-delimited files nor the
    // HTML file that could not be created was opened.
    EXPECT_EQ(desktop.opened.size(), 1);
}

TEST_F(PrintCommandsTest, BackupRestoreAndADamagedArchive)
{
    // Start-up made the weekday's archive (2 January 2005 was a Sunday).
    EXPECT_TRUE(QFileInfo::exists(data.file(u"Backup1.arb"_s)));

    const QString archive = data.file(u"saved.arb"_s);
    prompts.answer(data.file(u"saved"_s));
    window->action(u"Backupcurrentdata1"_s)->trigger();
    EXPECT_EQ(prompts.texts(u"information"_s),
              QStringList {u"Archive stored in the files - "_s + archive});

    // Change the data, then try an archive with a damaged to-do list: nothing changes.
    choose(false, {}, {}, true);
    prompts.answerYes();
    window->action(u"Clearalldata1"_s)->trigger();
    ASSERT_EQ(storeWhat(), QStringList {});
    // Kept to show later that a restore changes the data in memory and leaves grid.grd as the
    // clear command wrote it.
    const QByteArray cleared = data.read(u"grid.grd"_s);
    const QByteArray goodTodo = data.read(u"saved.AR2"_s);
    data.write(u"saved.AR2"_s, "not a table");
    // The answers are used in the order the command asks: first the confirmation, then the
    // archive's name.
    prompts.answerYes();
    prompts.answer(archive);
    window->action(u"Restoreolddata1"_s)->trigger();
    EXPECT_EQ(prompts.texts(u"error"_s),
              QStringList {u"Could not load up the archive ... must be corrupt"_s});
    EXPECT_EQ(storeWhat(), QStringList {});
    // The clear had ticked the to-do list, so an empty cell shows that nothing from the archive
    // got in, although its task file was sound.
    EXPECT_EQ(window->gridNonday().cell(1, 1), QString());

    // The whole archive restores the tasks, the to-do list and the log.
    data.write(u"saved.AR2"_s, goodTodo);
    prompts.answerYes();
    prompts.answer(archive);
    window->action(u"Restoreolddata1"_s)->trigger();
    EXPECT_EQ(storeWhat(), (QStringList {u"first"_s, u"say \"hi\", then"_s, u"third"_s}));
    EXPECT_EQ(window->gridNonday().cell(1, 1), u"milk"_s);
    EXPECT_EQ(data.read(u"grid.grd"_s), cleared); // written at the next save, as any change
    EXPECT_TRUE(prompts.allAnswersUsed());

    prompts.answerNo(); // "Really restore ENTIRE system?" declined
    window->action(u"Restoreolddata1"_s)->trigger();
    // The question is exactly 29 characters long; whatever text follows it is not compared.
    EXPECT_EQ(prompts.asked().back().text.left(29), u"Really restore ENTIRE system?"_s);
}

TEST_F(PrintCommandsTest, TheNightsHousekeepingMakesTheNewWeekdaysArchive)
{
    ASSERT_FALSE(QFileInfo::exists(data.file(u"Backup2.arb"_s)));
    clock.set(QDateTime(QDate(2005, 1, 3), QTime(0, 0, 5))); // Monday, just after midnight
    AlarmEngine &engine = window->alarms()->engine();
    if (engine.alarmShowing()) // the start-up check found the morning's alarm task
        engine.TurnOffAlarm();
    // The tick is called directly, so the test does not wait for a real timer to notice the new
    // day.
    engine.Timer1Timer();
    // It is written on a worker thread.
    ASSERT_TRUE(window->output().waitForAutomaticArchive());
    // Reading before the wait above has succeeded could find the file absent or half written. The
    // row count of 4 below is the titles and three tasks.
    const Archive::ReadResult r = Archive::read(data.file(u"Backup2.arb"_s));
    ASSERT_EQ(r.status, Archive::ReadResult::Status::Complete);
    EXPECT_EQ(r.contents.store.rowCount(), 4);
    EXPECT_EQ(r.contents.todo.cell(1, 1), u"milk"_s);
}

TEST_F(PrintCommandsTest, ClearARangeKeepsTheFirstTaskAndTheTodoListWhenUnticked)
{
    // Both ends count: the range covers days 38354 and 38355, and the first task on day 38353
    // stays.
    choose(true, QDate(2005, 1, 2), QDate(2005, 1, 3), false);
    prompts.answerYes();
    window->action(u"Clearalldata1"_s)->trigger();
    EXPECT_EQ(prompts.texts(u"confirm"_s), QStringList {u"Really clear all tasks?"_s});
    EXPECT_EQ(storeWhat(), QStringList {u"first"_s});
    EXPECT_EQ(window->gridNonday().cell(1, 1), u"milk"_s);
    TaskStore saved;
    // Loaded afresh from disk, because clearing saves at once, unlike a restore. Two rows are the
    // titles and the task that was kept.
    saved.load(data.file(u"grid.grd"_s));
    EXPECT_EQ(saved.rowCount(), 2);
    GridTable todo;
    GridFile::load(todo, data.file(u"gridNon.grd"_s));
    EXPECT_EQ(todo.cell(1, 1), u"milk"_s);

    choose(false, {}, {}, true);
    prompts.answerNo(); // declined: nothing cleared
    window->action(u"Clearalldata1"_s)->trigger();
    EXPECT_EQ(storeWhat(), QStringList {u"first"_s});
}

} // namespace
