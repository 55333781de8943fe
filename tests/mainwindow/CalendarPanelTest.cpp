/*
 * Drives a real CalendarPanel, with its four month calendars, navigation bar and popup, through
 * clicks, mouse moves, drags, actions and direct calls. The fixture owns the store, options,
 * holidays and clock the panel works on; tests change these in place and call refreshMarks()
 * before they read cell colours off a grabbed image. Calendars are indexed from 0, and with the
 * clock at 15 January 2005 the second one, index 1, starts out selected. Popup tests call
 * popupTick() themselves instead of waiting, so their results rest on the number of ticks.
 */
#include "mainwindow/CalendarPanel.h"
#include "TestDoubles.h"
#include "holidays/HolidayQuery.h"
#include "mainwindow/CalendarMarks.h"
#include "mainwindow/PopupSummary.h"
#include "settings/Options.h"
#include "store/RowFilter.h"
#include "store/TaskStore.h"
#include "store/Utility.h"
#include "widgets/MonthCalendar.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// Names holidays only for the dates a test has put in names; other dates give an empty string,
// which counts as no holiday. Tests can add dates while the panel is already up.
class FixedHolidays : public HolidayQuery
{
public:
    QString HolidayNamesFor(QDate date) const override
    {
        // find() is needed here: operator[] would insert an entry for each date asked about, and
        // the method is const.
        const auto it = names.find(date);
        return it == names.end() ? QString() : it->second;
    }
    std::map<QDate, QString> names;
};

// Follows the same rule as the class of this name in CalendarLogicTest.cpp. Each sits in an
// unnamed namespace, so the two do not collide when linked into one program.
class HideDone : public RowFilter
{
public:
    bool PassesFilter(const QString &done, const QString &) const override
    {
        return done != u"Yes"_s;
    }
    bool FiltersOn() const override { return true; }
};

QColor rgb(int r, int g, int b)
{
    return QColor(r, g, b);
}

// Gives each test a fresh panel, already shown, so tasks, options and selection do not carry over.
// The clock stands still at noon, so "today" and texts such as "5 days" do not depend on when the
// tests run.
class CalendarPanelTest : public ::testing::Test
{
protected:
    explicit CalendarPanelTest(QDate today = QDate(2005, 1, 15))
        : clock(QDateTime(today, QTime(12, 0)))
    {
    }

