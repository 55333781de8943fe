#include "AtomicFileSet.h"

#include "GridFile.h"

#include <QSaveFile>

#include <memory>

void AtomicFileSet::add(const QString &path, QByteArray bytes)
{
    m_files.push_back({path, std::move(bytes)});
}

void AtomicFileSet::commit(const std::function<void()> &beforeReplace)
{
    std::vector<std::unique_ptr<QSaveFile>> open;
    open.reserve(m_files.size());
    for (const File &f : m_files) {
        auto out = std::make_unique<QSaveFile>(f.path);
        // Unbuffered, as GridFile::save: a buffered QSaveFile can lose a short write in its
        // last flush and still rename. An uncommitted QSaveFile removes its temporary file.
        if (!out->open(QIODevice::WriteOnly | QIODevice::Unbuffered)
            || out->write(f.bytes) != f.bytes.size())
            throw GridFileError(QStringLiteral("Cannot Create ") + f.path);
        open.push_back(std::move(out));
    }
    if (beforeReplace)
        beforeReplace();
    for (size_t i = 0; i < open.size(); ++i)
        if (!open[i]->commit())
            throw GridFileError(QStringLiteral("Cannot Create ") + m_files[i].path);
}

void writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || out.write(bytes) != bytes.size()
        || !out.commit())
        throw GridFileError(QStringLiteral("Cannot Create file ") + path);
}
