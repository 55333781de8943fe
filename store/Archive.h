#pragma once

#include "GridTable.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

// An archive of all the program's data: the task store under the chosen name, and beside it,
// the chosen name's extension replaced, the to-do list (.AR2), the completed-tasks log (.AR3),
// the holiday rules (.AR4), the abbreviations (.AR5, when there are any) and a byte copy of
// the enciphered password list (.AR6, when there is one).
namespace Archive {

QString companion(const QString &base, int number);
// Backup1.arb (Sunday) to Backup7.arb (Saturday) in the data folder.
QString automaticName(const QString &dataFolder, QDate date);

struct Sources
{
    const GridTable &store;
    const GridTable &todo;
    const GridTable &log;
    const GridTable &holidays;
    QString dataFolder; // abbrev.grd and gridPass.grd are taken from here
};

// Writes the whole set, every file replaced only once all are written (GridFileError with the
// file's "Cannot Create" message otherwise; then no file of the set has changed). When abandon
// is given and set before the files are on the disk, nothing is replaced, no temporary is left,
// and false comes back.
bool make(const QString &base, const Sources &sources,
          const std::function<void()> &beforeReplace = {},
          const std::atomic<bool> *abandon = nullptr);
// The weekday's automatic archive. A failure is not the user's business: it goes to the
// program's log (standard error) and false comes back; so does an abandoned one.
bool makeAutomatic(QDate today, const Sources &sources, const std::atomic<bool> *abandon = nullptr);

struct Contents
{
    GridTable store;
    GridTable todo; // three columns, at least one data row
    GridTable log; // six columns, at least one data row
    std::optional<GridTable> holidays;
    std::optional<GridTable> abbreviations;
    std::optional<QByteArray> passwords;
};

struct ReadResult
{
    enum class Status { Complete, MissingFile, Damaged };
    Status status = Status::Complete;
    Contents contents;
    // The files that could not be read, or do not hold a table, when Damaged.
    QStringList damaged;
};

// Reads and checks every file of the archive; nothing outside it is touched.
ReadResult read(const QString &base);

// Replaces holiday.grd, abbrev.grd and gridPass.grd (each only when the archive has it) and
// gridComp.grd by the archive's, all or none (GridFileError).
void installFiles(const Contents &contents, const QString &dataFolder);

// read, then installFiles when the archive is complete: the files are written while the store
// is read, and replace the data folder's only once every table has been read and checked. On
// MissingFile or Damaged nothing has changed; GridFileError when a file cannot be written
// (nothing has changed then either).
ReadResult restore(const QString &base, const QString &dataFolder);

} // namespace Archive
