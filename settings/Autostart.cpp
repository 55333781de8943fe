/*
 * Keeps one desktop entry on disk that starts the program at sign-in. The entry itself is the only
 * state: create writes it, with execValue making the path fit for the Exec line, exists reads it
 * back and remove deletes it. These three work on the path they are given, which defaults to
 * entryPath.
 */
#include "Autostart.h"

#include "OrielVersion.h"
#include "store/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Autostart {

QString entryPath()
{
    // A relative XDG_CONFIG_HOME is passed over like an unset one, since it would depend on the
    // current directory.
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/autostart/oriel.desktop");
}

bool exists(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'[')) {
            inEntry = line == u"[Desktop Entry]";
            continue;
        }
        // The prefix test lets longer keys through, so the text before the equals sign is then
        // compared whole: "Exec = /bin/x" matches, "ExecX=1" does not. The first real Exec key
        // decides, even when its value is empty.
        if (!inEntry || !line.startsWith(u"Exec"))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0 || line.left(eq).trimmed() != u"Exec")
            continue;
        return !line.mid(eq + 1).trimmed().isEmpty();
    }
    return false;
}

// Two layers of escaping in a fixed order, because a reader undoes the string escapes first and
// the quoting second. /a$b becomes "/a\$b" after the first loop and "/a\\$b" after the second, so
// one backslash in the path ends up as four.
QString execValue(const QString &programPath)
{
    // Inside a quoted argument, these four characters take a backslash.
    QString quoted;
    quoted.reserve(programPath.size() + 2);
    quoted += u'"';
    for (const QChar c : programPath) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        // A literal percent sign would be read as a field code.
        if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    quoted += u'"';

    // Then the escapes of every string value of a desktop entry.
    QString value;
    value.reserve(quoted.size());
    for (const QChar c : quoted) {
        switch (c.unicode()) {
        case u'\\':
            value += QStringLiteral("\\\\");
            break;
        case u'\n':
            value += QStringLiteral("\\n");
            break;
        case u'\r':
            value += QStringLiteral("\\r");
            break;
        case u'\t':
            value += QStringLiteral("\\t");
            break;
        default:
            value += c;
        }
    }
    return value;
}

bool create(const QString &programPath, const QString &path)
{
    if (programPath.isEmpty())
        return false;
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=Oriel\n"
                                        "Comment=Calendar and task manager\n"
                                        "Icon=")
        + QString::fromLatin1(kOrielAppId) + QStringLiteral("\nExec=") + execValue(programPath)
        + QStringLiteral("\n"
                         "Terminal=false\n"
                         "X-GNOME-Autostart-enabled=true\n");
    return AtomicFile::write(path, text.toUtf8());
}

bool remove(const QString &path)
{
    if (!QFileInfo::exists(path))
        return true;
    return QFile::remove(path);
}

} // namespace Autostart
