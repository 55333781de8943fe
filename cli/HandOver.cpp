/*
 * Carries a command and its result between two processes as one line each way: a prefix, the
 * Base64 of compact JSON and a newline. The sender builds the line with requestLine and passes it
 * to ask, which blocks until a whole reply line is in. The receiver knows such a line by isRequest
 * and passes it to answer, which runs the command with its output caught in strings. Both
 * directions go through line and read, so the two must change together.
 */
#include "cli/HandOver.h"

#include "cli/Cli.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QTextStream>

namespace HandOver {

namespace {

const QByteArray kPrefix = QByteArrayLiteral("cli ");

QByteArray line(const QJsonObject &object)
{
    // toBase64 puts in no line breaks, so the newline added here is the only one and ask can take
    // it as the end of the reply.
    return kPrefix + QJsonDocument(object).toJson(QJsonDocument::Compact).toBase64() + '\n';
}

std::optional<QJsonObject> read(const QByteArray &text)
{
    const QByteArray trimmed = text.trimmed();
    if (!trimmed.startsWith(kPrefix))
        return std::nullopt;
    // The trim above has to come first: strict decoding fails on the closing newline.
    const auto decoded = QByteArray::fromBase64Encoding(trimmed.mid(kPrefix.size()),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(*decoded);
    if (!doc.isObject())
        return std::nullopt;
    return doc.object();
}

QString sameFolderForm(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // canonicalFilePath resolves symbolic links, so two routes to one folder compare equal. It is
    // empty for a path that does not exist, and then the absolute path is compared.
    return canonical.isEmpty() ? QFileInfo(folder).absoluteFilePath() : canonical;
}

} // namespace

QByteArray requestLine(const QString &dataFolder, const QStringList &words)
{
    return line({{QStringLiteral("folder"), dataFolder},
                 {QStringLiteral("words"), QJsonArray::fromStringList(words)}});
}

bool isRequest(const QByteArray &text)
{
    // Only the prefix is tested; a damaged payload gets through and is turned down in answer with
    // BadInput and a message.
    return text.startsWith(kPrefix);
}

QByteArray answer(const QByteArray &request, const QString &dataFolder, QDate today,
                  int alarmAdvanceMinutes)
{
    QString out, err;
    int status = Cli::BadInput;
    const std::optional<QJsonObject> r = read(request);
    if (!r || !(*r)[QStringLiteral("words")].isArray()) {
        err = QStringLiteral("oriel-cli: Oriel could not read the change it was handed.\n");
    } else if (sameFolderForm((*r)[QStringLiteral("folder")].toString())
               != sameFolderForm(dataFolder)) {
        status = Cli::kNotTheWindowsFolder;
    } else {
        QStringList words;
        for (const QJsonValue &w : (*r)[QStringLiteral("words")].toArray())
            words.append(w.toString());
        QTextStream o(&out), e(&err);
        // Here the window is the one writer: the command changes the files through TaskLists,
        // under the folder's lock, and the window then reads them again.
        Cli::Context context {dataFolder, today, o, e};
        context.alarmAdvanceMinutes = alarmAdvanceMinutes;
        status = Cli::run(words, context);
        o.flush();
        e.flush();
    }
    return line({{QStringLiteral("status"), status},
                 {QStringLiteral("out"), out},
                 {QStringLiteral("err"), err}});
}

std::optional<int> ask(const QString &socketName, const QByteArray &request, QTextStream &out,
                       QTextStream &err, int waitMs)
{
    QLocalSocket socket;
    socket.connectToServer(socketName);
    // Connecting and writing use up this time too: of 15000 ms, if they take 1000, the reply has
    // 14000 left.
    const QDeadlineTimer deadline(waitMs);
    if (!socket.waitForConnected(std::min(waitMs, 3000)))
        return std::nullopt;
    socket.write(request);
    if (!socket.waitForBytesWritten(std::min(waitMs, 3000)))
        return std::nullopt;
    QByteArray reply;
    // The reply may come in several pieces, so they are gathered until the newline is there.
    while (!reply.contains('\n')) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return std::nullopt;
        reply += socket.readAll();
    }
    const std::optional<QJsonObject> a = read(reply);
    if (!a || !(*a)[QStringLiteral("status")].isDouble())
        return std::nullopt;
    // Nothing is written until the whole reply has been checked, so a call that returns none
    // leaves out and err untouched.
    out << (*a)[QStringLiteral("out")].toString();
    err << (*a)[QStringLiteral("err")].toString();
    return (*a)[QStringLiteral("status")].toInt();
}

} // namespace HandOver
