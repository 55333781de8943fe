#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <initializer_list>
#include <span>

// The one way this program replaces a file. The bytes go to a temporary file beside the
// target, every write checked, then the file is synced, renamed over the target and the folder
// synced, so the target is always either the old file or the whole new one. The temporaries
// carry a marker of their own in the name, so the ones a killed save left can be found.
namespace AtomicFile {

// False with the system's reason when the file could not be replaced; the old file stays.
bool write(const QString &path, std::span<const QByteArray> parts, QString *reason = nullptr);
bool write(const QString &path, QByteArrayView bytes, QString *reason = nullptr);
// The same for a file only its owner may read (mode 0600, whatever the old file's mode was).
bool writeOwnerOnly(const QString &path, QByteArrayView bytes, QString *reason = nullptr);

// A fresh temporary beside path holding bytes (not yet synced); empty when none could be made.
QString createTemporary(const QString &path, QByteArrayView bytes = {}, QString *reason = nullptr);
QString createTemporary(const QString &path, std::span<const QByteArray> parts, QString *reason);
// Flushes a temporary to the disk ahead of its commit, so that several can wait side by side.
bool syncTemporary(const QString &temporary, QString *reason = nullptr);
// Syncs temporary and renames it over path (keeping path's permissions), then syncs the folder.
bool commitTemporary(const QString &temporary, const QString &path, QString *reason = nullptr);

// Whether a file name is one of this writer's temporaries.
bool isTemporaryName(const QString &fileName);
// Removes the temporaries that saves cut off by a kill or a power cut left in folder.
void removeLeftovers(const QString &folder);

} // namespace AtomicFile
