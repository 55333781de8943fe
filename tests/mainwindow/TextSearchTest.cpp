/*
 * Drives a TextSearch over a small TaskStore and checks which row each search stops at, what it
 * says when nothing is left, and which day list row belongs to the hit. The search keeps its
 * position between calls, so the order of the find() calls is part of each test, and start() puts
 * it back to the beginning. Two tests outside the fixture cover equal rows in the day list and the
 * agreement of the matcher with findText().
 */
#include "mainwindow/TextSearch.h"
#include "store/GridTable.h"
#include "store/RowFilter.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Hides finished tasks: a row passes unless its done text is "Yes", and the second argument plays
// no part.
class HideDone : public RowFilter
{
public:
    bool PassesFilter(const QString &done, const QString &) const override
    {
        return done != u"Yes"_s;
    }
    bool FiltersOn() const override { return true; }
};

class TextSearchTest : public ::testing::Test
{
protected:
    // Seven tasks on five dates, which sort into rows 1 to 7 by date and sequence. The one in row
    // 6 is the single task marked done, so it is the one HideDone hides.
    void SetUp() override
    {
        add(3, 101, u"9:00 AM"_s, u"team meeting."_s);
        add(3, 102, u"10:00 AM"_s, u"Dentist"_s);
        add(4, 101, u"9:00 AM"_s, u"meetings all day"_s);
        add(5, 101, u"8:00 AM"_s, u"call Bob"_s);
        add(5, 102, u"9:00 AM"_s, u"call Ann"_s);
        add(6, 101, u"9:00 AM"_s, u"secret plan"_s, u"Yes"_s);
        add(7, 101, u"9:00 AM"_s, u"last one: pay rent"_s);
        store.tidyAndSort();
    }
    void add(int d, int sequence, const QString &time, const QString &what,
             const QString &done = u"No"_s)
    {
        store.addDatedTask(dayNumber(QDate(2024, 3, d)), sequence,
                           {time, u"Work"_s, what, done, u"No"_s});
    }
    // Ignores case, so "RENT" finds "rent"; a test that depends on case has to call the search
    // itself.
    TextSearch::Step find(const QString &text, SearchDirection direction = SearchDirection::Down,
                          WholeWord wholeWord = WholeWord::No)
    {
        return search.findNext(store, {text, direction, MatchCase::No, wholeWord});
    }
    // Turns a hit into its text and a miss into its message, so one comparison shows which task
    // was found or why none was.
    QString whatOf(const TextSearch::Step &step)
    {
        return step.found() ? store.cell(TaskStore::What, step.row) : step.message;
    }

    TaskStore store;
    TextSearch search;
};

} // namespace

TEST_F(TextSearchTest, DownFindsTheLastTaskAndReportsItsDate)
{
    search.start();
    const auto step = find(u"RENT"_s);
    ASSERT_TRUE(step.found());
    EXPECT_EQ(step.row, store.lastRow());
    EXPECT_EQ(step.date, QDate(2024, 3, 7));
    EXPECT_EQ(search.foundRow(), store.lastRow());
    // The position stands one past the hit, so a further search down starts behind it and does not
    // return the same task.
    EXPECT_EQ(search.position(), store.lastRow() + 1);
}

TEST_F(TextSearchTest, WordsOnlyInHiddenTasksAreNotFound)
{
    HideDone filter;
    // The store gets the address of a local object, which has to live for as long as the store
    // uses it.
    store.setFilter(&filter);
    search.start();
    const auto step = find(u"secret"_s);
    EXPECT_FALSE(step.found());
    EXPECT_EQ(step.message,
              u"Could not find \"secret\" in any calendar task. Search reset to first task date"_s);
    store.setFilter(nullptr);
    // The failed search went back to the first task, so row 6 is reached without another start()
    // once it is visible.
    EXPECT_EQ(whatOf(find(u"secret"_s)), u"secret plan"_s);
}

TEST_F(TextSearchTest, WholeWordMeeting)
{
    search.start();
    EXPECT_EQ(whatOf(find(u"meeting"_s, SearchDirection::Down, WholeWord::Yes)),
              u"team meeting."_s);
    // Going on from row 1, the other candidate is "meetings all day", where the s after the word
    // rules out a whole word.
    EXPECT_FALSE(find(u"meeting"_s, SearchDirection::Down, WholeWord::Yes).found());
    search.start();
    // This hit is "team meeting." in row 1; the next call goes on from there.
    find(u"meeting"_s);
    EXPECT_EQ(whatOf(find(u"meeting"_s)), u"meetings all day"_s);
}

