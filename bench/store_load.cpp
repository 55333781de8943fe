// store_load FILE: loads a grid.grd into the task store as the program does at start-up and
// prints the load time and the process's peak memory. Timed as a whole process by bench_store.
#include "store/LargeBuffers.h"
#include "store/TaskStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

// User and system time of every thread of the process so far.
static double cpuMilliseconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

static long peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: store_load FILE\n");
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    // As the program sets it up before it reads anything.
    LargeBuffers::returnToTheSystem();
    TaskStore store;
    store.load(QString::fromLocal8Bit(argv[1]));
    const double ms = timer.nsecsElapsed() / 1e6;
    std::printf("rows=%d load_ms=%.2f cpu_ms=%.2f peak_kb=%ld\n", store.rowCount() - 1, ms,
                cpuMilliseconds(), peakKilobytes());
    std::fflush(stdout);
    // Measured is the load; handing 600,000 strings back to the allocator is not part of it.
    _exit(0);
}
