/*
 * Inserts one event on two dates into a store that already has a task, then checks keys, order and
 * fields, both in memory and in the saved file.
 */
#include "recurrence/InsertEvent.h"
#include "TempFolder.h"
#include "store/GridFile.h"
#include "store/GridTable.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(InsertEvent, EventsTakeSequence100AndJoinTheStoreInDateOrder)
{
    TempFolder folder;
    TaskStore store;
    const QDate d1(2024, 3, 5), d2(2024, 3, 1);
    // Sequence 101 on the later date lets the new event, at 100, sort ahead of a task of the same
    // day.
    store.addDatedTask(dayNumber(d1), 101, {u"9:00 AM"_s, u"Work"_s, u"old"_s, u"Yes"_s, u"No"_s});
    store.SortGridStore(folder.file(u"grid.grd"_s));

    const EventTemplate event {u"8:30 AM"_s, u"Home"_s, u"Yes"_s, u"water plants"_s};
    // The dates are passed latest first, so the order found below must come from the sort. A key
    // is the day number, a dot and the sequence.
    insertEvents(store, {d1, d2}, event);
    // Seen by the next-sequence lookup before any sort.
    EXPECT_EQ(store.FindNextStoreFraction(dayNumber(d2)), 101);
    store.SortGridStore(folder.file(u"grid.grd"_s));

    ASSERT_EQ(store.lastRow(), 3);
    const QString k1 = QString::number(dayNumber(d1)), k2 = QString::number(dayNumber(d2));
    EXPECT_EQ(store.cell(TaskStore::Key, 1), k2 + u".100"_s);
    EXPECT_EQ(store.cell(TaskStore::Key, 2), k1 + u".100"_s);
    EXPECT_EQ(store.cell(TaskStore::Key, 3), k1 + u".101"_s);
    for (int row : {1, 2}) {
        EXPECT_EQ(store.cell(TaskStore::Time, row), u"8:30 AM"_s);
        EXPECT_EQ(store.cell(TaskStore::Category, row), u"Home"_s);
        EXPECT_EQ(store.cell(TaskStore::What, row), u"water plants"_s);
        EXPECT_EQ(store.cell(TaskStore::Done, row), u"No"_s);
        EXPECT_EQ(store.cell(TaskStore::Alarm, row), u"Yes"_s);
    }
    GridTable saved;
    // Sorting also writes the file, so it must hold all three rows: the old task and two events.
    GridFile::load(saved, folder.file(u"grid.grd"_s));
    EXPECT_EQ(saved.lastRow(), 3);
}
