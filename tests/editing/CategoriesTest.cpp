/*
 * Checks how category names are matched against tasks, collected, sorted, saved and put into
 * messages. The list itself is a plain QStringList held by the caller: rebuild extends it in place
 * and returns just the names it added, which rebuildMessage then turns into text.
 */
#include "editing/Categories.h"

#include "TempFolder.h"
#include "store/TaskStore.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds a sorted store with one task per category, all on the same day. The sequence counts up
// from 100, so each task has its own key and the tasks keep the order of the list.
TaskStore storeWith(const QStringList &categories)
{
    TaskStore store;
    int sequence = 100;
    for (const QString &c : categories)
        store.addDatedTask(38353, sequence++, {u"9:00 AM"_s, c, u"task"_s, u"No"_s, u"No"_s});
    store.tidyAndSort();
    return store;
}

} // namespace

TEST(Categories, InUseMessageIsBuiltFromItsPieces)
{
    struct Case
    {
        QStringList inUse, deletable;
        QString message;
    };
    // Singular and plural are chosen separately for the two sentences. With nothing deletable the
    // second sentence is dropped, but the first keeps its trailing blank.
    const Case cases[] = {
        {{u"Work"_s, u"Home"_s},
         {u"Garden"_s},
         u"The following categories: \"Work, Home\" are in use and cannot be deleted. "
         u"\r\rThe following category may be deleted: \"Garden\". Try reselecting."_s},
        {{u"Work"_s}, {}, u"The following category: \"Work\" is in use and cannot be deleted. "_s},
        {{u"Work"_s},
         {u"Garden"_s, u"Car"_s},
         u"The following category: \"Work\" is in use and cannot be deleted. "
         u"\r\rThe following categories may be deleted: \"Garden, Car\". Try reselecting."_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Categories::inUseMessage(c.inUse, c.deletable), c.message);
}

TEST(Categories, InUseLooksAtDatedTasksIgnoringAsciiCase)
{
    const TaskStore store = storeWith({u"Work"_s, u"caf\u00e9"_s});
    EXPECT_TRUE(Categories::IsCategoryInUse(store, u"WORK"_s));
    EXPECT_TRUE(Categories::IsCategoryInUse(store, u"work"_s));
    EXPECT_TRUE(Categories::IsCategoryInUse(store, u"CAF\u00e9"_s));
    // Only ASCII letters are folded, as the store's comparison always did.
    EXPECT_FALSE(Categories::IsCategoryInUse(store, u"CAF\u00c9"_s));
    EXPECT_FALSE(Categories::IsCategoryInUse(store, u"Home"_s));
    EXPECT_FALSE(Categories::IsCategoryInUse(TaskStore(), u"Work"_s));
}

TEST(Categories, RebuildAddsEachNewNonBlankCategoryOnce)
{
    // Of these seven, "work" and "Car" are listed already, two are blank and "HOME" repeats
    // "Home", which leaves two to add.
    const TaskStore store
        = storeWith({u"work"_s, u"Home"_s, u"  "_s, u""_s, u"Garden"_s, u"HOME"_s, u"Car"_s});
    QStringList entries {u"Car"_s, u"Work"_s};
    const QStringList added = Categories::rebuild(store, entries);
    // The added names come in task order, while the entries come back sorted.
    EXPECT_EQ(added, (QStringList {u"Home"_s, u"Garden"_s}));
    EXPECT_EQ(entries, (QStringList {u"Car"_s, u"Garden"_s, u"Home"_s, u"Work"_s}));
    EXPECT_EQ(Categories::rebuildMessage(added),
              u"The following categories were added: \" Home, Garden\"."_s);

    // A second run finds every name listed, so repeating a rebuild adds no duplicates.
    EXPECT_TRUE(Categories::rebuild(store, entries).isEmpty());
    EXPECT_EQ(Categories::rebuildMessage({}), u"No existing categories were added."_s);
}

TEST(Categories, FileIsOneEntryPerLineWithCrLf)
{
    TempFolder folder;
    EXPECT_TRUE(Categories::load(folder.path()).isEmpty());
    ASSERT_TRUE(Categories::save(folder.path(), {u"Home"_s, u""_s, u"Work"_s}));
    // An empty entry becomes a bare line break and must survive loading.
    EXPECT_EQ(folder.read(u"category.xxx"_s), QByteArray("Home\r\n\r\nWork\r\n"));
    EXPECT_EQ(Categories::load(folder.path()), (QStringList {u"Home"_s, u""_s, u"Work"_s}));
}

TEST(Categories, SortIgnoresLetterCase)
{
    QStringList entries {u"beta"_s, u"Alpha"_s, u"gamma"_s, u"Delta"_s};
    Categories::sortEntries(entries);
    EXPECT_EQ(entries, (QStringList {u"Alpha"_s, u"beta"_s, u"Delta"_s, u"gamma"_s}));
    // The list is sorted first; "charlie" then belongs between "beta" and "Delta".
    EXPECT_EQ(Categories::insertPosition(entries, u"charlie"_s), 2);
}
