#include "OrielVersion.h"
#include "app/CommandLine.h"
#include "app/DesktopRequests.h"
#include "app/OrielApplication.h"
#include "app/SingleInstance.h"
#include "app/StartupGate.h"
#include "app/TerminationSignals.h"
#include "cli/HandOver.h"
#include "editing/TfrmComplete.h"
#include "filters/TaskFilter.h"
#include "filters/TfrmFilter.h"
#include "mainwindow/MainIcons.h"
#include "mainwindow/PartWindows.h"
#include "mainwindow/TfrmMain.h"
#include "output/TfrmPrint.h"
#include "passwords/MasterPassword.h"
#include "passwords/TfrmGetPassword.h"
#include "passwords/TfrmPasswords.h"
#include "platform/Clock.h"
#include "platform/QtDesktopServices.h"
#include "platform/QtPrinter.h"
#include "platform/QtPrompts.h"
#include "platform/QtSoundOutput.h"
#include "settings/SettingsStore.h"
#include "settings/TfrmOptions.h"
#include "store/AtomicFile.h"
#include "store/DataFolder.h"
#include "store/DateFormat.h"
#include "store/LargeBuffers.h"
#include "store/StorePreload.h"
#include "store/Utility.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <utility>

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    LargeBuffers::returnToTheSystem();
    // --version and --help need no display and touch no data.
    if (const std::optional<int> status = CommandLine::answerWithoutWindow(argc, argv))
        return *status;
    OrielApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Oriel"));
    QApplication::setApplicationVersion(QString::fromLatin1(kOrielVersion));
    QApplication::setOrganizationName(QString::fromLatin1(SettingsStore::kOrganization));
    // Docks and task bars find the desktop entry (and so the icon) by this name.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kOrielAppId));
    // Painting the icon sets up the fonts: it is made while the store is read, or for a question
    // asked before that.
    bool iconSet = false;
    const auto setProgramIcon = [&iconSet] {
        if (!std::exchange(iconSet, true))
            QApplication::setWindowIcon(
                QIcon::fromTheme(QString::fromLatin1(kOrielAppId), MainIcons::dayOfMonth(0)));
    };
    // The program ends with its main window, not when a dialog opened from the tray closes.
    QApplication::setQuitOnLastWindowClosed(false);

    QString argumentError;
    const std::optional<CommandLine::Options> options
        = CommandLine::parse(QCoreApplication::arguments().mid(1), &argumentError);
    if (!options) {
        std::fprintf(stderr, "%s\n", qPrintable(argumentError));
        return 2;
    }
    if (!options->dataDir.isEmpty())
        qputenv("ORIEL_DATA_DIR", QFile::encodeName(QDir(options->dataDir).absolutePath()));

    // A second copy hands its request to the first one's window and ends before it touches
    // any data.
    SingleInstance instance;
    const auto startAnyway = [&setProgramIcon](const QString &message) {
        setProgramIcon();
        QtSoundOutput sound;
        QtPrompts prompts(sound);
        return prompts.confirm(message, Prompts::DefaultButton::No);
    };
    if (!instance.start(startAnyway, CommandLine::requestLine(options->request)))
        return 0;
    // Ended from outside (session end, shutdown, Ctrl+C): save and end as Exit does. Made before
    // the first file is written, which also keeps a file size limit from ending a save.
    TerminationSignals termination;

    QtSoundOutput sound;
    QtPrompts prompts(sound);
    app.setPrompts(&prompts);
    SystemClock clock;
    QtDesktopServices desktop;
    SettingsStore settings;
    QtPrinter printer;

    // The master password, asked before any window is made; its failure count lasts the run.
    MasterPassword master(settings);
    if (!StartupGate::pass(settings, [&](const QString &) {
            setProgramIcon();
            return TfrmGetPassword::ask(master, prompts);
        }))
        return 0;

    // Temporaries of settings saves that a kill cut off.
    AtomicFile::removeLeftovers(QFileInfo(settings.location()).absolutePath());

    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString dataFolder = DataFolder::locate(programFolder);
    QString error;
    if (!DataFolder::prepare(dataFolder, &error)) {
        setProgramIcon();
        prompts.error(error);
        return 1;
    }
    // A session without a language (the C or POSIX locale) gets US English, whose formats
    // read as dates; the C locale's own would write 20 12 2026.
    if (QLocale().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    DateFormat::setCurrent(fixFormats(DateFormats::fromLocale(QLocale())));
    // The store is read while the window is built (after the process-wide formats are set, which
    // a worker must not see change).
    auto preload = std::make_unique<StorePreload>(pathJoin(dataFolder, DataFolder::kGridFile));
    setProgramIcon();

    const AppContext context {prompts,  sound,   clock,      desktop,
                              settings, printer, dataFolder, programFolder};
    TfrmMain window(context);
    prompts.setParentWindow(&window);
    printer.setParentWindow(&window);
    window.lists().adoptPreload(std::move(preload));
    if (!window.loadData())
        return 1;
    // The window never waits for a disk: its saves are written on a thread of their own.
    window.lists().setBackgroundSaves(true);

    // The long-lived windows, in their order.
    TaskFilter filter;
    TfrmFilter filterWindow(filter, context, &window);
    window.setFilterWindow(&filterWindow);
    TfrmOptions optionsWindow(window.liveOptions(), context, &window);
    window.setOptionsWindow(&optionsWindow);
    TfrmComplete completeWindow(context, window.options(), &window);
    window.windows().setComplete(&completeWindow);
    TfrmPasswords passwordsWindow(context, &master, &window);
    window.windows().setPasswords(&passwordsWindow);
    TfrmPrint printWindow(prompts, clock, &window);
    window.windows().setPrint(&printWindow);

    QObject::connect(&instance, &SingleInstance::requestReceived, &window,
                     [&window](const QByteArray &line) {
                         if (const auto request = CommandLine::requestFromLine(line))
                             // Queued: a modal dialog must not run inside the socket's handler.
                             QTimer::singleShot(0, &window, [&window, r = *request] {
                                 DesktopRequests::perform(window, r);
                             });
                     });
    // A change from oriel-cli is made here, so the window and the command never both write.
    instance.setAnswerer([&window, &clock, dataFolder](const QByteArray &line) {
        if (!HandOver::isRequest(line))
            return QByteArray();
        // The command reads the files: what the window saved is in them first.
        window.lists().waitForSaves();
        const QByteArray answer
            = HandOver::answer(line, dataFolder, clock.today(), window.options().alarmMin);
        window.lists().reloadChangedFiles();
        return answer;
    });
    QObject::connect(&window, &TfrmMain::programEnded, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &window,
                     &TfrmMain::exitProgram);
    if (qEnvironmentVariableIntValue("ORIEL_EXIT_AFTER_FIRST_PAINT") == 1) {
        // Start-up measurement: report the time to the first painted window and the memory
        // then resident, and leave at once, saving nothing.
        QObject::connect(&window, &TfrmMain::firstPainted, [&sinceStart] {
            long rssKb = -1;
            QFile status(QStringLiteral("/proc/self/status"));
            if (status.open(QIODevice::ReadOnly))
                for (const QByteArray &line : status.readAll().split('\n'))
                    if (line.startsWith("VmRSS:"))
                        rssKb = line.mid(6).trimmed().split(' ').first().toLong();
            std::printf("first_paint_ms=%.1f rss_kb=%ld\n", sinceStart.nsecsElapsed() / 1e6, rssKb);
            std::fflush(stdout);
            std::_Exit(0);
        });
    }
    const int exitAtPaint = qEnvironmentVariableIntValue("ORIEL_EXIT_AT_FIRST_PAINT");
    if (exitAtPaint == 1 || exitAtPaint == 2) {
        // Exit measurement: once painted, say so and end as Exit does, at once (1) or when a
        // line arrives on standard input (2: the start-up's own work on the disk done first).
        QObject::connect(&window, &TfrmMain::firstPainted, &window, [&window, exitAtPaint] {
            std::puts("first_paint");
            std::fflush(stdout);
            if (exitAtPaint == 1) {
                QTimer::singleShot(0, &window, &TfrmMain::exitProgram);
                return;
            }
            auto *input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &window);
            QObject::connect(input, &QSocketNotifier::activated, &window, [&window, input] {
                input->setEnabled(false);
                window.exitProgram();
            });
        });
    }
    window.start();
    if (options->request != CommandLine::Request::Show)
        QTimer::singleShot(
            0, &window, [&window, r = options->request] { DesktopRequests::perform(window, r); });
    return app.exec();
}
