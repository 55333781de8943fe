#pragma once

#include <QString>

// The start-at-sign-in entry: an XDG autostart file whose Exec line starts the program.
namespace Autostart {

// $XDG_CONFIG_HOME/autostart/oriel.desktop, or ~/.config/autostart/oriel.desktop when the
// variable is unset, empty or not an absolute path.
QString entryPath();

// The entry exists and names a program (a non-empty Exec value).
bool exists(const QString &path = entryPath());

// Writes the entry atomically so that it starts programPath; false when it could not.
bool create(const QString &programPath, const QString &path = entryPath());

// Deletes the entry; true when it is gone afterwards.
bool remove(const QString &path = entryPath());

// The program path as one quoted argument of an Exec value, escaped as desktop entries want.
QString execValue(const QString &programPath);

} // namespace Autostart
