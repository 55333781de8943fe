/*
 * Holds the completion log as a grid in memory and moves it to and from its file. Row 0 carries
 * the titles, and an empty log still has one empty row below them, so entryCount and insertEntry
 * must tell that placeholder from an entry. A file that failed to load is remembered in
 * m_unreadFile, which save consults before it writes.
 */
#include "editing/CompletedLog.h"

#include "mainwindow/ListSort.h"
#include "store/DateFormat.h"
#include "store/GridFile.h"
#include "store/LineEndings.h"
#include "store/Utility.h"

#include <QFileInfo>

CompletedLog::CompletedLog()
    : m_table(kColumns, 2)
{
    setTitles();
}

QString CompletedLog::path(const QString &dataFolder)
{
    return pathJoin(dataFolder, fileName());
}

int CompletedLog::entryCount() const
{
    if (m_table.rowCount() == 2 && m_table.isRowEmpty(1))
        return 0;
    return m_table.rowCount() - 1;
}

void CompletedLog::setTitles()
{
    m_table.setTitles({QStringLiteral("Comp Date"), QStringLiteral("Time"),
                       QStringLiteral("Category"), QStringLiteral("Orig Date"),
                       QStringLiteral("What"), QStringLiteral("Comp Notes")});
}

void CompletedLog::load(const QString &file)
{
    if (!QFileInfo::exists(file))
        return;
    // Loading goes into a separate table, so an exception leaves m_table as it was.
    GridTable loaded;
    try {
        GridFile::load(loaded, file);
    } catch (const GridFileError &) {
        m_unreadFile = file;
        throw;
    }
    if (loaded.columnCount() != kColumns || loaded.rowCount() < 2)
        loaded.setSize(kColumns, std::max(2, loaded.rowCount()));
    m_table = std::move(loaded);
    setTitles();
}

void CompletedLog::save(const QString &file) const
{
    // keepAside runs before the mark is cleared: if it throws, the old file is not overwritten and
    // the next save tries again.
    if (file == m_unreadFile) {
        if (QFileInfo::exists(file))
            GridFile::keepAside(file, QStringLiteral(".bak"));
        m_unreadFile.clear();
    }
    GridFile::save(m_table, file);
}

void CompletedLog::insertEntry(const Entry &entry)
{
    // The date cell of row 1 alone decides whether that row is free.
    if (m_table.rowCount() < 2 || !m_table.cell(CompDate, 1).isEmpty())
        m_table.insertRows(1, 1);
    m_table.setCell(CompDate, 1, DateFormat::format(QStringLiteral("ddddd"), entry.completed));
    m_table.setCell(Time, 1, DateFormat::format(QStringLiteral("tt"), entry.time));
    m_table.setCell(Category, 1, entry.category);
    m_table.setCell(OrigDate, 1, entry.originText);
    m_table.setCell(What, 1, LineEndings::toStored(entry.what));
    m_table.setCell(CompNotes, 1, LineEndings::toStored(entry.notes));
}

// The entry is already in the log when the save throws, so it stays in memory.
void CompletedLog::AddToCompleteGrid(const Entry &entry, const QString &file)
{
    insertEntry(entry);
    save(file);
}

void CompletedLog::deleteRow(int row)
{
    m_table.removeDataRow(row);
}

void CompletedLog::clearAll()
{
    m_table.setRowCount(2);
    m_table.clearRow(1);
}

void CompletedLog::setNotes(int row, const QString &what, const QString &notes)
{
    // The title row and rows past the end are ignored.
    if (row < 1 || row >= m_table.rowCount())
        return;
    m_table.setCell(What, row, LineEndings::toStored(what));
    m_table.setCell(CompNotes, row, LineEndings::toStored(notes));
}

bool CompletedLog::sortByColumn(int column)
{
    if (entryCount() < 2 || column < 0 || column >= kColumns)
        return false;
    // Compares with the old m_sortColumn, so this must come before the assignment. From the
    // initial state a click on Category sorts ascending, a second one descending.
    m_ascending = column == m_sortColumn ? !m_ascending : true;
    m_sortColumn = column;
    const ListSort::Rule rule {ListSort::Letters::IgnoreCase,
                               ListSort::Ties::KeepOrder,
                               {{CompDate, ListSort::Kind::Date},
                                {Time, ListSort::Kind::TimeOfDay},
                                {OrigDate, ListSort::Kind::Date}}};
    ListSort::sortRows(
        m_table, column,
        m_ascending ? ListSort::Direction::Ascending : ListSort::Direction::Descending, rule);
    return true;
}
