#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <vector>

// Files replaced together. Each is written whole beside its target (AtomicFile's temporaries)
// and flushed to the disk first; only when every one is written are they renamed over their
// targets, so a failure, or the end of the program, before that point replaces none of them
// and never leaves a partial file under a target name.
class AtomicFileSet
{
public:
    AtomicFileSet();
    ~AtomicFileSet(); // files written and not committed are dropped
    AtomicFileSet(const AtomicFileSet &) = delete;
    AtomicFileSet &operator=(const AtomicFileSet &) = delete;

    void add(const QString &path, std::vector<QByteArray> parts);
    void add(const QString &path, QByteArray bytes);
    bool isEmpty() const { return m_files.empty(); }

    // Writes every file beside its target and waits for the disk, the files side by side.
    // Throws GridFileError ("Cannot Create " and the path) for the first that fails. When
    // abandon is set once the bytes are written, the files are dropped unsynced and false comes
    // back.
    bool write(const std::atomic<bool> *abandon = nullptr);
    // Renames the files over their targets (writing them first when write() was not called);
    // beforeReplace runs once everything is written. GridFileError as write(); false, with
    // nothing replaced, when abandon is set before the renames.
    bool commit(const std::function<void()> &beforeReplace = {},
                const std::atomic<bool> *abandon = nullptr);

private:
    struct File
    {
        QString path;
        std::vector<QByteArray> parts;
        QString temporary; // written, not yet renamed
    };
    void dropTemporaries();
    std::vector<File> m_files;
    bool m_written = false;
};

// One file replaced the same way ("Cannot Create file " and the path when it cannot be).
void writeFileAtomically(const QString &path, const QByteArray &bytes);
