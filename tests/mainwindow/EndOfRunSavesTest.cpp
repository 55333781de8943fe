/*
 * Ends a run in two ways, by a closing or by the window going without one, and checks which of the
 * two list files reached the disk. The tests edit both lists in memory, let the saves run, then
 * look at the raw files in a temporary folder. The fixture first writes and loads a valid pair of
 * files, because lists that were not read whole are not saved at the end.
 */
#include "mainwindow/EndOfRunSaves.h"

#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "TestDoubles.h"
#include "mainwindow/FinalSave.h"
#include "mainwindow/TaskLists.h"
#include "settings/Options.h"
#include "store/GridFile.h"
#include "store/Utility.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class EndOfRunSavesTest : public ::testing::Test
{
protected:
    EndOfRunSavesTest()
    {
        TaskStore().save(lists.gridPath());
        GridFile::save(GridTable(3, 2), lists.gridNonPath());
        EXPECT_TRUE(lists.load().isEmpty());
    }
    // A change of each list that only a save puts on disk.
    void change()
    {
        lists.store().addDatedTask(38353, 100, {u"9:00 AM"_s, {}, u"Call"_s, u"No"_s, u"No"_s});
        lists.todo().setCell(TaskLists::TodoColumn::What, 1, u"Stamps"_s);
    }
    // Looks at the bytes on disk, so an edit still held in memory gives false.
    bool storeSaved() const { return dir.read(u"grid.grd"_s).contains("Call"); }
    bool todoSaved() const { return dir.read(u"gridNon.grd"_s).contains("Stamps"); }

    TempFolder dir;
    ScriptedPrompts prompts;
    Options options;
    FixedClock clock {QDateTime(QDate(2005, 1, 1), QTime(9, 0))};
    TaskLists lists {dir.path(), prompts, options, clock};
    // Stays below dir, prompts and lists: members are built in the order of their declaration, and
    // this one is built from all three.
    EndOfRunSaves saves {lists, prompts, dir.path()};
};

} // namespace

TEST_F(EndOfRunSavesTest, TheClosingSavesAreMadeOnce)
{
    change();
    saves.closing();
    EXPECT_TRUE(saves.done());
    EXPECT_TRUE(storeSaved());
    EXPECT_TRUE(todoSaved());
    // A second save would bring the file back, so its absence at the end shows that neither later
    // call wrote the store.
    ASSERT_TRUE(QFile::remove(lists.gridPath()));
    saves.closing();
    saves.windowGoes();
    EXPECT_FALSE(QFile::exists(lists.gridPath()));
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(EndOfRunSavesTest, AWindowGoingUnclosedSavesTheStoreOnly)
{
    change();
    saves.windowGoes();
    EXPECT_TRUE(saves.done());
    EXPECT_TRUE(storeSaved());
    EXPECT_FALSE(todoSaved());
}

TEST_F(EndOfRunSavesTest, FilesNotReadWholeAreNeverReplaced)
{
    TempFolder other;
    other.write(u"grid.grd"_s, "");
    TaskLists unread(other.path(), prompts, options, clock);
    EXPECT_FALSE(unread.load().isEmpty());
    EndOfRunSaves unreadSaves(unread, prompts, other.path());
    unreadSaves.closing();
    // A fresh object, since windowGoes() does nothing on one whose closing() has already been
    // made.
    EndOfRunSaves goingSaves(unread, prompts, other.path());
    goingSaves.windowGoes();
    EXPECT_EQ(other.read(u"grid.grd"_s), QByteArray());
    EXPECT_FALSE(QFile::exists(other.file(u"gridNon.grd"_s)));
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(EndOfRunSavesTest, AFailedClosingSaveIsToldAndTheUserMayEndUnsaved)
{
    change();
    // grid.grd turned into a folder: every save of the store fails.
    ASSERT_TRUE(QFile::remove(lists.gridPath()));
    ASSERT_TRUE(QDir().mkdir(lists.gridPath()));
    prompts.answer(2); // "Quit without saving"
    saves.closing();
    ASSERT_EQ(prompts.asked().size(), 1u);
    EXPECT_TRUE(prompts.last().endsWith(u"The latest changes to the tasks are not saved."_s));
    // Ties the 2 answered above to its label, so a reordered list of choices fails here.
    EXPECT_EQ(FinalSave::choices().value(2), u"Quit without saving"_s);
    EXPECT_TRUE(saves.done());
    saves.windowGoes(); // nothing more is tried, or told
    EXPECT_EQ(prompts.asked().size(), 1u);
}
