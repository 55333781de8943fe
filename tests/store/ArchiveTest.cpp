#include "store/Archive.h"

#include "store/BackgroundArchive.h"

#include "TempFolder.h"
#include "store/AtomicFileSet.h"
#include "store/ClearTasks.h"
#include "store/GridFile.h"
#include "store/GridTable.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

GridTable table(int columns, const QStringList &cells)
{
    GridTable t(columns, 2);
    for (int c = 0; c < columns && c < cells.size(); ++c)
        t.setCell(c, 1, cells[c]);
    return t;
}

class ArchiveTest : public ::testing::Test
{
protected:
    Archive::Sources sources() const { return {store, todo, log, holidays, data.path()}; }
    QString base() const { return archives.file(u"backup.arb"_s); }

    TempFolder data, archives;
    GridTable store
        = table(6, {u"38353.101"_s, u"9:00 AM"_s, u"Work"_s, u"plan"_s, u"No"_s, u"No"_s});
    GridTable todo = table(3, {u"Home"_s, u"milk"_s, u"No"_s});
    GridTable log = table(6, {u"01/01/2005"_s});
    GridTable holidays = table(4, {u"New Year"_s});
};

TEST_F(ArchiveTest, MakeAndReadBackTheWholeSet)
{
    data.write(u"abbrev.grd"_s, "2,2\r\n0,1,brb\r\n1,1,be right back\r\n");
    data.write(u"gridPass.grd"_s, QByteArray("\x01\x02\x00\xff", 4));
    Archive::make(base(), sources());
    for (int n = 2; n <= 6; ++n)
        EXPECT_TRUE(QFileInfo::exists(archives.file(u"backup.AR"_s + QString::number(n))));
    EXPECT_EQ(archives.read(u"backup.AR6"_s), QByteArray("\x01\x02\x00\xff", 4));

    const Archive::ReadResult r = Archive::read(base());
    ASSERT_EQ(r.status, Archive::ReadResult::Status::Complete);
    EXPECT_EQ(r.contents.store, store);
    EXPECT_EQ(r.contents.todo.cell(1, 1), u"milk"_s);
    EXPECT_EQ(r.contents.log.columnCount(), 6);
    ASSERT_TRUE(r.contents.holidays && r.contents.abbreviations && r.contents.passwords);
    EXPECT_EQ(r.contents.abbreviations->cell(1, 1), u"be right back"_s);

    // Restored into a folder: the optional files and the log are replaced, the archive stays.
    TempFolder target;
    Archive::installFiles(r.contents, target.path());
    EXPECT_EQ(target.read(u"gridPass.grd"_s), QByteArray("\x01\x02\x00\xff", 4));
    GridTable restored;
    GridFile::load(restored, target.file(u"abbrev.grd"_s));
    EXPECT_EQ(restored.cell(0, 1), u"brb"_s);
    EXPECT_TRUE(QFileInfo::exists(target.file(u"gridComp.grd"_s)));
    EXPECT_TRUE(QFileInfo::exists(target.file(u"holiday.grd"_s)));
}

TEST_F(ArchiveTest, OptionalFilesMissingLeaveTheCurrentOnesAlone)
{
    // No abbrev.grd and no gridPass.grd: no .AR5 and no .AR6.
    Archive::make(base(), sources());
    EXPECT_FALSE(QFileInfo::exists(archives.file(u"backup.AR5"_s)));
    EXPECT_FALSE(QFileInfo::exists(archives.file(u"backup.AR6"_s)));
    QFile::remove(archives.file(u"backup.AR4"_s));

    TempFolder target;
    target.write(u"abbrev.grd"_s, "mine");
    target.write(u"holiday.grd"_s, "mine");
    target.write(u"gridPass.grd"_s, "mine");
    const Archive::ReadResult r = Archive::read(base());
    ASSERT_EQ(r.status, Archive::ReadResult::Status::Complete);
    Archive::installFiles(r.contents, target.path());
    for (const QString &name : {u"abbrev.grd"_s, u"holiday.grd"_s, u"gridPass.grd"_s})
        EXPECT_EQ(target.read(name), "mine") << name.toStdString();
}

TEST_F(ArchiveTest, AMissingOrDamagedTableRestoresNothing)
{
    Archive::make(base(), sources());
    QFile::remove(archives.file(u"backup.AR3"_s));
    EXPECT_EQ(Archive::read(base()).status, Archive::ReadResult::Status::MissingFile);

    Archive::make(base(), sources());
    for (const QByteArray &damage :
         {QByteArray(), QByteArray("\x89PNG\r\n"), QByteArray("6,90000000\r\n")}) {
        archives.write(u"backup.AR2"_s, damage);
        const Archive::ReadResult r = Archive::read(base());
        EXPECT_EQ(r.status, Archive::ReadResult::Status::Damaged);
        EXPECT_EQ(r.damaged, QStringList {archives.file(u"backup.AR2"_s)});
        EXPECT_EQ(r.contents.store.rowCount(), 1); // nothing handed back to replace with
    }
}

