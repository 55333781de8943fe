#pragma once

#include "SoundOutput.h"

#include <QString>

#include <memory>

// The program's sounds. The system sound is the desktop's beep; waves and other sound files are
// played by the oriel-sound module (Qt Multimedia, MultimediaSound), loaded at the first of
// them, so that the program does not map Qt Multimedia and its codecs for sounds that may never
// play.
class QtSoundOutput : public SoundOutput
{
public:
    // The module is looked for in moduleFolder; when empty, beside the program (a build or a
    // portable install), then in the installed module folder.
    explicit QtSoundOutput(QString moduleFolder = {});
    ~QtSoundOutput() override;

    void systemSound(SystemSound sound) override;
    bool playWave(const QString &path, Repeat repeat) override;
    bool playMusic(const QString &path) override;
    void stop() override;

    // The module file in use; empty until a sound has needed it, or when it could not be loaded.
    QString modulePath() const { return m_modulePath; }

private:
    SoundOutput *player();

    QString m_moduleFolder;
    QString m_modulePath;
    std::unique_ptr<SoundOutput> m_player;
    bool m_loadTried = false;
};
