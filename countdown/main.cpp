// tickdown: the countdown timer that Oriel's "Countdown Timer" command starts. It sounds the
// alarm sound chosen in Oriel's options.
#include "alarms/AlarmSound.h"
#include "countdown/TfrmCountdown.h"
#include "platform/Clock.h"
#include "platform/QtDesktopServices.h"
#include "platform/QtPrompts.h"
#include "platform/QtSoundOutput.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "store/DataFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace {

// Draws a pale dial with two red hands from its centre at (16, 16), so no image file is needed. A
// QPixmap needs the QApplication to exist, so call this after it is made.
QIcon hourglass()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(QColor(250, 250, 240));
    p.drawEllipse(QRectF(3, 3, 26, 26));
    p.setPen(QPen(QColor(200, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 16), QPointF(16, 7));
    p.drawLine(QPointF(16, 16), QPointF(22, 19));
    return QIcon(pixmap);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Qt derives settings and data locations from these names, so they match those oriel-cli sets
    // and must be in place before the settings and the data folder are looked up.
    QApplication::setApplicationName(QStringLiteral("Oriel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Countdown Timer"));
    QApplication::setOrganizationName(QString::fromLatin1(SettingsStore::kOrganization));

    SettingsStore settings;
    const QString dataFolder = DataFolder::locate(QCoreApplication::applicationDirPath());
    const Options options = Options::load(settings, dataFolder);
    QtSoundOutput sound;
    QtPrompts prompts(sound);
    QtDesktopServices desktop;
    SystemClock clock;
    AlarmSound alarm(sound, desktop, prompts, options, clock, dataFolder);

    // Changing the system's date or time does not move this clock, so it cannot lengthen or
    // shorten a count. It is started before the window is made, because the window's constructor
    // already reads it.
    QElapsedTimer monotonic;
    monotonic.start();
    // The window keeps a reference to alarm, and its clock function one to monotonic, so both must
    // be declared before it and outlive it.
    TfrmCountdown window(
        alarm, options.repeatAlarm ? SoundOutput::Repeat::Loop : SoundOutput::Repeat::Once,
        [&monotonic] { return monotonic.elapsed(); });
    const QString section = QStringLiteral("Countdown");
    // Without saved values the window opens at 5 minutes and 0 seconds.
    window.setLength(settings.readNumber(section, QStringLiteral("Minutes"), 5),
                     settings.readNumber(section, QStringLiteral("Seconds"), 0));
    QObject::connect(&window, &TfrmCountdown::started, &window,
                     [&settings, &prompts, &section](int minutes, int seconds) {
                         // When the minutes cannot be written the seconds are not tried, so a
                         // failed save gives one error, not two.
                         if (!settings.writeNumber(section, QStringLiteral("Minutes"), minutes)
                             || !settings.writeNumber(section, QStringLiteral("Seconds"), seconds))
                             prompts.error(QStringLiteral("The length of the count could not be "
                                                          "saved in ")
                                           + settings.location());
                     });
    const QIcon icon = hourglass();
    window.setWindowIcon(icon);
    // The icon stays hidden until the first count ends.
    QSystemTrayIcon tray(icon);
    tray.setToolTip(QStringLiteral("Countdown Timer"));
    window.setNotify([&tray, &window](const QString &title, const QString &message) {
        // The notification area carries the message where there is one; the window comes
        // forward either way.
        if (QSystemTrayIcon::isSystemTrayAvailable()) {
            // The icon must be visible before showMessage, or Qt shows no message. The 60000 is in
            // milliseconds, and the desktop may ignore it.
            tray.show();
            tray.showMessage(title, message, QSystemTrayIcon::Information, 60000);
        }
        // showNormal brings back a minimised window; raise and activateWindow then put it in front
        // and ask for the focus.
        window.showNormal();
        window.raise();
        window.activateWindow();
    });
    QObject::connect(&tray, &QSystemTrayIcon::activated, &window, [&window] {
        window.showNormal();
        window.raise();
        window.activateWindow();
    });
    prompts.setParentWindow(&window);
    window.show();
    return app.exec();
}
