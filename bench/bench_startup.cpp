// Start-up of the real program with the benchmark store: from the start of the process to its
// report of the first painted main window (load, sort, lists, calendars, first paint), beside a
// bare Qt main window measured the same way in the same run; the time to the process's end is
// shown beside it. Under a real X server when DISPLAY is set (run it with xvfb-run),
// offscreen otherwise. Today holds tasks; a second figure has one of them alarmed earlier today,
// so the start-up catch-up shows the alarm panel over the window and sounds it.
#include "BenchSupport.h"

#include "store/DateFormat.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kRuns = 15;

double bareMedian = 0;

struct PaintedRun
{
    double toPainted = 0; // seconds from the start of the process to its report of the paint
    double toEnd = 0; // seconds to its end, the teardown of its memory included
    QString output;
};

// Starts the program and notes when its report of the first paint arrives: the whole process up
// to the painted window (loading, linking, every start-up step), without the kernel's teardown
// of the memory of a process that leaves right after painting, which no user waits for.
PaintedRun runUntilPainted(const QString &program)
{
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    PaintedRun run;
    QByteArray output;
    while (process.state() != QProcess::NotRunning || process.bytesAvailable() > 0) {
        if (!process.waitForReadyRead(30'000) && process.bytesAvailable() == 0)
            break;
        output += process.readAllStandardOutput();
        if (run.toPainted == 0 && output.contains("first_paint_ms=") && output.endsWith('\n'))
            run.toPainted = timer.nsecsElapsed() / 1e9;
    }
    process.waitForFinished(-1);
    run.toEnd = timer.nsecsElapsed() / 1e9;
    run.output = QString::fromLocal8Bit(output + process.readAllStandardOutput());
    return run;
}

// The benchmark store with today's tasks added, made once: with one of them alarmed earlier
// today (the start-up alarm covers the window and sounds), or none alarmed.
QString storeWithToday(bool alarm)
{
    static QString paths[2];
    QString &path = paths[alarm ? 1 : 0];
    if (path.isEmpty())
        path = [alarm] {
            const QString p = bench::workFolder()
                + (alarm ? QStringLiteral("/startup-store-alarm.grd")
                         : QStringLiteral("/startup-store.grd"));
            TaskStore store;
            store.load(bench::storeFile());
            const int today = dayNumber(QDate::currentDate());
            const QTime now = QTime::currentTime();
            const QTime earlier = now.addSecs(-3600) < now ? now.addSecs(-3600) : QTime(0, 0);
            const auto time = [](QTime t) { return DateFormat::format(QStringLiteral("t"), t); };
            int sequence = store.FindNextStoreFraction(today);
            store.addDatedTask(today, sequence++,
                               {time(earlier), QStringLiteral("Work"),
                                QStringLiteral("Call the office \u2013 earlier today"),
                                QStringLiteral("No"),
                                alarm ? QStringLiteral("Yes") : QStringLiteral("No")});
            for (int h = 8; h < 18; h += 2)
                store.addDatedTask(today, sequence++,
                                   {time(QTime(h, 30)), QStringLiteral("Home"),
                                    QStringLiteral("Today\u2019s task at %1").arg(h),
                                    QStringLiteral("No"), QStringLiteral("No")});
            store.SortGridStore(p);
            return p;
        }();
    return path;
}

// A new data folder for every run, so that nothing one run leaves (the alarm it sounded, the
// settings it wrote) changes the next.
void prepareRun(bool alarm = false)
{
    static QTemporaryDir config, runtime;
    const QString data = bench::workFolder() + QStringLiteral("/startup");
    QDir(data).removeRecursively();
    QDir().mkpath(data);
    QFile::copy(storeWithToday(alarm), data + QStringLiteral("/grid.grd"));
    QFile todo(data + QStringLiteral("/gridNon.grd"));
    if (todo.open(QIODevice::WriteOnly))
        todo.write("3,2\r\n0,0,Category\r\n1,0,What\r\n2,0,Done?\r\n");
    QDir(config.path()).removeRecursively();
    QDir().mkpath(config.path());
    QFile::setPermissions(runtime.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("ORIEL_DATA_DIR", data.toUtf8());
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    else
        qunsetenv("QT_QPA_PLATFORM");
    qputenv("ORIEL_EXIT_AFTER_FIRST_PAINT", "1");
}

void BM_BareQtWindowFirstPaint(benchmark::State &state)
{
    prepareRun();
    std::vector<double> painted, wall;
    for (auto _ : state) {
        const auto run = runUntilPainted(bench::programFolder() + QStringLiteral("/bare_window"));
        if (run.toPainted <= 0) {
            state.SkipWithError("the bare window did not report its first paint");
            return;
        }
        state.SetIterationTime(run.toPainted);
        painted.push_back(run.toPainted * 1e3);
        wall.push_back(run.toEnd * 1e3);
    }
    bareMedian = bench::median(painted);
    state.counters["process_to_paint_median_ms"] = bareMedian;
    state.counters["process_to_end_median_ms"] = bench::median(wall);
}

void startup(benchmark::State &state, bool alarm)
{
    const QString program
        = QFileInfo(bench::programFolder() + QStringLiteral("/../oriel")).absoluteFilePath();
    std::vector<double> toPaint, wall, inProcess, rss;
    for (auto _ : state) {
        state.PauseTiming();
        prepareRun(alarm);
        state.ResumeTiming();
        const auto run = runUntilPainted(program);
        const double painted = bench::figure(run.output, QStringLiteral("first_paint_ms"));
        if (painted <= 0 || run.toPainted <= 0) {
            state.SkipWithError("the program did not report its first paint");
            return;
        }
        state.SetIterationTime(run.toPainted);
        toPaint.push_back(run.toPainted * 1e3);
        wall.push_back(run.toEnd * 1e3);
        inProcess.push_back(painted);
        rss.push_back(bench::figure(run.output, QStringLiteral("rss_kb")) / 1024.0);
    }
    const double median = bench::median(toPaint);
    state.counters["tasks"] = bench::storeTasks();
    state.counters["process_to_paint_median_ms"] = median;
    state.counters["process_to_end_median_ms"] = bench::median(wall);
    state.counters["first_paint_in_process_median_ms"] = bench::median(inProcess);
    state.counters["ratio_to_bare_window"] = bareMedian > 0 ? median / bareMedian : 0;
    state.counters["rss_at_first_paint_MiB"] = bench::median(rss);
    state.SetLabel(qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "X server");
}

void BM_StartupToFirstPaint(benchmark::State &state)
{
    startup(state, false);
}

// The same with the start-up alarm showing and sounding over the window.
void BM_StartupToFirstPaintWithTheStartUpAlarm(benchmark::State &state)
{
    startup(state, true);
}

} // namespace

BENCHMARK(BM_BareQtWindowFirstPaint)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToFirstPaint)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToFirstPaintWithTheStartUpAlarm)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
