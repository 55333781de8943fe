/*
 * Holds GridFileView to the whole-file reader GridFile::parse, which serves as the measure: the
 * same bytes go to both, and refusals, cells, the tasks of a range of days and the effect of a
 * change must agree. A view is parsed first and then asked. Its changing calls return the pieces
 * of a new file and leave the writing to the caller; no pieces means that the change cannot be
 * spliced. Changed files are compared after a pass through TaskStore, so that what counts is what
 * the program would read.
 */
#include "store/GridFileView.h"
#include "store/GridFile.h"
#include "store/GridTable.h"
#include "store/TaskStore.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <climits>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The whole-file reader's verdict on bytes: the table, or its message.
struct Verdict
{
    // Set when the bytes were read; when they were refused it is empty and message holds the
    // reader's words.
    std::optional<GridTable> table;
    QString message;
};

Verdict whole(const QByteArray &bytes, int workers)
{
    // The same starting size as the view gets, since an empty file keeps the counts it finds.
    GridTable t(TaskStore::kColumns, 1);
    try {
        GridFile::parse(bytes, t, u"/data/grid.grd"_s, workers);
        return {t, {}};
    } catch (const GridFileError &e) {
        return {std::nullopt, e.message()};
    }
}

// Both readers on the same bytes, by one worker and by several: refused alike, or read alike.
void expectSameVerdict(const QByteArray &bytes, const char *what)
{
    for (const int workers : {1, 3}) {
        const Verdict full = whole(bytes, workers);
        GridFileView view(TaskStore::kColumns, 1);
        try {
            view.parse(bytes, u"/data/grid.grd"_s, workers);
        } catch (const GridFileError &e) {
            EXPECT_FALSE(full.table)
                << what << ": refused by the view only: " << qPrintable(e.message());
            EXPECT_EQ(e.message(), full.message) << what;
            continue;
        }
        ASSERT_TRUE(full.table) << what << ": refused by the whole reader only";
        // The counts are asserted first because the loop below takes its rows from the view and
        // uses them to index the other table.
        ASSERT_EQ(view.columnCount(), full.table->columnCount()) << what;
        ASSERT_EQ(view.rowCount(), full.table->rowCount()) << what;
        for (int r = 0; r < view.rowCount(); ++r) {
            const std::vector<QString> cells = view.rowCells(r);
            const auto expected = full.table->rowCells(r);
            EXPECT_TRUE(std::equal(cells.begin(), cells.end(), expected.begin()))
                << what << ": row " << r;
        }
    }
}

// A store file as the program writes it, with rows over a few days.
QByteArray storeFile(int rows, int firstDay = 46000)
{
    TaskStore store;
    for (int i = 0; i < rows; ++i) {
        // Three tasks a day, so 30 rows cover days 46000 to 46009. Every fifth text has two lines,
        // and the others hold a letter outside ASCII.
        const int day = firstDay + i / 3;
        store.addDatedTask(day, store.FindNextStoreFraction(day),
                           {u"%1:00"_s.arg(i % 24), u"Work"_s,
                            i % 5 == 0 ? u"line one\r\nline two"_s : u"task \u00e9 %1"_s.arg(i),
                            u"No"_s, i % 2 ? u"Yes"_s : u"No"_s});
    }
    store.tidyAndSort();
    return GridFile::serialize(store.table());
}

QByteArray joined(const std::vector<QByteArray> &parts)
{
    QByteArray out;
    for (const QByteArray &p : parts)
        out += p;
    return out;
}

// The store as the program reads a file whole, written out again: two stores are the same
// when these are.
QByteArray storeRead(const QByteArray &bytes)
{
    GridTable t(TaskStore::kColumns, 1);
    GridFile::parse(bytes, t, u"/data/grid.grd"_s);
    TaskStore store;
    // What replaceTable evens out is evened out on both sides of a comparison, so two files may
    // differ in their lines and still count as the same store.
    store.replaceTable(std::move(t));
    return GridFile::serialize(store.table());
}

} // namespace

