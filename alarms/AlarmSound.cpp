/*
 * Chooses what is heard for an alarm, a chime or a test, and hands it to the sound output or, for
 * music it cannot play, to the desktop. The system sound option overrides alarm files but not
 * chimes. Alarms and chimes both fall back on waves made by ChimeWaves, and on a beep when no wave
 * can be written. HourlyChime() expects to be called repeatedly and decides itself whether a chime
 * is due.
 */
#include "AlarmSound.h"

#include "alarms/ChimeWaves.h"
#include "platform/Clock.h"
#include "platform/DesktopServices.h"
#include "platform/Prompts.h"
#include "settings/Options.h"
#include "store/Utility.h"

#include <QFileInfo>

// The services, options and clock are kept as references and must outlive this object; only the
// data folder is held by value.
AlarmSound::AlarmSound(SoundOutput &sound, DesktopServices &desktop, Prompts &prompts,
                       const Options &options, const Clock &clock, QString dataFolder)
    : m_sound(sound)
    , m_desktop(desktop)
    , m_prompts(prompts)
    , m_options(options)
    , m_clock(clock)
    , m_dataFolder(std::move(dataFolder))
{
}

QString AlarmSound::launchError(const QString &path)
{
    return QStringLiteral("Couldn't launch player for music sound file \"") + path
        + QStringLiteral("\"  Are you sure you have a valid music file player installed?");
}

void AlarmSound::playAlarmSound(const QString &file, Play play, Repeat repeat)
{
    if (play == Play::Stop) {
        if (m_options.sysSound)
            return;
        m_sound.stop();
        // An outside player cannot be stopped; handing it the silent file quiets it.
        if (m_musicLaunched) {
            const QString blank = pathJoin(m_dataFolder, QStringLiteral("blank.mp3"));
            if (QFileInfo::exists(blank))
                m_desktop.openFile(blank);
        }
        return;
    }

    if (m_options.sysSound) {
        m_sound.systemSound(SoundOutput::SystemSound::Beep);
        return;
    }
    QString path = file;
    if (isBlank(path))
        path = m_options.alarmPath;
    // A named file that has gone gives way to the options' file, but only if that one exists: with
    // a.mp3 missing and b.wav present, b.wav plays. If neither exists, the built-in tone below
    // takes over.
    if (!isBlank(path) && !QFileInfo::exists(path) && !isBlank(m_options.alarmPath)
        && QFileInfo::exists(m_options.alarmPath))
        path = m_options.alarmPath;
    if (isBlank(path) || !QFileInfo::exists(path)) {
        // No alarm file to play (none is installed with the program): the built-in tone sounds,
        // for an alarm that makes no sound is an alarm missed.
        const QString folder
            = m_builtInFolder.isEmpty() ? ChimeWaves::defaultFolder() : m_builtInFolder;
        const QString tone = ChimeWaves::ensure(folder, ChimeWaves::Chime::Alarm);
        if (tone.isEmpty())
            m_sound.systemSound(SoundOutput::SystemSound::Beep);
        else
            m_sound.playWave(tone, repeat);
        return;
    }
    if (path.toLower().contains(QLatin1String(".wav"))) {
        // Only waves receive the repeat setting; the music calls below are given just the path.
        m_sound.playWave(path, repeat);
        return;
    }
    // Music is played in the program when it can be, so that turning the alarm off stops it;
    // otherwise the desktop's default handler plays it.
    if (m_sound.playMusic(path))
        return;
    if (m_desktop.openFile(path)) {
        // Stop reads this flag to know that an outside player may still be playing.
        m_musicLaunched = true;
        return;
    }
    m_prompts.error(launchError(path));
}

QString AlarmSound::chimeFile(ChimeTest chime) const
{
    const bool hour = chime == ChimeTest::Hour;
    const QString own = pathJoin(
        m_dataFolder, hour ? QStringLiteral("hour.wav") : QStringLiteral("halfhour.wav"));
    // A replacement in the data folder wins over the built-in chime and is looked for at each
    // call, so it can be added while the program runs.
    if (QFileInfo::exists(own))
        return own;
    const QString folder
        = m_builtInFolder.isEmpty() ? ChimeWaves::defaultFolder() : m_builtInFolder;
    return ChimeWaves::ensure(folder, hour ? ChimeWaves::Chime::Hour : ChimeWaves::Chime::HalfHour);
}

void AlarmSound::playChime(ChimeTest chime)
{
    const QString path = chimeFile(chime);
    if (path.isEmpty()) {
        // No wave could be made (no writable cache): a chime the user asked for still sounds.
        m_sound.systemSound(SoundOutput::SystemSound::Beep);
        return;
    }
    m_sound.playWave(path, Repeat::Once);
}

void AlarmSound::HourlyChime(ChimeTest test)
{
    // A test plays at once: mute, the chime options and the last chimed slot are neither asked nor
    // changed.
    if (test != ChimeTest::None) {
        playChime(test);
        return;
    }
    if (m_muted)
        return;
    const QDateTime now = m_clock.now();
    const QTime t = now.time();
    // A late tick still chimes up to second 14: 10:00:14 sounds, 10:00:15 does not.
    if (t.second() > 14)
        return;
    ChimeTest chime = ChimeTest::None;
    if (m_options.hourChime && t.minute() == 0)
        chime = ChimeTest::Hour;
    else if (m_options.halfChime && t.minute() == 30)
        chime = ChimeTest::HalfHour;
    if (chime == ChimeTest::None)
        return;
    // Dropping the seconds makes 10:00:03 and 10:00:09 the same slot, 10:00, so the second tick
    // stays quiet. The slot is stored only when a chime plays, so one held back by mute can still
    // sound if mute ends within the 15 seconds.
    const QDateTime slot(now.date(), QTime(t.hour(), t.minute()));
    if (slot == m_lastChime)
        return;
    m_lastChime = slot;
    playChime(chime);
}

QString AlarmSound::btTestClick(const QString &caption)
{
    static const QString test = QStringLiteral("&Test");
    static const QString stop = QStringLiteral("&Stop");
    if (m_options.sysSound) {
        m_sound.systemSound(SoundOutput::SystemSound::Beep);
        return caption;
    }
    // The caption is the only record of whether the test is running, so it must match these texts
    // exactly, ampersand included.
    if (caption == stop) {
        playAlarmSound(QString(), Play::Stop);
        return test;
    }
    const Repeat repeat = m_options.repeatAlarm ? Repeat::Loop : Repeat::Once;
    playAlarmSound(m_options.alarmPath, Play::Start, repeat);
    // A sound played once ends by itself, so the button offers Stop only for a repeating one.
    return m_options.repeatAlarm ? stop : test;
}
