// Figures of the commands that work on the whole 100,000-task store at once: a daily series
// over the longest range (generated, inserted, sorted and saved), a search step that finds
// nothing, and moving 1,000 not-done tasks forward.
#include "BenchSupport.h"

#include "mainwindow/TextSearch.h"
#include "recurrence/InsertEvent.h"
#include "recurrence/RecurrenceGenerator.h"
#include "settings/MoveTasks.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

// Fixed, so that the library doesn't pick the number of passes from their duration.
constexpr int kRuns = 15;

// The pristine store, loaded on the first call. It is const because benchmarks that change tasks
// must do so on the copies timedRuns makes.
const TaskStore &loadedStore()
{
    static const TaskStore store = [] {
        TaskStore s;
        s.load(bench::storeFile());
        return s;
    }();
    return store;
}

// Gives each benchmark its own folder under the work folder, creates it, and returns the path of
// the grid file inside, not of the folder.
QString outputPath(const QString &name)
{
    const QString folder = bench::workFolder() + u'/' + name;
    QDir().mkpath(folder);
    return folder + QStringLiteral("/grid.grd");
}

// Runs work on a fresh copy of the store in each pass. The copy is made before the timer starts,
// so it isn't counted, and no pass sees the tasks an earlier one inserted or moved.
template<typename Work> void timedRuns(benchmark::State &state, Work work)
{
    std::vector<double> times;
    for (auto _ : state) {
        TaskStore store = loadedStore();
        QElapsedTimer timer;
        timer.start();
        work(store);
        const double s = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        times.push_back(s);
    }
    state.counters["median_ms"] = bench::median(times) * 1e3;
}

void BM_DailySeries7400DaysInsertSortSave(benchmark::State &state)
{
    const QString path = outputPath(QStringLiteral("recur"));
    // A quarter of the way in, row 25,000 of 100,000, so the series starts among existing tasks
    // and sorting has to merge the two.
    const QDate start = dateOfDay(loadedStore().rowDay(loadedStore().lastRow() / 4));
    const EventTemplate event {QStringLiteral("8:30 AM"), QStringLiteral("Home"),
                               QStringLiteral("No"), QStringLiteral("water the plants")};
    timedRuns(state, [&](TaskStore &store) {
        // The generator is built inside the timed work because making the dates is part of the
        // figure. Inserting comes before SortGridStore, which puts the new rows in order and
        // writes the file.
        RecurrenceGenerator generator(start, start.addDays(RecurrenceGenerator::kMaxRangeDays));
        generator.doDaily(1, {});
        insertEvents(store, generator.dates(), event);
        store.SortGridStore(path);
        benchmark::DoNotOptimize(generator.dates().size());
    });
}

// A word that isn't in the store makes the search go through all of it, the longest a single step
// can take. start() resets the search before each timer, so each pass begins anew.
void searchWithoutHit(benchmark::State &state, MatchCase matchCase, WholeWord wholeWord)
{
    const TaskStore &store = loadedStore();
    const SearchRequest request {QStringLiteral("Zanzibar"), SearchDirection::Down, matchCase,
                                 wholeWord};
    TextSearch search;
    std::vector<double> times;
    for (auto _ : state) {
        search.start();
        QElapsedTimer timer;
        timer.start();
        const auto step = search.findNext(store, request);
        const double s = timer.nsecsElapsed() / 1e9;
        // A hit would end the search early and make the time meaningless, so it is reported as an
        // error.
        if (step.found())
            state.SkipWithError("the word was found");
        state.SetIterationTime(s);
        times.push_back(s);
    }
    state.counters["median_ms"] = bench::median(times) * 1e3;
    state.counters["rows"] = store.lastRow();
}

void BM_SearchWithoutHit(benchmark::State &state)
{
    searchWithoutHit(state, MatchCase::No, WholeWord::No);
}
void BM_SearchWithoutHitWholeWord(benchmark::State &state)
{
    searchWithoutHit(state, MatchCase::No, WholeWord::Yes);
}
void BM_SearchWithoutHitMatchCase(benchmark::State &state)
{
    searchWithoutHit(state, MatchCase::Yes, WholeWord::No);
}

// The first range from the store's start that holds at least 1,000 not-done tasks.
std::pair<QDate, QDate> rangeOfThousand(const TaskStore &store)
{
    const QDate from = dateOfDay(store.rowDay(1));
    int count = 0;
    for (int r = 1; r <= store.lastRow(); ++r)
        if (store.cell(TaskStore::Done, r) == QLatin1String("No") && ++count == 1000) {
            // Finish the date so that the last one is taken whole.
            return {from, dateOfDay(store.rowDay(r))};
        }
    // With fewer than 1,000 such tasks the range is the whole store.
    return {from, dateOfDay(store.rowDay(store.lastRow()))};
}

// The range is found once, outside the timed work. Every pass starts from an equal store, so the
// count kept from the last pass stands for all. It can exceed 1,000, because the last date is
// taken whole.
void moveThousand(benchmark::State &state, bool save)
{
    const auto [from, through] = rangeOfThousand(loadedStore());
    // Forty days past the end of the range, so the target is never one of the dates being moved.
    const QDate target = through.addDays(40);
    const QString path = outputPath(QStringLiteral("move"));
    int moved = 0;
    timedRuns(state, [&](TaskStore &store) {
        moved = MoveTasks::moveForward(store, from, through, target);
        if (save)
            store.save(path);
    });
    state.counters["moved"] = moved;
}

void BM_MoveThousandForward(benchmark::State &state)
{
    moveThousand(state, false);
}
// The difference from BM_MoveThousandForward is the cost of saving the store.
void BM_MoveThousandForwardAndSave(benchmark::State &state)
{
    moveThousand(state, true);
}

} // namespace

BENCHMARK(BM_DailySeries7400DaysInsertSortSave)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchWithoutHit)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchWithoutHitWholeWord)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchWithoutHitMatchCase)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveThousandForward)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveThousandForwardAndSave)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
