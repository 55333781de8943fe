/*
 * Tests the import window, which reads an iCalendar file and adds its events to the task store and
 * its to-dos to a separate table. The fixture supplies a small calendar and the two save callbacks
 * that write these lists to the data folder. A test sets the source and the check boxes, presses
 * Start, and then compares the status labels, the lists in memory and the files on disk. Refused
 * choices and an unreadable source must leave the store unchanged.
 */
#include "settings/TfrmOutlookImport.h"
#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "TestDoubles.h"
#include "settings/OutlookImport.h"
#include "settings/SettingsStore.h"
#include "store/GridFile.h"
#include "store/GridTable.h"
#include "store/TaskStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class TfrmOutlookImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        data.write(u"category.xxx"_s, "Work\r\nHome\r\n");
        // Two events and one to-do. The clock stands at 10 March, so with the default date limit
        // the event of 9 March is skipped.
        data.write(u"cal.ics"_s,
                   "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                   "BEGIN:VEVENT\r\nUID:1\r\nDTSTART:20240310T090000Z\r\nSUMMARY:today\r\n"
                   "END:VEVENT\r\n"
                   "BEGIN:VEVENT\r\nUID:2\r\nDTSTART:20240309T090000Z\r\nSUMMARY:yesterday\r\n"
                   "END:VEVENT\r\n"
                   "BEGIN:VTODO\r\nUID:3\r\nSUMMARY:a task\r\nEND:VTODO\r\nEND:VCALENDAR\r\n");
        todo.setTitles({u"Category"_s, u"What"_s, u"Done?"_s});
        open();
    }
    // Can be called again to act as the next opening. The new window starts from the saved
    // settings, while the store and to-do table carry on.
    void open()
    {
        // The saves of the lists' owner, into the data folder.
        TfrmOutlookImport::Saves saves {
            [this] { store.SortGridStore(data.file(u"grid.grd"_s)); },
            [this] { GridFile::save(todo, data.file(u"gridNon.grd"_s)); }};
        // The callbacks capture the fixture, so the window must not outlive it; form is declared
        // last and is therefore destroyed first.
        form = std::make_unique<TfrmOutlookImport>(context, store, todo, 1, std::move(saves));
        form->show();
    }
    template<typename T> T *find(const QString &name) { return form->findChild<T *>(name); }
    void start() { find<QPushButton>(u"btStart"_s)->click(); }

    TempFolder data;
    ScriptedPrompts prompts;
    RecordingSound sound;
    FixedClock clock {QDateTime(QDate(2024, 3, 10), QTime(9, 0))};
    RecordingDesktop desktop;
    RecordingPrinter printer;
    SettingsStore settings {data.file(u"Task.ini"_s)};
    // Built from the members above it, so it has to stay below them.
    AppContext context {prompts,  sound,   clock,       desktop,
                        settings, printer, data.path(), data.path()};
    TaskStore store;
    // Three columns, one for each title set in SetUp().
    GridTable todo {3, 2};
    std::unique_ptr<TfrmOutlookImport> form;
};

} // namespace

TEST_F(TfrmOutlookImportTest, ImportsOnceAndReportsTheCounts)
{
    EXPECT_EQ(form->windowTitle(), u"Outlook Import"_s);
    EXPECT_EQ(find<QComboBox>(u"cbCategory"_s)->currentText(), u"Work"_s);
    EXPECT_EQ(find<QComboBox>(u"cbCategory"_s)->lineEdit()->maxLength(), 20);
    EXPECT_EQ(find<QDateEdit>(u"dtAfter"_s)->date(), QDate(2024, 3, 10));
    EXPECT_TRUE(find<QLabel>(u"lblStatus"_s)->text().isEmpty());
    EXPECT_TRUE(find<QLabel>(u"lblStatusTodo"_s)->text().isEmpty());
    // Set by hand the first time, as no source has been stored yet.
    find<QLineEdit>(u"edSource"_s)->setText(data.file(u"cal.ics"_s));
    start();
    EXPECT_TRUE(prompts.asked().empty());
    EXPECT_EQ(find<QLabel>(u"lblStatus"_s)->text(), u"Items added 1"_s);
    EXPECT_EQ(find<QLabel>(u"lblStatusTodo"_s)->text(), u"Todos added 1"_s);
    // Start is switched off after an import, so one window cannot add the same items twice.
    EXPECT_FALSE(find<QPushButton>(u"btStart"_s)->isEnabled());
    EXPECT_TRUE(form->imported());
    // An empty store already counts one row, so 2 means exactly one event was added.
    EXPECT_EQ(store.rowCount(), 2);
    EXPECT_EQ(store.cell(TaskStore::Category, 1), u"Work"_s);
    // Both lists are on disk, and the source is remembered for the next opening.
    GridTable savedTodo;
    GridFile::load(savedTodo, data.file(u"gridNon.grd"_s));
    // The entry has a summary and no description; the cell still ends with two line breaks.
    EXPECT_EQ(savedTodo.cell(1, 1), u"a task\r\n\r\n"_s);
    EXPECT_TRUE(QFile::exists(data.file(u"grid.grd"_s)));
    open();
    EXPECT_EQ(find<QLineEdit>(u"edSource"_s)->text(), data.file(u"cal.ics"_s));
    EXPECT_TRUE(find<QPushButton>(u"btStart"_s)->isEnabled());
}

TEST_F(TfrmOutlookImportTest, TheChoicesAreCheckedBeforeTheSourceIsRead)
{
    find<QLineEdit>(u"edSource"_s)->setText(data.file(u"cal.ics"_s));
    // Both boxes start ticked, so this click clears the events and hides the date limit that
    // applies only to them.
    find<QCheckBox>(u"cbTasks"_s)->click();
    EXPECT_FALSE(find<QDateEdit>(u"dtAfter"_s)->isVisible());
    find<QCheckBox>(u"cbTodo"_s)->click();
    start();
    EXPECT_EQ(prompts.texts(u"error"_s), QStringList {OutlookImport::nothingChosenMessage()});
    // A refused choice leaves Start enabled, so the user can correct it and try again in the same
    // window.
    EXPECT_TRUE(find<QPushButton>(u"btStart"_s)->isEnabled());

    // Only the to-dos: the date limit does not apply and the store stays as it was.
    find<QCheckBox>(u"cbTodo"_s)->click();
    start();
    EXPECT_EQ(find<QLabel>(u"lblStatusTodo"_s)->text(), u"Todos added 1"_s);
    EXPECT_TRUE(find<QLabel>(u"lblStatus"_s)->text().isEmpty());
    // Still the single row of an empty store: the events in the same file were ignored.
    EXPECT_EQ(store.rowCount(), 1);
}

TEST_F(TfrmOutlookImportTest, AnUnreadableSourceIsTheConnectionError)
{
    data.write(u"bad.ics"_s, "garbage");
    find<QLineEdit>(u"edSource"_s)->setText(data.file(u"bad.ics"_s));
    start();
    EXPECT_EQ(prompts.texts(u"error"_s), QStringList {OutlookImport::connectMessage()});
    // The status label names the file that could not be read, next to the general error message.
    EXPECT_TRUE(find<QLabel>(u"lblStatus"_s)->text().contains(u"bad.ics"_s));
    // Unlike a refused choice, a failed read also switches Start off.
    EXPECT_FALSE(find<QPushButton>(u"btStart"_s)->isEnabled());
    EXPECT_FALSE(form->imported());
    EXPECT_EQ(store.rowCount(), 1);
    // The to-do list was not saved either, since nothing was imported.
    EXPECT_FALSE(QFile::exists(data.file(u"gridNon.grd"_s)));
}
