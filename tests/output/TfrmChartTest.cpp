/*
 * Opens the chart window on a store of seven tasks and checks its series, opening animation, tick
 * boxes, range dialog, mouse zoom and stored settings. The fixture fills the store, the settings
 * and the options. A test that needs other settings or a filter puts them in place before open(),
 * because the window takes them up as it is built and shown. After that the tests work the real
 * widgets, found by object name, and read the values back from the chart's series and axes.
 */
#include "output/TfrmChart.h"
#include "DialogDriver.h"
#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "TestDoubles.h"
#include "filters/TaskFilter.h"
#include "output/ChartView.h"
#include "output/TfrmSelectDateRange.h"
#include "platform/DesktopColour.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "store/TaskStore.h"
#include "store/Utility.h"
#include "widgets/ShadowTitle.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QCheckBox>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QValueAxis>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kOptions = u"Options"_s;

class TfrmChartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Numbers the tasks 101, 102 and so on, which keeps tasks of the same day apart.
        int sequence = 101;
        const auto add = [&](QDate date, const QString &time, const QString &category, bool done) {
            store.addDatedTask(dayNumber(date), sequence++,
                               {time, category, u"task"_s, yesNo(done), u"No"_s});
        };
        // 3 March 2024 was a Sunday.
        add(QDate(2024, 3, 3), u"9:00 AM"_s, u"Work"_s, true);
        add(QDate(2024, 3, 3), u"9:30 AM"_s, u"Work"_s, false);
        add(QDate(2024, 3, 4), u"9:00 AM"_s, u"Home"_s, true);
        add(QDate(2024, 3, 4), u"9:00 AM"_s, QString(), true);
        add(QDate(2024, 3, 20), u"1:00 PM"_s, u"Home"_s, true);
        add(QDate(2024, 3, 7), u"later"_s, u"Work"_s, false); // counts at the clock's 14:45
        add(QDate(2023, 1, 1), u"9:00 AM"_s, u"Old"_s, true); // outside the range
        // The tasks were added out of date order, with 20 March before 7 March and January 2023
        // last, so they are sorted before a chart reads them.
        store.tidyAndSort();
        settings.writeNumber(kOptions, u"ChartStart"_s, dayNumber(QDate(2024, 3, 1)));
        settings.writeNumber(kOptions, u"ChartEnd"_s, dayNumber(QDate(2024, 3, 31)));
        // With the animation on, bars start at a fraction of their value, and tests that read them
        // right after open() would see 0.66 where 2 is meant.
        settings.writeFlag(kOptions, u"Animate"_s, false);
        // These colours hold red in the low byte, so 0x0000C0 is red; fromDesktopColour() gives
        // the matching QColor.
        options.doneColorBG = 0x00A000; // green
        options.notDoneColorBG = 0x0000C0; // dark red
    }
    // The caller owns the window and lets it go within the test, before the fixture members it was
    // given are destroyed.
    std::unique_ptr<TfrmChart> open()
    {
        auto chart = std::make_unique<TfrmChart>(store, options, context(), memory);
        chart->show();
        return chart;
    }
    AppContext context()
    {
        return {prompts, sound, clock, desktop, settings, printer, data.path(), data.path()};
    }
    // Reports a missing child by name and returns null. An ASSERT cannot be used, since it needs a
    // function that returns void.
    template<typename T> static T *child(QObject *parent, const QString &name)
    {
        T *found = parent->findChild<T *>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    // Index 0 is the done set and index 1 the not done set, as the first test checks by their
    // labels.
    static QBarSet *weekSet(TfrmChart &chart, int index)
    {
        auto *series = qobject_cast<QAbstractBarSeries *>(
            chart.chart(TfrmChart::Page::Week)->series().at(0));
        return series->barSets().at(index);
    }
    // The name must match to the letter: the hour page has "Not done" where the day page has "Not
    // Done".
    static QLineSeries *line(TfrmChart &chart, TfrmChart::Page page, const QString &name)
    {
        for (QAbstractSeries *s : chart.chart(page)->series())
            if (s->name() == name)
                return qobject_cast<QLineSeries *>(s);
        ADD_FAILURE() << "no series " << name.toStdString();
        return nullptr;
    }

    // The folder comes before the settings because their file lies in it.
    TempFolder data;
    ScriptedPrompts prompts;
    RecordingSound sound;
    FixedClock clock {QDateTime(QDate(2024, 3, 10), QTime(14, 45))};
    RecordingDesktop desktop;
    RecordingPrinter printer;
    SettingsStore settings {data.file(u"Task.ini"_s)};
    Options options;
    TaskStore store;
    // Kept outside the chart window, so a choice of range outlives the dialog that made it.
    DateRangeChoice memory;
};

} // namespace