    void SetUp() override
    {
        panel = std::make_unique<CalendarPanel>(store, options, holidays, clock);
        // Other tests lean on this size: it leaves room for the navigation bar, and a calendar 236
        // px wide has cells of roughly 33 px, well over the jump that hides the popup.
        panel->resize(480, 500);
        panel->show();
        // A failed assertion here makes GoogleTest skip the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }

    // Only the store changes here; the tests that look at cell colours call refreshMarks()
    // afterwards.
    void add(QDate date, const QString &what, const QString &done)
    {
        const int day = dayNumber(date);
        store.addDatedTask(day, store.FindNextStoreFraction(day),
                           {u"09:00"_s, u"Work"_s, what, done, u"No"_s});
        store.tidyAndSort();
    }

    MonthCalendar *cal(int i) const { return panel->calendar(i); }

    std::array<QDate, 4> shownDates() const
    {
        return {cal(0)->date(), cal(1)->date(), cal(2)->date(), cal(3)->date()};
    }

    // The colour of a day cell's background, away from its number.
    QColor cellColour(int index, QDate date)
    {
        MonthCalendar *c = cal(index);
        const int cell = c->cellOf(date);
        // Cells count from 1, so this catches a date that the calendar's grid does not show. It is
        // an EXPECT because ASSERT macros cannot be used in a function that returns a value.
        EXPECT_GT(cell, 0);
        const QImage image = c->grab().toImage();
        const QRect r = c->cellRect(cell);
        // Widget coordinates serve as image coordinates, which holds at a device pixel ratio of 1.
        return image.pixelColor(r.left() + 3, r.center().y());
    }

    // Puts the mouse on a cell in one event, however far away it was, so going to another date
    // counts as a jump and hides a shown popup. nudge shifts the point from the cell's centre, for
    // moves within one cell.
    void moveMouse(int index, QDate date, QPoint nudge = {})
    {
        MonthCalendar *c = cal(index);
        const QPoint pos = c->cellRect(c->cellOf(date)).center() + nudge;
        QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(c->mapToGlobal(pos)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(c, &move);
    }

    // Real mouse moves come a few pixels apart: slides there in steps of 5.
    void glideMouse(int index, QDate from, QDate to)
    {
        MonthCalendar *c = cal(index);
        const QPoint start = c->cellRect(c->cellOf(from)).center();
        const QPoint end = c->cellRect(c->cellOf(to)).center();
        // From one day to the next it is about 33 px, which makes 6 steps of 5 or 6 px, below the
        // 7 px that count as a jump. The minimum of 1 still sends a move when the distance is
        // under 5 px.
        const int steps = std::max(1, (end - start).manhattanLength() / 5);
        for (int i = 1; i <= steps; ++i) {
            // Each point is worked out from the start, not from the last point, so rounding does
            // not add up and the last step lands exactly on the target's centre.
            const QPoint pos = start + (end - start) * i / steps;
            QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(c->mapToGlobal(pos)),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(c, &move);
        }
    }

    void click(int index, QDate date)
    {
        MonthCalendar *c = cal(index);
        QTest::mouseClick(c, Qt::LeftButton, {}, c->cellRect(c->cellOf(date)).center());
    }

    TaskStore store;
    Options options;
    FixedHolidays holidays;
    FixedClock clock;
    // Declared last and so destroyed first, while the store, options, holidays and clock it was
    // given still exist.
    std::unique_ptr<CalendarPanel> panel;
};

// The neighbours keep the day of the month, so each calendar stands on the 15th. The raised bevel
// tells the selected calendar from its neighbours, and later tests use it for that.
TEST_F(CalendarPanelTest, StartsWithTodayOnTheSecondCalendar)
{
    EXPECT_EQ(panel->selectedIndex(), 1);
    EXPECT_EQ(panel->selectedDate(), QDate(2005, 1, 15));
    EXPECT_EQ(shownDates(),
              (std::array<QDate, 4> {QDate(2004, 12, 15), QDate(2005, 1, 15), QDate(2005, 2, 15),
                                     QDate(2005, 3, 15)}));
    EXPECT_EQ(cal(1)->bevel(), MonthCalendar::Bevel::Raised);
    EXPECT_EQ(cal(0)->bevel(), MonthCalendar::Bevel::Lowered);
    EXPECT_EQ(cal(0)->bevelWidth(), 3);
    EXPECT_TRUE(panel->calendarsReady());
    EXPECT_EQ(panel->findChild<QWidget *>(u"pnlNav"_s), panel->navigationBar());
    for (const char *name : {"cal1", "cal2", "cal3", "cal4"})
        EXPECT_NE(panel->findChild<MonthCalendar *>(QString::fromLatin1(name)), nullptr);
}

TEST_F(CalendarPanelTest, NextMonthFromTheLastOfJanuaryClampsAndRearranges)
{
    for (const int year : {2005, 2004}) {
        // The spy comes after this call, so that it counts the signal of nextMonth() alone.
        panel->selectDate(QDate(year, 1, 31));
        QSignalSpy changed(panel.get(), &CalendarPanel::dateChanged);
        panel->nextMonth();
        const QDate feb(year, 2, year == 2004 ? 29 : 28);
        EXPECT_EQ(panel->selectedDate(), feb);
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed.at(0).at(0).toDate(), feb);
        const auto dates = shownDates();
        // The second calendar stays selected and turns to February itself, so the months run from
        // January to April; the selection does not move on to the calendar that already showed
        // February.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(dates[i].month(), i + 1) << year << " cal" << i + 1;
    }
}

// Month and year steps take the last day of a month that is too short: 31 March goes back to 28
// February, and 29 February 2004 on to 28 February 2005. Day and week steps count days, so a week
// back from 3 January is 27 December.
TEST_F(CalendarPanelTest, NavigationCommands)
{
    using Slot = void (CalendarPanel::*)();
    struct Case
    {
        const char *name;
        QDate from;
        Slot command;
        QDate expected;
    } cases[] = {
        {"prior month clamps", QDate(2005, 3, 31), &CalendarPanel::priorMonth, QDate(2005, 2, 28)},
        {"next year from 29 Feb", QDate(2004, 2, 29), &CalendarPanel::nextYear, QDate(2005, 2, 28)},
        {"prior year from 29 Feb", QDate(2004, 2, 29), &CalendarPanel::priorYear,
         QDate(2003, 2, 28)},
        {"next day over a month end", QDate(2005, 1, 31), &CalendarPanel::nextDay,
         QDate(2005, 2, 1)},
        {"previous day", QDate(2005, 3, 1), &CalendarPanel::previousDay, QDate(2005, 2, 28)},
        {"previous week", QDate(2005, 1, 3), &CalendarPanel::previousWeek, QDate(2004, 12, 27)},
        {"next week", QDate(2005, 1, 28), &CalendarPanel::nextWeek, QDate(2005, 2, 4)},
    };
    for (const Case &c : cases) {
        panel->selectDate(c.from);
        (panel.get()->*c.command)();
        EXPECT_EQ(panel->selectedDate(), c.expected) << c.name;
        // monthsAround() has tests of its own, so it can supply the expected months here.
        const auto expected = CalendarMarks::monthsAround(panel->selectedIndex(), c.expected);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(shownDates()[i].month(), expected[i].month()) << c.name << " cal" << i + 1;
    }
}

// Today resets the selected calendar as well as the date, unlike nextMonth(), which stays on the
// selected one. Both change here, from 20 March on the fourth to 15 January on the second, yet a
// single dateChanged goes out.
TEST_F(CalendarPanelTest, TodayGoesBackToTheSecondCalendar)
{
    click(3, QDate(2005, 3, 20));
    ASSERT_EQ(panel->selectedIndex(), 3);
    QSignalSpy changed(panel.get(), &CalendarPanel::dateChanged);
    panel->action(CalendarPanel::Command::Today)->trigger();
    EXPECT_EQ(panel->selectedIndex(), 1);
    EXPECT_EQ(panel->selectedDate(), QDate(2005, 1, 15));
    EXPECT_EQ(cal(0)->date().month(), 12);
    EXPECT_EQ(cal(3)->date().month(), 3);
    EXPECT_EQ(cal(1)->bevel(), MonthCalendar::Bevel::Raised);
    EXPECT_EQ(cal(3)->bevel(), MonthCalendar::Bevel::Lowered);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(CalendarPanelTest, ClickingAnotherCalendarSelectsItAndItsDate)
{
    QSignalSpy changed(panel.get(), &CalendarPanel::dateChanged);
    click(2, QDate(2005, 2, 10));
    EXPECT_EQ(panel->selectedIndex(), 2);
    EXPECT_EQ(panel->selectedDate(), QDate(2005, 2, 10));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toDate(), QDate(2005, 2, 10));
    EXPECT_EQ(cal(2)->bevel(), MonthCalendar::Bevel::Raised);
    EXPECT_EQ(cal(1)->bevel(), MonthCalendar::Bevel::Lowered);
    EXPECT_EQ(cal(2)->selectedCellColour(), panel->palette().color(QPalette::Light));
    EXPECT_EQ(cal(1)->selectedCellColour(), panel->palette().color(QPalette::Button));
    // The months stay where they were.
    EXPECT_EQ(cal(0)->date().month(), 12);
    EXPECT_EQ(cal(3)->date().month(), 3);
}

// The clicked calendar stays selected and turns to January itself, although the second one already
// shows that month. The others follow: November and December before it, February after it.
TEST_F(CalendarPanelTest, ClickingALeadingDayMovesTheMonthsAroundIt)
{
    // February 2005 begins on a Tuesday: its grid opens with 30 and 31 January.
    click(2, QDate(2005, 1, 31));
    EXPECT_EQ(panel->selectedIndex(), 2);
    EXPECT_EQ(panel->selectedDate(), QDate(2005, 1, 31));
    EXPECT_EQ(shownDates()[0].month(), 11);
    EXPECT_EQ(shownDates()[1].month(), 12);
    EXPECT_EQ(shownDates()[3].month(), 2);
}

// A neighbour's month follows from the selected date, so the panel undoes a change made on the
// neighbour alone. It does so within setDate(), as the right month is back on the next line.
TEST_F(CalendarPanelTest, ANeighbourMovedOnItsOwnSnapsBack)
{
    cal(3)->setDate(QDate(2006, 7, 1));
    EXPECT_EQ(cal(3)->date().month(), 3);
    EXPECT_EQ(cal(3)->date().year(), 2005);
    EXPECT_EQ(panel->selectedDate(), QDate(2005, 1, 15));
}

TEST_F(CalendarPanelTest, CellColouringOrder)
{
    const QColor red = rgb(255, 0, 0), yellow = rgb(255, 255, 0), aqua = rgb(0, 255, 255),
                 lime = rgb(0, 255, 0);
    const QColor face = panel->palette().color(QPalette::Button);
    const QColor highlight = panel->palette().color(QPalette::Highlight);
    add(QDate(2005, 1, 15), u"today's"_s, u"No"_s);
    add(QDate(2005, 1, 20), u"pending"_s, u"No"_s);
    add(QDate(2005, 1, 21), u"pending on a holiday"_s, u"No"_s);
    add(QDate(2005, 1, 23), u"done"_s, u"Yes"_s);
    holidays.names[QDate(2005, 1, 21)] = u"Feast"_s;
    holidays.names[QDate(2005, 1, 22)] = u"Rest"_s;
    // Moves the selection off the 15th, so that today's own colour can be seen there. It also puts
    // December's selected cell on the 10th, which one case looks at.
    panel->selectDate(QDate(2005, 1, 10));

    struct Case
    {
        const char *name;
        bool done, notDone, holiday;
        int calendar;
        QDate date;
        QColor expected;
    } cases[] = {
        {"not done", true, true, true, 1, QDate(2005, 1, 20), red},
        {"holiday and not done", true, true, true, 1, QDate(2005, 1, 21), red},
        {"holiday alone", true, true, true, 1, QDate(2005, 1, 22), yellow},
        {"done", true, true, true, 1, QDate(2005, 1, 23), aqua},
        {"today over not done", true, true, true, 1, QDate(2005, 1, 15), lime},
        {"selected cell of the selected calendar", true, true, true, 1, QDate(2005, 1, 10),
         highlight},
        {"selected cell of another calendar", true, true, true, 0, QDate(2004, 12, 10), face},
        {"plain", true, true, true, 1, QDate(2005, 1, 24), face},
        {"task marks off", false, false, true, 1, QDate(2005, 1, 20), face},
        {"task marks off keep the holiday", false, false, true, 1, QDate(2005, 1, 21), yellow},
        {"done only", true, false, true, 1, QDate(2005, 1, 23), aqua},
        {"not done only hides done", false, true, true, 1, QDate(2005, 1, 23), face},
        {"holidays off", true, true, false, 1, QDate(2005, 1, 22), face},
    };
    for (const Case &c : cases) {
        // All three switches are set for each case, so none is left over from the case before.
        options.doneColor = c.done;
        options.notDoneColor = c.notDone;
        options.holidayColor = c.holiday;
        panel->refreshMarks(CalendarPanel::Refresh::All);
        EXPECT_EQ(cellColour(c.calendar, c.date), c.expected) << c.name;
    }
}

TEST_F(CalendarPanelTest, OptionColoursAreReadInTheDesktopEncoding)
{
    add(QDate(2005, 1, 20), u"pending"_s, u"No"_s);
    options.notDoneColorBG = 0x112233; // blue 0x11, green 0x22, red 0x33
    panel->refreshMarks(CalendarPanel::Refresh::All);
    // Three different bytes are used, so a swap of red and blue would show.
    EXPECT_EQ(cellColour(1, QDate(2005, 1, 20)), rgb(0x33, 0x22, 0x11));
}

TEST_F(CalendarPanelTest, CurrentMonthBackground)
{
    options.monthColor = true;
    panel->refreshMarks(CalendarPanel::Refresh::All);
    // The leading days of the other months show the calendar's background.
    const auto background = [&](int index) {
        const QImage image = cal(index)->grab().toImage();
        // Cell 1 holds a day of the month before in both calendars looked at, 26 December and 28
        // November.
        const QRect r = cal(index)->cellRect(1);
        return image.pixelColor(r.left() + 3, r.center().y());
    };
    EXPECT_EQ(background(1), rgb(0, 255, 0));
    EXPECT_EQ(background(0), panel->palette().color(QPalette::Button));
    options.monthColor = false;
    panel->refreshMarks(CalendarPanel::Refresh::All);
    EXPECT_EQ(background(1), panel->palette().color(QPalette::Button));
}

TEST_F(CalendarPanelTest, HighlightedDateCommandsUnderAFilter)
{
    add(QDate(2005, 1, 20), u"done"_s, u"Yes"_s);
    add(QDate(2005, 1, 25), u"pending"_s, u"No"_s);
    add(QDate(2005, 3, 2), u"pending"_s, u"No"_s);
    HideDone filter;
    store.setFilter(&filter);
    panel->action(CalendarPanel::Command::NextHighlighted)->trigger();
    EXPECT_EQ(panel->selectedDate(), QDate(2005, 1, 25));
    panel->nextHighlighted();
    EXPECT_EQ(panel->selectedDate(), QDate(2005, 3, 2));
    EXPECT_EQ(cal(0)->date().month(), 2); // rearranged around March
    // The first call goes back to 25 January and the second stays there, as the filter hides the
    // task on the 20th.
    panel->priorHighlighted();
    panel->priorHighlighted();
    EXPECT_EQ(panel->selectedDate(), QDate(2005, 1, 25));
    // Brings the 20th back as a stop. It also takes the filter out of the store before the local
    // object ends, since the store lives on in the fixture.
    store.setFilter(nullptr);
    panel->priorHighlighted();
    EXPECT_EQ(panel->selectedDate(), QDate(2005, 1, 20));
    // Without either mark no date is highlighted, so the command stays put although the 25th still
    // has a task.
    options.doneColor = options.notDoneColor = false;
    panel->nextHighlighted();
    EXPECT_EQ(panel->selectedDate(), QDate(2005, 1, 20));
}

TEST_F(CalendarPanelTest, ToolButtonsCarryTheirHints)
{
    QStringList hints;
    for (QToolButton *b : panel->navigationBar()->findChildren<QToolButton *>())
        hints << b->toolTip();
    // Sorting makes the order of the buttons irrelevant, but not their number: another tool button
    // in the bar fails this test until its hint is listed.
    hints.sort();
    QStringList expected = {u"Next highlighted date - Ctrl-N"_s,
                            u"Prior highlighted date - Ctrl-P"_s,
                            u"Next month - PgDn"_s,
                            u"Prior month - PgUp"_s,
                            u"Next year - Ctrl-PgDn"_s,
                            u"Prior year - Ctrl-PgUp"_s,
                            u"Today - Ctrl-Home"_s};
    expected.sort();
    EXPECT_EQ(hints, expected);
    EXPECT_EQ(panel->action(CalendarPanel::Command::NextMonth)->shortcut(),
              QKeySequence(Qt::Key_PageDown));
    EXPECT_EQ(panel->action(CalendarPanel::Command::PriorYear)->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_PageUp));
}

