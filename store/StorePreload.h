#pragma once

#include "FileStamp.h"
#include "TaskStore.h"

#include <QString>

#include <exception>
#include <thread>

// A read of the task file into a store on a worker thread, begun at start-up before the main
// window is built: the start waits for the longer of the two instead of both. Taken once; the
// destructor waits for a read that was never taken.
class StorePreload
{
public:
    explicit StorePreload(const QString &path);
    StorePreload(const StorePreload &) = delete;
    StorePreload &operator=(const StorePreload &) = delete;
    ~StorePreload();

    const QString &path() const { return m_path; }

    struct Result
    {
        // Taken before the read, as a plain read takes it; a file missing then has none.
        FileStamp stamp;
        TaskStore store;
    };
    // Waits for the read and hands over its store; rethrows what TaskStore::load threw
    // (GridFileError for a damaged file). A missing file gives an empty store and no stamp.
    Result take();

private:
    QString m_path;
    Result m_result;
    std::exception_ptr m_failure;
    std::thread m_worker;
};
