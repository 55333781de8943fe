/*
 * Checks which tasks a TaskFilter lets through and when it reports itself as on. A task has to
 * pass two tests: its done text against the two done boxes, and its category against the ticked
 * entries. Categories are compared without regard to the case of ASCII letters, and the first
 * equal entry decides.
 */
#include "filters/TaskFilter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TaskFilter homeWork(bool home, bool work)
{
    TaskFilter f;
    f.setEntries({{u"Home"_s, home}, {u"Work"_s, work}});
    return f;
}

struct Case
{
    const char *name;
    // The ticks of Home and Work, then the two done boxes.
    bool home, work, done, notDone;
    QString doneText, category;
    bool passes;
};

} // namespace

TEST(TaskFilter, PassesFilterFollowsTicksAndDoneBoxes)
{
    // The done text counts only as exactly Yes or No; other spellings and an empty text pass
    // whatever the boxes say. A blank or unknown category is hidden only while some entries are
    // ticked and others are not: with one of two ticked Golf is hidden, with none or both it is
    // shown.
    const Case cases[] = {
        {"only Work ticked, lower-case work passes", false, true, true, true, u"No"_s, u"work"_s,
         true},
        {"only Work ticked, Home hidden", false, true, true, true, u"No"_s, u"Home"_s, false},
        {"only Work ticked, blank hidden", false, true, true, true, u"No"_s, QString(), false},
        {"only Work ticked, unknown hidden", false, true, true, true, u"No"_s, u"Golf"_s, false},
        {"nothing ticked, Home hidden", false, false, true, true, u"No"_s, u"HOME"_s, false},
        {"nothing ticked, Work hidden", false, false, true, true, u"Yes"_s, u"Work"_s, false},
        {"nothing ticked, blank shown", false, false, true, true, u"No"_s, QString(), true},
        {"nothing ticked, unknown shown", false, false, true, true, u"No"_s, u"Golf"_s, true},
        {"all ticked, unknown shown", true, true, true, true, u"No"_s, u"Golf"_s, true},
        {"done hidden, Yes hidden", true, true, false, true, u"Yes"_s, u"Home"_s, false},
        {"done hidden, lower-case yes shown", true, true, false, true, u"yes"_s, u"Home"_s, true},
        {"done hidden, empty done shown", true, true, false, true, QString(), u"Home"_s, true},
        {"done hidden, No shown", true, true, false, true, u"No"_s, u"Home"_s, true},
        {"not-done hidden, No hidden", true, true, true, false, u"No"_s, u"Home"_s, false},
        {"not-done hidden, NO shown", true, true, true, false, u"NO"_s, u"Home"_s, true},
        {"both hidden, empty done shown", true, true, false, false, QString(), u"Work"_s, true},
        {"done box wins over a ticked category", false, true, false, true, u"Yes"_s, u"Work"_s,
         false},
        {"upper-case WORK passes", false, true, true, true, u"No"_s, u"WORK"_s, true},
    };
    for (const Case &c : cases) {
        TaskFilter f = homeWork(c.home, c.work);
        f.setShowDone(c.done);
        f.setShowNotDone(c.notDone);
        EXPECT_EQ(f.PassesFilter(c.doneText, c.category), c.passes) << c.name;
    }

    // Only ASCII letters fold: É and é stay different categories.
    TaskFilter accents;
    // ÉTé matches because it differs only in T and t. The other two texts are unknown categories,
    // and with one of two entries ticked those are hidden.
    accents.setEntries({{u"Été"_s, true}, {u"Work"_s, false}});
    EXPECT_TRUE(accents.PassesFilter(u"No"_s, u"ÉTé"_s));
    EXPECT_FALSE(accents.PassesFilter(u"No"_s, u"été"_s));
    EXPECT_FALSE(accents.PassesFilter(u"No"_s, u"ÉTÉ"_s));
}

TEST(TaskFilter, FirstEqualEntryDecides)
{
    TaskFilter f;
    f.setEntries({{u"home"_s, false}, {u"HOME"_s, true}, {u"Work"_s, true}});
    EXPECT_FALSE(f.PassesFilter(u"No"_s, u"Home"_s));
    // Removing the unticked home moves HOME to index 0, so the ticked entry now decides.
    f.removeAt(0);
    EXPECT_TRUE(f.PassesFilter(u"No"_s, u"Home"_s));
    EXPECT_EQ(f.indexOf(u"home"_s), 0);
}

TEST(TaskFilter, FiltersOnWhenAnythingIsHidden)
{
    TaskFilter empty;
    EXPECT_FALSE(empty.FiltersOn());
    EXPECT_TRUE(empty.PassesFilter(u"No"_s, u"Anything"_s));

    TaskFilter f = homeWork(true, true);
    EXPECT_FALSE(f.FiltersOn());
    f.setTicked(0, false);
    EXPECT_TRUE(f.FiltersOn());
    f.setTicked(0, false); // twice the same tick must not miscount
    f.setTicked(0, true);
    EXPECT_FALSE(f.FiltersOn());
    f.tickAll(false);
    EXPECT_TRUE(f.FiltersOn());
    f.tickAll(true);
    f.setShowNotDone(false);
    EXPECT_TRUE(f.FiltersOn());
    f.setShowNotDone(true);
    f.setShowDone(false);
    EXPECT_TRUE(f.FiltersOn());
    f.setShowDone(true);
    // A ticked new entry leaves the filter off; an unticked one turns it on.
    f.append(u"Golf"_s, true);
    EXPECT_FALSE(f.FiltersOn());
    f.append(u"Chess"_s, false);
    EXPECT_TRUE(f.FiltersOn());
    EXPECT_EQ(f.tickedCategories(), (QStringList {u"Home"_s, u"Work"_s, u"Golf"_s}));
}

TEST(TaskFilter, LongListsGrownOneEntryAtATimeStayConsistent)
{
    TaskFilter f;
    for (int i = 0; i < 40; ++i)
        f.append(u"Cat%1"_s.arg(i), i != 17);
    f.append(u"CAT3"_s, false); // a later equal entry never decides
    // 39 of 41 entries are ticked: all but index 17 and the added CAT3 at index 40.
    EXPECT_EQ(f.tickedCategories().size(), 39);
    EXPECT_TRUE(f.FiltersOn());
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(f.indexOf(u"cat%1"_s.arg(i)), i);
        EXPECT_EQ(f.PassesFilter(u"No"_s, u"cAT%1"_s.arg(i)), i != 17) << i;
    }
    // Cat40 matches no entry, as index 40 holds CAT3, and unknown categories are hidden while the
    // ticks are mixed.
    EXPECT_FALSE(f.PassesFilter(u"No"_s, u"Cat40"_s));
    f.setTicked(17, true);
    // The later equal entry decides no task but still counts here: the filter is off only once all
    // 41 entries are ticked.
    f.setTicked(40, true);
    EXPECT_FALSE(f.FiltersOn());
}
