#pragma once

#include <QObject>
#include <QString>

#include <functional>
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

    // Asked, with the reason, whether to start although the running copy could not be reached
    // or the lock could not be taken; true starts.
    using StartAnyway = std::function<bool(const QString &message)>;

    // True when this copy is to run: the first copy (which now listens), or one the user chose
    // to start anyway. False after the running copy was handed the request line (by default
    // "show": come to the front), or when the user chose not to start.
    bool start(const StartAnyway &startAnyway = {},
               const QByteArray &request = QByteArrayLiteral("show\n"));

    // How long a later copy waits for the running one to answer (3 s; less in tests).
    void setAnswerWait(int milliseconds) { m_answerWait = milliseconds; }

    // Gives the answer to a request line that wants one (answered on the same connection);
    // lines it does not take (an empty answer) go to requestReceived.
    using Answerer = std::function<QByteArray(const QByteArray &line)>;
    void setAnswerer(Answerer answerer) { m_answerer = std::move(answerer); }

    // "oriel-" and the user id, in the user's runtime folder.
    static QString defaultKey();

Q_SIGNALS:
    // Another copy was started: the window is to be shown, restored and raised.
    void activationRequested();
    // Each line another copy sent ("show" also gives activationRequested).
    void requestReceived(const QByteArray &line);

private:
    bool tellRunningCopy(const QByteArray &request);
    void listen();
    void removeOwnerlessLock(const QString &path);
    QString m_key;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    int m_answerWait = 3000;
    Answerer m_answerer;
};