// In each case a calendar is half the panel's width less 4 px, as 480 / 2 - 4 = 236. Without the
// navigation bar it is half the panel's height, as 200 / 2 = 100. The cases share one panel, so
// the last one, 160 x 600 after 150 x 90, also checks that header and labels come back once there
// is height for them.
TEST_F(CalendarPanelTest, Layout)
{
    struct Case
    {
        int width, height;
        bool nav, header, labels, cellBevel;
        int pointSize;
        MonthCalendar::LabelStyle style;
        int calWidth, calHeight;
    } cases[] = {
        {480, 500, true, true, true, true, 8, MonthCalendar::LabelStyle::Raised, 236, 236},
        {300, 330, true, true, true, true, 8, MonthCalendar::LabelStyle::Raised, 146, 151},
        {200, 200, false, false, true, false, 6, MonthCalendar::LabelStyle::Flat, 96, 100},
        {150, 90, false, false, false, false, 4, MonthCalendar::LabelStyle::Flat, 71, 45},
        {160, 600, false, true, true, false, 6, MonthCalendar::LabelStyle::Flat, 76, 300},
    };
    for (const Case &c : cases) {
        panel->resize(c.width, c.height);
        const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(panel->navigationBar()->isVisible(), c.nav) << name;
        const int top = c.nav ? panel->navigationBar()->height() : 0;
        EXPECT_EQ(cal(0)->geometry(), QRect(1, top, c.calWidth, c.calHeight)) << name;
        // Neighbouring calendars overlap by one pixel: in the widest case the first covers x from
        // 1 to 236, and the second starts at 236. The rows do the same through the - 1 below.
        EXPECT_EQ(cal(1)->pos(), QPoint(c.calWidth, top)) << name;
        EXPECT_EQ(cal(2)->pos(), QPoint(1, top + c.calHeight - 1)) << name;
        EXPECT_EQ(cal(3)->pos(), QPoint(c.calWidth, top + c.calHeight - 1)) << name;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(cal(i)->headerVisible(), c.header) << name;
            EXPECT_EQ(cal(i)->labelsVisible(), c.labels) << name;
            EXPECT_EQ(cal(i)->cellBevel(), c.cellBevel) << name;
            EXPECT_EQ(cal(i)->cellFont().pointSize(), c.pointSize) << name;
            EXPECT_EQ(cal(i)->yearLabelFont().pointSize(), c.pointSize) << name;
            EXPECT_EQ(cal(i)->labelStyle(), c.style) << name;
        }
    }
}

