#include "editing/CompletedLog.h"

#include "FileSizeLimit.h"
#include "TempFolder.h"
#include "store/GridFile.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

CompletedLog::Entry entry(QDate completed, const QString &what)
{
    return {completed, QTime(9, 30), u"Work"_s, u"Sun 1/2/2005"_s, what, u"done"_s};
}

QStringList column(const CompletedLog &log, int c)
{
    QStringList out;
    for (int r = 1; r < log.table().rowCount(); ++r)
        out << log.table().cell(c, r);
    return out;
}

} // namespace

TEST(CompletedLog, NewEntriesGoToRowOneAndEarlierOnesMoveDown)
{
    TempFolder folder;
    const QString file = CompletedLog::path(folder.path());
    CompletedLog log;
    EXPECT_EQ(log.entryCount(), 0);
    log.AddToCompleteGrid(entry(QDate(2005, 1, 2), u"first"_s), file);
    // The empty row of an empty log is used, none is left behind.
    EXPECT_EQ(log.table().rowCount(), 2);
    log.AddToCompleteGrid(entry(QDate(2005, 1, 3), u"second\r\nline"_s), file);
    EXPECT_EQ(column(log, CompletedLog::What), (QStringList {u"second\r\nline"_s, u"first"_s}));
    EXPECT_EQ(log.table().cell(CompletedLog::CompDate, 1), u"1/3/2005"_s);
    EXPECT_EQ(log.table().cell(CompletedLog::Time, 1), u"9:30 AM"_s);
    EXPECT_EQ(log.table().cell(CompletedLog::OrigDate, 1), u"Sun 1/2/2005"_s);

    // Saved at once, and read back with the program's own titles.
    CompletedLog reread;
    reread.load(file);
    EXPECT_EQ(reread.table(), log.table());
}

TEST(CompletedLog, FileTitlesAreReplacedAndAMissingFileLeavesTheLogEmpty)
{
    TempFolder folder;
    CompletedLog log;
    log.load(folder.file(u"gridComp.grd"_s));
    EXPECT_EQ(log.entryCount(), 0);

    GridTable old(6, 2);
    old.setTitles({u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s});
    old.setCell(0, 1, u"1/2/2005"_s);
    GridFile::save(old, folder.file(u"gridComp.grd"_s));
    log.load(folder.file(u"gridComp.grd"_s));
    EXPECT_EQ(log.table().cell(0, 0), u"Comp Date"_s);
    EXPECT_EQ(log.table().cell(5, 0), u"Comp Notes"_s);
    EXPECT_EQ(log.entryCount(), 1);
}

TEST(CompletedLog, UnreadableFileFailsAndKeepsTheLog)
{
    TempFolder folder;
    // A folder in the file's place cannot be read as one.
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"gridComp.grd"_s));
    CompletedLog log;
    log.insertEntry(entry(QDate(2005, 1, 2), u"kept"_s));
    EXPECT_THROW(log.load(folder.file(u"gridComp.grd"_s)), GridFileError);
    EXPECT_EQ(column(log, CompletedLog::What), QStringList {u"kept"_s});
}

TEST(CompletedLog, DeletingTheOnlyEntryClearsItAndTheNextCompletionFillsIt)
{
    CompletedLog log;
    log.insertEntry(entry(QDate(2005, 1, 2), u"one"_s));
    log.insertEntry(entry(QDate(2005, 1, 3), u"two"_s));
    log.deleteRow(1);
    EXPECT_EQ(column(log, CompletedLog::What), QStringList {u"one"_s});
    log.deleteRow(1);
    EXPECT_EQ(log.table().rowCount(), 2);
    EXPECT_TRUE(log.table().isRowEmpty(1));
    log.insertEntry(entry(QDate(2005, 1, 4), u"three"_s));
    EXPECT_EQ(column(log, CompletedLog::What), QStringList {u"three"_s});
}

TEST(CompletedLog, ClearAllLeavesTitlesAndOneEmptyRow)
{
    CompletedLog log;
    for (int i = 0; i < 5; ++i)
        log.insertEntry(entry(QDate(2005, 1, 2 + i), QString::number(i)));
    log.clearAll();
    EXPECT_EQ(log.table().rowCount(), 2);
    EXPECT_TRUE(log.table().isRowEmpty(1));
    EXPECT_EQ(log.table().cell(0, 0), u"Comp Date"_s);
}

