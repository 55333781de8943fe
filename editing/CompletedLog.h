#pragma once

#include "store/GridTable.h"

#include <QDate>
#include <QString>
#include <QTime>

// The log of completed tasks, gridComp.grd: one entry per row from row 1, newest first.
// The completed-tasks window holds the one copy in memory; the task dialog appends to it.
class CompletedLog
{
public:
    enum Column { CompDate = 0, Time = 1, Category = 2, OrigDate = 3, What = 4, CompNotes = 5 };
    static constexpr int kColumns = 6;

    struct Entry
    {
        QDate completed; // shown in the short date format
        QTime time; // shown in the long time format
        QString category;
        QString originText; // "ddd ddddd" of the task's date, or the to-do task text
        QString what;
        QString notes;
    };

    CompletedLog();

    static QString fileName() { return QStringLiteral("gridComp.grd"); }
    static QString path(const QString &dataFolder);

    const GridTable &table() const { return m_table; }
    GridTable &table() { return m_table; }
    // Data rows that hold an entry; the one empty row of an empty log is not one.
    int entryCount() const;

    // Reads the file when it exists (a missing file leaves the log empty) and puts the six
    // titles into row 0 whatever the file had there. Throws GridFileError on a damaged file;
    // the log is then unchanged, and the first save over that file keeps a copy of it (.bak).
    void load(const QString &path);
    void save(const QString &path) const;
    void setTitles();

    // Puts the entry into row 1: a new row when row 1 holds an entry, else the empty row 1.
    void insertEntry(const Entry &entry);
    // insertEntry, then the file is saved at once (throws GridFileError when it cannot be).
    void AddToCompleteGrid(const Entry &entry, const QString &path);

    // Removes the row, or clears it when it is the only data row.
    void deleteRow(int row);
    // Leaves the title row and one empty row.
    void clearAll();
    // The two note texts the memos edit.
    void setNotes(int row, const QString &what, const QString &notes);

    // A title click: another column sorts ascending, the same column again reverses. The
    // first sort column is CompDate ascending, so a first click on it sorts descending.
    // Nothing happens (false) with fewer than two entries.
    bool sortByColumn(int column);
    int sortColumn() const { return m_sortColumn; }
    bool sortAscending() const { return m_ascending; }

private:
    GridTable m_table;
    mutable QString m_unreadFile; // damaged at load, not yet kept aside
    int m_sortColumn = CompDate;
    bool m_ascending = true;
};
