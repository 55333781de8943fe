// oriel-cli: Oriel's tasks from a terminal. See Cli.h and `oriel-cli --help`.
#include "cli/Cli.h"
#include "cli/HandOver.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "store/DataFolder.h"
#include "store/DateFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

namespace {

// The window's single-instance socket; its lock is this and ".lock".
QString windowKey()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("oriel-%1").arg(::getuid()));
}

// The window holds its single-instance lock while it runs. The lock is only read here: taking
// it, even for a moment, would make other copies of this program think a window runs.
bool windowRunning()
{
    const QLockFile lock(windowKey() + QStringLiteral(".lock"));
    qint64 pid = 0;
    QString host, application;
    if (!lock.getLockInfo(&pid, &host, &application) || pid <= 0)
        return false;
    // A lock whose owner is gone, or whose number now belongs to another program, is no window.
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    return comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "oriel";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Oriel"));
    QCoreApplication::setOrganizationName(QString::fromLatin1(SettingsStore::kOrganization));
    QStringList args = QCoreApplication::arguments().mid(1);

    // --data-dir FOLDER before the command, as the window takes it.
    QString dataFolder;
    if (args.size() >= 2 && args[0] == u"--data-dir") {
        dataFolder = QDir(args[1]).absolutePath();
        args = args.mid(2);
    }
    if (dataFolder.isEmpty())
        dataFolder = DataFolder::locate(QCoreApplication::applicationDirPath());

    if (QLocale().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    DateFormat::setCurrent(fixFormats(DateFormats::fromLocale(QLocale())));

    QTextStream out(stdout), err(stderr);
    // A data folder that does not exist yet is made as the window makes it.
    QString error;
    if (!DataFolder::prepare(dataFolder, &error)) {
        err << "oriel-cli: " << error << '\n';
        return Cli::BadInput;
    }
    const SettingsStore settings;
    Cli::Context context {dataFolder, QDate::currentDate(), out, err};
    context.windowRunning = windowRunning;
    context.handToWindow = [&](const QStringList &words) {
        return HandOver::ask(windowKey(), HandOver::requestLine(dataFolder, words), out, err);
    };
    context.alarmAdvanceMinutes = Options::load(settings, dataFolder).alarmMin;
    const int status = Cli::run(args, context);
    out.flush();
    err.flush();
    return status;
}
