#pragma once

#include <QString>

// The data folder's one-writer lock: every program that reads, changes and writes the task
// files holds it for the whole of that, so two writers never interleave. An advisory lock
// (flock) on a small file in the folder; the kernel drops it when the holder ends, however.
class DataLock
{
public:
    // Waits up to timeoutMs for the lock; locked() tells whether it was had.
    explicit DataLock(const QString &dataFolder, int timeoutMs = 10000);
    ~DataLock();
    DataLock(const DataLock &) = delete;
    DataLock &operator=(const DataLock &) = delete;

    bool locked() const { return m_fd >= 0; }
    // Why the lock could not be had, for the user.
    const QString &error() const { return m_error; }

    static QString lockFilePath(const QString &dataFolder);

private:
    int m_fd = -1;
    QString m_error;
};