TEST_F(ArchiveTest, RestoreWithADamagedStoreReplacesNoFile)
{
    data.write(u"abbrev.grd"_s, "2,2\r\n0,1,brb\r\n");
    Archive::make(base(), sources());
    archives.write(u"backup.arb"_s, "not a table");
    TempFolder target;
    target.write(u"gridComp.grd"_s, "mine");
    target.write(u"holiday.grd"_s, "mine");
    const Archive::ReadResult r = Archive::restore(base(), target.path());
    EXPECT_EQ(r.status, Archive::ReadResult::Status::Damaged);
    // The log, holidays and abbreviations were written beside their targets while the store
    // was read; none of them replaced anything, and nothing is left behind.
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files),
              (QStringList {u"gridComp.grd"_s, u"holiday.grd"_s}));
    EXPECT_EQ(target.read(u"gridComp.grd"_s), "mine");
    EXPECT_EQ(target.read(u"holiday.grd"_s), "mine");

    Archive::make(base(), sources());
    ASSERT_EQ(Archive::restore(base(), target.path()).status,
              Archive::ReadResult::Status::Complete);
    EXPECT_NE(target.read(u"gridComp.grd"_s), "mine");
    EXPECT_TRUE(QFileInfo::exists(target.file(u"abbrev.grd"_s)));
}

TEST_F(ArchiveTest, WeekdayNamesAndTheSameWeekdayReplacesTheArchive)
{
    // 2 January 2005 was a Sunday.
    EXPECT_EQ(Archive::automaticName(data.path(), QDate(2005, 1, 2)), data.file(u"Backup1.arb"_s));
    EXPECT_EQ(Archive::automaticName(data.path(), QDate(2005, 1, 8)), data.file(u"Backup7.arb"_s));
    EXPECT_EQ(Archive::companion(u"/a.b/my.backup.arb"_s, 2), u"/a.b/my.backup.AR2"_s);
    EXPECT_EQ(Archive::companion(u"/a.b/backup"_s, 3), u"/a.b/backup.AR3"_s);

    ASSERT_TRUE(Archive::makeAutomatic(QDate(2005, 1, 3), sources()));
    todo.setCell(1, 1, u"bread"_s);
    ASSERT_TRUE(Archive::makeAutomatic(QDate(2005, 1, 10), sources()));
    const Archive::ReadResult r = Archive::read(data.file(u"Backup2.arb"_s));
    ASSERT_EQ(r.status, Archive::ReadResult::Status::Complete);
    EXPECT_EQ(r.contents.todo.cell(1, 1), u"bread"_s);

    // A folder that cannot be written: false, and no exception reaches the caller.
    const Archive::Sources nowhere {store, todo, log, holidays, data.file(u"missing/folder"_s)};
    EXPECT_FALSE(Archive::makeAutomatic(QDate(2005, 1, 3), nowhere));
}

TEST_F(ArchiveTest, TheBackgroundArchiveHoldsTheTablesAsTheyWereAtItsStart)
{
    const GridTable storeAtStart = store;
    {
        BackgroundArchive archive;
        archive.start(QDate(2005, 1, 3), sources());
        // The window goes on editing while the archive is written.
        store.setCell(3, 1, u"changed at once"_s);
        todo.setCell(1, 1, u"bread"_s);
        EXPECT_TRUE(archive.wait());
        EXPECT_EQ(Archive::read(data.file(u"Backup2.arb"_s)).contents.store, storeAtStart);
        // A second start on the same weekday replaces it with the tables of then.
        archive.start(QDate(2005, 1, 3), sources());
        store.setCell(3, 1, u"changed again"_s);
        EXPECT_TRUE(archive.wait());
        const Archive::ReadResult r = Archive::read(data.file(u"Backup2.arb"_s));
        ASSERT_EQ(r.status, Archive::ReadResult::Status::Complete);
        EXPECT_EQ(r.contents.store.cell(3, 1), u"changed at once"_s);
        EXPECT_EQ(r.contents.todo.cell(1, 1), u"bread"_s);
        // The program's end abandons one still being written: the set is the one before or
        // the new one, whole, and nothing is left beside it.
        archive.start(QDate(2005, 1, 3), sources());
    }
    const Archive::ReadResult r = Archive::read(data.file(u"Backup2.arb"_s));
    ASSERT_EQ(r.status, Archive::ReadResult::Status::Complete);
    EXPECT_TRUE(r.contents.store.cell(3, 1) == u"changed at once"_s
                || r.contents.store.cell(3, 1) == u"changed again"_s);
    EXPECT_TRUE(QDir(data.path()).entryList({u"*.oriel-tmp.*"_s}, QDir::Files).isEmpty());

    BackgroundArchive failing;
    failing.start(QDate(2005, 1, 3), {store, todo, log, holidays, data.file(u"missing/folder"_s)});
    EXPECT_FALSE(failing.wait());
    EXPECT_FALSE(failing.wait()); // nothing running: the last result stays
}

