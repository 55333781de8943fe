/*
 * Collects files through add, writes each to a temporary beside its target in write, and renames
 * them in commit, which runs write itself if that has not been done. A file's temporary field
 * holds a name only while that temporary is this object's to delete, so the destructor and the
 * error paths can share dropTemporaries. The abandon flag may be set from another thread and must
 * then stay set until the call returns.
 */
#include "AtomicFileSet.h"

#include "AtomicFile.h"
#include "GridFile.h"

#include <QFile>

#include <thread>

AtomicFileSet::AtomicFileSet() = default;

AtomicFileSet::~AtomicFileSet()
{
    dropTemporaries();
}

void AtomicFileSet::add(const QString &path, std::vector<QByteArray> parts)
{
    m_files.push_back({path, std::move(parts), {}});
}

void AtomicFileSet::add(const QString &path, QByteArray bytes)
{
    std::vector<QByteArray> parts;
    parts.push_back(std::move(bytes));
    add(path, std::move(parts));
}

void AtomicFileSet::dropTemporaries()
{
    for (File &f : m_files)
        if (!f.temporary.isEmpty()) {
            QFile::remove(f.temporary);
            f.temporary.clear();
        }
}

bool AtomicFileSet::write(const std::atomic<bool> *abandon)
{
    if (m_written)
        return true;
    const auto abandoned = [abandon] { return abandon && abandon->load(); };
    // Each file on a worker of its own: the waits for the disk overlap instead of adding up.
    std::vector<char> ok(m_files.size(), 0);
    // Each call touches only its own File and its own element of ok, so no lock is needed; ok
    // holds char because vector<bool> packs neighbours into shared bytes. An abandoned file counts
    // as ok so that it is not reported as a failure.
    const auto writeOne = [&](size_t i) {
        File &f = m_files[i];
        if (abandoned()) {
            ok[i] = 1;
            return;
        }
        f.temporary = AtomicFile::createTemporary(f.path, f.parts, nullptr);
        // Abandoned, the wait for the disk (the most of a large file's time) is not worth it.
        ok[i] = !f.temporary.isEmpty() && (abandoned() || AtomicFile::syncTemporary(f.temporary));
    };
    std::vector<std::thread> workers;
    for (size_t i = 1; i < m_files.size(); ++i)
        workers.emplace_back(writeOne, i);
    if (!m_files.empty())
        writeOne(0);
    // The workers hold references to locals, so they must end before ok is read or anything is
    // thrown.
    for (std::thread &t : workers)
        t.join();
    for (size_t i = 0; i < m_files.size(); ++i)
        if (!ok[i]) {
            dropTemporaries();
            throw GridFileError(QStringLiteral("Cannot Create ") + m_files[i].path);
        }
    if (abandoned()) {
        dropTemporaries();
        return false;
    }
    m_written = true;
    return true;
}

bool AtomicFileSet::commit(const std::function<void()> &beforeReplace,
                           const std::atomic<bool> *abandon)
{
    if (!write(abandon))
        return false;
    if (abandon && abandon->load()) {
        dropTemporaries();
        return false;
    }
    if (beforeReplace)
        beforeReplace();
    for (File &f : m_files) {
        // The name is given up first because commitTemporary removes the temporary itself when it
        // fails.
        const QString temporary = std::exchange(f.temporary, QString());
        if (!AtomicFile::commitTemporary(temporary, f.path))
            throw GridFileError(QStringLiteral("Cannot Create ") + f.path);
    }
    return true;
}

void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    if (!AtomicFile::write(path, bytes))
        throw GridFileError(QStringLiteral("Cannot Create file ") + path);
}
