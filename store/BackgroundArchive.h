#pragma once

#include "Archive.h"
#include "GridTable.h"

#include <QDate>
#include <QString>

#include <atomic>
#include <thread>

// The weekday's automatic archive, written on a worker thread from copies of the tables taken
// when it starts: the window does not wait for the whole store to reach the disk, and its
// edits after the start do not reach this archive. One runs at a time. The destructor (the
// program's end) abandons one not yet on the disk: that weekday's archive stays as it was, no
// temporary is left, and the next start makes it again; a large store's exit then does not wait
// for a copy of it.
class BackgroundArchive
{
public:
    BackgroundArchive() = default;
    BackgroundArchive(const BackgroundArchive &) = delete;
    BackgroundArchive &operator=(const BackgroundArchive &) = delete;
    ~BackgroundArchive();

    // Waits for the archive still running, then starts the one of today.
    void start(QDate today, const Archive::Sources &sources);
    // Waits for the running archive, if any; true when the last one started was made (a
    // failure went to the program's log as makeAutomatic's does).
    bool wait();
    // Asks the running archive to stop before its files replace the old ones, and waits for it.
    void abandon();

private:
    struct Copies
    {
        GridTable store, todo, log, holidays;
        QString dataFolder;
    };
    std::thread m_worker;
    std::atomic<bool> m_abandon {false};
    bool m_made = false;
};