TEST_F(CalendarPanelTest, CalendarFontAndWeekStart)
{
    // The set size replaces the one that follows from the panel's size, which is 8 points at 480 x
    // 500 in the Layout test.
    panel->applyCalendarFont({u"Serif"_s, 11, true});
    EXPECT_EQ(cal(0)->cellFont().pointSize(), 11);
    EXPECT_TRUE(cal(0)->monthLabelFont().bold());
    panel->setFirstDayOfWeek(Qt::Monday);
    // January 2005 begins on a Saturday: five days of December lead a Monday grid.
    EXPECT_EQ(cal(1)->dateAt(1), QDate(2004, 12, 27));
    EXPECT_EQ(cal(1)->cellOf(QDate(2005, 1, 1)), 6);
    panel->setFirstDayOfWeek(Qt::Sunday);
    EXPECT_EQ(cal(1)->dateAt(1), QDate(2004, 12, 26));
}

// The grid has six weeks of seven cells, numbered from 1 to 42. A month that begins on the first
// day of the week still gets a full week of the month before it, so 1 May is in cell 8, and cell
// 42 is 41 days after 24 April, which is 4 June.
TEST(MonthCalendar, CellsAndDates)
{
    MonthCalendar cal;
    cal.resize(210, 180);
    cal.setDate(QDate(2005, 5, 10)); // May 2005 begins on a Sunday
    EXPECT_EQ(cal.dateAt(1), QDate(2005, 4, 24)); // a week of April before it
    EXPECT_EQ(cal.dateAt(8), QDate(2005, 5, 1));
    EXPECT_EQ(cal.dateAt(42), QDate(2005, 6, 4));
    EXPECT_FALSE(cal.dateAt(0).isValid());
    EXPECT_FALSE(cal.dateAt(43).isValid());
    for (int cell : {1, 7, 8, 23, 36, 42})
        EXPECT_EQ(cal.cellAt(cal.cellRect(cell).center()), cell);
    EXPECT_EQ(cal.cellAt(QPoint(-5, 10)), -1);
    EXPECT_EQ(cal.cellAt(QPoint(100, 2)), -1); // the month label
}

