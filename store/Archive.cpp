/*
 * Writes, reads and restores archives: a base file with the store, and companion files beside it
 * with the to-do list, log, holidays, abbreviations and passwords. Making one gathers every text
 * in an AtomicFileSet and commits them together. Reading parses all tables and lists the damaged
 * ones; a restore also puts the smaller files into the data folder, but commits them only once the
 * store has proved readable. The store and to-do list are handed back to the caller, not written.
 */
#include "Archive.h"

#include "AtomicFileSet.h"
#include "GridFile.h"
#include "Utility.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <thread>

namespace Archive {

namespace {

const QString kAbbrev = QStringLiteral("abbrev.grd");
const QString kPasswords = QStringLiteral("gridPass.grd");
const QString kHolidays = QStringLiteral("holiday.grd");
const QString kLog = QStringLiteral("gridComp.grd");

// Whole bytes of a file; nullopt when it cannot be opened or read.
std::optional<QByteArray> readWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // readAll returns what it got even when reading broke off, so the error must be tested before
    // the bytes are used.
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// A grid file starts with its size line, "columns,rows"; anything else (an empty file, a
// picture given the extension) is not an archived table and must not replace one.
bool hasSizeLine(const QByteArray &bytes)
{
    // Skips a UTF-8 byte order mark. "3,12" passes with a line end or the end of the bytes after
    // it; "3," and "3,12x" do not.
    qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const auto digits = [&] {
        const qsizetype start = i;
        while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9')
            ++i;
        return i > start;
    };
    const auto blanks = [&] {
        while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t'))
            ++i;
    };
    blanks();
    if (!digits())
        return false;
    blanks();
    // The bounds test comes first, and the comparison also steps over the comma.
    if (i >= bytes.size() || bytes[i++] != ',')
        return false;
    blanks();
    if (!digits())
        return false;
    blanks();
    return i >= bytes.size() || bytes[i] == '\r' || bytes[i] == '\n';
}

// Unreadable, without a size line and unparsable all give the same empty result; the caller
// reports the path.
std::optional<GridTable> readTable(const QString &path)
{
    const std::optional<QByteArray> bytes = readWhole(path);
    if (!bytes || !hasSizeLine(*bytes))
        return std::nullopt;
    GridTable table;
    try {
        GridFile::parse(*bytes, table, path);
    } catch (const GridFileError &) {
        return std::nullopt;
    }
    return table;
}

// Ensures the exact column count and at least two rows: a table of 3 columns and 1 row is set to 3
// by 2, while one with more rows keeps its row count.
void shape(GridTable &table, int columns)
{
    if (table.columnCount() != columns || table.rowCount() < 2)
        table.setSize(columns, std::max(2, table.rowCount()));
}

} // namespace

// "/data/Backup1.arb" with 2 gives "/data/Backup1.AR2". A dot before the last slash belongs to a
// folder, so "/my.data/old" becomes "/my.data/old.AR2".
QString companion(const QString &base, int number)
{
    const qsizetype slash = base.lastIndexOf(u'/');
    const qsizetype dot = base.lastIndexOf(u'.');
    const QString stem = dot > slash ? base.left(dot) : base;
    return stem + QStringLiteral(".AR") + QString::number(number);
}

// Seven names in turn, so an archive is replaced by the one made on the same weekday a week later.
// Sunday gives 7 % 7 + 1 = 1, Saturday 6 % 7 + 1 = 7.
QString automaticName(const QString &dataFolder, QDate date)
{
    // QDate counts Monday as 1 and Sunday as 7; the archives count Sunday as 1.
    const int weekday = date.dayOfWeek() % 7 + 1;
    return pathJoin(dataFolder, QStringLiteral("Backup%1.arb").arg(weekday));
}

// The targets are left alone until commit, so giving up earlier changes nothing. Errors thrown on
// the way are for the caller to catch; abandon may be null.
bool make(const QString &base, const Sources &sources, const std::function<void()> &beforeReplace,
          const std::atomic<bool> *abandon)
{
    if (abandon && abandon->load())
        return false;
    AtomicFileSet set;
    // The store's text, the most of the time, stops when the archive is abandoned.
    set.add(base,
            abandon ? GridFile::serializeParts(sources.store, *abandon)
                    : GridFile::serializeParts(sources.store));
    // The store's text may have been cut short by the abandon, so it must not go any further.
    if (abandon && abandon->load())
        return false;
    set.add(companion(base, 2), GridFile::serialize(sources.todo));
    set.add(companion(base, 3), GridFile::serialize(sources.log));
    set.add(companion(base, 4), GridFile::serialize(sources.holidays));
    const QString abbrev = pathJoin(sources.dataFolder, kAbbrev);
    // The abbreviations are optional; when present they are parsed and written out anew.
    if (QFileInfo::exists(abbrev)) {
        GridTable scratch;
        GridFile::load(scratch, abbrev);
        set.add(companion(base, 5), GridFile::serialize(scratch));
    }
    // Copied byte for byte without parsing, and added only when the file can be read.
    if (std::optional<QByteArray> passwords = readWhole(pathJoin(sources.dataFolder, kPasswords)))
        set.add(companion(base, 6), std::move(*passwords));
    return set.commit(beforeReplace, abandon);
}

// Turns an error into a line on stderr and false. An abandoned archive also gives false, but
// without a message.
bool makeAutomatic(QDate today, const Sources &sources, const std::atomic<bool> *abandon)
{
    const QString name = automaticName(sources.dataFolder, today);
    try {
        return make(name, sources, {}, abandon);
    } catch (const GridFileError &e) {
        std::fprintf(stderr, "oriel: the automatic archive %s was not made: %s\n", qPrintable(name),
                     qPrintable(e.message()));
        return false;
    }
}

namespace {

// The files a restore replaces in the data folder, from the tables read.
void addInstallFiles(AtomicFileSet &set, const Contents &contents, const QString &dataFolder)
{
    // The log is part of every archive. The others are written only when the archive had them, so
    // otherwise the data folder keeps its own.
    set.add(pathJoin(dataFolder, kLog), GridFile::serialize(contents.log));
    if (contents.holidays)
        set.add(pathJoin(dataFolder, kHolidays), GridFile::serialize(*contents.holidays));
    if (contents.abbreviations)
        set.add(pathJoin(dataFolder, kAbbrev), GridFile::serialize(*contents.abbreviations));
    if (contents.passwords)
        set.add(pathJoin(dataFolder, kPasswords), *contents.passwords);
}

// An empty installFolder means reading only. Damage is returned in the status, while a failure to
// write is thrown.
ReadResult readArchive(const QString &base, const QString &installFolder)
{
    ReadResult result;
    if (!QFileInfo::exists(base) || !QFileInfo::exists(companion(base, 2))
        || !QFileInfo::exists(companion(base, 3))) {
        result.status = ReadResult::Status::MissingFile;
        return result;
    }
    Contents &c = result.contents;
    // Notes a damaged file and goes on, so one call can name them all.
    const auto required = [&](const QString &path, GridTable &into) {
        if (std::optional<GridTable> t = readTable(path))
            into = std::move(*t);
        else
            result.damaged << path;
    };
    // The small tables first: their files can be written while the store is read.
    required(companion(base, 2), c.todo);
    required(companion(base, 3), c.log);
    for (const auto &[number, into] :
         {std::pair {4, &c.holidays}, std::pair {5, &c.abbreviations}}) {
        const QString path = companion(base, number);
        // These two may be missing, but one that is there and unreadable counts as damage.
        if (!QFileInfo::exists(path))
            continue;
        if (std::optional<GridTable> t = readTable(path))
            *into = std::move(*t);
        else
            result.damaged << path;
    }
    c.passwords = readWhole(companion(base, 6));
    shape(c.todo, 3);
    shape(c.log, 6);

    AtomicFileSet set;
    std::thread writer;
    bool written = false;
    QString writeError;
    // Damage found so far already rules out a restore, so no files are prepared then.
    if (!installFolder.isEmpty() && result.damaged.isEmpty()) {
        addInstallFiles(set, c, installFolder);
        // The thread writes the prepared files while this one reads the store. It shares set,
        // written and writeError, which must not be touched here until the join.
        writer = std::thread([&] {
            try {
                set.write();
                written = true;
            } catch (const GridFileError &e) {
                writeError = e.message();
            }
        });
    }
    required(base, c.store);
    if (writer.joinable())
        writer.join();
    // Gives the report an order that does not depend on the order of reading.
    result.damaged.sort();
    if (!result.damaged.isEmpty()) {
        // Nothing replaced: the files written beside their targets go with the set.
        result.status = ReadResult::Status::Damaged;
        // Emptied so that a caller cannot use half an archive.
        result.contents = Contents();
        return result;
    }
    // An exception cannot leave the writer thread by itself, so its message is carried over and
    // thrown here.
    if (!writeError.isEmpty())
        throw GridFileError(writeError);
    // Replacing comes last, after the store was read and every file written; in a plain read
    // written stays false.
    if (written)
        set.commit();
    return result;
}

} // namespace

ReadResult read(const QString &base)
{
    return readArchive(base, QString());
}

ReadResult restore(const QString &base, const QString &dataFolder)
{
    return readArchive(base, dataFolder);
}

// For contents read earlier: the same files as in a restore, written without a second thread.
void installFiles(const Contents &contents, const QString &dataFolder)
{
    AtomicFileSet set;
    addInstallFiles(set, contents, dataFolder);
    set.commit();
}

} // namespace Archive