TEST(GridFileView, RefusesExactlyTheFilesTheWholeReaderRefuses)
{
    QByteArray utf16;
    for (const char ch : QByteArray("3,2\r\n0,1,x\r\n"))
        utf16 += QByteArray(1, ch) + QByteArray(1, '\0');
    // This gives 1,999 cell lines for 120,000 cells, where a line for every eight cells would take
    // 15,000.
    QByteArray sparse = "6,20000\r\n";
    for (int r = 1; r < 2000; ++r)
        sparse += "0," + QByteArray::number(r) + ",46000.1\r\n";
    // Refused and readable files stand together, since refusing too much would be as wrong as
    // letting too much through. The case with a CR before a bad line has two faults, so equal
    // messages also show that both readers report the same one.
    const std::pair<const char *, QByteArray> cases[] = {
        {"no size line", "cw 0,64\r\ncw 1,64\r\n0,1,task\r\n1,1,text\r\n"},
        {"empty first line", "\r\n0,1,task\r\n"},
        {"only line ends", "\r\n\r\n"},
        {"truncated size line", "6\r\n0,1,task\r\n"},
        {"size line with blanks", " 6,3\t\r\n0,1,46000.1\r\n"},
        {"garbage size line", "\x89PNG\r\n0,1,task\r\n"},
        {"N,1 with data rows", "3,1\r\n0,0,Key\r\n0,1,task\r\n"},
        {"NUL in the size line",
         QByteArray("6,\0"
                    "2\r\n0,1,task\r\n",
                    15)},
        {"UTF-16", "\xff\xfe" + utf16},
        {"line without a comma", "2,2\r\n0,1,46000.1\r\nno comma at all\r\n"},
        {"cell outside the table", "2,2\r\n1,7,row out of range\r\n"},
        {"negative column", "2,2\r\n-1,1,x\r\n"},
        {"CR inside a line", "2,2\r\n0,1,half\rline\r\n"},
        {"CR inside the last line", "2,2\r\n0,1,x\r\n0,1,half\r"},
        {"CR before a bad line", "2,3\r\n0,1,half\rline\r\nbad\r\n"},
        {"two files run together", "2,2\r\n0,1,a\r\n2,2\r\n0,1,b\r\n"},
        {"size far beyond the lines", "2000000000,2000000000\r\n0,0,x\r\n"},
        {"sparse beyond the limit", sparse},
        {"empty file", ""},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "6,2\r\n0,1,46000.1\r\n"},
        {"CR line ends", "6,3\rcw 1,90\r0,1,46000.1\r3,1,first\t\bsecond\r0,2,46001.1\r"},
        {"Windows-1252", "6,2\r\n0,1,46000.1\r\n3,1,caf\xe9 \x80\r\n"},
        {"cut inside a character", "6,3\r\n0,1,46000.1\r\n3,1,\xe6\x97\xa5\xe6\x9c"},
        {"cut size line", "6,2\xe6\x97"},
        {"later line wins, rows out of order",
         "6,4\r\n0,3,46002.1\r\n0,1,46000.1\r\n3,1,old\r\n3,1,new\r\n0,2,\r\n3,2,keyless\r\n"},
        {"no last line end", "6,2\r\n0,1,46000.1\r\n3,1,text"},
        {"a program-written store", storeFile(40)},
    };
    for (const auto &[what, bytes] : cases)
        expectSameVerdict(bytes, what);
}

