/*
 * Exercises a window of twelve month calendars that share one current month and one selected date.
 * The view reports each move through the Host callbacks, which here record the date, return the
 * status bar text and switch the filter on. Keys go to the calendar of the current month, and
 * colours are read from pixels of the drawn calendar. The tests cover the stored window place, the
 * font and header rules by height, movement between months and years, and cell colours under the
 * filter.
 */
#include "output/TfrmYear.h"

#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "TestDoubles.h"
#include "holidays/HolidayQuery.h"
#include "platform/DesktopColour.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "store/RowFilter.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class HideDone : public RowFilter
{
public:
    bool PassesFilter(const QString &done, const QString &) const override
    {
        // Switched off, the filter lets every task through, so it can be attached to the store
        // from the start and take effect only when a test turns it on.
        return !on || done != u"Yes"_s;
    }
    bool FiltersOn() const override { return on; }
    bool on = false;
};

class TfrmYearTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto add = [&](QDate date, const QString &done) {
            store.addDatedTask(dayNumber(date), 101,
                               {u"9:00 AM"_s, u"Work"_s, u"x"_s, done, u"No"_s});
        };
        add(QDate(2024, 3, 5), u"Yes"_s);
        add(QDate(2024, 3, 10), u"No"_s); // today
        store.tidyAndSort();
        store.setFilter(&filter);
    }

    void open(QDate selected = QDate(2024, 3, 20))
    {
        TfrmYear::Host host;
        // Stands in for the main window: it notes the date passed on and returns a text that the
        // view shows in its status bar. The ISO date in the text lets a test see which call the
        // message came from.
        host.selectDate = [this](QDate d) {
            passed << d;
            return u"status of "_s + d.toString(Qt::ISODate);
        };
        host.showFilter = [this] {
            ++filterShown;
            // Plays the user who picks a filter in the window just shown. The view can learn of it
            // through filtersOn, which reads the same flag.
            filter.on = true;
        };
        host.filtersOn = [this] { return filter.on; };
        view = std::make_unique<TfrmYear>(store, options, holidays, context(), std::move(host));
        view->start(selected, Qt::Sunday);
        view->show();
        QCoreApplication::processEvents();
    }
    AppContext context()
    {
        return AppContext {prompts,  sound,   clock,       desktop,
                           settings, printer, data.path(), data.path()};
    }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // The calendar is looked up again for each key because a key may make another month
        // current, and the next one has to go to that calendar.
        QTest::keyClick(view->calendar(view->currentMonth()), Qt::Key(k), m);
    }
    QColor cellColour(QDate date)
    {
        MonthCalendar *cal = view->calendar(date.month());
        const QImage image = cal->grab().toImage();
        // Two pixels in from the cell's corner is background, clear of the border and of the day
        // number as long as the cell is large enough.
        return image.pixelColor(cal->cellRect(cal->cellOf(date)).topLeft() + QPoint(2, 2));
    }

    TempFolder data;
    ScriptedPrompts prompts;
    RecordingSound sound;
    FixedClock clock {QDateTime(QDate(2024, 3, 10), QTime(9, 0))};
    RecordingDesktop desktop;
    RecordingPrinter printer;
    SettingsStore settings {data.file(u"Task.ini"_s)};
    Options options;
    TaskStore store;
    HideDone filter;
    NoHolidays holidays;
    QList<QDate> passed;
    int filterShown = 0;
    std::unique_ptr<TfrmYear> view;
};

} // namespace

