// Arbitrary bytes as holiday.grd: the rules of every row are worked out for a year's dates.
#include "holidays/HolidayRules.h"
#include "holidays/HolidayTable.h"
#include "store/GridFile.h"
#include "store/GridTable.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    GridTable grid = emptyHolidayTable();
    try {
        GridFile::parse(bytes, grid, QStringLiteral("holiday.grd"));
    } catch (const GridFileError &) {
        return 0;
    }
    HolidayTable::normalise(grid);
    // Weekly steps from 1 January 2024 give 53 dates, all Mondays, the last being 30 December.
    for (QDate d(2024, 1, 1); d.year() == 2024; d = d.addDays(7))
        (void)HolidayNamesFor(grid, d);
    // Starts below row 0 and stops after row 63, which bounds the work on a long table; each cell
    // goes to both rule readers, whatever its column.
    for (int r = 1; r < grid.rowCount() && r < 64; ++r)
        for (int c = 0; c < grid.columnCount(); ++c) {
            (void)HolidayRuleDate(2024, 2, grid.cell(c, r));
            (void)oneTimeRuleDate(grid.cell(c, r));
        }
    return 0;
}
