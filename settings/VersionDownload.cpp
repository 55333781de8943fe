/*
 * Downloads one document into memory and returns it as a value, although the network classes work
 * by signals: fetch starts the request, then runs a local event loop until the reply finishes or
 * is aborted. Slots collect the body and note why a request was cut short; the outcome is judged
 * after the loop. Since events are handled meanwhile, the caller must guard against being entered
 * again.
 */
#include "VersionDownload.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

VersionDownload::VersionDownload(QObject *parent)
    : QObject(parent)
{
}

VersionDownload::Result VersionDownload::fetch(const QUrl &url)
{
    Result result;
    // Every failure leaves through here: the body is dropped and failed is emitted before fetch
    // returns.
    const auto fail = [&](const QString &message) {
        result.ok = false;
        result.body.clear();
        result.error = message;
        Q_EMIT failed(message);
        return result;
    };
    if (!url.isValid() || (url.scheme() != u"https" && url.scheme() != u"http"))
        return fail(QStringLiteral("The address of the version site is not a web address."));

    QNetworkRequest request(url);
    // A redirect may move within the site, never to another host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    QNetworkReply *reply = m_manager.get(request);
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    // An abort looks the same in the reply whatever its cause, so the cause is noted here.
    bool timedOut = false, tooLarge = false;
    QByteArray body;
    connect(reply, &QNetworkReply::socketStartedConnecting, this, [this] { Q_EMIT opened(); });
    connect(reply, &QNetworkReply::downloadProgress, this, [&](qint64 received, qint64 total) {
        // The total is -1 when the server gives no length, so the received count is tested too.
        if (received > kMaxBytes || total > kMaxBytes) {
            tooLarge = true;
            reply->abort();
            return;
        }
        Q_EMIT progress();
    });
    connect(reply, &QNetworkReply::readyRead, this, [&] {
        // Reads at most one byte past the limit, enough to prove an excess: with 1048000 bytes
        // held, up to 577 more are taken.
        body += reply->read(kMaxBytes + 1 - body.size());
        if (body.size() > kMaxBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    connect(&deadline, &QTimer::timeout, this, [&] {
        timedOut = true;
        reply->abort();
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The time limit covers the whole request, not each pause in it.
    deadline.start(m_timeoutMs);
    // If the reply had already finished, its quit would have come before exec and the loop would
    // wait without end.
    if (!reply->isFinished())
        loop.exec();
    deadline.stop();
    if (!tooLarge && reply->isOpen())
        body += reply->read(kMaxBytes + 1 - body.size());
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The server's words go into a message box: no markup, no length without end.
    QString reason
        = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().left(60);
    reason.remove(u'<');
    reply->deleteLater();

    // Tested before the network error, because an aborted reply also carries one and its text
    // would hide the real reason.
    if (timedOut)
        return fail(QStringLiteral("The version site did not answer in time."));
    if (tooLarge || body.size() > kMaxBytes)
        return fail(QStringLiteral("The answer of the version site is too large."));
    if (error != QNetworkReply::NoError)
        return fail(errorText);
    // Other successes, such as 204, are no network error but bring no usable document.
    if (status != 200)
        return fail(QStringLiteral("The version site answered %1 %2").arg(status).arg(reason));
    result.ok = true;
    result.body = body;
    return result;
}
