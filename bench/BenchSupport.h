#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace benchmark {
class State;
}

namespace bench {

// The folder of the running benchmark program, where its sibling programs are.
QString programFolder();
// The number of tasks of the benchmark store: ORIEL_BENCH_TASKS, 100,000 without it.
int storeTasks();
// A grid.grd of storeTasks() tasks, made once per run in a temporary folder (or kept in
// ORIEL_BENCH_DIR).
QString storeFile();
QString workFolder();

struct ProcessRun
{
    double seconds = 0;
    QString output;
};
// Starts a program, waits for it, and returns its wall time and standard output.
ProcessRun runProcess(const QString &program, const QStringList &arguments);

double median(std::vector<double> values);

// The two floors, measured as benchmarks of their own in the same run: floor_parse FILE 1 as a
// whole process, and floor_writefsync's in-process total for FILE's bytes into folder. Each
// returns its median in seconds and shows it as "median_ms".
double floorParseProcess(benchmark::State &state, const QString &file);
double floorDurableWrite(benchmark::State &state, const QString &file, const QString &folder);
// The value after "name=" in a line of "a=1 b=2" figures.
double figure(const QString &output, const QString &name);

} // namespace bench
