/*
 * Holds the abbreviation table, with the titles in row 0 and the pairs from row 1, and loads,
 * edits, sorts and saves it. A load that fails leaves the table as it was and records the file in
 * m_unreadFile; the next save to that path has the file kept aside before writing.
 */
#include "editing/Abbreviations.h"

#include "mainwindow/ListSort.h"
#include "store/GridFile.h"
#include "store/Utility.h"

#include <QFileInfo>

Abbreviations::Abbreviations()
    : m_table(emptyTable())
{
}

QString Abbreviations::path(const QString &dataFolder)
{
    return pathJoin(dataFolder, fileName());
}

GridTable Abbreviations::emptyTable()
{
    GridTable table(kColumns, 2);
    table.setTitles({QStringLiteral("Abbreviation"), QStringLiteral("Text")});
    return table;
}

void Abbreviations::applyShape()
{
    if (m_table.columnCount() != kColumns || m_table.rowCount() < 2)
        m_table.setSize(kColumns, std::max(2, m_table.rowCount()));
    m_table.setTitles({QStringLiteral("Abbreviation"), QStringLiteral("Text")});
}

void Abbreviations::load(const QString &dataFolder)
{
    const QString file = path(dataFolder);
    // A missing file is no error: the present table stays.
    if (!QFileInfo::exists(file))
        return;
    GridTable loaded;
    try {
        GridFile::load(loaded, file);
    } catch (const GridFileError &) {
        m_unreadFile = file;
        throw;
    }
    m_table = std::move(loaded);
    applyShape();
}

void Abbreviations::save(const QString &dataFolder) const
{
    const QString file = path(dataFolder);
    // The mark is cleared after one save, so later saves do not put this program's own file in
    // place of the kept one.
    if (file == m_unreadFile) {
        if (QFileInfo::exists(file))
            GridFile::keepAside(file, QStringLiteral(".bak"));
        m_unreadFile.clear();
    }
    GridFile::save(m_table, file);
}

void Abbreviations::insertEmptyRow(int row)
{
    // The clamp keeps the titles in row 0; a row past the end is added last.
    m_table.insertRows(std::clamp(row, 1, m_table.rowCount()), 1);
}

void Abbreviations::setPair(int row, const QString &code, const QString &text)
{
    m_table.setCell(Code, row, code);
    m_table.setCell(Text, row, text);
}

void Abbreviations::deleteRow(int row)
{
    m_table.removeDataRow(row);
}

void Abbreviations::cloneRow(int row)
{
    if (row < 1 || row >= m_table.rowCount())
        return;
    // The cells are copied first, because inserting a row may move what rowCells refers to.
    const std::vector<QString> copy(m_table.rowCells(row).begin(), m_table.rowCells(row).end());
    m_table.insertRows(row, 1);
    m_table.setRowCells(row, copy);
}

bool Abbreviations::sortByColumn(int column)
{
    if (pairCount() < 2 || column < 0 || column >= kColumns)
        return false;
    // Sorting the same column again reverses the order; another column starts ascending.
    m_ascending = column == m_sortColumn ? !m_ascending : true;
    m_sortColumn = column;
    ListSort::sortRows(m_table, column,
                       m_ascending ? ListSort::Direction::Ascending
                                   : ListSort::Direction::Descending,
                       ListSort::Rule {});
    return true;
}
