// Figures of the year view and the web calendar publisher over a 100,000-task store:
// opening the year view to its first paint (budget 100 ms), repainting its twelve calendars
// after a change (5 ms), publishing the busiest month page (5 ms) and the whole range of
// years, index and month pages with details (3 s).
#include "BenchSupport.h"

#include "holidays/HolidayQuery.h"
#include "output/TfrmYear.h"
#include "output/WebCalTasks.h"
#include "output/WebCalendar.h"
#include "platform/Clock.h"
#include "platform/QtDesktopServices.h"
#include "platform/QtPrinter.h"
#include "platform/QtPrompts.h"
#include "platform/QtSoundOutput.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>

namespace {

// Time stands still at m_now until somebody assigns it, so what the benchmarks draw and publish
// doesn't depend on the day they run.
class StillClock : public Clock
{
public:
    QDateTime now() const override { return m_now; }
    QDateTime m_now;
};

// Answers the title question; nothing else is asked of a run that succeeds.
class TitlePrompts : public QtPrompts
{
public:
    using QtPrompts::QtPrompts;
    // A fixed answer instead of a dialog lets PublishIt run unattended; a modal dialog would block
    // the pass and count the wait as publishing time.
    std::optional<QString> inputText(const QString &, const QString &, const QString &) override
    {
        return QStringLiteral("Bench");
    }
    void information(const QString &) override { }
};

// Everything the benchmarks share. The order of members matters: prompts is built from sound and
// settings from a path in folder, so sound and folder must be declared before them.
struct Setup
{
    TaskStore store;
    Options options;
    NoHolidays holidays;
    StillClock clock;
    QtSoundOutput sound;
    TitlePrompts prompts {sound};
    QtDesktopServices desktop;
    QtPrinter printer;
    QTemporaryDir folder;
    SettingsStore settings {folder.filePath(QStringLiteral("Task.ini"))};
    QDate busiestMonth;
    int firstYear = 0, lastYear = 0;

    // The one temporary folder serves as both paths of the context, so it must exist as long as
    // anything made with the context is in use. QTemporaryDir removes it when Setup is destroyed.
    AppContext context()
    {
        return AppContext {prompts,  sound,   clock,         desktop,
                           settings, printer, folder.path(), folder.path()};
    }
};

// Built and filled on the first call, then shared by all benchmarks. They call it before they
// start a timer, so loading the store is in none of the figures. The static flag makes the lambda
// run just once, however often setup() is called.
Setup &setup()
{
    static Setup s;
    static const bool ready = [] {
        s.store.load(bench::storeFile());
        // Noon on the day of the middle row: with 100,000 rows that is row 50,000. Today then
        // falls among the tasks and not at an edge of the store. Rows count from 1.
        s.clock.m_now = QDateTime(dateOfDay(s.store.rowDay(s.store.lastRow() / 2)), QTime(12, 0));
        std::map<std::pair<int, int>, int> counts;
        for (int r = 1; r <= s.store.lastRow(); ++r) {
            const QDate d = dateOfDay(s.store.rowDay(r));
            ++counts[{d.year(), d.month()}];
        }
        int most = 0;
        // The map is ordered by year and month and the comparison is strict, so the earliest month
        // wins a tie: with 410 tasks in both March and May of a year, March stays.
        for (const auto &[month, count] : counts)
            if (count > most) {
                most = count;
                s.busiestMonth = QDate(month.first, month.second, 1);
            }
        // Taking the first and last rows as the first and last years relies on the store's rows
        // being in date order.
        s.firstYear = dateOfDay(s.store.rowDay(1)).year();
        s.lastYear = dateOfDay(s.store.rowDay(s.store.lastRow())).year();
        return true;
    }();
    (void)ready;
    return s;
}

// Callbacks for a view without a main window: choosing a date yields an empty string and filters
// count as off.
TfrmYear::Host quietHost()
{
    TfrmYear::Host host;
    host.selectDate = [](QDate) { return QString(); };
    host.filtersOn = [] { return false; };
    return host;
}

// A new view is made in every pass, because only the first paint of a fresh window is wanted.
// Construction, start() and show() are inside the measured time.
void BM_YearViewFirstPaint(benchmark::State &state)
{
    Setup &s = setup();
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        {
            TfrmYear view(s.store, s.options, s.holidays, s.context(), quietHost());
            view.start(s.clock.today(), Qt::Sunday);
            view.show();
            view.repaint(); // paints the window and its twelve calendars now
            // Read before the closing brace, so the destruction of the view is left out of the
            // figure.
            times.push_back(timer.nsecsElapsed() / 1e9);
            state.SetIterationTime(times.back());
        }
        // Events still queued are handled here, between two timers, so they don't land in the next
        // pass.
        QApplication::processEvents();
    }
    state.counters["median_ms"] = bench::median(times) * 1e3;
    state.counters["budget_ms"] = 100;
}

// Unlike the first-paint benchmark, one view serves all passes. Its size is fixed and the pending
// events are handled before the loop, so layout and first paint are over when timing starts.
void BM_YearViewRepaint(benchmark::State &state)
{
    Setup &s = setup();
    TfrmYear view(s.store, s.options, s.holidays, s.context(), quietHost());
    view.start(s.clock.today(), Qt::Sunday);
    view.resize(800, 600);
    view.show();
    QApplication::processEvents();
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Each calendar is repainted directly and at once; one pass is the sum of twelve
        // synchronous paints.
        for (int m = 1; m <= 12; ++m)
            view.calendar(m)->repaint();
        times.push_back(timer.nsecsElapsed() / 1e9);
        state.SetIterationTime(times.back());
    }
    state.counters["median_ms"] = bench::median(times) * 1e3;
    state.counters["budget_ms"] = 5;
}

