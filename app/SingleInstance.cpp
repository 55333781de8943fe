#include "app/SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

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

bool SingleInstance::start(const QByteArray &request)
{
    // The lock decides who is first, so two copies started at once cannot both listen or
    // remove each other's socket.
    m_lock = std::make_unique<QLockFile>(m_key + QStringLiteral(".lock"));
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        m_lock.reset();
        tellRunningCopy(request);
        return false;
    }
    QLocalServer::removeServer(m_key); // left behind by a copy that crashed
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                while (socket->canReadLine()) {
                    const QByteArray line = socket->readLine(256).trimmed();
                    if (line == "show")
                        Q_EMIT activationRequested();
                    Q_EMIT requestReceived(line);
                }
                if (socket->bytesAvailable() > 256)
                    socket->abort(); // no request is that long
            });
        }
    });
    m_server->listen(m_key);
    return true;
}

bool SingleInstance::tellRunningCopy(const QByteArray &request)
{
    // The first copy may still be on its way to listening: try for a little while.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 3000) {
        QLocalSocket socket;
        socket.connectToServer(m_key);
        if (socket.waitForConnected(500)) {
            socket.write(request.endsWith('\n') ? request : request + '\n');
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return true;
        }
        QThread::msleep(50);
    }
    return false;
}
