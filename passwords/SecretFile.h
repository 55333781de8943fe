#pragma once

#include <QByteArray>
#include <QString>

// Files that hold secrets: replaced atomically, like every file of the program, and readable
// by their owner only (mode 0600), whatever the old file's mode or the umask.
namespace SecretFile {

// False, with the reason in error, when the file could not be written whole; the previous
// file is then left as it was.
bool write(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// A copy of the file beside it, owner-only too.
bool copy(const QString &source, const QString &destination, QString *error = nullptr);

} // namespace SecretFile
