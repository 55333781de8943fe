/*
 * Plays one sound at a time: waves through a fresh effect object, other files through a single
 * player that is kept once made. Both play calls check that the file exists before they stop the
 * current sound, so a missing file returns false and leaves it playing. They return as soon as
 * playback has been asked for, so true does not mean that the file could be decoded.
 */
#include "MultimediaSound.h"

#include <QApplication>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QSoundEffect>
#include <QUrl>

MultimediaSound::MultimediaSound() = default;
MultimediaSound::~MultimediaSound() = default;

void MultimediaSound::systemSound(SystemSound)
{
    // The desktop offers one alert sound to programs; every system sound uses it.
    QApplication::beep();
}

bool MultimediaSound::playWave(const QString &path, Repeat repeat)
{
    if (!QFileInfo::exists(path))
        return false;
    stop();
    m_wave = std::make_unique<QSoundEffect>();
    // A path that begins with ":" is a Qt resource, so ":/a.wav" becomes "qrc:/a.wav".
    m_wave->setSource(path.startsWith(u':') ? QUrl(QStringLiteral("qrc") + path)
                                            : QUrl::fromLocalFile(path));
    m_wave->setLoopCount(repeat == Repeat::Loop ? QSoundEffect::Infinite : 1);
    m_wave->play();
    return true;
}

bool MultimediaSound::playMusic(const QString &path)
{
    if (!QFileInfo::exists(path))
        return false;
    stop();
    if (!m_player) {
        m_audio = std::make_unique<QAudioOutput>();
        m_player = std::make_unique<QMediaPlayer>();
        m_player->setAudioOutput(m_audio.get());
    }
    m_player->setSource(QUrl::fromLocalFile(path));
    m_player->play();
    return true;
}

void MultimediaSound::stop()
{
    if (m_wave)
        m_wave->stop();
    if (m_player)
        m_player->stop();
}

extern "C" Q_DECL_EXPORT SoundOutput *orielMakeMultimediaSound()
{
    return new MultimediaSound;
}
