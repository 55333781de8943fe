/*
 * Loads the store on a worker and hands it over, or its failure, in take().
 */
#include "StorePreload.h"

#include "GridFile.h"

StorePreload::StorePreload(const QString &path)
    : m_path(path)
{
    m_worker = std::thread([this] {
        try {
            m_result.stamp = FileStamp::of(m_path);
            if (m_result.stamp.exists)
                m_result.store.load(m_path);
        } catch (...) {
            // An exception leaving the thread's function would end the program.
            m_failure = std::current_exception();
        }
    });
}

StorePreload::~StorePreload()
{
    if (m_worker.joinable())
        m_worker.join();
}

StorePreload::Result StorePreload::take()
{
    // After the join, m_result and m_failure can be read without a lock.
    if (m_worker.joinable())
        m_worker.join();
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
    return std::move(m_result);
}
