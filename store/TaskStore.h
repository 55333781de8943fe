#pragma once

#include "GridTable.h"

#include <QString>

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>
#include <vector>

class RowFilter;

// The store of dated tasks, gridStore: columns key, Time, Category, What, Done, Alarm, rows
// kept in ascending key order. Each key is read once, when its row enters the store, and the
// lookups by date are binary searches over those cached values.
class TaskStore
{
public:
    enum Column { Key = 0, Time = 1, Category = 2, What = 3, Done = 4, Alarm = 5 };
    static constexpr int kColumns = 6;
    static constexpr int kDayColumns = 5;

    struct Task
    {
        QString time, category, what, done, alarm;
    };

    TaskStore();

    // The filter asked for every row; null shows every row.
    void setFilter(const RowFilter *filter) { m_filter = filter; }
    const RowFilter *filter() const { return m_filter; }
    bool isShown(int row) const;

    const GridTable &table() const { return m_table; }
    int rowCount() const { return m_table.rowCount(); }
    int lastRow() const { return m_table.lastRow(); }
    const QString &cell(int column, int row) const { return m_table.cell(column, row); }
    void setCell(int column, int row, const QString &text);
    int rowDay(int row) const { return m_keys[row].day(); }
    void removeRow(int row);
    template<typename Remove> int removeRowsIf(Remove remove)
    {
        ensureSorted();
        const int removed = m_table.removeRowsUnless([&](int r) { return r == 0 || !remove(r); });
        const bool tidy = m_tidy;
        rebuildKeys();
        m_tidy = tidy; // what is left keeps its order
        ++m_changes;
        return removed;
    }
    // Counts the changes made to the rows: a save that wrote the store at one count has
    // nothing more to write while the count stays.
    quint64 changeCount() const { return m_changes; }
    // Whether the last table read (load, replaceTable) was kept as it came: rows in order,
    // each with a key.
    bool loadedAsRead() const { return m_loadedAsRead; }

    // Reads the file; rows out of key order or without a key are put right in memory.
    void load(const QString &path);
    void save(const QString &path) const;
    // The rows of a table read elsewhere (an archive), put right as load does.
    void replaceTable(GridTable table);

    static int keyDay(QStringView key);
    static double keyValue(QStringView key);
    static QString makeKey(int day, int sequence);

    int FindNextStoreFraction(int day) const;
    int firstShownRow(int day) const;
    int countShownRows(int row) const;
    int dateDoneState(int day, bool askDone, bool askNotDone, int *firstRow = nullptr) const;

    void readFromStore(int day, GridTable &dayList) const;
    // The day list's rows in place of the date's shown rows, the store kept in order, unsaved.
    void writeToStore(int day, const GridTable &dayList);
    // The same, then the store saved.
    void writeToStore(int day, const GridTable &dayList, const QString &path);
    // The row joins the store at the next sort; until then only the next-sequence lookup
    // sees it, which is all that a batch of additions needs.
    void addDatedTask(int day, int sequence, const Task &task);
    void SortGridStore(const QString &path);
    // The tidy and sort of SortGridStore without the save.
    void tidyAndSort();

private:
    // What a row's key says of its date, the whole part of the key's number. The number itself
    // is read from the key again where the order of rows of one date is decided (kept, it would
    // cost 8 bytes a row).
    struct KeyInfo
    {
        int date = 0;
        int day() const { return date; }
    };
    static int dayOf(double value)
    {
        return static_cast<int>(
            std::clamp(std::trunc(value), double(INT_MIN + 1), double(INT_MAX - 1)));
    }
    static KeyInfo readKey(QStringView key);
    static void keepKeysAndNotesPlain(GridTable &table);
    bool rowLess(int a, int b) const;
    // Whether row a goes after row b when their key numbers are equal.
    bool textsLess(int a, int b) const;
    void rebuildKeys();
    // Every row's key number (row 0's is 0), read on the key workers.
    std::vector<double> keyValues() const;
    void ensureSorted();
    // [first, last] of the rows of day within the sorted rows, or first > last.
    std::pair<int, int> dayRange(int day) const;

    GridTable m_table;
    std::vector<KeyInfo> m_keys;
    const RowFilter *m_filter = nullptr;
    // Rows from m_sortedEnd on were added since the last sort.
    int m_sortedEnd = 1;
    // The first row out of order found when the keys were last read (rebuildKeys), true while
    // the change count stays m_firstUnorderedAt.
    int m_firstUnordered = 1;
    quint64 m_firstUnorderedAt = ~quint64(0);
    // Every row has a key and the rows are in order: the next tidy has nothing to check.
    bool m_tidy = false;
    bool m_loadedAsRead = true;
    quint64 m_changes = 0;
    std::unordered_map<int, int> m_pendingMaxSequence;
};
