/*
 * Decides from the Master settings whether a password stands before start-up, and leaves the
 * asking itself to the caller's prompt.
 */
#include "app/StartupGate.h"

#include "settings/SettingsStore.h"

namespace StartupGate {

namespace {

const QString kMaster = QStringLiteral("Master");

} // namespace

bool passwordRequired(const SettingsStore &settings)
{
    return settings.readFlag(kMaster, QStringLiteral("Startup"), false)
        && !settings.readText(kMaster, QStringLiteral("Passwd"), QString()).isEmpty();
}

bool pass(const SettingsStore &settings, const PasswordPrompt &prompt)
{
    if (!passwordRequired(settings))
        return true;
    // An empty prompt refuses the start, where calling it would throw.
    return prompt && prompt(settings.readText(kMaster, QStringLiteral("Passwd"), QString()));
}

} // namespace StartupGate
