#pragma once

#include <QString>

class SettingsStore;

// The reminder to look for a newer version, six weeks after the last look.
namespace VersionReminder {

// Reads "Options" "Days"; records today on a first run and whenever the reminder is due.
// True when the reminder is to be shown now.
bool due(SettingsStore &settings, int today);

QString text();

} // namespace VersionReminder
