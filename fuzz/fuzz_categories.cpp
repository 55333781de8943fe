// Arbitrary bytes as category.xxx, category.yyy or default.udt: the lines are read, sorted
// and written out again.
#include "editing/Categories.h"
#include "filters/CategoryFiles.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QStringList lines = CategoryFiles::parse(bytes);
    Categories::sortEntries(lines);
    if (!lines.isEmpty()) {
        (void)Categories::insertPosition(lines, lines.constFirst());
        (void)Categories::containsEntry(lines, lines.constLast());
    }
    return 0;
}
