#include "app/OrielApplication.h"
#include "app/SingleInstance.h"
#include "app/StartupGate.h"
#include "app/TerminationSignals.h"
#include "editing/TfrmComplete.h"
#include "filters/TaskFilter.h"
#include "filters/TfrmFilter.h"
#include "mainwindow/TfrmMain.h"
#include "output/TfrmPrint.h"
#include "platform/Clock.h"
#include "platform/QtDesktopServices.h"
#include "platform/QtPrinter.h"
#include "platform/QtPrompts.h"
#include "platform/QtSoundOutput.h"
#include "settings/SettingsStore.h"
#include "settings/TfrmOptions.h"
#include "store/DataFolder.h"
#include "store/DateFormat.h"

#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    OrielApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Oriel"));
    QApplication::setOrganizationName(QString::fromLatin1(SettingsStore::kOrganization));
    // The program ends with its main window, not when a dialog opened from the tray closes.
    QApplication::setQuitOnLastWindowClosed(false);

    // A second copy shows the first one's window and ends before it touches any data.
    SingleInstance instance;
    if (!instance.start())
        return 0;

    QtSoundOutput sound;
    QtPrompts prompts(sound);
    app.setPrompts(&prompts);
    SystemClock clock;
    QtDesktopServices desktop;
    SettingsStore settings;
    QtPrinter printer;

    // The master password dialog plugs in here; until it exists the gate lets the user pass.
    if (!StartupGate::pass(settings, [](const QString &) { return true; }))
        return 0;

    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString dataFolder = DataFolder::locate(programFolder);
    QString error;
    if (!DataFolder::prepare(dataFolder, &error)) {
        prompts.error(error);
        return 1;
    }
    // A session without a language (the C or POSIX locale) gets US English, whose formats
    // read as dates; the C locale's own would write 20 12 2026.
    if (QLocale().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    DateFormat::setCurrent(fixFormats(DateFormats::fromLocale(QLocale())));

    const AppContext context {prompts,  sound,   clock,      desktop,
                              settings, printer, dataFolder, programFolder};
    TfrmMain window(context);
    prompts.setParentWindow(&window);
    printer.setParentWindow(&window);
    if (!window.loadData())
        return 1;

    // The long-lived windows, in their order.
    TaskFilter filter;
    TfrmFilter filterWindow(filter, context, &window);
    window.setFilterWindow(&filterWindow);
    TfrmOptions optionsWindow(window.liveOptions(), context, &window);
    window.setOptionsWindow(&optionsWindow);
    TfrmComplete completeWindow(context, window.options(), &window);
    window.setCompleteWindow(&completeWindow);
    TfrmPrint printWindow(prompts, clock, &window);
    window.setPrintWindow(&printWindow);

    QObject::connect(&instance, &SingleInstance::activationRequested, &window,
                     &TfrmMain::showFromTray);
    QObject::connect(&window, &TfrmMain::programEnded, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    // Ended from outside (session end, shutdown, Ctrl+C): save and end as Exit does.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &window,
                     &TfrmMain::exitProgram);
    if (qEnvironmentVariableIntValue("ORIEL_EXIT_AFTER_FIRST_PAINT") == 1) {
        // Start-up measurement: report the time to the first painted window and leave at once,
        // saving nothing.
        QObject::connect(&window, &TfrmMain::firstPainted, [&sinceStart] {
            std::printf("first_paint_ms=%.1f\n", sinceStart.nsecsElapsed() / 1e6);
            std::fflush(stdout);
            std::_Exit(0);
        });
    }
    window.start();
    return app.exec();
}
