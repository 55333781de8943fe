#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

// Files replaced together. Each is written whole beside its target first; only when every one
// is written are they renamed over their targets, so a failure, or the end of the program,
// before that point replaces none of them and never leaves a partial file under a target name.
class AtomicFileSet
{
public:
    void add(const QString &path, QByteArray bytes);
    bool isEmpty() const { return m_files.empty(); }
    // Throws GridFileError ("Cannot Create " and the path) for the first file that cannot be
    // written; nothing is replaced then. beforeReplace runs once everything is written.
    void commit(const std::function<void()> &beforeReplace = {});

private:
    struct File
    {
        QString path;
        QByteArray bytes;
    };
    std::vector<File> m_files;
};

// One file replaced the same way ("Cannot Create file " and the path when it cannot be).
void writeFileAtomically(const QString &path, const QByteArray &bytes);
