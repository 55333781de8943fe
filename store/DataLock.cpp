/*
 * Takes an exclusive flock on a file in the data folder for as long as the object lives, polling
 * until the timeout. m_fd is set only once the lock is held, so locked() and the destructor can
 * rely on it; a failure leaves it at -1 with a message in m_error.
 */
#include "store/DataLock.h"

#include "store/Utility.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

QString DataLock::lockFilePath(const QString &dataFolder)
{
    return pathJoin(dataFolder, QStringLiteral(".oriel-lock"));
}

DataLock::DataLock(const QString &dataFolder, int timeoutMs)
{
    const QByteArray path = QFile::encodeName(lockFilePath(dataFolder));
    // Close-on-exec matters: a flock belongs to the open file, so a child program that inherited
    // the descriptor could keep the lock after this one dies.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_error = QStringLiteral("Cannot open the lock file %1: %2")
                      .arg(lockFilePath(dataFolder), QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    QElapsedTimer waited;
    waited.start();
    // The first try comes before the time check, so a timeout of 0 still gets a free lock.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            m_error
                = QStringLiteral("Cannot lock %1: %2")
                      .arg(lockFilePath(dataFolder), QString::fromLocal8Bit(std::strerror(errno)));
            ::close(fd);
            return;
        }
        if (waited.elapsed() >= timeoutMs) {
            m_error = QStringLiteral("Another program kept the data folder %1 locked for %2 s.")
                          .arg(dataFolder)
                          .arg(timeoutMs / 1000);
            ::close(fd);
            return;
        }
        QThread::msleep(5);
    }
    m_fd = fd;
}

DataLock::~DataLock()
{
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
    }
}
