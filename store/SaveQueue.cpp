/*
 * Passes each save from the asking thread to one worker and its outcome back. request() queues a
 * job, run() writes jobs in order and puts the outcomes in m_finished, and deliver(), posted to
 * this object's thread, runs the done callbacks and queues the makers that waited. A path stays in
 * m_busy until its outcome is delivered or its queued job is replaced, so it has at most one job
 * under way. m_mutex guards what both threads use; m_busy and m_waiting have no lock, so the
 * public methods belong on the object's own thread.
 */
#include "store/SaveQueue.h"

#include "store/DataLock.h"
#include "store/GridFile.h"

#include <exception>
#include <new>

#ifdef __GLIBC__
#include <malloc.h>
#endif

SaveQueue::SaveQueue(const QString &dataFolder, QObject *parent)
    : QObject(parent)
    , m_dataFolder(dataFolder)
{
    // Started last, when the mutex, queue and flags that run() uses are built.
    m_worker = std::thread([this] { run(); });
}

SaveQueue::~SaveQueue()
{
    {
        const std::lock_guard lock(m_mutex);
        // run() empties m_queue before it heeds m_stop, but makers in m_waiting are not run: a
        // flush() beforehand writes those too.
        m_stop = true;
    }
    m_wake.notify_all();
    m_worker.join();
}

void SaveQueue::request(const QString &path, Maker maker)
{
    if (!m_busy.contains(path)) {
        enqueue(path, maker);
        return;
    }
    std::optional<Queued> superseded;
    {
        // Not started yet: the newer snapshot takes its place.
        const std::lock_guard lock(m_mutex);
        for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
            if (it->path == path) {
                superseded = std::move(*it);
                m_queue.erase(it);
                m_busy.erase(path);
                break;
            }
        }
    }
    if (!superseded) {
        // The write has begun, or its outcome is not delivered yet. A maker already waiting is
        // overwritten and never runs, so no done is called for it.
        m_waiting[path] = std::move(maker);
        return;
    }
    if (superseded->job.done) {
        Outcome outcome;
        outcome.kind = Outcome::Kind::Superseded;
        superseded->job.done(outcome);
    }
    superseded.reset(); // its snapshot goes before the next is taken
    enqueue(path, maker);
}

void SaveQueue::enqueue(const QString &path, Maker &maker)
{
    // Run outside the lock, so a slow snapshot does not hold up the worker.
    Job job = maker();
    m_busy.insert(path);
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back({path, std::move(job)});
    }
    m_wake.notify_one();
}

bool SaveQueue::busy(const QString &path) const
{
    return m_busy.contains(path) || m_waiting.contains(path);
}

bool SaveQueue::idle() const
{
    return m_busy.empty() && m_waiting.empty();
}

void SaveQueue::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_queue.empty())
            return; // stopped, and nothing is left to write
        Queued next = std::move(m_queue.front());
        m_queue.pop_front();
        m_writing = true;
        lock.unlock();
        // Braces evaluate left to right, so write() is over before done is moved out of the job.
        Finished finished {next.path, write(next.path, next.job), std::move(next.job.done)};
        // The snapshot goes here, so the table it was taken from is no longer shared.
        next = {};
#ifdef __GLIBC__
        // The file's text and a snapshot's cells were freed here, on this thread: their room
        // goes back to the system instead of staying with this thread's heap.
        malloc_trim(0);
#endif
        lock.lock();
        m_finished.push_back(std::move(finished));
        m_writing = false;
        // One posted call hands back all that has finished: if a second file ends before it runs,
        // that outcome just joins m_finished.
        const bool post = !m_deliveryPosted;
        m_deliveryPosted = true;
        m_settled.notify_all();
        if (post) {
            lock.unlock();
            QMetaObject::invokeMethod(
                this, [this] { deliver(); }, Qt::QueuedConnection);
            lock.lock();
        }
    }
}

SaveQueue::Outcome SaveQueue::write(const QString &path, Job &job) const
{
    Outcome outcome;
    const DataLock lock(m_dataFolder);
    if (!lock.locked()) {
        outcome.message = lock.error();
        return outcome;
    }
    if (job.expected && FileStamp::of(path) != *job.expected) {
        outcome.kind = Outcome::Kind::Replaced;
        return outcome;
    }
    try {
        job.write(path);
    } catch (const GridFileError &e) {
        outcome.message = e.message();
        outcome.reason = e.reason();
        return outcome;
    } catch (const std::bad_alloc &) {
        outcome.message = QStringLiteral("Cannot Create ") + path
            + QStringLiteral("\nThere is not enough memory to write it.");
        return outcome;
    } catch (const std::exception &e) {
        outcome.message
            = QStringLiteral("Cannot Create ") + path + u'\n' + QString::fromLocal8Bit(e.what());
        return outcome;
    }
    outcome.kind = Outcome::Kind::Written;
    outcome.stamp = FileStamp::of(path);
    if (job.after)
        outcome.afterFailed = !job.after(&outcome.afterReason);
    return outcome;
}

void SaveQueue::deliver()
{
    std::vector<Finished> finished;
    {
        const std::lock_guard lock(m_mutex);
        finished.swap(m_finished);
        m_deliveryPosted = false;
    }
    for (Finished &f : finished) {
        // Freed before done runs, so a done that saves the same path again gets it queued at once.
        m_busy.erase(f.path);
        if (f.done)
            f.done(f.outcome);
    }
    // The requests that waited for their file now have the worker.
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        // A done above may have queued this path again.
        if (m_busy.contains(it->first)) {
            ++it;
            continue;
        }
        const QString path = it->first;
        Maker maker = std::move(it->second);
        it = m_waiting.erase(it);
        enqueue(path, maker);
    }
}

void SaveQueue::flush()
{
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_settled.wait(lock, [this] { return m_queue.empty() && !m_writing; });
        }
        // Delivery may queue waiting makers, so one pass can be too few: a path asked for again
        // during its write is written in the second.
        deliver();
        const std::lock_guard lock(m_mutex);
        if (m_queue.empty() && !m_writing && m_finished.empty() && m_waiting.empty())
            return;
    }
}
