// Figures of the task store with 100,000 tasks, each beside its floor (the bare line splitter
// and the bare durable write, run in the same session).
#include "BenchSupport.h"

#include "store/GridFile.h"
#include "store/GridTable.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <numeric>
#include <random>

namespace {

// Set by the two floor benchmarks and read by the later ones that divide by them. A value still at
// 0 means that floor has not run, for instance because a filter left it out, and the ratio is then
// reported as 0 instead of dividing by zero.
struct Floors
{
    double parseProcess = 0; // seconds, whole process
    double durableWrite = 0; // seconds, in-process phases of writefsync
} floors;

constexpr int kRuns = 15;

void BM_FloorParseProcess(benchmark::State &state)
{
    const QString file = bench::storeFile();
    floors.parseProcess = bench::floorParseProcess(state, file);
    state.counters["file_MB"] = QFileInfo(file).size() / 1e6;
}

// Each iteration starts store_load as a process of its own, takes its wall time as the iteration's
// time and picks the other figures by name out of the line it prints. Renaming a figure there
// means renaming it here.
void BM_LoadStoreProcess(benchmark::State &state)
{
    const QString file = bench::storeFile();
    std::vector<double> times, inProcess, cpu, peaks;
    for (auto _ : state) {
        const auto run
            = bench::runProcess(bench::programFolder() + QStringLiteral("/store_load"), {file});
        state.SetIterationTime(run.seconds);
        times.push_back(run.seconds);
        inProcess.push_back(bench::figure(run.output, QStringLiteral("load_ms")));
        cpu.push_back(bench::figure(run.output, QStringLiteral("cpu_ms")));
        peaks.push_back(bench::figure(run.output, QStringLiteral("peak_kb")));
    }
    const double median = bench::median(times);
    // In units of 1024 * 1024 bytes, to match the peak, which comes in units of 1024 bytes;
    // file_MB of the floor benchmark counts in millions of bytes instead.
    const double fileMB = QFileInfo(file).size() / 1048576.0;
    const double peakMB = bench::median(peaks) / 1024.0;
    state.counters["median_ms"] = median * 1e3;
    state.counters["load_in_process_ms"] = bench::median(inProcess);
    // The reader uses up to four threads: the work they do together, beside the wall time.
    state.counters["cpu_ms"] = bench::median(cpu);
    // The processor time is in milliseconds and the floor in seconds, hence the division by 1e3.
    state.counters["cpu_ratio_to_floor"]
        = floors.parseProcess > 0 ? bench::median(cpu) / 1e3 / floors.parseProcess : 0;
    state.counters["ratio_to_floor"] = floors.parseProcess > 0 ? median / floors.parseProcess : 0;
    state.counters["peak_MB"] = peakMB;
    // A file of 40 MB gives a limit of 150 MB. It is reported beside the peak and not enforced
    // here.
    state.counters["peak_limit_MB"] = 3 * fileMB + 30;
}

void BM_FloorDurableWrite(benchmark::State &state)
{
    floors.durableWrite = bench::floorDurableWrite(
        state, bench::storeFile(), bench::workFolder() + QStringLiteral("/floor-target"));
}

// A date of three tasks from the second half of the store, else the nearest to three tasks
// anywhere (a small store may have none).
int threeTaskDay(const TaskStore &store)
{
    int best = store.rowDay(1), bestDistance = INT_MAX;
    for (int row = 1; row <= store.lastRow();) {
        const int count = store.countShownRows(row);
        // The size counts double and the wrong half adds 1: three tasks in the first half score 1,
        // four tasks in the second half score 2, so the right size wins over the right place.
        // Among equal scores the first date found stays.
        const int distance = std::abs(count - 3) * 2 + (row < store.lastRow() / 2 ? 1 : 0);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = store.rowDay(row);
        }
        if (distance == 0)
            break;
        // Goes on by the whole count so that a date is weighed once; the 1 keeps the loop moving
        // should a count be 0.
        row += std::max(count, 1);
    }
    return best;
}

