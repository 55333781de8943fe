#include "AtomicFileSet.h"

#include "GridFile.h"

#include <QSaveFile>

#include <thread>
#include <unistd.h>

AtomicFileSet::AtomicFileSet() = default;
AtomicFileSet::~AtomicFileSet() = default;

void AtomicFileSet::add(const QString &path, std::vector<QByteArray> parts)
{
    m_files.push_back({path, std::move(parts), nullptr});
}

void AtomicFileSet::add(const QString &path, QByteArray bytes)
{
    std::vector<QByteArray> parts;
    parts.push_back(std::move(bytes));
    add(path, std::move(parts));
}

void AtomicFileSet::write()
{
    if (m_written)
        return;
    for (File &f : m_files)
        f.out = std::make_unique<QSaveFile>(f.path);
    // Each file on a worker of its own: the waits for the disk overlap instead of adding up.
    std::vector<char> ok(m_files.size(), 0);
    const auto writeOne = [&](size_t i) {
        QSaveFile &out = *m_files[i].out;
        // Unbuffered, as GridFile::save: a buffered QSaveFile can lose a short write in its
        // last flush and still rename.
        bool good = out.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        for (const QByteArray &part : m_files[i].parts)
            good = good && out.write(part) == part.size();
        ok[i] = good && ::fsync(out.handle()) == 0;
    };
    std::vector<std::thread> workers;
    for (size_t i = 1; i < m_files.size(); ++i)
        workers.emplace_back(writeOne, i);
    if (!m_files.empty())
        writeOne(0);
    for (std::thread &t : workers)
        t.join();
    for (size_t i = 0; i < m_files.size(); ++i)
        if (!ok[i])
            throw GridFileError(QStringLiteral("Cannot Create ") + m_files[i].path);
    m_written = true;
}

void AtomicFileSet::commit(const std::function<void()> &beforeReplace)
{
    write();
    if (beforeReplace)
        beforeReplace();
    for (File &f : m_files)
        if (!f.out->commit())
            throw GridFileError(QStringLiteral("Cannot Create ") + f.path);
}

void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || out.write(bytes) != bytes.size()
        || !out.commit())
        throw GridFileError(QStringLiteral("Cannot Create file ") + path);
}