TEST(CompletedLog, SortsByCompletionDateAsDates)
{
    CompletedLog log;
    // Inserted oldest first, so the table reads newest first; the texts sort wrongly as text.
    for (QDate d : {QDate(2005, 1, 9), QDate(2005, 1, 10), QDate(2004, 12, 31), QDate(2005, 2, 1)})
        log.insertEntry(entry(d, d.toString(Qt::ISODate)));
    // The log starts sorted by "Comp Date" ascending: the first click reverses it.
    ASSERT_TRUE(log.sortByColumn(CompletedLog::CompDate));
    EXPECT_FALSE(log.sortAscending());
    EXPECT_EQ(column(log, CompletedLog::CompDate),
              (QStringList {u"2/1/2005"_s, u"1/10/2005"_s, u"1/9/2005"_s, u"12/31/2004"_s}));
    ASSERT_TRUE(log.sortByColumn(CompletedLog::CompDate));
    EXPECT_EQ(column(log, CompletedLog::CompDate),
              (QStringList {u"12/31/2004"_s, u"1/9/2005"_s, u"1/10/2005"_s, u"2/1/2005"_s}));
    // Another column starts ascending.
    ASSERT_TRUE(log.sortByColumn(CompletedLog::What));
    EXPECT_TRUE(log.sortAscending());
}

TEST(CompletedLog, SortsOriginDatesByTheirDateAndTextsAsTheEarliest)
{
    CompletedLog log;
    for (const QString &origin :
         {u"Mon 1/10/2005"_s, u"To-do task"_s, u"Sun 1/9/2005"_s, u"Fri 12/31/2004"_s}) {
        CompletedLog::Entry e = entry(QDate(2005, 1, 2), origin);
        e.originText = origin;
        log.insertEntry(e);
    }
    ASSERT_TRUE(log.sortByColumn(CompletedLog::OrigDate));
    EXPECT_EQ(column(log, CompletedLog::OrigDate),
              (QStringList {u"To-do task"_s, u"Fri 12/31/2004"_s, u"Sun 1/9/2005"_s,
                            u"Mon 1/10/2005"_s}));
}

TEST(CompletedLog, SortNeedsTwoEntries)
{
    CompletedLog log;
    log.insertEntry(entry(QDate(2005, 1, 2), u"only"_s));
    EXPECT_FALSE(log.sortByColumn(CompletedLog::CompDate));
    // The refused click does not count as the first one.
    log.insertEntry(entry(QDate(2005, 1, 3), u"two"_s));
    EXPECT_TRUE(log.sortByColumn(CompletedLog::CompDate));
    EXPECT_FALSE(log.sortAscending());
}

// However the log is saved (the log window or the task dialog's completion), a file that could
// not be read is copied aside first, and each damaged file gets a copy of its own.
TEST(CompletedLog, DamagedFileIsCopiedAsideBeforeTheFirstSave)
{
    TempFolder folder;
    const QString file = CompletedLog::path(folder.path());
    for (const QByteArray &damaged :
         {QByteArray("cw 0,64\r\n0,1,first\r\n"), QByteArray("cw 0,64\r\n0,1,second\r\n")}) {
        folder.write(u"gridComp.grd"_s, damaged);
        CompletedLog log;
        EXPECT_THROW(log.load(file), GridFileError);
        log.AddToCompleteGrid(entry(QDate(2005, 1, 2), u"new"_s), file);
        log.AddToCompleteGrid(entry(QDate(2005, 1, 3), u"newer"_s), file);
    }
    EXPECT_EQ(folder.read(u"gridComp.grd.bak"_s), "cw 0,64\r\n0,1,first\r\n");
    EXPECT_EQ(folder.read(u"gridComp.grd.bak.2"_s), "cw 0,64\r\n0,1,second\r\n");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 3);
}

TEST(CompletedLog, NoSaveOverADamagedFileWhoseCopyFailed)
{
    TempFolder folder;
    const QString file = CompletedLog::path(folder.path());
    const QByteArray damaged = "cw 0,64\r\n0,1," + QByteArray(8000, 'x') + "\r\n";
    folder.write(u"gridComp.grd"_s, damaged);
    CompletedLog log;
    EXPECT_THROW(log.load(file), GridFileError);
    // A file size limit lets the small new log be written but not the copy of the old one.
    {
        const FileSizeLimit limit(4096);
        EXPECT_THROW(log.AddToCompleteGrid(entry(QDate(2005, 1, 2), u"new"_s), file),
                     GridFileError);
    }
    EXPECT_EQ(folder.read(u"gridComp.grd"_s), damaged);
}
