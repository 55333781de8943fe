#include "app/OrielApplication.h"
#include "mainwindow/TfrmMain.h"
#include "platform/Clock.h"
#include "platform/QtDesktopServices.h"
#include "platform/QtPrinter.h"
#include "platform/QtPrompts.h"
#include "platform/QtSoundOutput.h"
#include "settings/SettingsStore.h"
#include "store/DataFolder.h"
#include "store/DateFormat.h"

int main(int argc, char *argv[])
{
    OrielApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Oriel"));
    QApplication::setOrganizationName(QString::fromLatin1(SettingsStore::kOrganization));

    QtSoundOutput sound;
    QtPrompts prompts(sound);
    app.setPrompts(&prompts);
    SystemClock clock;
    QtDesktopServices desktop;
    SettingsStore settings;
    QtPrinter printer;

    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString dataFolder = DataFolder::locate(programFolder);
    QString error;
    if (!DataFolder::prepare(dataFolder, &error)) {
        prompts.error(error);
        return 1;
    }
    DateFormat::setCurrent(fixFormats(DateFormats::fromLocale(QLocale())));

    TfrmMain window({prompts, sound, clock, desktop, settings, printer, dataFolder, programFolder});
    prompts.setParentWindow(&window);
    printer.setParentWindow(&window);
    if (!window.loadData())
        return 1;
    window.show();
    return app.exec();
}
