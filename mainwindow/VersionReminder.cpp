/*
 * Decides whether the user should be reminded to check for a new version and supplies the wording.
 * The day of the last reminder lives in the settings, so the decision carries over between runs.
 */
#include "mainwindow/VersionReminder.h"

#include "settings/SettingsStore.h"

#include <QString>

#include <cstdlib>

namespace VersionReminder {

bool due(SettingsStore &settings, int today)
{
    const QString section = QStringLiteral("Options");
    const QString name = QStringLiteral("Days");
    const int last = settings.readNumber(section, name, -1);
    if (last < 0) {
        settings.writeNumber(section, name, today);
        return false;
    }
    // A stored 0 gives no reminder. The absolute difference means a clock set back by more than 42
    // days counts as due too; 42 days exactly does not.
    if (last > 0 && std::abs(today - last) > 42) {
        settings.writeNumber(section, name, today);
        return true;
    }
    return false;
}

QString text()
{
    return QStringLiteral("It has been over 6 weeks since checking for a new version.  Click on "
                          "the Help | Version Check menu to make sure you have the latest "
                          "version.");
}

} // namespace VersionReminder
