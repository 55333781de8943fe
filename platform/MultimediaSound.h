#pragma once

#include "SoundOutput.h"

#include <memory>

class QMediaPlayer;
class QAudioOutput;
class QSoundEffect;

// Sounds through Qt Multimedia: waves with QSoundEffect, other files with QMediaPlayer. It is
// built as a module of its own (oriel-sound), which QtSoundOutput loads at the first sound, so
// that the program starts without Qt Multimedia and its codecs.
class MultimediaSound : public SoundOutput
{
public:
    MultimediaSound();
    ~MultimediaSound() override;

    void systemSound(SystemSound sound) override;
    bool playWave(const QString &path, Repeat repeat) override;
    bool playMusic(const QString &path) override;
    void stop() override;

private:
    std::unique_ptr<QSoundEffect> m_wave;
    std::unique_ptr<QAudioOutput> m_audio;
    std::unique_ptr<QMediaPlayer> m_player;
};

// The module's one entry point: a new MultimediaSound, owned by the caller.
extern "C" SoundOutput *orielMakeMultimediaSound();
