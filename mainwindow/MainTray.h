#pragma once

#include <QDate>

#include <functional>

class CommandTable;
class QMainWindow;
class QSystemTrayIcon;

// The main window's notification-area icon and its menu, which the command table fills.
namespace MainTray {

// A click or double-click on the icon calls showWindow.
QSystemTrayIcon *make(QMainWindow &window, CommandTable &commands,
                      std::function<void()> showWindow);
// The tip tells today's date; the icon shows the day of the month when dayInIcon.
void update(QSystemTrayIcon &tray, QDate today, bool dayInIcon);
// To the notification area; without one the window would be lost, so it goes to the task bar.
void hideWindow(QMainWindow &window, QSystemTrayIcon &tray);
// Back from the notification area (or the task bar), in front and active.
void showWindow(QMainWindow &window);
// A minimised window goes on to the notification area, where there is one.
void windowMinimized(QMainWindow &window, QSystemTrayIcon &tray);

} // namespace MainTray
