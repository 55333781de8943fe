#pragma once

#include <QString>

#include <functional>

class SettingsStore;

// The master password asked before anything else starts.
namespace StartupGate {

// "Master" "Startup" is set and a password is stored.
bool passwordRequired(const SettingsStore &settings);

// Answers whether the user confirmed the stored password.
using PasswordPrompt = std::function<bool(const QString &storedPassword)>;

// True when the program may go on: no password is required, or the prompt confirmed it.
bool pass(const SettingsStore &settings, const PasswordPrompt &prompt);

} // namespace StartupGate