TEST_F(TfrmChartTest, OpensOnTheStoredRangeWithFivePagesInTheOptionsColours)
{
    auto chart = open();
    EXPECT_EQ(chart->windowTitle(), u"Chart of Activity"_s);
    auto *title = child<ShadowTitle>(chart.get(), u"lblTitle"_s);
    EXPECT_EQ(title->text(), u"All tasks from 3/1/2024 through 3/31/2024"_s);
    EXPECT_EQ(title->depth(), 4);
    EXPECT_EQ(title->colour(), QColor(0, 0, 255));
    auto *tabs = child<QTabWidget>(chart.get(), u"pgcChart"_s);
    QStringList pages;
    for (int i = 0; i < tabs->count(); ++i)
        pages << tabs->tabText(i);
    EXPECT_EQ(pages,
              (QStringList {u"Day of week"_s, u"Hour of day"_s, u"Day by day"_s,
                            u"Top 10 Categories"_s, u"Category list"_s}));
    EXPECT_EQ(tabs->currentIndex(), 0);

    QBarSet *done = weekSet(*chart, 0), *notDone = weekSet(*chart, 1);
    EXPECT_EQ(done->label(), u"Done"_s);
    EXPECT_EQ(notDone->label(), u"Not Done"_s);
    EXPECT_EQ(done->count(), 7);
    EXPECT_EQ(done->at(0), 1); // Sunday
    // The two tasks of 4 March, one of them without a category.
    EXPECT_EQ(done->at(1), 2); // Monday
    EXPECT_EQ(done->at(3), 1); // Wednesday the 20th
    EXPECT_EQ(notDone->at(0), 1);
    // The task timed "later" on 7 March; a time that cannot be read still counts on its day.
    EXPECT_EQ(notDone->at(4), 1); // Thursday
    // The hour page has 48 half-hour points. The clock's 14:45 falls in number 14 x 2 + 1 = 29,
    // and that is where the task timed "later" goes.
    EXPECT_EQ(line(*chart, TfrmChart::Page::Hour, u"Not done"_s)->at(29), QPointF(29, 1));
    EXPECT_EQ(line(*chart, TfrmChart::Page::Hour, u"Done"_s)->color(), fromDesktopColour(0x00A000));
    EXPECT_EQ(line(*chart, TfrmChart::Page::Day, u"Not Done"_s)->color(),
              fromDesktopColour(0x0000C0));
    EXPECT_EQ(line(*chart, TfrmChart::Page::Hour, u"Not done"_s)->count(), 48);
    // One point for each day with a done task, 3, 4 and 20 March; the other days have no point in
    // this line.
    EXPECT_EQ(line(*chart, TfrmChart::Page::Day, u"Done"_s)->count(), 3);

    auto *top
        = qobject_cast<QHorizontalBarSeries *>(chart->chart(TfrmChart::Page::Top)->series().at(0));
    ASSERT_TRUE(top);
    // The leader is drawn at the top, which is the last bar of a horizontal series.
    QBarSet *topDone = top->barSets().at(0);
    // Home has two done tasks and Work one, though Work has three in all, so the leader is not
    // simply the category with the most tasks.
    EXPECT_EQ(topDone->at(topDone->count() - 1), 2); // Home
    auto *grid = child<QTableView>(chart.get(), u"gridCat"_s);
    // Home, Work and the task without a category. Old lies outside the range and gets no row.
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), u"Home"_s);

    for (const auto &[name, hint] : {std::pair {u"btRedraw"_s, u"Redraw screen"_s},
                                     std::pair {u"btDateRange"_s, u"Select range of dates"_s},
                                     std::pair {u"btHints"_s, u"Hints on graph scroll/zoom"_s},
                                     std::pair {u"btClose"_s, u"Return to Oriel"_s}})
        EXPECT_EQ(child<QPushButton>(chart.get(), name)->toolTip(), hint);
}

