/*
 * Checks that QtSoundOutput loads its sound module only when there is a file to play, and gets
 * along without one. A substitute module records the calls that reach it, so the first test can
 * compare the whole sequence. The last test loads the real module directly and looks at the
 * process's memory map to see when Qt Multimedia comes in.
 */
#include "platform/QtSoundOutput.h"
#include "TempFolder.h"

#include <QFile>
#include <QLibrary>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Linux lists the files mapped into this process here. If the list cannot be opened the result is
// false, the same as for a library that is absent.
bool multimediaMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
}

const QString kModuleFolder = QStringLiteral(ORIEL_SOUND_MODULE_FOLDER);
const QString kFakeModuleFolder = QStringLiteral(FAKE_SOUND_MODULE_FOLDER);

// What reached the stand-in module; empty while it is not loaded.
QStringList fakeCalls()
{
    QLibrary fake(kFakeModuleFolder + QStringLiteral("/oriel-sound.so"));
    if (!fake.isLoaded())
        return {};
    using Calls = const QStringList *(*)();
    // The symbol is found by its plain name because the module exports it as extern "C". If it is
    // missing, a list with one telling entry is returned, which cannot be mistaken for "no calls".
    const auto calls = reinterpret_cast<Calls>(fake.resolve("fakeSoundCalls"));
    return calls ? *calls() : QStringList {QStringLiteral("no call list")};
}

} // namespace

TEST(QtSoundOutputTest, TheModuleIsLoadedAtTheFirstWaveOrMusicAndTakesTheSounds)
{
    TempFolder folder;
    // The files only have to exist; the substitute module never reads them.
    folder.write(QStringLiteral("a.wav"), "RIFF");
    folder.write(QStringLiteral("b.mp3"), "ID3");
    const QString wave = folder.file(QStringLiteral("a.wav"));
    const QString music = folder.file(QStringLiteral("b.mp3"));

    QtSoundOutput sound(kFakeModuleFolder);
    // The beep, a stop and files that are not there need no module.
    sound.systemSound(SoundOutput::SystemSound::Exclamation);
    sound.stop();
    EXPECT_FALSE(
        sound.playWave(folder.file(QStringLiteral("missing.wav")), SoundOutput::Repeat::Once));
    EXPECT_FALSE(sound.playMusic(folder.file(QStringLiteral("missing.mp3"))));
    EXPECT_TRUE(sound.modulePath().isEmpty());
    EXPECT_TRUE(fakeCalls().isEmpty());

    EXPECT_TRUE(sound.playWave(wave, SoundOutput::Repeat::Loop));
    EXPECT_EQ(sound.modulePath(), kFakeModuleFolder + QStringLiteral("/oriel-sound.so"));
    sound.stop();
    EXPECT_TRUE(sound.playMusic(music));
    EXPECT_TRUE(sound.playWave(wave, SoundOutput::Repeat::Once));
    // "made" appears once and first, so one player serves all three sounds. The stop() from before
    // the loading is not in the list.
    EXPECT_EQ(fakeCalls(),
              (QStringList {QStringLiteral("made"), QStringLiteral("wave %1 loop").arg(wave),
                            QStringLiteral("stop"), QStringLiteral("music %1").arg(music),
                            QStringLiteral("wave %1 once").arg(wave)}));
}

TEST(QtSoundOutputTest, WithoutAWorkingModuleNoFileIsPlayedAndNothingBreaks)
{
    TempFolder folder, empty, broken;
    folder.write(QStringLiteral("a.wav"), "RIFF");
    const QString wave = folder.file(QStringLiteral("a.wav"));
    // A file of the module's name that is no library.
    broken.write(QStringLiteral("oriel-sound.so"), "not a library");
    // One folder has no module at all, the other a text file under its name. Both must end alike:
    // false for each sound, no module path, and a stop() that does no harm.
    for (const QString &moduleFolder : {empty.path(), broken.path()}) {
        QtSoundOutput sound(moduleFolder);
        EXPECT_FALSE(sound.playWave(wave, SoundOutput::Repeat::Once));
        EXPECT_FALSE(sound.playMusic(wave));
        EXPECT_TRUE(sound.modulePath().isEmpty());
        sound.stop();
    }
}

// The program maps Qt Multimedia only with the module, which gives a player of its sounds.
TEST(QtSoundOutputTest, QtMultimediaComesOnlyWithTheRealModule)
{
    EXPECT_FALSE(multimediaMapped());
    QLibrary module(kModuleFolder + QStringLiteral("/oriel-sound.so"));
    using Make = SoundOutput *(*)();
    // resolve() loads the library first if need be, so this is the step that brings Qt Multimedia
    // into the process.
    const auto make = reinterpret_cast<Make>(module.resolve("orielMakeMultimediaSound"));
    ASSERT_NE(make, nullptr) << module.errorString().toStdString();
    EXPECT_TRUE(multimediaMapped());
    // The factory returns a new object that the caller owns. Being declared after the module, the
    // player is destroyed before it.
    std::unique_ptr<SoundOutput> player(make());
    ASSERT_NE(player, nullptr);
    player->stop();
}
