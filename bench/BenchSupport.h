#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace bench {

// The folder of the running benchmark program, where its sibling programs are.
QString programFolder();
// A 100,000-task grid.grd, made once per run in a temporary folder (or ORIEL_BENCH_DIR).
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
// The value after "name=" in a line of "a=1 b=2" figures.
double figure(const QString &output, const QString &name);

} // namespace bench