TEST(GridFileView, TheTasksOfDaysAreThoseOfTheWholeStoreInItsOrder)
{
    // Rows out of order, a key changed by a later line, an empty key, a key read the slow way.
    const QByteArray bytes = storeFile(30)
        + "0,3,46009.5\r\n"
          "0,4,\r\n"
          " 0,5,x\r\n"; // a cell line may not start with a blank: refused
    GridFileView refused;
    EXPECT_THROW(refused.parse(bytes, u"/data/grid.grd"_s), GridFileError);

    QByteArray sound = storeFile(30);
    // The store fills rows 0 to 30, title row included; a count of 34 makes room for rows 31 to 33
    // added below. The old size line is replaced up to and including its LF.
    sound.replace(0, sound.indexOf('\n') + 1, "6,34\r\n");
    // Row 3 moves to day 46009 and row 4 loses its key. Row 31 has a blank before its key, and row
    // 32 a smaller key than row 31 although it comes later. The key of row 33 is closer to 46005
    // than a double can tell, so both sides must settle its day alike.
    sound += "0,3,46009.5\r\n0,4,\r\n0,31, 46005.100\r\n3,31,spaced key\r\n0,32,46005.050\r\n"
             "3,32,early\r\n0,33,46004.999999999999999\r\n";
    TaskStore full;
    {
        GridTable t(TaskStore::kColumns, 1);
        GridFile::parse(sound, t, u"/data/grid.grd"_s);
        full.replaceTable(std::move(t));
    }
    GridFileView view(TaskStore::kColumns, 1);
    view.parse(sound, u"/data/grid.grd"_s);
    // One day, two days, the day row 3 was moved to, a range running past the end, and one before
    // the first day, which must come out empty.
    for (const auto &[from, to] : {std::pair {46000, 46000},
                                   {46004, 46005},
                                   {46009, 46009},
                                   {46000, 46020},
                                   {45000, 45999}}) {
        const StoreDays days = StoreDays::of(view, from, to);
        QStringList got, expected;
        for (int r = 1; r < days.store.rowCount(); ++r) {
            got << days.store.cell(TaskStore::Key, r) + u'|' + days.store.cell(TaskStore::What, r);
            // The file row it names holds the task.
            EXPECT_EQ(view.rowCells(days.fileRow(r))[TaskStore::Key],
                      days.store.cell(TaskStore::Key, r));
        }
        for (int r = 1; r < full.rowCount(); ++r)
            if (full.rowDay(r) >= from && full.rowDay(r) <= to)
                expected << full.cell(TaskStore::Key, r) + u'|' + full.cell(TaskStore::What, r);
        EXPECT_EQ(got, expected) << from << ".." << to;
    }
}

// A change spliced into the bytes reads back whole as the change made to the whole store.
TEST(GridFileView, SplicedChangesReadBackAsTheWholeStoreChanged)
{
    // The text of row 2 comes before its key, and the last line has no end, so an added row needs
    // a line end put in front of it.
    QByteArray shuffled = "6,5\r\ncw 3,300\r\n0,4,46003.100\r\n3,4,fourth\r\n0,1,46000.100\r\n"
                          "3,2,second\r\n3,1,first\r\n0,2,46000.101\r\n0,3,46001.100\r\n3,3,third";
    // There are three columns only. The added row has six cells and all must read back, so its
    // splice has to widen the size line as well as raise the row count.
    QByteArray narrow = "3,3\r\n0,1,46000.100\r\n2,1,narrow\r\n0,2,46000.101\r\n";
    const std::pair<const char *, QByteArray> files[] = {
        {"program-written", storeFile(50)},
        {"shuffled, widths, no last line end", shuffled},
        {"byte-order mark", "\xEF\xBB\xBF" + storeFile(4)},
        {"fewer columns", narrow},
        {"last line ended by CR alone", "6,3\r\n0,1,46000.100\r\n0,2,46000.101\r"},
    };
    for (const auto &[what, bytes] : files) {
        GridFileView view(TaskStore::kColumns, 1);
        view.parse(bytes, u"/data/grid.grd"_s);
        GridTable table(TaskStore::kColumns, 1);
        GridFile::parse(bytes, table, u"/data/grid.grd"_s);
        table.setSize(std::max(table.columnCount(), 6), table.rowCount()); // as the store does
        const int row = 2;

        const std::vector<QString> added
            = {u"46000.150"_s, u"10:00"_s, u"Home"_s, u"new \u65e5\r\nsecond line"_s,
               u"No"_s,        u"Yes"_s};
        GridTable appended = table;
        appended.setRowCount(table.rowCount() + 1);
        appended.setRowCells(appended.lastRow(), added);

        GridTable done = table, moved = table, removed = table;
        done.setCell(TaskStore::Done, row, u"Yes"_s);
        moved.setCell(TaskStore::Key, row, u"46010.100"_s);
        removed.removeRows(row, 1);

        // Each entry pairs the pieces with the table they must amount to. All four start from the
        // same parsed view, so the changes do not add up.
        const std::pair<std::vector<QByteArray>, const GridTable *> changes[] = {
            {view.withRowAppended(added), &appended},
            {view.withCell(TaskStore::Done, row, u"Yes"_s), &done},
            {view.withCell(TaskStore::Key, row, u"46010.100"_s), &moved},
            {view.withoutRow(row), &removed},
        };
        int change = 0;
        for (const auto &[parts, expected] : changes) {
            ++change;
            // The narrow file ends at column 2, before Done, and the view declines to set a cell
            // there. QByteArrayView compares the characters, where two plain pointers would be
            // compared by address.
            if (QByteArrayView(what) == "fewer columns" && change == 2) {
                EXPECT_TRUE(parts.empty()) << "a column the file does not have";
                continue;
            }
            ASSERT_FALSE(parts.empty()) << what << ", change " << change;
            EXPECT_EQ(storeRead(joined(parts)), storeRead(GridFile::serialize(*expected)))
                << what << ", change " << change;
        }
        // The rest of the file is kept as it was: an added row goes at the end.
        const QByteArray after = joined(view.withRowAppended(added));
        const qsizetype body = bytes.indexOf('\n') + 1;
        EXPECT_TRUE(after.mid(after.indexOf('\n') + 1).startsWith(bytes.mid(body))) << what;
    }
}

