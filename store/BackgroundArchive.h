#pragma once

#include "Archive.h"
#include "GridTable.h"

#include <QDate>
#include <QString>

#include <thread>

// The weekday's automatic archive, written on a worker thread from copies of the tables taken
// when it starts: the window does not wait for the whole store to reach the disk, and its
// edits after the start do not reach this archive. One runs at a time; the destructor waits
// for it, so the program never ends in the middle of one.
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

private:
    struct Copies
    {
        GridTable store, todo, log, holidays;
        QString dataFolder;
    };
    std::thread m_worker;
    bool m_made = false;
};
