#include "BackgroundArchive.h"

#include <memory>

BackgroundArchive::~BackgroundArchive()
{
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
    m_worker = std::thread([this, today, copies = std::move(copies)] {
        m_made = Archive::makeAutomatic(
            today,
            {copies->store, copies->todo, copies->log, copies->holidays, copies->dataFolder});
    });
}

bool BackgroundArchive::wait()
{
    if (m_worker.joinable())
        m_worker.join();
    return m_made;
}