// Ties the calendar to the functions that write its day cells and details. cal holds a pointer to
// copies and callbacks that capture this, so a Publisher must stay where it was built: a copied or
// moved one would still refer to the old object. copies is declared first so that it outlives cal.
struct Publisher
{
    WebCalDayChoices copies;
    WebCalendar cal;
    explicit Publisher(Setup &s)
        : cal(s.store)
    {
        cal.setDayChoices(&copies);
        // The callbacks read copies through this when they are called, so they see the choices
        // assigned at the end of the constructor, not those present here.
        cal.setDayCellWriter([&s, this](QDate d) {
            return WebCalTasks::HTMLDumpEventDay(s.store, s.holidays, copies, d);
        });
        cal.setDetailLister([&s, this](QDate d, QStringList &lines) {
            WebCalTasks::HTMLDumpEventDetails(s.store, copies, d, lines);
        });
        cal.today = s.clock.today();
        cal.choices.withinDay = true;
        cal.choices.details = true;
        copies = {true, true, false, 50, true, true};
    }
};

void BM_PublishBusiestMonth(benchmark::State &state)
{
    Setup &s = setup();
    Publisher p(s);
    p.cal.choices.file = s.folder.filePath(QStringLiteral("month.htm"));
    p.cal.choices.startYear = s.firstYear;
    p.cal.choices.endYear = s.lastYear;
    p.cal.monthDate = s.busiestMonth;
    // The counts are made once, after the years and the month are set and before the loop, so the
    // figure covers publishing the page alone.
    p.cal.ComputeMonthlyCounts();
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        p.cal.PublishThisMonth(true, true, s.busiestMonth);
        times.push_back(timer.nsecsElapsed() / 1e9);
        state.SetIterationTime(times.back());
    }
    state.counters["median_ms"] = bench::median(times) * 1e3;
    state.counters["budget_ms"] = 5;
}

// The same page made in memory, without the durable write.
void BM_BusiestMonthPageText(benchmark::State &state)
{
    Setup &s = setup();
    Publisher p(s);
    p.cal.choices.startYear = s.firstYear;
    p.cal.choices.endYear = s.lastYear;
    p.cal.monthDate = s.busiestMonth;
    p.cal.ComputeMonthlyCounts();
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // DoNotOptimize makes the page count as used, so the compiler can't drop the work that
        // produces it.
        benchmark::DoNotOptimize(p.cal.monthPage(true, true, s.busiestMonth));
        times.push_back(timer.nsecsElapsed() / 1e9);
        state.SetIterationTime(times.back());
    }
    state.counters["median_ms"] = bench::median(times) * 1e3;
}

// The floor of the page's durable save: its bytes written through QSaveFile alone.
void BM_BusiestMonthSaveFloor(benchmark::State &state)
{
    Setup &s = setup();
    Publisher p(s);
    p.cal.choices.startYear = s.firstYear;
    p.cal.choices.endYear = s.lastYear;
    p.cal.monthDate = s.busiestMonth;
    p.cal.ComputeMonthlyCounts();
    // The page is made once, ahead of the loop; the passes time nothing but the saving of these
    // bytes.
    const QByteArray bytes = p.cal.monthPage(true, true, s.busiestMonth);
    const QString path = s.folder.filePath(QStringLiteral("floor.htm"));
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // QSaveFile writes to a temporary file and puts it in place of the target on commit(), so
        // the commit belongs inside the timer. The conditions stop at the first failure: a short
        // write is never committed.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
            || file.write(bytes) != bytes.size() || !file.commit())
            state.SkipWithError("cannot write");
        times.push_back(timer.nsecsElapsed() / 1e9);
        state.SetIterationTime(times.back());
    }
    state.counters["bytes"] = bytes.size();
    state.counters["median_ms"] = bench::median(times) * 1e3;
}

// Each pass gets a new Publisher, built along with the folder before the timer starts, so nothing
// PublishIt leaves in the object reaches the next pass.
void BM_PublishAllYears(benchmark::State &state)
{
    Setup &s = setup();
    std::vector<double> times;
    for (auto _ : state) {
        Publisher p(s);
        p.cal.choices.yearMode = true;
        p.cal.choices.folder = s.folder.filePath(QStringLiteral("site"));
        QDir().mkpath(p.cal.choices.folder);
        p.cal.choices.startYear = s.firstYear;
        p.cal.choices.endYear = s.lastYear;
        QElapsedTimer timer;
        timer.start();
        if (!p.cal.PublishIt(true, s.prompts))
            state.SkipWithError("publishing failed");
        times.push_back(timer.nsecsElapsed() / 1e9);
        state.SetIterationTime(times.back());
    }
    // Both end years are published, hence the 1: 2001 to 2020 makes 20 years.
    state.counters["years"] = s.lastYear - s.firstYear + 1;
    state.counters["median_ms"] = bench::median(times) * 1e3;
    state.counters["budget_ms"] = 3000;
}

} // namespace

BENCHMARK(BM_YearViewFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearViewRepaint)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PublishBusiestMonth)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusiestMonthPageText)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusiestMonthSaveFloor)->UseManualTime()->Unit(benchmark::kMillisecond);
// A fixed count keeps the run short: at the budget of 3 s a pass, three passes take about 9 s.
BENCHMARK(BM_PublishAllYears)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    // Has to come before QApplication, which picks its platform plugin on construction; a platform
    // set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