TEST_F(TfrmYearTest, OpensOnTheMainWindowsDateAndRemembersItsPlace)
{
    open();
    EXPECT_EQ(view->windowTitle(), u"Yearly calendar for 2024"_s);
    EXPECT_EQ(view->currentMonth(), 3);
    EXPECT_EQ(view->selectedDate(), QDate(2024, 3, 20));
    // Months other than the opening one start on their 21st. The key test relies on this when Page
    // Up reaches February.
    EXPECT_EQ(view->calendar(1)->date(), QDate(2024, 1, 21));
    EXPECT_EQ(view->calendar(12)->date(), QDate(2024, 12, 21));
    EXPECT_EQ(view->size(), QSize(400, 336));
    EXPECT_EQ(view->findChild<QStatusBar *>()->currentMessage(),
              u"Use the arrow keys to move from date to date"_s);
    EXPECT_EQ(view->findChild<QPushButton *>(u"btToday"_s)->toolTip(),
              u"Ctrl-Home - go to today"_s);
    // Three rows of four, each next one overlapping its neighbour by a pixel.
    EXPECT_EQ(view->calendar(2)->x(), view->calendar(1)->width() - 1);
    EXPECT_EQ(view->calendar(5)->y(), view->calendar(1)->height() + 1);

    view->resize(520, 410);
    view->move(44, 55);
    view->reject();
    EXPECT_EQ(settings.readText(QString(), u"YearHeight"_s, {}), u"410"_s);
    EXPECT_EQ(settings.readText(QString(), u"YearWidth"_s, {}), u"520"_s);
    open();
    EXPECT_EQ(view->size(), QSize(520, 410));

    // Damaged values still give a view on the screen.
    settings.writeText(QString(), u"YearWidth"_s, u"99999999"_s);
    // The stored left edge lies far off the screen and the stored width is larger than it. The
    // view has to bring both back into range, otherwise the user would have a window that cannot
    // be reached.
    settings.writeText(QString(), u"YearLeft"_s, u"-50000"_s);
    open();
    const QRect screen = QGuiApplication::primaryScreen()->availableVirtualGeometry();
    EXPECT_LE(view->width(), screen.width());
    EXPECT_TRUE(screen.intersects(view->geometry()));
}

TEST_F(TfrmYearTest, LayoutFollowsTheCalendarHeight)
{
    open();
    const struct
    {
        int windowHeight;
        bool labels, header;
        int pointSize;
    } cases[] = {
        {150, false, false, 4},
        {600, true, true, 8},
    };
    // Wide enough that every size of the rule fits its cells.
    for (const auto &c : cases) {
        view->resize(1000, c.windowHeight);
        MonthCalendar *cal = view->calendar(7);
        EXPECT_EQ(cal->labelsVisible(), c.labels) << c.windowHeight;
        EXPECT_EQ(cal->headerVisible(), c.header) << c.windowHeight;
        EXPECT_EQ(cal->cellFont().pointSize(), c.pointSize) << c.windowHeight;
    }
    // Between: a calendar of 50 to 74 pixels gets size 6 and no headers.
    for (int height = 150; height < 600; ++height) {
        view->resize(1000, height);
        // The expected values come from the height the calendar really got, not from the window
        // height, so the test does not depend on the space the buttons and status bar take.
        const int h = view->calendar(1)->height();
        // The limits differ by one step between rules: a height of 50 already gets size 6 but no
        // labels yet, 51 gets labels, 74 is the last with size 6, and the header waits until 107.
        const int size = h < 50 ? 4 : h <= 74 ? 6 : 8;
        EXPECT_EQ(view->calendar(1)->cellFont().pointSize(), size) << h;
        EXPECT_EQ(view->calendar(1)->labelsVisible(), h > 50) << h;
        EXPECT_EQ(view->calendar(1)->headerVisible(), h > 106) << h;
    }
    // At the first size, 400 wide, the rule's 8 points would run "28" into its neighbours: the
    // size gives way until a two-digit day fits its seventh of the calendar.
    view->resize(400, 336);
    MonthCalendar *narrow = view->calendar(1);
    EXPECT_LE(narrow->cellFont().pointSize(), 8);
    // The division leaves one pixel between neighbours: a calendar 100 wide would give a day 100 /
    // 7 - 1 = 13 pixels.
    EXPECT_LE(QFontMetrics(narrow->cellFont()).horizontalAdvance(u"28"_s), narrow->width() / 7 - 1);
}