TEST(GridFileView, FilesThatWouldNotReadBackAlikeAreNotSpliced)
{
    // In the first file, an added line ending in CR LF would bring in an LF, and CR alone ends
    // lines only while a file has none.
    const QByteArray files[] = {
        "6,3\r0,1,46000.1\r3,1,a\r0,2,46001.1\r", // CR line ends
        "6,2\r\n0,1,46000.1\r\n3,1,caf\xe9\r\n", // Windows-1252
        "6,3\r\n0,1,46000.1\r\n3,1,\xe6\x97\xa5\xe6\x9c", // cut inside a character
        "", // no size line
    };
    for (const QByteArray &bytes : files) {
        GridFileView view(TaskStore::kColumns, 1);
        view.parse(bytes, u"/data/grid.grd"_s);
        EXPECT_TRUE(view.withRowAppended({u"46000.5"_s, {}, {}, u"x"_s}).empty()) << bytes.data();
        EXPECT_TRUE(view.withCell(TaskStore::Done, 1, u"Yes"_s).empty()) << bytes.data();
        EXPECT_TRUE(view.withoutRow(1).empty()) << bytes.data();
    }
}

TEST(GridFileView, RemovalsNeverLeaveAFileTooSparseToRead)
{
    // 6 x 12,000 cells: the reader wants at least 9,000 cell lines. Files at, near and well
    // above that: a removal is spliced only while the result stays readable.
    for (const int linesPerRow : {1, 2, 3, 6}) {
        // Rows 1 to 9,000 get 1, 2, 3 or 6 lines each, which makes 9,000, 18,000, 27,000 or 54,000
        // lines; the rows after them stay empty.
        QByteArray bytes = "6,12000\r\n";
        for (int r = 1; r <= 9000; ++r)
            for (int c = 0; c < linesPerRow; ++c)
                bytes += QByteArray::number(c) + ',' + QByteArray::number(r) + ",46000.1\r\n";
        GridFileView view(TaskStore::kColumns, 1);
        view.parse(bytes, u"/data/grid.grd"_s);
        const std::vector<QByteArray> removed = view.withoutRow(1);
        const std::vector<QByteArray> cleared = view.withCell(0, 1, QString());
        for (const std::vector<QByteArray> *parts : {&removed, &cleared}) {
            if (parts->empty())
                continue;
            GridTable t(TaskStore::kColumns, 1);
            EXPECT_NO_THROW(GridFile::parse(joined(*parts), t, u"/data/grid.grd"_s)) << linesPerRow;
        }
        // One line a row sits right at the 9,000 needed, and removing row 1 would leave 8,999.
        // With two, 17,998 would still do for the reader, but the view declines already, so its
        // own limit is the stricter one. From three on it splices.
        EXPECT_EQ(removed.empty(), linesPerRow < 3) << linesPerRow;
    }
}
