#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>

// Fetches one document of the version site into memory, waiting for it while the window's
// events go on. A download is refused unless it ends in a 200 answer from the same site within
// the time-out and the size limit.
class VersionDownload : public QObject
{
    Q_OBJECT
public:
    static constexpr int kTimeoutMs = 15000;
    static constexpr qint64 kMaxBytes = 1024 * 1024;

    explicit VersionDownload(QObject *parent = nullptr);

    void setTimeout(int ms) { m_timeoutMs = ms; }

    struct Result
    {
        bool ok = false;
        QByteArray body;
        QString error;
    };
    Result fetch(const QUrl &url);

Q_SIGNALS:
    void opened();
    void progress();
    void failed(const QString &message);

private:
    QNetworkAccessManager m_manager;
    int m_timeoutMs = kTimeoutMs;
};
