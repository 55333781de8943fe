#pragma once

#include <QString>

// Everything the program sounds: the system sounds, wave files once or looping, and other
// sound files.
class SoundOutput
{
public:
    enum class SystemSound { Beep, Exclamation, CriticalStop };
    enum class Repeat { Once, Loop };

    virtual ~SoundOutput() = default;
    virtual void systemSound(SystemSound sound) = 0;
    // False when the file cannot be played.
    virtual bool playWave(const QString &path, Repeat repeat) = 0;
    virtual bool playMusic(const QString &path) = 0;
    virtual void stop() = 0;
};
