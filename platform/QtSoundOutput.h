#pragma once

#include "SoundOutput.h"

#include <memory>

class QMediaPlayer;
class QAudioOutput;
class QSoundEffect;

// Sounds through Qt Multimedia: waves with QSoundEffect, other files with QMediaPlayer.
class QtSoundOutput : public SoundOutput
{
public:
    QtSoundOutput();
    ~QtSoundOutput() override;

    void systemSound(SystemSound sound) override;
    bool playWave(const QString &path, Repeat repeat) override;
    bool playMusic(const QString &path) override;
    void stop() override;

private:
    std::unique_ptr<QSoundEffect> m_wave;
    std::unique_ptr<QAudioOutput> m_audio;
    std::unique_ptr<QMediaPlayer> m_player;
};
