// Arbitrary bytes as a grid file: the reader must give a table or its one error, never crash,
// hang or allocate without bound.
#include "store/GridFile.h"
#include "store/GridTable.h"
#include "store/TaskStore.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    GridTable table(6, 1);
    try {
        GridFile::parse(bytes, table, QStringLiteral("fuzz.grd"));
    } catch (const GridFileError &) {
        return 0;
    }
    // What was read must also write out and read back without failing.
    GridTable again(1, 1);
    GridFile::parse(GridFile::serialize(table), again, QStringLiteral("again.grd"));
    for (int r = 1; r < table.rowCount() && r < 64; ++r)
        (void)TaskStore::keyDay(table.cell(0, r));
    return 0;
}
