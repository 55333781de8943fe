#pragma once

#include "platform/SoundOutput.h"

#include <QDateTime>
#include <QString>

class Clock;
class DesktopServices;
class Prompts;
struct Options;

// Every sound the program makes: the alarm sound that the alarm engine starts and stops, the
// chimes, and the test buttons of the option and sound-file windows.
class AlarmSound
{
public:
    enum class Play { Start, Stop };
    enum class ChimeTest { None, Hour, HalfHour };
    using Repeat = SoundOutput::Repeat;

    // options is read at every call, so it may change while the program runs.
    AlarmSound(SoundOutput &sound, DesktopServices &desktop, Prompts &prompts,
               const Options &options, const Clock &clock, QString dataFolder);

    // Starts the alarm sound from file (blank means the options' alarm file), or stops it.
    void playAlarmSound(const QString &file, Play play, Repeat repeat = Repeat::Once);

    // The chime tick (test None) and the two test buttons.
    void HourlyChime(ChimeTest test = ChimeTest::None);

    // The "Mute chimes?" item of the notification-area menu: off at every start, never stored.
    bool chimesMuted() const { return m_muted; }
    void setChimesMuted(bool muted) { m_muted = muted; }

    // The options' test button: returns its new caption ("&Test" or "&Stop").
    QString btTestClick(const QString &caption);

    // The hour or half-hour chime that would play now: the replacement in the data folder, else
    // the built-in one.
    QString chimeFile(ChimeTest chime) const;
    // Where the built-in chimes are made; the user's cache folder unless set.
    void setBuiltInFolder(const QString &folder) { m_builtInFolder = folder; }

    bool musicLaunched() const { return m_musicLaunched; }

    // The message when no player could be started for a music file.
    static QString launchError(const QString &path);

private:
    void playChime(ChimeTest chime);

    SoundOutput &m_sound;
    DesktopServices &m_desktop;
    Prompts &m_prompts;
    const Options &m_options;
    const Clock &m_clock;
    QString m_dataFolder;
    QString m_builtInFolder;
    bool m_muted = false;
    bool m_musicLaunched = false;
    // The full or half hour last chimed, so that a clock set back inside the first seconds
    // does not chime it again.
    QDateTime m_lastChime;
};