// An archive abandoned before its files are on the disk replaces nothing and leaves nothing.
TEST_F(ArchiveTest, AnAbandonedArchiveLeavesTheOldSetAndNoTemporary)
{
    ASSERT_TRUE(Archive::make(base(), sources()));
    const QByteArray before = archives.read(u"backup.arb"_s);
    store.setCell(3, 1, u"never archived"_s);
    const std::atomic<bool> abandoned {true};
    EXPECT_FALSE(Archive::make(base(), sources(), {}, &abandoned));
    EXPECT_FALSE(Archive::makeAutomatic(QDate(2005, 1, 4), sources(), &abandoned));
    EXPECT_EQ(archives.read(u"backup.arb"_s), before);
    EXPECT_FALSE(QFileInfo::exists(Archive::automaticName(data.path(), QDate(2005, 1, 4))));
    EXPECT_TRUE(QDir(archives.path()).entryList({u"*.oriel-tmp.*"_s}, QDir::Files).isEmpty());

    // Asked once the bytes are written, the set is dropped before the wait for the disk.
    AtomicFileSet set;
    set.add(archives.file(u"one.grd"_s), QByteArray("1"));
    set.add(archives.file(u"two.grd"_s), QByteArray("2"));
    EXPECT_FALSE(set.commit([] {}, &abandoned));
    EXPECT_FALSE(QFileInfo::exists(archives.file(u"one.grd"_s)));
    EXPECT_TRUE(QDir(archives.path()).entryList({u"*.oriel-tmp.*"_s}, QDir::Files).isEmpty());
}

TEST_F(ArchiveTest, AnArchiveKilledWhileWrittenLeavesTheOldSetWhole)
{
    ASSERT_TRUE(Archive::makeAutomatic(QDate(2005, 1, 3), sources()));
    const QString name = data.file(u"Backup2.arb"_s);
    QDir dir(data.path());
    const QStringList before = dir.entryList(QDir::Files);
    std::vector<QByteArray> old;
    for (const QString &f : before)
        old.push_back(data.read(f));

    todo.setCell(1, 1, u"bread"_s);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Every file written beside its target, none renamed yet: the program ends here.
        Archive::make(name, sources(), [] { raise(SIGKILL); });
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    for (qsizetype i = 0; i < before.size(); ++i)
        EXPECT_EQ(data.read(before[i]), old[i]) << before[i].toStdString();
    // Whatever else the killed write left behind, it is under no name of the set.
    const QStringList set {u"Backup2.arb"_s, u"Backup2.AR2"_s, u"Backup2.AR3"_s,
                           u"Backup2.AR4"_s, u"Backup2.AR5"_s, u"Backup2.AR6"_s};
    for (const QString &f : dir.entryList(QDir::Files))
        EXPECT_TRUE(before.contains(f) || !set.contains(f)) << f.toStdString();
}

TEST(ClearTasks, RangeAndTodoClears)
{
    TaskStore store;
    TempFolder data;
    data.write(u"grid.grd"_s,
               "6,4\r\n0,1,38353.101\r\n3,1,first\r\n0,2,38354.101\r\n3,2,second\r\n"
               "0,3,38355.101\r\n3,3,third\r\n");
    store.load(data.file(u"grid.grd"_s));
    // The first task of the store lies outside the range and survives.
    EXPECT_EQ(ClearTasks::clearDated(store, [&](int r) { return store.rowDay(r) >= 38354; }), 2);
    ASSERT_EQ(store.rowCount(), 2);
    EXPECT_EQ(store.cell(TaskStore::What, 1), u"first"_s);
    ClearTasks::clearDated(store, [](int) { return true; });
    EXPECT_EQ(store.rowCount(), 1);

    GridTable todo(3, 3);
    todo.setCell(0, 1, u"Home"_s);
    todo.setCell(0, 2, u"Work"_s);
    EXPECT_EQ(ClearTasks::clearTodo(todo, [&](int r) { return todo.cell(0, r) == u"Work"_s; }), 1);
    EXPECT_EQ(todo.rowCount(), 2);
    ClearTasks::clearTodo(todo, [](int) { return true; });
    ASSERT_EQ(todo.rowCount(), 2); // the title row and one empty row stay
    EXPECT_TRUE(todo.isRowEmpty(1));
}

} // namespace
