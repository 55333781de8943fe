// Figures of the calendar redraw: after a change, all four calendars recoloured and painted
// from a 100,000-task store (budget: 2 ms for the four).
#include "BenchSupport.h"

#include "holidays/HolidayQuery.h"
#include "mainwindow/CalendarPanel.h"
#include "platform/Clock.h"
#include "settings/Options.h"
#include "store/RowFilter.h"
#include "store/TaskStore.h"
#include "store/Utility.h"
#include "widgets/MonthCalendar.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

// Times the recolouring and painting of one panel's calendars at two sizes, with and without a
// filter. The benchmarks share one Setup, loaded on first use, and differ only in what they pass
// to redraw(). That function builds a panel, lets it settle on screen, then times each round
// itself and gives the seconds both to the library and to its own median. The clock stands still,
// so the day of the run does not change what is drawn.
class StillClock : public Clock
{
public:
    QDateTime now() const override { return m_now; }
    QDateTime m_now;
};

// Hides one category, so that every lookup asks the filter for each row.
class HideOneCategory : public RowFilter
{
public:
    bool PassesFilter(const QString &, const QString &category) const override
    {
        return category != QLatin1String("Work");
    }
    bool FiltersOn() const override { return true; }
};

struct Setup
{
    TaskStore store;
    Options options;
    NoHolidays holidays;
    StillClock clock;
    HideOneCategory filter;
};

Setup &setup()
{
    static Setup s = [] {
        Setup s;
        // The load has to come first, since the date below is read from the row halfway down: row
        // 50,000 if lastRow() is 100,000.
        s.store.load(bench::storeFile());
        // A date in the middle of the store's twenty years: every shown cell has tasks.
        s.clock.m_now = QDateTime(dateOfDay(s.store.rowDay(s.store.lastRow() / 2)), QTime(12, 0));
        return s;
    }();
    return s;
}

void redraw(benchmark::State &state, QSize size, bool filtered)
{
    Setup &s = setup();
    // The filter is set before the panel is built, so the first paint already sees it. It lives in
    // the same Setup as the store, so the pointer stays valid.
    s.store.setFilter(filtered ? &s.filter : nullptr);
    CalendarPanel panel(s.store, s.options, s.holidays, s.clock);
    panel.resize(size);
    panel.show();
    // Handles the show and the first paint here, which keeps them out of the first timed round.
    QApplication::processEvents();
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        panel.refreshMarks(CalendarPanel::Refresh::All);
        // repaint() paints before it returns, whereas update() would leave the work to the event
        // loop, after the timer has been read.
        for (int i = 0; i < CalendarPanel::kCalendars; ++i)
            panel.calendar(i)->repaint();
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
    state.counters["median_ms"] = bench::median(times) * 1e3;
    state.counters["budget_ms"] = 2;
    // The store outlives this benchmark, so a filter left on would carry over to other users of
    // it.
    s.store.setFilter(nullptr);
}

void BM_RedrawFourCalendars480x500(benchmark::State &state)
{
    redraw(state, {480, 500}, false);
}

void BM_RedrawFourCalendars300x330(benchmark::State &state)
{
    redraw(state, {300, 330}, false);
}

void BM_RedrawFourCalendarsFiltered480x500(benchmark::State &state)
{
    redraw(state, {480, 500}, true);
}

} // namespace

BENCHMARK(BM_RedrawFourCalendars480x500)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawFourCalendars300x330)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawFourCalendarsFiltered480x500)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Must precede QApplication, which picks its platform plugin while being constructed. A value
    // set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