TEST_F(TfrmChartTest, TheOpeningAnimationGrowsThePageInEightyMillisecondSteps)
{
    settings.writeFlag(kOptions, u"Animate"_s, true);
    auto chart = open();
    ASSERT_TRUE(chart->animating());
    // Monday's bar of 2 starts at a third of its height, 0.66.
    EXPECT_DOUBLE_EQ(weekSet(*chart, 0)->at(1), 2 * 0.33);
    auto *values
        = qobject_cast<QValueAxis *>(chart->chart(TfrmChart::Page::Week)->axes(Qt::Vertical).at(0));
    // Kept to show that the value axis stands still while the bars grow; an axis that followed
    // them would hide the growth.
    const double top = values->max();
    // From 270 degrees by 4 a tick: the 23rd tick reaches 360 and ends flat.
    for (int i = 0; i < 22; ++i)
        chart->animationTick();
    EXPECT_TRUE(chart->animating());
    EXPECT_DOUBLE_EQ(weekSet(*chart, 0)->at(1), 2 * 0.99);
    EXPECT_EQ(values->max(), top);
    chart->animationTick();
    EXPECT_FALSE(chart->animating());
    EXPECT_DOUBLE_EQ(weekSet(*chart, 0)->at(1), 2);

    // A change of page runs the step on the new page; the list page has none.
    auto *tabs = child<QTabWidget>(chart.get(), u"pgcChart"_s);
    tabs->setCurrentIndex(2);
    EXPECT_TRUE(chart->animating());
    // Leaving a page during its animation must also finish it: the day line below is back at its
    // full value of 1 for 3 March and not stuck part way.
    tabs->setCurrentIndex(4);
    EXPECT_FALSE(chart->animating());
    EXPECT_EQ(line(*chart, TfrmChart::Page::Day, u"Done"_s)->at(0).y(), 1);

    // Unticked, nothing moves.
    auto *animate = child<QCheckBox>(chart.get(), u"cbAnimate"_s);
    animate->click();
    tabs->setCurrentIndex(0);
    EXPECT_FALSE(chart->animating());
    chart->close();
    // The default of true shows that closing really wrote the unticked box.
    EXPECT_FALSE(settings.readFlag(kOptions, u"Animate"_s, true));
}

TEST_F(TfrmChartTest, BoxesShowAndHideTheirSeriesAndTheDepthWidensTheLines)
{
    auto chart = open();
    auto *tabs = child<QTabWidget>(chart.get(), u"pgcChart"_s);
    tabs->setCurrentIndex(1);
    // The boxes start ticked, so one click hides the series.
    child<QCheckBox>(chart.get(), u"cbDoneHour"_s)->click();
    EXPECT_FALSE(line(*chart, TfrmChart::Page::Hour, u"Done"_s)->isVisible());
    EXPECT_TRUE(line(*chart, TfrmChart::Page::Hour, u"Not done"_s)->isVisible());
    tabs->setCurrentIndex(2);
    child<QCheckBox>(chart.get(), u"cbNotDoneDay"_s)->click();
    EXPECT_FALSE(line(*chart, TfrmChart::Page::Day, u"Not Done"_s)->isVisible());

    auto *depth = child<QScrollBar>(chart.get(), u"sbDepthDay"_s);
    EXPECT_EQ(depth->minimum(), 5);
    EXPECT_EQ(depth->maximum(), 70);
    EXPECT_EQ(depth->value(), 5);
    const double thin = line(*chart, TfrmChart::Page::Day, u"Done"_s)->pen().widthF();
    depth->setValue(70);
    // Only a ratio is checked, not a width: the depth goes from 5 to 70, fourteen times as much,
    // and the pen must become more than four times as wide.
    EXPECT_GT(line(*chart, TfrmChart::Page::Day, u"Done"_s)->pen().widthF(), 4 * thin);

    tabs->setCurrentIndex(3);
    auto *top
        = qobject_cast<QHorizontalBarSeries *>(chart->chart(TfrmChart::Page::Top)->series().at(0));
    child<QCheckBox>(chart.get(), u"cbDoneTop"_s)->click();
    // A bar set has no visibility of its own, so hiding one takes it out of the series and the
    // count drops from two to one.
    ASSERT_EQ(top->barSets().size(), 1);
    EXPECT_EQ(top->barSets().at(0)->label(), u"Not done"_s);
    child<QCheckBox>(chart.get(), u"cbDoneTop"_s)->click();
    EXPECT_EQ(top->barSets().size(), 2);
    // A redraw keeps a hidden set hidden.
    child<QCheckBox>(chart.get(), u"cbNotDoneTop"_s)->click();
    chart->Redraw();
    // This uses the series pointer taken before Redraw(), so a redraw has to refill the series it
    // has and not replace it.
    EXPECT_EQ(top->barSets().size(), 1);
}

