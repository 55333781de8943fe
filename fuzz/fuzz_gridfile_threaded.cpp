// Arbitrary bytes as a grid file, read in pieces by several workers and in order by one: both
// readings must agree, on the table or on the file being damaged.
#include "store/GridFile.h"
#include "store/GridTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool read(const QByteArray &bytes, int workers, GridTable &table)
{
    try {
        GridFile::parse(bytes, table, QStringLiteral("fuzz.grd"), workers);
        return true;
    } catch (const GridFileError &) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    GridTable inOrder(6, 1), inPieces(6, 1);
    const bool readInOrder = read(bytes, 1, inOrder);
    const bool readInPieces = read(bytes, 3, inPieces);
    if (readInOrder != readInPieces || !(inOrder == inPieces))
        std::abort();
    return 0;
}
