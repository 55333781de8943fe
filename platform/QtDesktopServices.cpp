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

bool QtDesktopServices::startWithInput(const QString &program, const QByteArray &input)
{
    auto *process = new QProcess;
    process->setProgram(program);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->start(QIODevice::WriteOnly);
    if (!process->waitForStarted(3000)) {
        delete process;
        return false;
    }
    // The input is written from the event loop; the channel closes once it is all out.
    process->write(input);
    process->closeWriteChannel();
    return true;
}