TEST(MonthCalendar, WithoutNeighbourDaysTheirCellsStayEmptyAndTakeNoClicks)
{
    MonthCalendar cal;
    cal.resize(210, 180);
    cal.setDate(QDate(2005, 5, 10));
    cal.setNeighbourDaysShown(false);
    QSignalSpy clicked(&cal, &MonthCalendar::cellClicked);
    QTest::mouseClick(&cal, Qt::LeftButton, {}, cal.cellRect(1).center()); // 24 April
    QTest::mouseClick(&cal, Qt::LeftButton, {}, cal.cellRect(8).center()); // 1 May
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 8);
    // An empty cell is one colour all over.
    const QImage image = cal.grab().toImage();
    const QRect r = cal.cellRect(1);
    const QColor face = image.pixelColor(r.topLeft() + QPoint(1, 1));
    // QRect::right() is the last column inside the rectangle, so the loop leaves out the outermost
    // column on both sides.
    for (int x = r.left() + 1; x < r.right(); ++x)
        EXPECT_EQ(image.pixelColor(x, r.center().y()), face);
}

TEST_F(CalendarPanelTest, DoubleClickReportsTheDate)
{
    QSignalSpy doubled(panel.get(), &CalendarPanel::dayDoubleClicked);
    MonthCalendar *c = cal(2);
    QTest::mouseDClick(c, Qt::LeftButton, {}, c->cellRect(c->cellOf(QDate(2005, 2, 3))).center());
    ASSERT_EQ(doubled.count(), 1);
    EXPECT_EQ(doubled.at(0).at(0).toDate(), QDate(2005, 2, 3));
    EXPECT_EQ(panel->selectedIndex(), 2);
}

