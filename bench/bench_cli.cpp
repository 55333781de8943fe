// oriel-cli as whole processes with the 100,000-task store, each beside its floor measured in
// the same run: the agenda of one day against the bare parse, an add and a completion against
// the bare parse plus the bare durable write, and the export of every task as iCalendar.
#include "BenchSupport.h"

#include "store/GridFile.h"
#include "store/GridTable.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

// Runs the command-line program as a child process against a private data folder and compares its
// median time with floors measured earlier in the same run. data() prepares the folder and the
// environment once, timeRuns() does the timing, and the global floors carry the two reference
// medians from the first benchmarks to the later ones. The order of registration therefore
// matters. If a floor was not run, for instance because a name filter left it out, it stays 0.
constexpr int kRuns = 15;

// Medians in seconds, where 0 means not measured. The ratios test for that before they divide.
struct Floors
{
    double parse = 0;
    double durableWrite = 0;
} floors;

QString cli()
{
    return QStringLiteral(ORIEL_CLI_PROGRAM);
}

// A data folder holding the benchmark store, with a runtime folder of its own so that no
// window of the user is seen, and the date in the middle of the store.
struct Data
{
    QString folder;
    QString middleDate;
    QString middleKey;
};

const Data &data()
{
    static const Data d = [] {
        Data made;
        // The old folder has to go first: QFile::copy() does not overwrite, so a store left by an
        // earlier run, with its added tasks, would otherwise stay in use.
        made.folder = bench::workFolder() + QStringLiteral("/cli-data");
        QDir(made.folder).removeRecursively();
        QDir().mkpath(made.folder);
        QFile::copy(bench::storeFile(), made.folder + QStringLiteral("/grid.grd"));
        GridFile::save(GridTable(3, 2), made.folder + QStringLiteral("/gridNon.grd"));
        const QString run = bench::workFolder() + QStringLiteral("/cli-run");
        QDir().mkpath(run);
        // The XDG convention wants a runtime folder that its owner alone can access.
        QFile::setPermissions(
            run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Changes this process's own environment, which the children inherit, so it must happen
        // before the first one starts. The callers ensure this by calling data() while building
        // their arguments.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(run));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(run));
        TaskStore store;
        // Loaded in this process just to find a date and a key that exist in the store; none of it
        // is timed.
        store.load(made.folder + QStringLiteral("/grid.grd"));
        made.middleDate = dateOfDay(store.rowDay(store.lastRow() / 2)).toString(Qt::ISODate);
        made.middleKey = store.cell(TaskStore::Key, store.lastRow() / 2);
        return made;
    }();
    return d;
}

double timeRuns(benchmark::State &state, const QString &program, const QStringList &arguments)
{
    std::vector<double> times;
    for (auto _ : state) {
        // The time is the one measured by runProcess(), so the library's own bookkeeping stays out
        // of it.
        const auto run = bench::runProcess(program, arguments);
        state.SetIterationTime(run.seconds);
        times.push_back(run.seconds);
    }
    const double median = bench::median(times);
    state.counters["median_ms"] = median * 1e3;
    return median;
}

void BM_FloorParse(benchmark::State &state)
{
    floors.parse = bench::floorParseProcess(state, data().folder + QStringLiteral("/grid.grd"));
}

void BM_FloorDurableWrite(benchmark::State &state)
{
    // Writes to a target outside the data folder, which leaves the store the commands use
    // untouched.
    floors.durableWrite
        = bench::floorDurableWrite(state, data().folder + QStringLiteral("/grid.grd"),
                                   bench::workFolder() + QStringLiteral("/cli-floor-target"));
}

void BM_AgendaOfOneDay(benchmark::State &state)
{
    const double median = timeRuns(
        state, cli(),
        {QStringLiteral("--data-dir"), data().folder, QStringLiteral("agenda"), data().middleDate});
    // Reading needs no write, so the parse alone is the floor. With a parse of 0.100 s and a
    // median of 0.140 s the ratio is 1.4, to be read against the limit of 1.5.
    state.counters["ratio_to_floor"] = floors.parse > 0 ? median / floors.parse : 0;
    state.counters["limit_ratio"] = 1.5;
}

void BM_Add(benchmark::State &state)
{
    // The runs share one data folder, so tasks added by earlier runs are in the store that later
    // ones load.
    const double median = timeRuns(
        state, cli(),
        {QStringLiteral("--data-dir"), data().folder, QStringLiteral("add"), data().middleDate,
         QStringLiteral("--time"), QStringLiteral("10:00"), QStringLiteral("Benchmark task")});
    // Both floors must have run for this sum to mean anything: 0.100 s and 0.050 s give 0.150 s,
    // so a median of 0.270 s is a ratio of 1.8.
    const double floor = floors.parse + floors.durableWrite;
    state.counters["ratio_to_floor"] = floor > 0 ? median / floor : 0;
    state.counters["limit_ratio"] = 2;
}

void BM_DoneOfOneTask(benchmark::State &state)
{
    const double median = timeRuns(
        state, cli(),
        {QStringLiteral("--data-dir"), data().folder, QStringLiteral("done"), data().middleKey});
    const double floor = floors.parse + floors.durableWrite;
    state.counters["ratio_to_floor"] = floor > 0 ? median / floor : 0;
}

void BM_ExportEveryTaskAsICalendar(benchmark::State &state)
{
    const QString out = bench::workFolder() + QStringLiteral("/cli-export.ics");
    timeRuns(state, cli(),
             {QStringLiteral("--data-dir"), data().folder, QStringLiteral("export"),
              QStringLiteral("--ics"), out});
    // Read after the last run, in units of a million bytes.
    state.counters["ics_MB"] = QFileInfo(out).size() / 1e6;
    state.counters["limit_ms"] = 1500;
}

} // namespace

// The two floors are registered ahead of the commands because the library runs benchmarks in this
// order by default.
BENCHMARK(BM_FloorParse)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorDurableWrite)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AgendaOfOneDay)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Add)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DoneOfOneTask)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportEveryTaskAsICalendar)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
