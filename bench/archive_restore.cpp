// archive_restore ARCHIVE DATAFOLDER: restores an archive as "Restore old data" does (read and
// check every table, replace the files and the tables in memory) and prints the time. Timed as
// a whole process by bench_output, beside the bare parse of the same store file.
#include "store/Archive.h"
#include "store/GridTable.h"
#include "store/TaskStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: archive_restore ARCHIVE DATAFOLDER\n");
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    Archive::ReadResult read
        = Archive::restore(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    if (read.status != Archive::ReadResult::Status::Complete)
        return 1;
    const double readMs = timer.nsecsElapsed() / 1e6;
    TaskStore store;
    store.replaceTable(std::move(read.contents.store));
    GridTable todo = std::move(read.contents.todo);
    const double ms = timer.nsecsElapsed() / 1e6;
    std::printf("rows=%d read_ms=%.2f restore_ms=%.2f\n", store.rowCount() - 1, readMs, ms);
    std::fflush(stdout);
    _exit(todo.rowCount() > 0 ? 0 : 1);
}
