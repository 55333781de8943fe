#pragma once

#include <QString>

class Clock;
class DesktopServices;
class Printer;
class Prompts;
class SettingsStore;
class SoundOutput;

// What the windows are handed at start-up instead of reaching for globals.
struct AppContext
{
    Prompts &prompts;
    SoundOutput &sound;
    Clock &clock;
    DesktopServices &desktop;
    SettingsStore &settings;
    Printer &printer;
    QString dataFolder;
    // The folder of the program itself, where companion programs and sounds are looked for.
    QString programFolder;
};
