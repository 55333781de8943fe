/*
 * Holds the parts of the version check that need no network: building the document addresses from
 * the site setting, reading the version file, wording the results and turning RTF news into HTML
 * through an external converter. The functions share no state; each works from its arguments, the
 * settings or the bytes it is given. Bad input comes back as an invalid address, an empty optional
 * or an error text.
 */
#include "VersionCheck.h"

#include "settings/SettingsStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringConverter>
#include <QStringDecoder>

namespace VersionCheck {

namespace {

const QString kMaker = QStringLiteral("Maker");
// Counted in QChar units and inclusive: 200 pass, 201 are refused.
constexpr int kMaxLine = 200;
// Used twice, once for the converter's start and once for its run.
constexpr int kConverterMs = 10000;
constexpr qint64 kMaxHtml = 4 * 1024 * 1024;

} // namespace

QString defaultSite()
{
    return QStringLiteral("https://quillon.net");
}

QString site(const SettingsStore &settings)
{
    return settings.readText(kMaker, QStringLiteral("WebSite"), defaultSite());
}

QString contact(const SettingsStore &settings)
{
    return settings.readText(kMaker, QStringLiteral("Contact"),
                             QStringLiteral("Quillon Corporation\n") + defaultSite()
                                 + QStringLiteral("\noriel@quillon.net"));
}

// Keeps a path the site already has: "/a//" and "ver.txt" give "/a/version/oriel/ver.txt". QUrl
// lowers the scheme, so "HTTPS" passes the test too.
QUrl documentUrl(const QString &site, const QString &document)
{
    QUrl url(site.trimmed());
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != u"https" && url.scheme() != u"http"))
        return QUrl();
    QString path = url.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    url.setPath(path + QStringLiteral("/version/oriel/") + document);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

// Bytes "3.9.4\r\nspring\r\n" give version "3.9.4" and date "spring"; lines after the second are
// ignored.
std::optional<VersionFile> readVersionFile(const QByteArray &bytes)
{
    QStringDecoder decode(QStringConverter::Utf8);
    const QString text = decode(bytes);
    // The decoder converts when its result is turned into a QString, so the error can be asked for
    // only after that.
    if (decode.hasError())
        return std::nullopt;
    // Refusing "<" also catches a web page sent in place of the file.
    for (const QChar c : text) {
        if ((c.unicode() < 0x20 && c != u'\r' && c != u'\n' && c != u'\t') || c == u'<'
            || c.unicode() == 0x7F)
            return std::nullopt;
    }
    QStringList lines = text.split(u'\n');
    for (QString &line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    // Splitting an empty text gives one empty line, so empty input is refused by the second test.
    if (lines.isEmpty() || lines[0].isEmpty())
        return std::nullopt;
    VersionFile file;
    file.version = lines[0];
    file.date = lines.size() > 1 ? lines[1] : QString();
    if (file.version.size() > kMaxLine || file.date.size() > kMaxLine)
        return std::nullopt;
    return file;
}

QString outOfDateMessage(const VersionFile &file)
{
    return QStringLiteral("Your version is out of date.  You have version \"") + version()
        + QStringLiteral("\", the latest version is \"") + file.version
        + QStringLiteral("\" last updated on ") + file.date;
}

QString outOfDateStatus(const VersionFile &file)
{
    return QStringLiteral("Out of date!  Last version was on ") + file.date;
}

QString latestStatus(const VersionFile &file)
{
    return QStringLiteral("You have the latest version - ") + file.version;
}

bool recordCheck(SettingsStore &settings, int today)
{
    return settings.writeNumber(QStringLiteral("Options"), QStringLiteral("Days"), today);
}

QString workFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

News newsAsHtml(const QByteArray &rtf, const QString &workFolder, const QString &converter)
{
    News news;
    const QString program = QStandardPaths::findExecutable(converter);
    if (program.isEmpty()) {
        news.error = QStringLiteral("The news cannot be shown: the program unrtf is not "
                                    "installed.");
        return news;
    }
    // An empty folder name would mean the current directory to QDir, hence the separate test.
    // mkpath also succeeds when the folder exists.
    if (workFolder.isEmpty() || !QDir().mkpath(workFolder)) {
        news.error = QStringLiteral("The news cannot be shown: no folder for its work file.");
        return news;
    }
    const QString path = QDir(workFolder).filePath(QStringLiteral("verchk.rtf"));
    // Declared before the process, so it is destroyed after it: the converter is gone when its
    // input is removed. A failed write is cleaned up as well.
    struct RemoveAfter
    {
        QString path;
        ~RemoveAfter() { QFile::remove(path); }
    } removeAfter {path};
    {
        // The inner scope closes the file before the converter opens it.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(rtf) != rtf.size()
            || !file.flush()) {
            news.error = QStringLiteral("The news cannot be shown: ") + file.errorString();
            return news;
        }
    }
    QProcess process;
    // unrtf writes what it cannot convert beside itself; the work folder takes it.
    process.setWorkingDirectory(workFolder);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, {QStringLiteral("--html"), QStringLiteral("--nopict"), path},
                  QIODevice::ReadOnly);
    QByteArray html;
    bool tooLarge = false;
    if (process.waitForStarted(kConverterMs)) {
        QElapsedTimer timer;
        timer.start();
        // Waits in slices of 100 ms so that the time and size limits are tested between reads.
        // Error output is read and dropped to keep it from piling up.
        while (process.state() != QProcess::NotRunning && timer.elapsed() < kConverterMs) {
            process.waitForReadyRead(100);
            html += process.readAllStandardOutput();
            process.readAllStandardError();
            if (html.size() > kMaxHtml) {
                tooLarge = true;
                break;
            }
        }
        // Still running means too slow or too much output. Waiting after the kill lets the exit
        // status show it, which the test below relies on.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(1000);
        }
        // Picks up what arrived between the last read and the end of the process.
        html += process.readAllStandardOutput();
    }
    // A converter that did not start still reports a normal exit with code 0; the empty output is
    // what gives it away.
    if (tooLarge || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0
        || html.isEmpty()) {
        news.error = QStringLiteral("The news cannot be shown: it could not be converted.");
        return news;
    }
    news.html = QString::fromUtf8(html);
    return news;
}

} // namespace VersionCheck
