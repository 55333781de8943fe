#pragma once

#include "store/FileStamp.h"

#include <QObject>
#include <QString>

class QFileSystemWatcher;

// Tells when another program replaced or changed one file: its folder is watched too, as a file
// replaced by a rename is no longer the one a watch of the file follows.
class FileWatch : public QObject
{
    Q_OBJECT
public:
    explicit FileWatch(const QString &path, QObject *parent = nullptr);

    // The file as it is now is known (just read or written): no change is told for it.
    void noted() { m_stamp = FileStamp::of(m_path); }

Q_SIGNALS:
    // The file differs from what was last noted, and exists; it is noted as it is now.
    void changed();

private:
    void check();
    QString m_path;
    FileStamp m_stamp;
    QFileSystemWatcher *m_watcher;
};
