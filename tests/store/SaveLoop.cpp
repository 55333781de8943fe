// Saves a large store over one file again and again, alternating two versions, until killed:
// in the foreground, or with "background" on the save thread as the window saves. Says
// "saved" once the first save is on disk. The kill test runs it.
#include "store/GridFile.h"
#include "store/GridTable.h"
#include "store/SaveQueue.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cstdio>

// Declared by the kill test too, which compares the file with both versions.
GridTable saveLoopVersion(int version);

GridTable saveLoopVersion(int version)
{
    GridTable t(6, 6001);
    t.setTitles({QStringLiteral("Key"), QStringLiteral("Time"), QStringLiteral("Category"),
                 QStringLiteral("What"), QStringLiteral("Done"), QStringLiteral("Alarm")});
    for (int r = 1; r < t.rowCount(); ++r) {
        t.setCell(0, r, QStringLiteral("%1.101").arg(38353 + r));
        t.setCell(1, r, QStringLiteral("9:30 AM"));
        t.setCell(
            3, r,
            QStringLiteral("version %1 of task %2\r\nwith a second line").arg(version).arg(r));
        t.setCell(4, r, QStringLiteral("No"));
        t.setCell(5, r, QStringLiteral("Yes"));
    }
    return t;
}

#ifndef SAVE_LOOP_NO_MAIN
int main(int argc, char **argv)
{
    if (argc != 2 && argc != 3)
        return 2;
    QCoreApplication app(argc, argv);
    const QString path = QString::fromLocal8Bit(argv[1]);
    const bool background = argc == 3 && qstrcmp(argv[2], "background") == 0;
    const GridTable versions[2] = {saveLoopVersion(1), saveLoopVersion(2)};
    SaveQueue queue(QFileInfo(path).absolutePath());
    for (unsigned n = 0;; ++n) {
        if (background) {
            queue.request(path, [&versions, n] {
                SaveQueue::Job job;
                job.write
                    = [table = versions[n % 2]](const QString &to) { GridFile::save(table, to); };
                return job;
            });
            queue.flush();
        } else {
            GridFile::save(versions[n % 2], path);
        }
        if (n == 0) {
            std::puts("saved");
            std::fflush(stdout);
        }
    }
}
#endif
