/*
 * Drives the TfrmListBox dialog through its buttons, keys and file command, and checks the
 * entries, the deleted list, the prompts and the dialog result. The fixture gives each test a
 * fresh editor with four entries and a store whose two tasks use the categories Work and home.
 * Questions and messages go through ScriptedPrompts, so a test queues its answers before the click
 * or key that asks for them. The merge callback records its arguments in merges, which shows
 * whether the edited list was handed on.
 */
#include "editing/TfrmListBox.h"
#include "DialogDriver.h"

#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "store/TaskStore.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class TfrmListBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        int sequence = 100;
        // The second task spells its category home while the editor's entry is Home, so the tests
        // below also cover matching that ignores letter case.
        for (const QString &c : {u"Work"_s, u"home"_s})
            store.addDatedTask(38353, sequence++, {u"9:00 AM"_s, c, u"x"_s, u"No"_s, u"No"_s});
        store.tidyAndSort();
        editor.setEntries({u"Work"_s, u"Garden"_s, u"Home"_s, u"Car"_s});
        editor.setFilterMerge([this](const QStringList &added, const QStringList &deleted) {
            merges.push_back({added, deleted});
        });
        editor.show();
    }
    QListWidget *list() { return editor.findChild<QListWidget *>(u"ListBox1"_s); }
    void select(const QStringList &texts)
    {
        list()->clearSelection();
        // Each text must be in the list with this exact spelling, since constFirst needs a
        // non-empty result.
        for (const QString &t : texts)
            list()->findItems(t, Qt::MatchExactly).constFirst()->setSelected(true);
    }

    ScriptedPrompts prompts;
    TaskStore store;
    // Declared after prompts and store, which it is built from, so they exist before it and are
    // destroyed after it.
    TfrmListBox editor {prompts, store};
    std::vector<std::pair<QStringList, QStringList>> merges;
};

} // namespace

TEST_F(TfrmListBoxTest, ShowsEntriesSortedWithTheControlsNamed)
{
    EXPECT_EQ(editor.windowTitle(), u"Edit Combo Box"_s);
    EXPECT_EQ(editor.entries(), (QStringList {u"Car"_s, u"Garden"_s, u"Home"_s, u"Work"_s}));
    for (const char *name : {"btAdd", "btDel", "btRebuild", "btOK", "btCancel"})
        EXPECT_NE(editor.findChild<QPushButton *>(QLatin1String(name)), nullptr) << name;
    EXPECT_TRUE(editor.findChild<QPushButton *>(u"btOK"_s)->isDefault());
    EXPECT_FALSE(editor.findChild<QListWidget *>(u"lbDelete"_s)->isVisible());
}

TEST_F(TfrmListBoxTest, CategoriesInUseAreNotDeleted)
{
    // Work and Home are used by the two tasks, Garden is free. One used entry is enough to stop
    // the whole deletion, so all four entries stay and the message splits the selection into used
    // and free names.
    select({u"Work"_s, u"Home"_s, u"Garden"_s});
    editor.btDelClick();
    EXPECT_EQ(prompts.texts(u"error"_s),
              QStringList {u"The following categories: \"Home, Work\" are in use and cannot be "
                           u"deleted. \r\rThe following category may be deleted: \"Garden\". "
                           u"Try reselecting."_s});
    EXPECT_EQ(editor.entries().size(), 4);
    EXPECT_TRUE(editor.deletedEntries().isEmpty());
}

TEST_F(TfrmListBoxTest, DeleteKeyDeletesFreeEntriesIntoTheDeletedList)
{
    select({u"Garden"_s, u"Car"_s});
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Delete);
    EXPECT_TRUE(prompts.asked().empty());
    EXPECT_EQ(editor.entries(), (QStringList {u"Home"_s, u"Work"_s}));
    EXPECT_EQ(editor.deletedEntries(), (QStringList {u"Car"_s, u"Garden"_s}));

    // With nothing selected, the delete command only shows a message.
    list()->clearSelection();
    editor.btDelClick();
    EXPECT_EQ(prompts.last(), u"Select one or more items"_s);
}

