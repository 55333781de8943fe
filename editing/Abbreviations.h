#pragma once

#include "store/GridTable.h"

#include <QString>

// The abbreviation pairs of abbrev.grd: column 0 the code, column 1 the text that replaces it.
class Abbreviations
{
public:
    enum Column { Code = 0, Text = 1 };
    static constexpr int kColumns = 2;

    Abbreviations();

    static QString fileName() { return QStringLiteral("abbrev.grd"); }
    static QString path(const QString &dataFolder);
    // An empty table with its titles: "Abbreviation", "Text" and one empty pair.
    static GridTable emptyTable();

    // Reads abbrev.grd of the folder when it exists (a missing file leaves the table empty);
    // throws GridFileError when the file is damaged. The titles are always the program's own.
    void load(const QString &dataFolder);
    // The first save over a file that was damaged at load keeps a copy of it (.bak) first.
    void save(const QString &dataFolder) const;

    GridTable &table() { return m_table; }
    const GridTable &table() const { return m_table; }
    int pairCount() const { return m_table.rowCount() - 1; }

    // The list window's edits. Row numbers are table rows (1 = first pair).
    void insertEmptyRow(int row);
    void setPair(int row, const QString &code, const QString &text);
    // Removes the row, or clears it when it is the only pair.
    void deleteRow(int row);
    // Puts a copy of row at row; the original moves one down.
    void cloneRow(int row);
    // A title click: a new column sorts ascending, the column last sorted reverses. The first
    // sort column is Code, descending, so a first click on it sorts ascending. Needs two pairs.
    bool sortByColumn(int column);

private:
    void applyShape();

    GridTable m_table;
    mutable QString m_unreadFile; // damaged at load, not yet kept aside
    int m_sortColumn = Code;
    bool m_ascending = false;
};
