// Arbitrary bytes as gridComp.grd: the log is shaped, counted and sorted by every column.
#include "editing/CompletedLog.h"
#include "store/GridFile.h"
#include "store/GridTable.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    GridTable table(6, 2);
    try {
        GridFile::parse(bytes, table, QStringLiteral("gridComp.grd"));
    } catch (const GridFileError &) {
        return 0;
    }
    CompletedLog log;
    // The parsed table can have another shape, so a wrong column count or fewer than two rows is
    // corrected before the log takes it: one row becomes two, five stay five.
    if (table.columnCount() != CompletedLog::kColumns || table.rowCount() < 2)
        table.setSize(CompletedLog::kColumns, std::max(2, table.rowCount()));
    log.table() = std::move(table);
    // Titles are set after the move, which replaces the log's whole table.
    log.setTitles();
    (void)log.entryCount();
    for (int c = 0; c < CompletedLog::kColumns; ++c)
        log.sortByColumn(c);
    return 0;
}
