#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

// One copy of the program per logon. The first copy holds a lock file and listens on a local
// socket of the same name; a later copy finds the lock taken, asks the first one to show its
// window, and ends before it touches any data.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // key names the lock and the socket; defaultKey() gives the one per user.
    explicit SingleInstance(const QString &key = defaultKey(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this is the first copy (and now listens); false after the running copy was
    // handed the request line (by default "show": come to the front).
    bool start(const QByteArray &request = QByteArrayLiteral("show\n"));

    // "oriel-" and the user id, in the user's runtime folder.
    static QString defaultKey();

Q_SIGNALS:
    // Another copy was started: the window is to be shown, restored and raised.
    void activationRequested();
    // Each line another copy sent ("show" also gives activationRequested).
    void requestReceived(const QByteArray &line);

private:
    bool tellRunningCopy(const QByteArray &request);
    QString m_key;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};
