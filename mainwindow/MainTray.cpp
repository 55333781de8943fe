/*
 * Creates the tray icon with its menu and moves the window between the screen and the tray. The
 * window is hidden only where a system tray is available, since the icon is then the way back to
 * it.
 */
#include "mainwindow/MainTray.h"

#include "mainwindow/CommandTable.h"
#include "mainwindow/MainIcons.h"
#include "store/DateFormat.h"

#include <QMainWindow>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

namespace MainTray {

QSystemTrayIcon *make(QMainWindow &window, CommandTable &commands, std::function<void()> showWindow)
{
    auto *tray = new QSystemTrayIcon(&window);
    // The tray icon does not take over its context menu, so the window is made the parent of both.
    auto *menu = new QMenu(&window);
    menu->setObjectName(QStringLiteral("trayMenu"));
    commands.addContainer(menu->objectName(), menu);
    tray->setContextMenu(menu);
    QObject::connect(
        tray, &QSystemTrayIcon::activated, &window,
        [showWindow = std::move(showWindow)](QSystemTrayIcon::ActivationReason reason) {
            // Other reasons, such as a middle click or the menu request, do not bring the window
            // up.
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                showWindow();
        });
    if (QSystemTrayIcon::isSystemTrayAvailable())
        tray->show();
    return tray;
}

void update(QSystemTrayIcon &tray, QDate today, bool dayInIcon)
{
    tray.setToolTip(QStringLiteral("Today is ")
                    + DateFormat::format(QStringLiteral("dddddd"), today));
    tray.setIcon(MainIcons::dayOfMonth(dayInIcon ? today.day() : 0));
    // The window keeps the program's own icon (the installed one), as docks and task bars show.
}

void hideWindow(QMainWindow &window, QSystemTrayIcon &tray)
{
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        // Shown again here because the tray may have become available only after make ran.
        tray.show();
        window.hide();
    } else {
        window.showMinimized();
    }
}

void showWindow(QMainWindow &window)
{
    if (window.isMinimized())
        window.showNormal();
    else
        window.show();
    window.raise();
    window.activateWindow();
}

void windowMinimized(QMainWindow &window, QSystemTrayIcon &tray)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    tray.show();
    // Hiding waits until the event loop runs again, after the minimising has been handled. By then
    // the window may have been restored, hence the second test. With the window as context, the
    // call is dropped if the window is destroyed first.
    QTimer::singleShot(0, &window, [&window] {
        if (window.isMinimized())
            window.hide();
    });
}

} // namespace MainTray