TEST_F(TfrmListBoxTest, InsertKeyAddsAndIgnoresEmptyOrExistingTexts)
{
    prompts.answer(u"garden"_s); // differs only in letter case
    prompts.answer(u""_s);
    prompts.answer(std::nullopt);
    prompts.answer(u"Boat"_s);
    // Each key press takes the next queued answer. The first three add nothing, so the list grows
    // from four entries to five.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(list(), Qt::Key_Insert);
    EXPECT_EQ(prompts.texts(u"input"_s).constFirst(), u"New Quick Pick"_s);
    EXPECT_EQ(editor.entries(),
              (QStringList {u"Boat"_s, u"Car"_s, u"Garden"_s, u"Home"_s, u"Work"_s}));
    EXPECT_EQ(editor.selectedEntries(), QStringList {u"Boat"_s});
    EXPECT_TRUE(editor.modified());
}

TEST_F(TfrmListBoxTest, OkHandsTheListAndTheDeletedOnesToTheFilter)
{
    prompts.answer(u"Boat"_s);
    editor.btAddClick();
    select({u"Car"_s});
    editor.btDelClick();
    editor.btOKClick();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    ASSERT_EQ(merges.size(), 1u);
    // The first argument is the whole remaining list, not just the additions: Boat joins the four
    // entries and Car leaves.
    EXPECT_EQ(merges[0].first, (QStringList {u"Boat"_s, u"Garden"_s, u"Home"_s, u"Work"_s}));
    EXPECT_EQ(merges[0].second, QStringList {u"Car"_s});
}

TEST_F(TfrmListBoxTest, CancelAcceptsOnlyAfterAnAdd)
{
    // Rebuild alone does not count as a change for the caller.
    prompts.answerYes();
    editor.btRebuildClick();
    // Work and home both match entries already listed, so the rebuild adds nothing.
    EXPECT_EQ(prompts.last(), u"No existing categories were added."_s);
    editor.btCancelClick();
    EXPECT_EQ(editor.result(), QDialog::Rejected);

    // Shown again: the flag and the deleted list start afresh.
    editor.show();
    prompts.answer(u"Boat"_s);
    editor.btAddClick();
    select({u"Car"_s});
    editor.btDelClick();
    editor.btCancelClick();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(editor.entries(), (QStringList {u"Boat"_s, u"Garden"_s, u"Home"_s, u"Work"_s}));
    // Cancel keeps the edits in the dialog's list but does not run the merge callback.
    EXPECT_TRUE(merges.empty());

    editor.show();
    EXPECT_FALSE(editor.modified());
    EXPECT_TRUE(editor.deletedEntries().isEmpty());
}

TEST_F(TfrmListBoxTest, RebuildAddsCategoriesOfDatedTasks)
{
    editor.setEntries({u"Car"_s});
    prompts.answerNo();
    editor.btRebuildClick();
    EXPECT_EQ(editor.entries(), QStringList {u"Car"_s});
    prompts.answerYes();
    editor.btRebuildClick();
    EXPECT_EQ(prompts.texts(u"confirm"_s).constFirst(),
              u"This will rebuild the list of categories from the existing tasks, both pending "
              u"and completed.  Continue?"_s);
    EXPECT_EQ(editor.entries(), (QStringList {u"Car"_s, u"home"_s, u"Work"_s}));
    // The message names Work before home, as the tasks were added, while the list sorts without
    // regard to letter case and puts home first.
    EXPECT_EQ(prompts.last(), u"The following categories were added: \" Work, home\"."_s);
    EXPECT_FALSE(editor.modified());
}

TEST(TfrmListBoxFile, CategoriesCommandWritesTheSortedListOnOk)
{
    TempFolder folder;
    folder.write(u"category.xxx"_s, "Work\r\nCar\r\n");
    ScriptedPrompts prompts;
    TaskStore store;
    prompts.answer(u"boat"_s);
    QStringList merged;
    // The handler is set up first because editCategoryFile returns only after the dialog has
    // closed.
    whenModal<TfrmListBox>([](TfrmListBox *editor) {
        EXPECT_EQ(editor->windowTitle(), u"Edit Category Choices"_s);
        EXPECT_EQ(editor->entries(), (QStringList {u"Car"_s, u"Work"_s}));
        editor->btAddClick();
        editor->btOKClick();
    });
    EXPECT_TRUE(TfrmListBox::editCategoryFile(
        prompts, store, folder.path(),
        [&](const QStringList &added, const QStringList &) { merged = added; }));
    EXPECT_EQ(merged, (QStringList {u"boat"_s, u"Car"_s, u"Work"_s}));
    EXPECT_EQ(folder.read(u"category.xxx"_s), QByteArray("boat\r\nCar\r\nWork\r\n"));
}