// One edit of a date with three tasks: write the day list back, tidy, sort and save durably.
void BM_EditRoundTrip(benchmark::State &state)
{
    const QString folder = bench::workFolder() + QStringLiteral("/edit");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/grid.grd");
    TaskStore store;
    store.load(bench::storeFile());
    const int day = threeTaskDay(store);
    GridTable list(TaskStore::kDayColumns, 2);
    std::vector<double> times;
    int n = 0;
    for (auto _ : state) {
        // Reading the day and editing it stay outside the timer, which covers writeToStore alone.
        // The growing number makes the text differ from the one saved by the iteration before.
        store.readFromStore(day, list);
        list.setCell(2, 1, QStringLiteral("edited %1").arg(++n));
        QElapsedTimer timer;
        timer.start();
        // Saves to the path in the edit folder, so the store file the other benchmarks load stays
        // as it is.
        store.writeToStore(day, list, path);
        const double s = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        times.push_back(s);
    }
    const double median = bench::median(times);
    state.counters["median_ms"] = median * 1e3;
    state.counters["ratio_to_floor"] = floors.durableWrite > 0 ? median / floors.durableWrite : 0;
}

// The benchmark store written in a shuffled row order, as a hand-edited or merged file may be:
// loading it must sort it in O(n log n).
QString unsortedStoreFile()
{
    // Built at the first call and kept on disk, where later runs find it by its name. An existing
    // file is returned unread, so a change to how it is made needs a new name.
    static const QString path = [] {
        const QString p
            = bench::workFolder() + QStringLiteral("/unsorted-%1-v2.grd").arg(bench::storeTasks());
        if (QFileInfo::exists(p))
            return p;
        GridTable table(TaskStore::kColumns, 1);
        GridFile::load(table, bench::storeFile());
        std::vector<int> order(table.rowCount());
        std::iota(order.begin(), order.end(), 0);
        // Row 0 keeps its place, since the tasks start at row 1. The fixed seed makes the shuffle
        // repeatable.
        std::shuffle(order.begin() + 1, order.end(), std::mt19937(3));
        table.permuteRows(order);
        GridFile::save(table, p);
        return p;
    }();
    return path;
}

void BM_LoadUnsortedStore(benchmark::State &state)
{
    const QString file = unsortedStoreFile();
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Construction counts towards the time; destruction comes after the time has been taken
        // and does not.
        TaskStore store;
        store.load(file);
        const double s = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        times.push_back(s);
        benchmark::DoNotOptimize(store.rowCount());
    }
    state.counters["median_ms"] = bench::median(times) * 1e3;
    state.counters["tasks"] = bench::storeTasks();
}

TaskStore &loadedStore()
{
    // Loaded once, at the first call, and shared by the two lookup benchmarks, which call this
    // before their timed loops.
    static TaskStore store = [] {
        TaskStore s;
        s.load(bench::storeFile());
        return s;
    }();
    return store;
}

void BM_FirstShownRow(benchmark::State &state)
{
    const TaskStore &store = loadedStore();
    const int first = store.rowDay(1), last = store.rowDay(store.lastRow());
    std::mt19937 rng(7);
    // The dates are drawn beforehand so that the loop does not time the generator. They span the
    // first to the last date of the store, both included, and may hit dates without tasks. As 4096
    // is a power of two, the mask wraps the index: 4096 & 4095 is 0.
    std::vector<int> days(4096);
    for (int &d : days)
        d = first + static_cast<int>(rng() % (last - first + 1));
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.firstShownRow(days[i++ & 4095]));
}

void BM_DateDoneStateOfAMonthCalendar(benchmark::State &state)
{
    const TaskStore &store = loadedStore();
    // One iteration asks for 42 dates in a row, six weeks of seven days, so the reported time is
    // for all of them together.
    const int start = store.rowDay(store.lastRow() / 3);
    for (auto _ : state)
        for (int d = start; d < start + 42; ++d)
            benchmark::DoNotOptimize(store.dateDoneState(d, true, true));
}

} // namespace

// Benchmarks run in the order they are registered, so each floor must stay above those that divide
// by it. UseManualTime makes the library take the times given to SetIterationTime.
BENCHMARK(BM_FloorParseProcess)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadStoreProcess)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorDurableWrite)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditRoundTrip)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadUnsortedStore)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
// These two set no time themselves; the library times the loop and chooses the number of
// iterations.
BENCHMARK(BM_FirstShownRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DateDoneStateOfAMonthCalendar)->Unit(benchmark::kMicrosecond);
