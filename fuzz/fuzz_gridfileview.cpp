// Arbitrary bytes as a grid file, read by the whole-file reader and by the view of a few rows:
// both must refuse the same files with the same message and read the same cells, and a row
// spliced into the bytes must read back as the same row added to the whole table.
#include "store/GridFile.h"
#include "store/GridFileView.h"
#include "store/GridTable.h"
#include "store/TaskStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

QByteArray joined(const std::vector<QByteArray> &parts)
{
    QByteArray out;
    for (const QByteArray &p : parts)
        out += p;
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const int workers = size > 0 && (data[0] & 1) ? 3 : 1;
    GridTable table(TaskStore::kColumns, 1);
    QString fullError;
    try {
        GridFile::parse(bytes, table, QStringLiteral("fuzz.grd"), workers);
    } catch (const GridFileError &e) {
        fullError = e.message();
    }
    GridFileView view(TaskStore::kColumns, 1);
    try {
        view.parse(bytes, QStringLiteral("fuzz.grd"), 4 - workers);
    } catch (const GridFileError &e) {
        check(e.message() == fullError);
        return 0;
    }
    check(fullError.isEmpty());
    check(view.columnCount() == table.columnCount() && view.rowCount() == table.rowCount());
    for (int r = 0; r < table.rowCount() && r < 256; ++r) {
        const std::vector<QString> cells = view.rowCells(r);
        const auto expected = table.rowCells(r);
        check(std::equal(cells.begin(), cells.end(), expected.begin(), expected.end()));
    }
    (void)view.rowsOfDays(INT_MIN, INT_MAX);

    // Each change spliced in reads back as the same change made to the whole table.
    const auto readsBackAs = [](const std::vector<QByteArray> &parts, const GridTable &expected) {
        if (parts.empty())
            return;
        GridTable again(TaskStore::kColumns, 1);
        GridFile::parse(joined(parts), again, QStringLiteral("again.grd"));
        check(again.rowCount() == expected.rowCount()
              && again.columnCount() == expected.columnCount());
        for (int r = 0; r < expected.rowCount(); ++r) {
            const auto a = again.rowCells(r), b = expected.rowCells(r);
            check(std::equal(a.begin(), a.end(), b.begin(), b.end()));
        }
    };
    const std::vector<QString> row
        = {QStringLiteral("46377.5"), QString(),
           QStringLiteral("Home"),    QStringLiteral("two\r\nlines \u00e9"),
           QStringLiteral("No"),      QStringLiteral("Yes")};
    GridTable appended = table;
    appended.setSize(std::max(table.columnCount(), TaskStore::kColumns), table.rowCount() + 1);
    appended.setRowCells(appended.lastRow(), row);
    readsBackAs(view.withRowAppended(row), appended);

    const int changed = size > 1 ? 1 + data[1] % std::max(1, table.rowCount() - 1) : 1;
    if (changed < table.rowCount()) {
        const int column = size > 2 ? data[2] % table.columnCount() : 0;
        GridTable set = table, cleared = table, removed = table;
        set.setCell(column, changed, QStringLiteral("Yes"));
        cleared.setCell(column, changed, QString());
        removed.clearRow(changed);
        readsBackAs(view.withCell(column, changed, QStringLiteral("Yes")), set);
        readsBackAs(view.withCell(column, changed, QString()), cleared);
        readsBackAs(view.withoutRow(changed), removed);
    }
    return 0;
}