TEST_F(TextSearchTest, RunningOutResetsBothDirections)
{
    search.start();
    EXPECT_EQ(whatOf(find(u"call"_s)), u"call Bob"_s);
    EXPECT_EQ(whatOf(find(u"call"_s)), u"call Ann"_s);
    EXPECT_FALSE(find(u"call"_s).found());
    EXPECT_EQ(search.position(), 1);
    EXPECT_EQ(whatOf(find(u"call"_s)), u"call Bob"_s); // down again from the first task
    EXPECT_FALSE(find(u"xyz"_s).found());
    // Up after running out downward starts at the last task.
    EXPECT_EQ(whatOf(find(u"call"_s, SearchDirection::Up)), u"call Ann"_s);
    EXPECT_EQ(whatOf(find(u"zzz"_s, SearchDirection::Up)),
              u"Could not find \"zzz\" in any calendar task. Search reset to last task date"_s);
    EXPECT_EQ(search.position(), store.lastRow());
    EXPECT_EQ(whatOf(find(u"rent"_s, SearchDirection::Up)), u"last one: pay rent"_s);
    // Running out upward sends the next downward search to the first task.
    EXPECT_FALSE(find(u"xyz"_s, SearchDirection::Up).found());
    EXPECT_EQ(whatOf(find(u"team"_s)), u"team meeting."_s);
}

TEST_F(TextSearchTest, TwoHitsOnOneDateSelectTheirOwnDayListRows)
{
    // Five columns and the title row; the two tasks of 5 March become rows 1 and 2.
    GridTable dayList(5, 1);
    const QDate date(2024, 3, 5);
    store.readFromStore(dayNumber(date), dayList);
    search.start();
    EXPECT_EQ(search.dayListRow(store, dayList, date), -1);
    ASSERT_TRUE(find(u"call"_s).found());
    EXPECT_EQ(search.dayListRow(store, dayList, date), 1);
    ASSERT_TRUE(find(u"call"_s).found());
    EXPECT_EQ(search.dayListRow(store, dayList, date), 2);
    EXPECT_EQ(search.dayListRow(store, dayList, date.addDays(1)),
              -1); // the list shows another date
    search.reset();
    EXPECT_EQ(search.foundRow(), -1);
    EXPECT_EQ(search.dayListRow(store, dayList, date), -1);
}

// The two tasks differ only in their sequence, which the day list does not show, so the direction
// decides: the hit going down selects row 1, the hit going up row 2.
TEST(TextSearchDayList, SearchingUpSelectsTheLastEqualRow)
{
    TaskStore store;
    const int day = dayNumber(QDate(2024, 3, 5));
    for (int sequence : {101, 102})
        store.addDatedTask(day, sequence, {u"9:00 AM"_s, u"Work"_s, u"call"_s, u"No"_s, u"No"_s});
    store.tidyAndSort();
    GridTable dayList(5, 1);
    store.readFromStore(day, dayList);
    TextSearch search;
    search.start();
    ASSERT_TRUE(search.findNext(store, {u"call"_s, SearchDirection::Down}).found());
    EXPECT_EQ(search.dayListRow(store, dayList, QDate(2024, 3, 5)), 1);
    ASSERT_TRUE(search.findNext(store, {u"call"_s, SearchDirection::Up}).found());
    EXPECT_EQ(search.dayListRow(store, dayList, QDate(2024, 3, 5)), 2);
}

TEST(TextSearchMatch, AgreesWithFindText)
{
    // Several texts hold characters that plain lower-casing does not match up, such as the sharp
    // s, the long s and the fi ligature. No results are listed, as findText() is the reference.
    const struct
    {
        QString text, word;
    } cases[] = {
        {u"Start meeting"_s, u"art"_s},
        {u"Start meeting"_s, u"MEETING"_s},
        {u"(meeting)"_s, u"meeting"_s},
        {u"team meeting"_s, u"team meeting"_s},
        {u"Straße"_s, u"STRASSE"_s},
        {u"straße"_s, u"ss"_s},
        {u"\u0131nfo"_s, u"INFO"_s},
        {u"\u017fun"_s, u"SUN"_s},
        {u"\ufb01le \u2013 \u201cquoted\u201d"_s, u"FILE"_s},
        {u"\u201cmeeting\u201d \u2013 \u20ac5, \u0394\u03b5\u03bb\u03c4\u03af\u03bf"_s,
         u"meeting"_s},
        {u"\u2019Kelvin \u212a \u65e5\u672c"_s, u"k"_s},
        {u"\u2018no hit here\u2019"_s, u"zanzibar"_s},
        {u"Caf\u00e9 au lait"_s, u"CAF\u00c9"_s},
        {u"\u00e9t\u00e9"_s, u"\u00c9T\u00c9"_s},
        {u"\u00b5s"_s, u"\u039cS"_s},
        {u"mixed Ünïcode Wörds"_s, u"wörds"_s},
        {u"   "_s, u" "_s},
        {u"ab"_s, u"abc"_s},
        {u"x-ray"_s, u"ray"_s},
    };
    // 19 pairs in two case modes and two word modes give 76 comparisons, so a failure prints its
    // pair.
    for (const auto &c : cases)
        for (MatchCase mc : {MatchCase::No, MatchCase::Yes})
            for (WholeWord ww : {WholeWord::No, WholeWord::Yes})
                EXPECT_EQ(TextSearch::matches(c.text, {c.word, SearchDirection::Down, mc, ww}),
                          findText(c.text, c.word, ww, mc))
                    << c.text.toStdString() << " / " << c.word.toStdString();
}
