/*
 * Writes secret bytes through the owner-only atomic writer, and copies a file by reading it whole
 * and passing it to the same writer.
 */
#include "passwords/SecretFile.h"

#include "store/AtomicFile.h"

#include <QFile>

namespace SecretFile {

bool write(const QString &path, const QByteArray &bytes, QString *error)
{
    return AtomicFile::writeOwnerOnly(path, bytes, error);
}

bool copy(const QString &source, const QString &destination, QString *error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = in.errorString();
        return false;
    }
    const QByteArray bytes = in.readAll();
    // readAll() reports no failure itself; without this check a partly read source would replace
    // the destination.
    if (in.error() != QFileDevice::NoError) {
        if (error)
            *error = in.errorString();
        return false;
    }
    return write(destination, bytes, error);
}

} // namespace SecretFile
