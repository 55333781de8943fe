/*
 * Checks the ten yearly copies of a dated task, first as a bare list of dates and then as rows of
 * a TaskStore. The store is sorted before its rows are read by number, because row 1 is expected
 * to hold the earliest repeat.
 */
#include "editing/AnnualRepeat.h"

#include "recurrence/InsertEvent.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(AnnualRepeat, MissingDaysMoveByOne)
{
    const QList<QDate> leap = AnnualRepeat::datesAfter(QDate(2024, 2, 29));
    // Each year is worked out from the start date and not from the year before, so 28 February
    // 2027 is followed by 29 February 2028.
    const QList<QDate> expected
        = {QDate(2025, 2, 28), QDate(2026, 2, 28), QDate(2027, 2, 28), QDate(2028, 2, 29),
           QDate(2029, 2, 28), QDate(2030, 2, 28), QDate(2031, 2, 28), QDate(2032, 2, 29),
           QDate(2033, 2, 28), QDate(2034, 2, 28)};
    EXPECT_EQ(leap, expected);

    const QList<QDate> plain = AnnualRepeat::datesAfter(QDate(2005, 12, 31));
    ASSERT_EQ(plain.size(), 10);
    EXPECT_EQ(plain.first(), QDate(2006, 12, 31));
    EXPECT_EQ(plain.last(), QDate(2015, 12, 31));
    // An invalid start date gives no repeats.
    EXPECT_TRUE(AnnualRepeat::datesAfter(QDate()).isEmpty());
}

TEST(AnnualRepeat, InsertsEveryYearWithSequence100NotDone)
{
    TaskStore store;
    AnnualRepeat::insertRepeats(store, QDate(2024, 2, 29),
                                EventTemplate {u"9:30 AM"_s, u"Home"_s, u"Yes"_s, u"Birthday"_s});
    store.tidyAndSort();
    // Title row 0 plus ten repeats make 11; the start date itself gets no row.
    ASSERT_EQ(store.rowCount(), 11);
    EXPECT_EQ(store.cell(TaskStore::Key, 1),
              TaskStore::makeKey(dayNumber(QDate(2025, 2, 28)), 100));
    EXPECT_EQ(store.cell(TaskStore::Key, 4),
              TaskStore::makeKey(dayNumber(QDate(2028, 2, 29)), 100));
    for (int r = 1; r < store.rowCount(); ++r) {
        EXPECT_TRUE(store.cell(TaskStore::Key, r).endsWith(u".100"_s));
        EXPECT_EQ(store.cell(TaskStore::Done, r), u"No"_s);
        EXPECT_EQ(store.cell(TaskStore::Alarm, r), u"Yes"_s);
        EXPECT_EQ(store.cell(TaskStore::What, r), u"Birthday"_s);
    }
}
