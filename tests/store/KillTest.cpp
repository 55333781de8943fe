#include "TempFolder.h"
#include "store/DataFolder.h"
#include "store/DataLock.h"
#include "store/GridFile.h"
#include "store/GridTable.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <csignal>

#include <gtest/gtest.h>

GridTable saveLoopVersion(int version);

using namespace Qt::StringLiterals;

// A save killed at any moment, in the foreground or on the save thread, leaves the old file or
// the new one, whole, and the next start removes what the killed save left.
TEST(KillTest, AKilledSaveLeavesAWholeFileAndTheNextStartTidiesUp)
{
    TempFolder data;
    const QString path = data.file(u"grid.grd"_s);
    const QByteArray versions[2]
        = {GridFile::serialize(saveLoopVersion(1)), GridFile::serialize(saveLoopVersion(2))};
    QRandomGenerator random(12);
    for (int kill = 0; kill < 30; ++kill) {
        const bool background = kill >= 20;
        SCOPED_TRACE(background ? "on the save thread" : "in the foreground");
        QProcess child;
        child.start(QStringLiteral(SAVE_LOOP_PROGRAM),
                    background ? QStringList {path, u"background"_s} : QStringList {path});
        ASSERT_TRUE(child.waitForReadyRead(20000));
        QThread::msleep(random.bounded(60));
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(20000));

        const QByteArray onDisk = data.read(u"grid.grd"_s);
        ASSERT_TRUE(onDisk == versions[0] || onDisk == versions[1])
            << "kill " << kill << ": " << onDisk.size() << " bytes";
        GridTable loaded;
        GridFile::load(loaded, path);
        EXPECT_EQ(loaded.rowCount(), 6001);

        QString error;
        ASSERT_TRUE(DataFolder::prepare(data.path(), &error));
        // The folder's lock file stays; it holds nothing.
        QStringList left = QDir(data.path()).entryList(QDir::Files | QDir::Hidden);
        left.removeAll(QFileInfo(DataLock::lockFilePath(data.path())).fileName());
        ASSERT_EQ(left, QStringList {u"grid.grd"_s}) << "kill " << kill;
    }
}
