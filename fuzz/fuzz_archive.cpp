// Arbitrary bytes as the tables of an archive: reading it must report it complete, missing or
// damaged, never crash, hang or allocate without bound.
#include "store/Archive.h"
#include "store/GridFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    // The input is the store, the to-do list and the holiday rules at once.
    const QString base = dir.filePath(QStringLiteral("fuzz.arb"));
    put(base, bytes);
    put(Archive::companion(base, 2), bytes);
    put(Archive::companion(base, 3), "6,2\r\n0,1,01/01/2005\r\n");
    put(Archive::companion(base, 4), bytes);
    const Archive::ReadResult r = Archive::read(base);
    if (r.status == Archive::ReadResult::Status::Complete)
        (void)GridFile::serialize(r.contents.store);
    return 0;
}
