#pragma once

#include "TaskStore.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

// A grid file checked whole, exactly as GridFile::parse checks it, of which only the rows asked
// for are decoded into text. For a command that shows or changes a few rows of a large file:
// the rest stays as the file's bytes, and a change is spliced into those bytes for the atomic
// writer instead of rebuilding and writing out the whole table.
class GridFileView
{
public:
    // The counts an empty file keeps, as those of the table GridFile::parse would read into.
    explicit GridFileView(int columns = 1, int rows = 1);

    // Reads and checks the file. GridFileError, with the same message, for every file that
    // GridFile::load refuses, and only for those; the view is unchanged then.
    void load(const QString &path);
    // workers > 0 splits the check among that many workers whatever the size (for checks).
    void parse(const QByteArray &bytes, const QString &path, int workers = 0);

    const QByteArray &bytes() const { return m_bytes; }
    int columnCount() const { return m_columns; }
    int rowCount() const { return m_rows; }

    // The data rows whose key (the text of column 0) is not empty and falls on a day of
    // [fromDay, toDay], in file order.
    std::vector<int> rowsOfDays(int fromDay, int toDay) const;
    // A row's cells (columnCount() of them) as the whole-file reader gives them.
    std::vector<QString> rowCells(int row) const;

    // The file's bytes after one change, in pieces for AtomicFile::write (they refer to this
    // view's bytes: write them while it lives), which read back whole
    // give what the change made to the whole table gives. Empty when the change cannot be
    // spliced into this file (an old encoding or line end, a file cut short, one that would
    // turn too sparse): the caller then reads the table whole and saves it.
    // A new last row; cells beyond the columns widen the table.
    std::vector<QByteArray> withRowAppended(const std::vector<QString> &cells) const;
    // One cell set (an empty text clears it).
    std::vector<QByteArray> withCell(int column, int row, const QString &text) const;
    // Every cell of a row cleared; a reader drops the empty row.
    std::vector<QByteArray> withoutRow(int row) const;

    // The cell line of the file format for a text, line end included.
    static QByteArray lineOfCell(int column, int row, const QString &text);

private:
    struct RowIndex
    {
        qsizetype begin = -1, end = -1; // the span of the row's lines; begin -1: none
        qsizetype keyAt = -1; // the text of its last key line; -1: none
        int keyLength = 0;
    };
    // [begin, end) of the lines of one row within its span, in file order.
    template<typename Visit> void forRowLines(int row, Visit visit) const;
    // What a line put in at at needs before it to start a line of its own.
    QByteArrayView lineEndBefore(qsizetype at) const;
    bool tooSparse(long long columns, long long rows, long long cellLines) const;
    // The bytes with a new size line (when not null), the cuts [begin, end) left out and
    // insert put in at insertAt, which no cut holds.
    std::vector<QByteArray> spliced(const QByteArray *sizeLine,
                                    const std::vector<std::pair<qsizetype, qsizetype>> &cuts,
                                    qsizetype insertAt, const QByteArray &insert) const;

    int m_columns, m_rows;
    QByteArray m_bytes;
    qsizetype m_end = 0; // where the lines end (a character cut off by a short file is left out)
    qsizetype m_bodyBegin = 0; // after the size line
    bool m_utf8 = true;
    char m_eol = '\n';
    bool m_spliceable = false;
    long long m_cellLines = 0;
    std::vector<RowIndex> m_index;
};

// The tasks of a store file on the days [fromDay, toDay], as a store of their own, in the order
// the whole store keeps them; each row's row in the file is at hand for a change to it.
struct StoreDays
{
    TaskStore store;
    int fileRowColumn = TaskStore::kColumns;
    int fileRow(int storeRow) const { return store.cell(fileRowColumn, storeRow).toInt(); }

    static StoreDays of(const GridFileView &view, int fromDay, int toDay);
};
