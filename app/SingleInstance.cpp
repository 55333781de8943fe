#include "app/SingleInstance.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <unistd.h>

SingleInstance::SingleInstance(const QString &key, QObject *parent)
    : QObject(parent)
    , m_key(key)
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultKey()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("oriel-%1").arg(::getuid()));
}

void SingleInstance::removeOwnerlessLock(const QString &path)
{
    // A lock that names no process (empty or damaged) has no owner that could still run; one
    // that is only being written by a copy starting at this moment is a few moments old.
    QLockFile probe(path);
    qint64 pid = 0;
    QString host, application;
    const QFileInfo info(path);
    if (info.exists() && !probe.getLockInfo(&pid, &host, &application)
        && info.lastModified().msecsTo(QDateTime::currentDateTime()) > 2000)
        QFile::remove(path);
}

bool SingleInstance::start(const StartAnyway &startAnyway, const QByteArray &request)
{
    // The lock decides who is first, so two copies started at once cannot both listen or
    // remove each other's socket. A lock whose owner no longer runs is taken over; the age
    // of a lock says nothing, as a copy may run for weeks.
    const QString lockPath = m_key + QStringLiteral(".lock");
    removeOwnerlessLock(lockPath);
    m_lock = std::make_unique<QLockFile>(lockPath);
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        QLocalServer::removeServer(m_key); // left behind by a copy that crashed
        listen();
        return true;
    }
    const bool heldByAnother = m_lock->error() == QLockFile::LockFailedError;
    m_lock.reset();
    if (tellRunningCopy(request))
        return false;
    const QString message = heldByAnother
        ? QStringLiteral("Oriel seems to be running already, but it does not answer.\n\n"
                         "Start it anyway?")
        : QStringLiteral("Oriel cannot tell whether it is running already: its lock file "
                         "%1 cannot be made.\n\nStart it anyway?")
              .arg(lockPath);
    if (!startAnyway || !startAnyway(message))
        return false;
    if (!heldByAnother)
        listen();
    return true;
}

void SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // A handed-over change carries a task's text, up to a few kilobytes.
                constexpr qint64 kLongest = 64 * 1024;
                while (socket->canReadLine()) {
                    const QByteArray line = socket->readLine(kLongest).trimmed();
                    if (m_answerer) {
                        const QByteArray answer = m_answerer(line);
                        if (!answer.isEmpty()) {
                            socket->write(answer);
                            continue;
                        }
                    }
                    if (line == "show")
                        Q_EMIT activationRequested();
                    Q_EMIT requestReceived(line);
                }
                if (socket->bytesAvailable() > kLongest)
                    socket->abort(); // no request is that long
            });
        }
    });
    m_server->listen(m_key);
}

bool SingleInstance::tellRunningCopy(const QByteArray &request)
{
    // The first copy may still be on its way to listening: try for a little while.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < m_answerWait) {
        QLocalSocket socket;
        socket.connectToServer(m_key);
        if (socket.waitForConnected(std::min(500, m_answerWait))) {
            socket.write(request.endsWith('\n') ? request : request + '\n');
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return true;
        }
        QThread::msleep(50);
    }
    return false;
}
