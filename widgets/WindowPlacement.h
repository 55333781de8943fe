#pragma once

#include <QPoint>
#include <QSize>

class QWidget;
class SettingsStore;

// Where a window opened last time: its place and size under four settings keys at the root
// of the settings, kept as text. A place on a screen that is no longer attached would leave
// the window out of reach, so it is used only while the window's title bar lies on a screen.
struct WindowPlacement
{
    const char *leftKey;
    const char *topKey;
    const char *widthKey;
    const char *heightKey;
    QPoint defaultPlace;
    QSize defaultSize;

    // Resizes (never below minimum) and moves the window as remembered.
    void restore(QWidget *window, const SettingsStore &settings, QSize minimum) const;
    // False when a value could not be written.
    bool save(const QWidget *window, SettingsStore &settings) const;
};
