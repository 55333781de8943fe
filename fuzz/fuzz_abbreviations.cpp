// Arbitrary bytes as abbrev.grd, and the same bytes as typed text: expansion at every caret.
#include "editing/AbbreviationExpander.h"
#include "store/GridFile.h"
#include "store/GridTable.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    GridTable table(2, 2);
    try {
        GridFile::parse(bytes, table, QStringLiteral("abbrev.grd"));
    } catch (const GridFileError &) {
        return 0;
    }
    const QString text = QString::fromUtf8(bytes);
    for (int caret = -1; caret <= text.size() + 1 && caret < 256; ++caret)
        (void)AbbreviationExpander::expansionAt(text, caret, table);
    return 0;
}