// A drag enters the calendar, moves to a point and is let go there; true when it was taken.
bool dragAndDrop(QWidget *target, QPoint pos, const QMimeData *mime)
{
    // Qt passes drag moves and drops on only to a widget that accepted the enter event, so this
    // one has to come first.
    QDragEnterEvent enter(pos, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(pos, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(target, &leave);
        return false;
    }
    QDropEvent drop(QPointF(pos), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// A drop takes two steps. The panel first reports the date, calendar index and row and leaves its
// selection alone; once the task has been moved, completeDrop() selects the target date and sends
// dateChanged once.
TEST_F(CalendarPanelTest, DroppingARowReportsTheTargetAndCompletes)
{
    QSignalSpy dropped(panel.get(), &CalendarPanel::taskDropped);
    MonthCalendar *c = cal(3);
    const QPoint pos = c->cellRect(c->cellOf(QDate(2005, 3, 8))).center();
    // The unique_ptr frees the encoded data, as there is no QDrag here to own it.
    std::unique_ptr<QMimeData> mime(RowDrag::encode({RowDrag::Source::TodoList, 2}));
    EXPECT_TRUE(dragAndDrop(c, pos, mime.get()));
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped.at(0).at(0).toDate(), QDate(2005, 3, 8));
    EXPECT_EQ(dropped.at(0).at(1).toInt(), 3);
    const auto row = dropped.at(0).at(2).value<RowDrag::Row>();
    EXPECT_EQ(row.source, RowDrag::Source::TodoList);
    EXPECT_EQ(row.tableRow, 2);
    // Nothing changes until the window has moved the task.
    EXPECT_EQ(panel->selectedIndex(), 1);

    QSignalSpy changed(panel.get(), &CalendarPanel::dateChanged);
    panel->completeDrop(3, QDate(2005, 3, 8));
    EXPECT_EQ(panel->selectedIndex(), 3);
    EXPECT_EQ(panel->selectedDate(), QDate(2005, 3, 8));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(cal(3)->bevel(), MonthCalendar::Bevel::Raised);
    EXPECT_EQ(cal(1)->bevel(), MonthCalendar::Bevel::Lowered);
}

// Each drag breaks one condition only: the first has foreign data over a valid cell, the second a
// proper row over the month label, where there is no cell.
TEST_F(CalendarPanelTest, OtherDragsAndDropsBesideTheCellsAreRefused)
{
    QSignalSpy dropped(panel.get(), &CalendarPanel::taskDropped);
    MonthCalendar *c = cal(3);
    const QPoint cell = c->cellRect(c->cellOf(QDate(2005, 3, 8))).center();
    QMimeData text;
    text.setText(u"hello"_s);
    EXPECT_FALSE(dragAndDrop(c, cell, &text));
    std::unique_ptr<QMimeData> mime(RowDrag::encode({RowDrag::Source::DayList, 1}));
    EXPECT_FALSE(dragAndDrop(c, QPoint(c->width() / 2, 4), mime.get())); // the month label
    EXPECT_EQ(dropped.count(), 0);
}

TEST_F(CalendarPanelTest, PopupAppearsAfterTenTicksAtRest)
{
    add(QDate(2005, 1, 20), u"Dentist"_s, u"No"_s);
    moveMouse(1, QDate(2005, 1, 20));
    for (int i = 1; i < 10; ++i) {
        panel->popupTick();
        ASSERT_FALSE(panel->popup()->isVisible()) << "tick " << i;
    }
    panel->popupTick();
    ASSERT_TRUE(panel->popup()->isVisible());
    EXPECT_EQ(panel->popup()->title(), u"Thursday, January 20, 2005"_s);
    EXPECT_EQ(panel->popup()->relative(), u"5 days"_s);
    EXPECT_EQ(panel->popup()->lines(),
              (QStringList {u"1\t Pending tasks"_s, QString(), u"09:00\tDentist"_s}));
    EXPECT_EQ(panel->popup()->listBackground(), panel->palette().color(QPalette::Button));

    // On to a holiday while it shows: two ticks, in the holiday colours.
    holidays.names[QDate(2005, 1, 21)] = u"Feast"_s;
    // A glide is needed: moveMouse() would cross the 33 px at once, which counts as a jump, hides
    // the popup and asks for the full ten ticks again.
    glideMouse(1, QDate(2005, 1, 20), QDate(2005, 1, 21));
    panel->popupTick();
    // The old text stays until the second tick. The holiday set just above then appears without a
    // refresh, so the text is built when the popup comes due.
    EXPECT_EQ(panel->popup()->lines().value(0), u"1\t Pending tasks"_s);
    panel->popupTick();
    EXPECT_TRUE(panel->popup()->isVisible());
    EXPECT_EQ(panel->popup()->lines(), (QStringList {u"Feast"_s, QString()}));
    EXPECT_EQ(panel->popup()->listBackground(), rgb(255, 255, 0));

    // A date with nothing to say shows no popup.
    glideMouse(1, QDate(2005, 1, 21), QDate(2005, 1, 22));
    panel->popupTick();
    panel->popupTick();
    EXPECT_FALSE(panel->popup()->isVisible());
}

TEST_F(CalendarPanelTest, PopupIsHiddenByJumpsClicksAndAlarms)
{
    add(QDate(2005, 1, 20), u"Dentist"_s, u"No"_s);
    const auto rest = [&] {
        for (int i = 0; i < 10; ++i)
            panel->popupTick();
    };
    moveMouse(1, QDate(2005, 1, 20));
    rest();
    ASSERT_TRUE(panel->popup()->isVisible());
    // The date is still the same; the distance of 7 px alone hides the popup.
    moveMouse(1, QDate(2005, 1, 20), {7, 0});
    EXPECT_FALSE(panel->popup()->isVisible());

    moveMouse(1, QDate(2005, 1, 21));
    moveMouse(1, QDate(2005, 1, 20));
    rest();
    ASSERT_TRUE(panel->popup()->isVisible());
    click(1, QDate(2005, 1, 20));
    EXPECT_FALSE(panel->popup()->isVisible());

    // While an alarm shows the ticks stand still.
    panel->setSuppressed(true);
    moveMouse(1, QDate(2005, 1, 21));
    moveMouse(1, QDate(2005, 1, 20));
    rest();
    EXPECT_FALSE(panel->popup()->isVisible());
    // The moves made meanwhile are not lost: with no new move, the ten ticks that follow bring up
    // the 20th.
    panel->setSuppressed(false);
    rest();
    EXPECT_TRUE(panel->popup()->isVisible());
}

// The menu is taken from the first calendar while the mouse rests on the second, so the switch
// holds for the whole panel. Checking one action unchecks the other, and each trigger here reports
// the new state through popupOptionChanged.
TEST_F(CalendarPanelTest, PopupMenuTurnsTheSummaryOff)
{
    add(QDate(2005, 1, 20), u"Dentist"_s, u"No"_s);
    QSignalSpy option(panel.get(), &CalendarPanel::popupOptionChanged);
    const QList<QAction *> menu = cal(0)->actions();
    ASSERT_EQ(menu.size(), 2);
    EXPECT_EQ(menu[0]->text(), u"Enable popup summary"_s);
    EXPECT_EQ(menu[1]->text(), u"Disable popup summary"_s);
    EXPECT_TRUE(menu[0]->isChecked());
    menu[1]->trigger();
    EXPECT_TRUE(menu[1]->isChecked());
    EXPECT_FALSE(menu[0]->isChecked());
    ASSERT_EQ(option.count(), 1);
    EXPECT_FALSE(option.at(0).at(0).toBool());
    EXPECT_FALSE(panel->popupEnabled());
    moveMouse(1, QDate(2005, 1, 20));
    for (int i = 0; i < 12; ++i)
        panel->popupTick();
    EXPECT_FALSE(panel->popup()->isVisible());
    menu[0]->trigger();
    EXPECT_TRUE(option.at(1).at(0).toBool());
    EXPECT_TRUE(panel->popupEnabled());
}

TEST_F(CalendarPanelTest, PopupGoesWhereTheWindowSays)
{
    add(QDate(2005, 1, 20), u"Dentist"_s, u"No"_s);
    QWidget host;
    host.resize(800, 600);
    // The popup becomes a child of host, so the rectangle is in host's coordinates, not the
    // panel's.
    panel->setPopupArea(&host, [] { return QRect(300, 40, 500, 400); });
    moveMouse(1, QDate(2005, 1, 20));
    for (int i = 0; i < 10; ++i)
        panel->popupTick();
    EXPECT_EQ(panel->popup()->parentWidget(), &host);
    EXPECT_EQ(panel->popup()->geometry(), QRect(300, 40, 500, 400));
    panel->hidePopup();
    EXPECT_FALSE(panel->popup()->isVisible());
}

} // namespace