TEST_F(TfrmChartTest, ClosingKeepsTheRangeAndThePlacement)
{
    {
        auto chart = open();
        // The window is 200 pixels smaller than the screen each way, and centred.
        const QRect screen = chart->screen()->geometry();
        // On a screen of 1920 by 1080, for example, the window would be 1720 by 880 with its
        // corner at 100, 100.
        EXPECT_EQ(chart->size(), screen.size() - QSize(200, 200));
        EXPECT_EQ(chart->pos(), screen.topLeft() + QPoint(100, 100));
        // A placement unlike the default, so the numbers stored at closing cannot be the opening
        // ones.
        chart->move(40, 30);
        chart->resize(700, 500);
        QTest::mouseClick(child<QPushButton>(chart.get(), u"btClose"_s), Qt::LeftButton);
        EXPECT_FALSE(chart->isVisible());
    }
    EXPECT_EQ(settings.readNumber(u"MemChart"_s, u"Left"_s, 0), 40);
    EXPECT_EQ(settings.readNumber(u"MemChart"_s, u"Top"_s, 0), 30);
    EXPECT_EQ(settings.readNumber(u"MemChart"_s, u"Width"_s, 0), 700);
    EXPECT_EQ(settings.readNumber(u"MemChart"_s, u"Height"_s, 0), 500);
    // Checked apart from the value, because the key has to exist even when the answer is no.
    EXPECT_TRUE(settings.contains(u"MemChart"_s, u"Maximized"_s));
    EXPECT_FALSE(settings.readFlag(u"MemChart"_s, u"Maximized"_s, true));
    EXPECT_EQ(settings.readNumber(kOptions, u"ChartEnd"_s, 0), dayNumber(QDate(2024, 3, 31)));

    // A stored yes is obeyed at the next opening, and closing that window sets it back to no.
    settings.writeFlag(u"MemChart"_s, u"Maximized"_s, true);
    auto again = open();
    EXPECT_TRUE(again->windowState() & Qt::WindowMaximized);
    // Escape closes too, and closing always stores "Maximized" as no.
    QTest::keyClick(again.get(), Qt::Key_Escape);
    EXPECT_FALSE(settings.readFlag(u"MemChart"_s, u"Maximized"_s, true));
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(TfrmChartTest, HintsPanelOpensCentredAndOkHidesIt)
{
    auto chart = open();
    auto *panel = child<QWidget>(chart.get(), u"pnlHints"_s);
    EXPECT_FALSE(panel->isVisible());
    child<QPushButton>(chart.get(), u"btHints"_s)->click();
    ASSERT_TRUE(panel->isVisible());
    // QRect::center() rounds to whole pixels, so odd and even sizes may differ by one.
    EXPECT_LE(std::abs(panel->geometry().center().x() - chart->rect().center().x()), 1);
    EXPECT_LE(std::abs(panel->geometry().center().y() - chart->rect().center().y()), 1);
    QStringList texts;
    for (QLabel *label : panel->findChildren<QLabel *>())
        texts << label->text();
    // The labels come in the order they were added to the panel, so this fixes their sequence too.
    EXPECT_EQ(
        texts,
        (QStringList {u"Graph Zoom/Navigation Hints"_s,
                      u"Left click and drag mouse from upper left to lower right to zoom"_s,
                      u"Right click and drag mouse to move graph"_s,
                      u"Left click and drag mouse from lower right to upper left to reset"_s}));
    child<QPushButton>(panel, u"btHintsOK"_s)->click();
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(TfrmChartTest, TheRangeDialogStoresTheRangeAndRemembersItsChoiceForTheRun)
{
    auto chart = open();
    // Must be registered before the click below, which does not return until the dialog has
    // closed.
    whenModal<TfrmSelectDateRange>([](TfrmSelectDateRange *d) {
        d->findChild<QRadioButton *>(u"rbDays"_s)->click();
        d->findChild<QSpinBox *>(u"edDays"_s)->setValue(5);
        d->findChild<QPushButton *>(u"btOK"_s)->click();
    });
    child<QPushButton>(chart.get(), u"btDateRange"_s)->click();
    // Five days back from the clock's 10 March is 5 March. With both ends counted the range holds
    // six dates.
    EXPECT_EQ(chart->range().start, dayNumber(QDate(2024, 3, 5)));
    EXPECT_EQ(chart->range().end, dayNumber(QDate(2024, 3, 10)));
    EXPECT_EQ(child<ShadowTitle>(chart.get(), u"lblTitle"_s)->text(),
              u"All tasks from 3/5/2024 through 3/10/2024"_s);
    EXPECT_EQ(memory.way, DateRangeChoice::Way::Days);
    EXPECT_EQ(memory.days, 5);
    // Only the range is stored; the way of choosing lives for this run only.
    QSettings ini(data.file(u"Task.ini"_s), QSettings::IniFormat);
    ini.beginGroup(kOptions);
    EXPECT_EQ(ini.childKeys(), (QStringList {u"Animate"_s, u"ChartEnd"_s, u"ChartStart"_s}));
    EXPECT_EQ(settings.readNumber(kOptions, u"ChartStart"_s, 0), dayNumber(QDate(2024, 3, 5)));

    // Cancel changes nothing.
    whenModal<TfrmSelectDateRange>([](TfrmSelectDateRange *d) {
        // The second dialog starts from the remembered way of choosing, Days.
        EXPECT_TRUE(d->findChild<QRadioButton *>(u"rbDays"_s)->isChecked());
        d->findChild<QRadioButton *>(u"rbMonths"_s)->click();
        d->findChild<QPushButton *>(u"btCancel"_s)->click();
    });
    child<QPushButton>(chart.get(), u"btDateRange"_s)->click();
    EXPECT_EQ(chart->range().start, dayNumber(QDate(2024, 3, 5)));
    // Months was clicked before the cancel, so the dialog's choice may reach the memory only
    // through OK.
    EXPECT_EQ(memory.way, DateRangeChoice::Way::Days);
}

TEST_F(TfrmChartTest, AFilterInForceNamesTheTitle)
{
    // Declared before the chart, so that the filter the store points to outlives the window that
    // draws with it.
    TaskFilter filter;
    filter.setShowDone(false);
    store.setFilter(&filter);
    auto chart = open();
    EXPECT_EQ(child<ShadowTitle>(chart.get(), u"lblTitle"_s)->text(),
              u"Filtered tasks from 3/1/2024 through 3/31/2024"_s);
    EXPECT_EQ(weekSet(*chart, 0)->sum(), 0);
    // The two open tasks in the range, those of 3 and 7 March.
    EXPECT_EQ(weekSet(*chart, 1)->sum(), 2);
}

TEST_F(TfrmChartTest, DragsZoomMoveAndResetTheGraph)
{
    auto chart = open();
    chart->resize(760, 520);
    auto *tabs = child<QTabWidget>(chart.get(), u"pgcChart"_s);
    tabs->setCurrentIndex(1);
    ChartView *view = chart->chartView(TfrmChart::Page::Hour);
    // Lets the new size and page take effect first; the plot area read below would otherwise be
    // out of date and the drags would miss.
    QApplication::processEvents();
    auto *x = qobject_cast<QValueAxis *>(view->chart()->axes(Qt::Horizontal).at(0));
    const QRect plot = view->chart()->plotArea().toRect();
    QWidget *port = view->viewport();
    // The events go to the viewport, where a graphics view takes its mouse input. A stop half way
    // makes the movement a drag and not a single jump.
    const auto drag = [&](Qt::MouseButton button, QPoint from, QPoint to) {
        QTest::mousePress(port, button, {}, from);
        QTest::mouseMove(port, (from + to) / 2);
        QTest::mouseMove(port, to);
        QTest::mouseRelease(port, button, {}, to);
    };
    ASSERT_EQ(x->min(), 0);
    ASSERT_EQ(x->max(), 48);
    // Upper left to lower right over the middle half zooms in on it.
    drag(Qt::LeftButton, plot.topLeft() + QPoint(plot.width() / 4, 5),
         plot.bottomRight() - QPoint(plot.width() / 4, 5));
    // A quarter of 48 half hours is cut from each side, leaving 12 to 36. The tolerance of 1
    // allows for whole pixels.
    EXPECT_NEAR(x->min(), 12, 1);
    EXPECT_NEAR(x->max(), 36, 1);
    // The right button moves the graph with the mouse.
    const double min = x->min();
    drag(Qt::RightButton, plot.center(), plot.center() + QPoint(plot.width() / 4, 0));
    // The view now spans 24 half hours, so dragging right by a quarter of the plot brings the
    // start 6 earlier, from 12 to about 6.
    EXPECT_NEAR(x->min(), min - 6, 1);
    // Lower right to upper left resets.
    drag(Qt::LeftButton, plot.center() + QPoint(40, 40), plot.center());
    EXPECT_EQ(x->min(), 0);
    EXPECT_EQ(x->max(), 48);
}

TEST_F(TfrmChartTest, DateMarksFallOnSevenDayStepsAndThinOutWhenCrowded)
{
    // Moves the start back to December, so the range to 31 March covers 122 days, too many for a
    // label every week in the narrow window.
    settings.writeNumber(kOptions, u"ChartStart"_s, dayNumber(QDate(2023, 12, 1)));
    auto chart = open();
    auto *tabs = child<QTabWidget>(chart.get(), u"pgcChart"_s);
    tabs->setCurrentIndex(2);
    // The rules below must hold in both a wide and a narrow window, whatever step is chosen.
    for (const int width : {1200, 500}) {
        chart->resize(width, 500);
        QApplication::processEvents();
        ChartView *view = chart->chartView(TfrmChart::Page::Day);
        auto *x = qobject_cast<QCategoryAxis *>(view->chart()->axes(Qt::Horizontal).at(0));
        const QStringList labels = x->categoriesLabels();
        ASSERT_GE(labels.size(), 2) << width;
        // A category's end value is where its mark stands, in day numbers, so the difference of
        // two neighbours is the step in days.
        const double step = x->endValue(labels[1]) - x->endValue(labels[0]);
        // Marks are counted from the first day of the range, not from a fixed weekday.
        EXPECT_EQ(std::fmod(x->endValue(labels[0]) - dayNumber(QDate(2023, 12, 1)), 7), 0);
        EXPECT_EQ(std::fmod(step, 7), 0);
        EXPECT_EQ(labels[0].size(), 11); // dd/mmm/yyyy
        // Turns the step from days into pixels: 14 days on an axis of 140 days drawn 400 pixels
        // wide are 40 pixels. That distance must exceed the width of a label, or neighbouring
        // dates would run into each other.
        const double pixelsApart = step * view->chart()->plotArea().width() / (x->max() - x->min());
        EXPECT_GT(pixelsApart, QFontMetrics(x->labelsFont()).horizontalAdvance(labels[0])) << width;
    }
}
