/*
 * Both watcher signals lead to check(), which compares a fresh stamp with the last one noted.
 */
#include "store/FileWatch.h"

#include <QFileInfo>
#include <QFileSystemWatcher>

FileWatch::FileWatch(const QString &path, QObject *parent)
    : QObject(parent)
    , m_path(path)
    , m_stamp(FileStamp::of(path))
    , m_watcher(new QFileSystemWatcher(this))
{
    m_watcher->addPath(QFileInfo(path).absolutePath());
    if (m_stamp.exists)
        m_watcher->addPath(path);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &FileWatch::check);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &FileWatch::check);
}

void FileWatch::check()
{
    const FileStamp now = FileStamp::of(m_path);
    // The watcher drops a file that was removed or renamed over, so its path is added again once
    // it exists.
    if (now.exists && !m_watcher->files().contains(m_path))
        m_watcher->addPath(m_path);
    if (now == m_stamp || !now.exists)
        return;
    // Stored before the signal, so that a slot calling noted() is not overwritten.
    m_stamp = now;
    Q_EMIT changed();
}
