#include "QtDesktopServices.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

bool QtDesktopServices::openUrl(const QString &url)
{
    return QDesktopServices::openUrl(QUrl(url));
}

bool QtDesktopServices::openFile(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtDesktopServices::startDetached(const QString &program, const QStringList &arguments)
{
    // The arguments go to the program as they are, never through a shell.
    return QProcess::startDetached(program, arguments);
}
