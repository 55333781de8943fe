#include "BackgroundArchive.h"

#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

BackgroundArchive::~BackgroundArchive()
{
    abandon();
}

void BackgroundArchive::abandon()
{
    m_abandon = true;
    wait();
}

void BackgroundArchive::start(QDate today, const Archive::Sources &sources)
{
    wait();
    // The copies share the cells' text with the window's tables; only what the window changes
    // afterwards gets text of its own.
    auto copies = std::make_unique<Copies>(
        Copies {sources.store, sources.todo, sources.log, sources.holidays, sources.dataFolder});
    m_made = false;
    m_abandon = false;
    m_worker = std::thread([this, today, copies = std::move(copies)]() mutable {
        m_made = Archive::makeAutomatic(
            today, {copies->store, copies->todo, copies->log, copies->holidays, copies->dataFolder},
            &m_abandon);
        copies.reset();
#if defined(__GLIBC__)
        // The archive's text was made on this thread, whose heap keeps the room once it is
        // freed; at start-up the store's reading workers' heaps keep theirs too. The start's work
        // is done here: that room goes back to the system.
        malloc_trim(0);
#endif
    });
}

bool BackgroundArchive::wait()
{
    if (m_worker.joinable())
        m_worker.join();
    return m_made;
}
