#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

class QWidget;
class SettingsStore;

// Where a window opened last time: its place and size under four settings keys, and for a
// window that keeps one, its "Maximized" flag. A place on a screen that is no longer attached
// would leave the window out of reach, so it is used only while the window's title bar lies on
// a screen, and whatever the file says is fitted onto the screens there are (ScreenFit).
struct WindowPlacement
{
    // The section of the values; empty: directly under the root of the settings, as text.
    QString section {};
    const char *leftKey = "Left";
    const char *topKey = "Top";
    const char *widthKey = "Width";
    const char *heightKey = "Height";
    // Read when the window is placed; always written as no, since the window's own place and
    // size are what is remembered.
    const char *maximizedKey = nullptr;
    // Where the window opens when no place is remembered; none: centred on its screen.
    std::optional<QPoint> defaultPlace {};
    // Its size when none is remembered; an empty size: its screen's less defaultMargin each way.
    QSize defaultSize {};
    int defaultMargin = 0;

    // Resizes (never below minimum) and moves the window as remembered, then maximizes it
    // when the flag says so.
    void restore(QWidget *window, const SettingsStore &settings, QSize minimum) const;
    // The values go in one replacement of the settings file. False when they could not be
    // written.
    bool save(const QWidget *window, SettingsStore &settings) const;
};
