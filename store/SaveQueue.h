#pragma once

#include "store/FileStamp.h"

#include <QObject>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

// Writes files on a thread of its own, so that the window never waits for a disk. A save is
// asked for with a maker that takes the snapshot to write; the maker runs on the asking thread
// when the worker is ready for that file (at once when nothing of it is queued or being
// written), so saves asked faster than the disk writes coalesce into one write of the latest
// snapshot, and none is lost since the latest holds all. Each write holds the data folder's
// lock, and is made only while the file is still the one its owner last read or wrote. How it
// went is handed back on the asking thread.
class SaveQueue : public QObject
{
    Q_OBJECT
public:
    struct Outcome
    {
        enum class Kind { Written, Replaced, Failed, Superseded };
        // Written; Replaced: another program replaced the file, which was left as it is;
        // Failed: message (and the system's reason) say why; Superseded: a newer save of the
        // file took this one's place before it was started.
        Kind kind = Kind::Failed;
        QString message;
        QString reason;
        // The file as this write left it.
        FileStamp stamp;
        // Whether the after step failed, and why.
        bool afterFailed = false;
        QString afterReason;
    };

    struct Job
    {
        // Writes the snapshot to path; throws GridFileError. Runs on the worker, lock held.
        std::function<void(const QString &path)> write;
        // Runs on the worker after a good write, lock held (a copy made from the snapshot);
        // false with the reason when it failed.
        std::function<bool(QString *reason)> after;
        // The file must still be this one, or it is not written over (missing: not checked).
        std::optional<FileStamp> expected;
        // Runs on the asking thread with the outcome.
        std::function<void(const Outcome &)> done;
    };
    using Maker = std::function<Job()>;

    explicit SaveQueue(const QString &dataFolder, QObject *parent = nullptr);
    // Finishes the write in flight and those queued; their outcomes are no longer handed back.
    ~SaveQueue() override;

    // Asks for a save of path; a request still waiting for the worker is replaced.
    void request(const QString &path, Maker maker);
    // Whether a save of path is waiting, queued or being written.
    bool busy(const QString &path) const;
    bool idle() const;
    // Waits until every save asked is written (or failed), each done run on this thread.
    void flush();

private:
    struct Queued
    {
        QString path;
        Job job;
    };
    struct Finished
    {
        QString path;
        Outcome outcome;
        std::function<void(const Outcome &)> done;
    };
    void run();
    Outcome write(const QString &path, Job &job) const;
    // Hands back what the worker finished and gives it the waiting requests.
    void deliver();
    void enqueue(const QString &path, Maker &maker);

    QString m_dataFolder;
    // Only the asking thread: requests waiting for their file's write to end, and the files
    // queued or being written.
    std::map<QString, Maker> m_waiting;
    std::set<QString> m_busy;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_settled;
    std::deque<Queued> m_queue;
    std::vector<Finished> m_finished;
    bool m_writing = false;
    bool m_stop = false;
    bool m_deliveryPosted = false;
    std::thread m_worker;
};
