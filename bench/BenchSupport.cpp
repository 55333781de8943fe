/*
 * Prepares the task store the benchmarks run on and times helper programs as separate processes.
 * The two floor functions start a sibling program on each pass, hand its time to the benchmark
 * library and report the median. That time is the whole process for the parse, but the total the
 * program itself prints for the durable write.
 */
#include "BenchSupport.h"

#include "StoreGenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace bench {

QString programFolder()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
}

QString workFolder()
{
    // Static, so the folder lasts until the program exits and is then removed with its contents.
    static QTemporaryDir temp;
    const QString fromEnvironment = qEnvironmentVariable("ORIEL_BENCH_DIR");
    if (!fromEnvironment.isEmpty()) {
        QDir().mkpath(fromEnvironment);
        return fromEnvironment;
    }
    return temp.path();
}

int storeTasks()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("ORIEL_BENCH_TASKS", &ok);
    // Unset, non-numeric, zero and negative values all give 100000.
    return ok && n > 0 ? n : 100000;
}

QString storeFile()
{
    static const QString path = [] {
        // One file per size and generator version, so a kept folder never serves an old store.
        const QString p = workFolder() + QStringLiteral("/grid-%1-v2.grd").arg(storeTasks());
        if (!QFileInfo::exists(p))
            generateStoreFile(p, storeTasks());
        return p;
    }();
    return path;
}

ProcessRun runProcess(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    // -1 waits without a limit; the default would give up after 30 seconds.
    process.waitForFinished(-1);
    ProcessRun run;
    run.seconds = timer.nsecsElapsed() / 1e9;
    run.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return run;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    // An even count averages the two middle values: 1, 2, 4, 9 gives 3.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double floorParseProcess(benchmark::State &state, const QString &file)
{
    std::vector<double> times;
    for (auto _ : state) {
        const auto run = runProcess(programFolder() + QStringLiteral("/floor_parse"),
                                    {file, QStringLiteral("1")});
        // Used by the library only when the benchmark is registered with UseManualTime.
        state.SetIterationTime(run.seconds);
        times.push_back(run.seconds);
    }
    const double m = median(times);
    state.counters["median_ms"] = m * 1e3;
    return m;
}

double floorDurableWrite(benchmark::State &state, const QString &file, const QString &folder)
{
    QDir().mkpath(folder);
    std::vector<double> times;
    for (auto _ : state) {
        const auto run
            = runProcess(programFolder() + QStringLiteral("/floor_writefsync"), {file, folder});
        // Microseconds to seconds: 2500 becomes 0.0025, and a missing figure counts as 0.
        const double s = figure(run.output, QStringLiteral("total_us")) / 1e6;
        state.SetIterationTime(s);
        times.push_back(s);
    }
    const double m = median(times);
    state.counters["median_ms"] = m * 1e3;
    return m;
}

double figure(const QString &output, const QString &name)
{
    // The word boundary keeps a name from matching the tail of a longer one: ms is not found in
    // read_ms=5.
    const QRegularExpression re(QStringLiteral("\\b") + name + QStringLiteral("=([0-9.]+)"));
    const auto m = re.match(output);
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

} // namespace bench