TEST_F(TfrmYearTest, KeysMoveAcrossMonthsAndPassEveryDateOn)
{
    open();
    key(Qt::Key_PageDown);
    // Page Down enters the next month on its 1st, while Page Up returns to the date that the
    // earlier month still holds, so March comes back on the 20th.
    EXPECT_EQ(view->selectedDate(), QDate(2024, 4, 1));
    key(Qt::Key_PageUp);
    EXPECT_EQ(view->selectedDate(), QDate(2024, 3, 20));
    key(Qt::Key_PageUp);
    EXPECT_EQ(view->selectedDate(), QDate(2024, 2, 21)); // never selected here: the 21st
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    // Right goes from the 21st to the 22nd and Down adds a week, which gives the 29th, the last
    // day of February in a leap year. The next Right must therefore cross into March.
    EXPECT_EQ(view->selectedDate(), QDate(2024, 2, 29));
    key(Qt::Key_Right);
    EXPECT_EQ(view->selectedDate(), QDate(2024, 3, 1));
    EXPECT_EQ(view->currentMonth(), 3);
    EXPECT_EQ(passed.last(), QDate(2024, 3, 1));
    EXPECT_EQ(view->findChild<QStatusBar *>()->currentMessage(), u"status of 2024-03-01"_s);

    // The arrows stop at the ends of the year; Page Down in December goes to the next year.
    view->calendar(12)->setDate(QDate(2024, 12, 31));
    // The click makes December the current calendar. key() sends to the current month, so without
    // it the next keys would still go to March.
    QTest::mouseClick(
        view->calendar(12), Qt::LeftButton, {},
        view->calendar(12)->cellRect(view->calendar(12)->cellOf(QDate(2024, 12, 31))).center());
    EXPECT_EQ(passed.last(), QDate(2024, 12, 31));
    key(Qt::Key_Right);
    EXPECT_EQ(view->selectedDate(), QDate(2024, 12, 31));
    key(Qt::Key_PageDown);
    // The year moves on but the month stays: from 31 December 2024 the view lands on 1 December
    // 2025, and the other calendars are moved to 2025 too.
    EXPECT_EQ(view->selectedDate(), QDate(2025, 12, 1));
    EXPECT_EQ(view->windowTitle(), u"Yearly calendar for 2025"_s);
    EXPECT_EQ(view->calendar(2)->date().year(), 2025);
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(view->selectedDate(), QDate(2024, 3, 10));
    EXPECT_EQ(passed.last(), QDate(2024, 3, 10));
    view->btPriorClick();
    EXPECT_EQ(view->selectedDate(), QDate(2023, 3, 10));

    // A double click closes the view on the date it chose.
    const QPoint at
        = view->calendar(6)->cellRect(view->calendar(6)->cellOf(QDate(2023, 6, 21))).center();
    QTest::mouseDClick(view->calendar(6), Qt::LeftButton, {}, at);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(passed.last(), QDate(2023, 6, 21));
}

TEST_F(TfrmYearTest, ColoursFollowTheFilterAndToday)
{
    options.holidayColor = false;
    // Opening on June keeps the highlight of the selected cell out of March, where the task and
    // today colours are sampled.
    open(QDate(2024, 6, 1));
    view->resize(1000, 800); // cells large enough to sample beside their numbers
    const QColor done = fromDesktopColour(options.doneColorBG);
    EXPECT_EQ(cellColour(QDate(2024, 3, 5)), done);
    // Today is lime even with a task not done.
    EXPECT_EQ(cellColour(QDate(2024, 3, 10)), QColor(0, 255, 0));

    // The filter button shows the filter, and a date whose only task is now hidden is plain.
    view->findChild<QPushButton *>(u"btFilter"_s)->click();
    EXPECT_EQ(filterShown, 1);
    EXPECT_EQ(cellColour(QDate(2024, 3, 5)), view->palette().color(QPalette::Button));
    // The selected cell of the current calendar is highlighted; others are plain.
    EXPECT_EQ(cellColour(QDate(2024, 6, 1)), view->palette().color(QPalette::Highlight));
    // The 21st is the date July's own calendar holds. It must look plain because only the current
    // calendar shows its selection.
    EXPECT_EQ(cellColour(QDate(2024, 7, 21)), view->palette().color(QPalette::Button));
}
