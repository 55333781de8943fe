// A stand-in for the sounds' module: it plays nothing and notes every call, so that a test can
// see what reached the module and when it was loaded.
#include "platform/SoundOutput.h"

#include <QStringList>

namespace {

QStringList calls;

class NotingSound : public SoundOutput
{
public:
    void systemSound(SystemSound) override { calls << QStringLiteral("system"); }
    bool playWave(const QString &path, Repeat repeat) override
    {
        calls << QStringLiteral("wave %1 %2")
                     .arg(path,
                          repeat == Repeat::Loop ? QStringLiteral("loop") : QStringLiteral("once"));
        return true;
    }
    bool playMusic(const QString &path) override
    {
        calls << QStringLiteral("music %1").arg(path);
        return true;
    }
    void stop() override { calls << QStringLiteral("stop"); }
};

} // namespace

extern "C" Q_DECL_EXPORT SoundOutput *orielMakeMultimediaSound()
{
    calls << QStringLiteral("made");
    return new NotingSound;
}

extern "C" Q_DECL_EXPORT const QStringList *fakeSoundCalls()
{
    return &calls;
}
