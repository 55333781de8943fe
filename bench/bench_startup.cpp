// Start-up of the real program with the 100,000-task store: from the start of the process to
// the first painted main window (load, sort, lists, calendars, first paint), run offscreen.
#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRuns = 15;

// A data folder with the generated store and an empty to-do list, settings and runtime
// folders of its own, and the switch that ends the program after its first paint.
QString prepareFolder()
{
    static QTemporaryDir config, runtime;
    const QString data = bench::workFolder() + QStringLiteral("/startup");
    QDir().mkpath(data);
    QFile::remove(data + QStringLiteral("/grid.grd"));
    QFile::copy(bench::storeFile(), data + QStringLiteral("/grid.grd"));
    QFile todo(data + QStringLiteral("/gridNon.grd"));
    if (todo.open(QIODevice::WriteOnly))
        todo.write("3,2\r\n0,0,Category\r\n1,0,What\r\n2,0,Done?\r\n");
    QFile::setPermissions(runtime.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("ORIEL_DATA_DIR", data.toUtf8());
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ORIEL_EXIT_AFTER_FIRST_PAINT", "1");
    return data;
}

void BM_StartupToFirstPaint(benchmark::State &state)
{
    prepareFolder();
    const QString program
        = QFileInfo(bench::programFolder() + QStringLiteral("/../oriel")).absoluteFilePath();
    std::vector<double> wall, inProcess;
    for (auto _ : state) {
        const auto run = bench::runProcess(program, {});
        const double painted = bench::figure(run.output, QStringLiteral("first_paint_ms"));
        if (painted <= 0) {
            state.SkipWithError("the program did not report its first paint");
            return;
        }
        state.SetIterationTime(run.seconds);
        wall.push_back(run.seconds * 1e3);
        inProcess.push_back(painted);
    }
    state.counters["process_median_ms"] = bench::median(wall);
    state.counters["first_paint_median_ms"] = bench::median(inProcess);
    state.counters["target_ms"] = 400;
}

} // namespace

BENCHMARK(BM_StartupToFirstPaint)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
