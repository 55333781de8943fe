/*
 * Replaces a file by writing its new bytes to a randomly named temporary beside it and renaming
 * that over the target. writeParts does this in one go for write and writeOwnerOnly;
 * createTemporary, syncTemporary and commitTemporary split it, so that a caller can have several
 * temporaries ready before the first rename. The helpers leave the cause of a failure in errno,
 * and fail turns it into text.
 */
#include "AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace AtomicFile {

namespace {

// No user names a file like this, so whatever carries it was left by this writer.
constexpr QLatin1StringView kMarker(".oriel-tmp.");

QString systemReason(int error)
{
    return QString::fromStdString(std::error_code(error, std::generic_category()).message());
}

bool fail(QString *reason, int error)
{
    if (reason)
        *reason = systemReason(error);
    return false;
}

// A link is followed, so that a data file kept elsewhere through a link stays there.
QString finalPath(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    // Empty when the link's target does not exist; symLinkTarget still tells where to create it.
    const QString target = info.canonicalFilePath();
    return target.isEmpty() ? info.symLinkTarget() : target;
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

// A rename changes the folder's entries, so the folder needs a sync of its own to keep the new
// name through a power cut.
void syncFolderOf(const QString &path)
{
    const int dir = ::open(native(QFileInfo(path).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return;
    // Some file systems cannot sync a folder; the rename itself has happened either way.
    ::fsync(dir);
    ::close(dir);
}

// O_EXCL makes the open fail with EEXIST on a name already taken, so an existing file is not
// opened here. Only that error earns another draw of six characters, up to 100 tries; otherwise -1
// comes back with errno set and name untouched.
int openTemporary(const QString &path, QString *name)
{
    static constexpr char kChars[]
        = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        QString candidate = path + kMarker;
        for (int i = 0; i < 6; ++i)
            candidate += QLatin1Char(kChars[QRandomGenerator::global()->bounded(62)]);
        const int fd
            = ::open(native(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            *name = candidate;
            return fd;
        }
        error = errno;
    }
    errno = error;
    return -1;
}

bool writeAll(int fd, const char *p, qsizetype n)
{
    // write may take less than asked: with 4 of 10 bytes taken, p moves on by 4 and n falls to 6.
    // After EINTR nothing was taken, so the same range is tried again.
    while (n > 0) {
        const ssize_t written = ::write(fd, p, static_cast<size_t>(n));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += written;
        n -= written;
    }
    return true;
}

bool syncAndClose(int fd)
{
    // EINVAL means that this kind of file cannot be synced, and counts as success. The descriptor
    // is closed in either case, so callers must not close it again.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    const int syncError = errno;
    const bool closed = ::close(fd) == 0;
    if (!synced)
        errno = syncError;
    return synced && closed;
}

void keepPermissionsOf(const QString &path, int fd)
{
    struct stat old
    {
    };
    // With no old file, stat fails and the temporary keeps the mode it already has.
    if (::stat(native(path).constData(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);
}

} // namespace

QString createTemporary(const QString &path, QByteArrayView bytes, QString *reason)
{
    const QByteArray part = QByteArray::fromRawData(bytes.data(), bytes.size());
    return createTemporary(path, std::span<const QByteArray>(&part, 1), reason);
}

QString createTemporary(const QString &path, std::span<const QByteArray> parts, QString *reason)
{
    QString name;
    const int fd = openTemporary(finalPath(path), &name);
    if (fd < 0) {
        fail(reason, errno);
        return {};
    }
    bool written = true;
    for (const QByteArray &part : parts)
        written = written && writeAll(fd, part.constData(), part.size());
    // Kept because the close below may overwrite the errno of a failed write.
    const int error = errno;
    if (::close(fd) != 0 || !written) {
        ::unlink(native(name).constData());
        fail(reason, written ? errno : error);
        return {};
    }
    return name;
}

bool syncTemporary(const QString &temporary, QString *reason)
{
    const int fd = ::open(native(temporary).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || !syncAndClose(fd))
        return fail(reason, errno);
    return true;
}

bool commitTemporary(const QString &temporary, const QString &path, QString *reason)
{
    const QString target = finalPath(path);
    const int fd = ::open(native(temporary).constData(), O_RDONLY | O_CLOEXEC);
    // The mode is set before the sync and the sync comes before the rename, so mode and bytes are
    // flushed before they get the target's name. On failure the temporary is removed here, not by
    // the caller.
    if (fd < 0 || (keepPermissionsOf(target, fd), !syncAndClose(fd))
        || ::rename(native(temporary).constData(), native(target).constData()) != 0) {
        const int error = errno;
        ::unlink(native(temporary).constData());
        return fail(reason, error);
    }
    syncFolderOf(target);
    return true;
}

namespace {

bool writeParts(const QString &path, std::span<const QByteArray> parts, bool ownerOnly,
                QString *reason)
{
    // Resolved before the temporary is named, so that both lie in one folder: rename cannot cross
    // file systems.
    const QString target = finalPath(path);
    QString temporary;
    const int fd = openTemporary(target, &temporary);
    if (fd < 0)
        return fail(reason, errno);
    // Owner-only before the first byte, so a secret is never readable by others on the way.
    if (ownerOnly && ::fchmod(fd, 0600) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(native(temporary).constData());
        return fail(reason, error);
    }
    // The old file's mode also goes on before the first byte, so a private file's new contents are
    // not open to more readers during the write.
    if (!ownerOnly)
        keepPermissionsOf(target, fd);
    bool ok = true;
    for (const QByteArray &part : parts)
        ok = ok && writeAll(fd, part.constData(), part.size());
    if (!ok) {
        const int error = errno;
        ::close(fd);
        ::unlink(native(temporary).constData());
        return fail(reason, error);
    }
    if (!syncAndClose(fd)
        || ::rename(native(temporary).constData(), native(target).constData()) != 0) {
        const int error = errno;
        ::unlink(native(temporary).constData());
        return fail(reason, error);
    }
    syncFolderOf(target);
    return true;
}

} // namespace

bool write(const QString &path, std::span<const QByteArray> parts, QString *reason)
{
    return writeParts(path, parts, false, reason);
}

bool write(const QString &path, QByteArrayView bytes, QString *reason)
{
    const QByteArray part = QByteArray::fromRawData(bytes.data(), bytes.size());
    return writeParts(path, std::span<const QByteArray>(&part, 1), false, reason);
}

bool writeOwnerOnly(const QString &path, QByteArrayView bytes, QString *reason)
{
    const QByteArray part = QByteArray::fromRawData(bytes.data(), bytes.size());
    return writeParts(path, std::span<const QByteArray>(&part, 1), true, reason);
}

bool isTemporaryName(const QString &fileName)
{
    return fileName.contains(kMarker);
}

void removeLeftovers(const QString &folder)
{
    // A save in progress has a matching temporary too, so this must not run while another writer
    // is at work in the folder.
    const QFileInfoList entries
        = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries)
        if (isTemporaryName(entry.fileName()) && !entry.isSymLink())
            QFile::remove(entry.filePath());
}

} // namespace AtomicFile
