/*
 * Checks which sound is started for an alarm, a chime or a test button, and by which route. The
 * tests call AlarmSound with recording doubles behind it and compare the recorded words, such as
 * "loop", "once", "music", "beep" and "stop", with the expected ones. Files are created in a
 * temporary folder, since the choice depends on what exists there. The clock is set by hand
 * because chimes depend on the second and on what has chimed before, so the order of calls within
 * a test matters.
 */
#include "AlarmTestFixture.h"

#include "alarms/ChimeWaves.h"

#include <QFile>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {

// A wave player that cannot play music, so that music goes to the desktop's default handler.
class NoMusicSound : public RecordingSound
{
public:
    // Returning false is what sends AlarmSound on to the desktop; the attempt is still recorded.
    bool playMusic(const QString &path) override
    {
        events << u"no player for "_s + path;
        return false;
    }
};

// Records the request like its base class but reports failure, which stands for a desktop without
// a handler for the file.
class FailingDesktop : public RecordingDesktop
{
public:
    bool openFile(const QString &path) override
    {
        RecordingDesktop::openFile(path);
        return false;
    }
};

class AlarmSoundTest : public AlarmFixture
{
protected:
    // Creates a one-byte file and returns its path. The content does not matter, because the
    // recorder plays nothing; only existence counts.
    QString file(const QString &name)
    {
        dir.write(name, "x");
        return dir.file(name);
    }
};

TEST_F(AlarmSoundTest, StartingPicksTheFileAndThePlayer)
{
    using P = AlarmSound::Play;
    using R = AlarmSound::Repeat;
    const QString bak = file(u"alarm.wav.bak"_s);
    const QString song = file(u"Song.MP3"_s);
    const QString wave = file(u"Bell.WAV"_s);
    // Only names a path and creates nothing, unlike the three above.
    const QString missing = dir.file(u"gone.wav"_s);
    // The word "wav" counts anywhere in the name and in either case, so "alarm.wav.bak" is played
    // as a wave. A music file is handed over without a loop or once mark even when a loop is asked
    // for. Two spaces count as blank.
    const struct
    {
        const char *name;
        QString file;
        R repeat;
        QStringList expected;
    } cases[] = {
        {"wave anywhere in the name", bak, R::Loop, {u"loop "_s + bak}},
        {"upper-case wave once", wave, R::Once, {u"once "_s + wave}},
        {"music is not a wave", song, R::Loop, {u"music "_s + song}},
        {"blank takes the alarm file", u"  "_s, R::Once, {u"once "_s + options.alarmPath}},
        {"missing takes the alarm file", missing, R::Loop, {u"loop "_s + options.alarmPath}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        sound.events.clear();
        sounds.playAlarmSound(c.file, P::Start, c.repeat);
        EXPECT_EQ(sound.events, c.expected);
    }
}

TEST_F(AlarmSoundTest, NothingToPlaySoundsTheBuiltInTone)
{
    // Neither the given file nor the alarm file exists, or both are blank: the alarm must not be
    // silent, so the program's own tone plays, looping like any alarm wave.
    options.alarmPath = dir.file(u"no-alarm.wav"_s);
    // The missing file has a music name, yet the tone that takes its place is played as a looping
    // wave.
    sounds.playAlarmSound(dir.file(u"gone.mp3"_s), AlarmSound::Play::Start,
                          AlarmSound::Repeat::Loop);
    options.alarmPath.clear();
    sounds.playAlarmSound(QString(), AlarmSound::Play::Start, AlarmSound::Repeat::Once);
    ASSERT_EQ(sound.events.size(), 2);
    EXPECT_TRUE(sound.events[0].startsWith(u"loop "_s));
    EXPECT_TRUE(sound.events[1].startsWith(u"once "_s));
    // Cuts off "once ", which is five characters, and leaves the path of the tone.
    const QString tone = sound.events[1].mid(5);
    EXPECT_TRUE(tone.endsWith(u".wav"_s));
    QFile wave(tone);
    ASSERT_TRUE(wave.open(QIODevice::ReadOnly));
    EXPECT_TRUE(wave.read(4) == "RIFF");
    // Falling back to the tone neither opens anything through the desktop nor asks the user
    // anything.
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(AlarmSoundTest, SystemSoundOnlyBeeps)
{
    options.sysSound = true;
    sounds.playAlarmSound(options.alarmPath, AlarmSound::Play::Start, AlarmSound::Repeat::Loop);
    sounds.playAlarmSound(QString(), AlarmSound::Play::Stop);
    // One beep in all: the loop request is not honoured with the system sound, and Stop adds no
    // "stop" event.
    EXPECT_EQ(sound.events, QStringList {u"beep"_s});
}

TEST_F(AlarmSoundTest, MusicWithoutPlayerGoesToTheDefaultHandlerAndBlankStopsIt)
{
    NoMusicSound noMusic;
    // Needs its own AlarmSound, as the fixture's is bound to a recorder that does play music.
    AlarmSound s(noMusic, desktop, prompts, options, clock, dir.path());
    const QString song = file(u"Song.MP3"_s);
    s.playAlarmSound(song, AlarmSound::Play::Start, AlarmSound::Repeat::Loop);
    EXPECT_EQ(desktop.opened, QStringList {song});
    EXPECT_TRUE(s.musicLaunched());

    // Music opened by the desktop is out of the wave player's reach, so Stop opens blank.mp3 in
    // its place. While that file does not exist, nothing more is opened.
    s.playAlarmSound(QString(), AlarmSound::Play::Stop);
    EXPECT_EQ(desktop.opened.size(), 1); // no blank.mp3 yet
    const QString blank = file(u"blank.mp3"_s);
    s.playAlarmSound(QString(), AlarmSound::Play::Stop);
    EXPECT_EQ(desktop.opened, (QStringList {song, blank}));
    // Each of the two Stop calls also stops the wave player, whether or not blank.mp3 was there.
    EXPECT_EQ(noMusic.events.count(u"stop"_s), 2);
}

TEST_F(AlarmSoundTest, NoHandlerForMusicIsReported)
{
    NoMusicSound noMusic;
    FailingDesktop failing;
    AlarmSound s(noMusic, failing, prompts, options, clock, dir.path());
    const QString song = file(u"Song.mp3"_s);
    s.playAlarmSound(song, AlarmSound::Play::Start);
    EXPECT_EQ(prompts.texts(u"error"_s),
              QStringList {u"Couldn't launch player for music sound file \""_s + song
                           + u"\"  Are you sure you have a valid music file player installed?"_s});
    // A failed launch must not count as running music.
    EXPECT_FALSE(s.musicLaunched());
}

TEST_F(AlarmSoundTest, ChimesOnTheFirstTickOfTheFullAndHalfHour)
{
    const QString hour = sounds.chimeFile(AlarmSound::ChimeTest::Hour);
    const QString half = sounds.chimeFile(AlarmSound::ChimeTest::HalfHour);
    // The rows share one AlarmSound and run in order. 14:00:03 chimes and 14:00:17 must not chime
    // again; 14:30:14 still counts as the half hour, and one second later there is silence. A
    // quarter past never chimes.
    const struct
    {
        QTime time;
        QString expected;
    } cases[] = {
        {QTime(14, 0, 3), u"once "_s + hour},
        {QTime(14, 0, 17), {}},
        {QTime(14, 30, 14), u"once "_s + half},
        {QTime(14, 30, 15), {}},
        {QTime(14, 15, 0), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.time.toString().toStdString());
        sound.events.clear();
        clock.set(QDateTime(monday, c.time));
        sounds.HourlyChime();
        // An empty expectation has to become an empty list; a list holding one empty string would
        // not compare equal to no events.
        EXPECT_EQ(sound.events, c.expected.isEmpty() ? QStringList() : QStringList {c.expected});
    }
}

TEST_F(AlarmSoundTest, ChimeOptionsMuteAndTests)
{
    clock.set(QDateTime(monday, QTime(9, 0, 1)));
    options.hourChime = false;
    sounds.HourlyChime();
    EXPECT_TRUE(sound.events.isEmpty());

    options.hourChime = true;
    sounds.setChimesMuted(true);
    sounds.HourlyChime();
    EXPECT_TRUE(sound.events.isEmpty());
    // The test buttons play whatever the options and the mute say.
    sounds.HourlyChime(AlarmSound::ChimeTest::HalfHour);
    EXPECT_EQ(sound.events.size(), 1);

    sounds.setChimesMuted(false);
    // Still 9:00:01. The calls made while chimes were switched off or muted have not used up nine
    // o'clock, so it chimes now.
    sounds.HourlyChime();
    // The clock set back a few seconds: that full hour has chimed already.
    clock.set(QDateTime(monday, QTime(9, 0, 0)));
    sounds.HourlyChime();
    // The two events are the test chime and the one nine o'clock chime.
    EXPECT_EQ(sound.events.size(), 2);
}

TEST_F(AlarmSoundTest, OwnChimeFilesReplaceTheBuiltInOnes)
{
    // An hour.wav in the folder given to AlarmSound wins over the built-in chime. The half hour
    // has no such file and still comes from the cache folder set by the fixture.
    const QString own = file(u"hour.wav"_s);
    EXPECT_EQ(sounds.chimeFile(AlarmSound::ChimeTest::Hour), own);
    const QString builtIn = sounds.chimeFile(AlarmSound::ChimeTest::HalfHour);
    EXPECT_TRUE(builtIn.startsWith(dir.file(u"cache"_s)));
    QFile wave(builtIn);
    ASSERT_TRUE(wave.open(QIODevice::ReadOnly));
    // The cached file must hold exactly the bytes the synthesiser makes, header included.
    EXPECT_EQ(wave.readAll(), ChimeWaves::synthesise(ChimeWaves::Chime::HalfHour));
}

TEST(ChimeWaves, AreShortMonoPcmWaves)
{
    for (auto chime : {ChimeWaves::Chime::Hour, ChimeWaves::Chime::HalfHour}) {
        const QByteArray w = ChimeWaves::synthesise(chime);
        // Asserted first, because the reads below go to fixed offsets within the 44-byte header.
        ASSERT_GT(w.size(), 44);
        EXPECT_EQ(w.left(4), "RIFF");
        EXPECT_EQ(w.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(qFromLittleEndian<quint16>(w.constData() + 20), 1); // PCM
        EXPECT_EQ(qFromLittleEndian<quint16>(w.constData() + 22), 1); // mono
        EXPECT_EQ(qFromLittleEndian<quint16>(w.constData() + 34), 16); // bits
        const quint32 data = qFromLittleEndian<quint32>(w.constData() + 40);
        // The header's data length plus the 44 header bytes must give the whole size, or a player
        // would read too little or too far.
        EXPECT_EQ(data + 44, quint32(w.size()));
        // Mono 16-bit samples take 2 bytes each at 22050 a second, so one second is 44100 bytes.
        // The limits of 1 and 8 seconds mean between 44100 and 352800 bytes of data.
        const double seconds = data / 2.0 / 22050;
        EXPECT_GT(seconds, 1.0);
        EXPECT_LT(seconds, 8.0);
        // Not silence: the loudest sample is well up.
        qint16 peak = 0;
        // Walks the samples after the header two bytes at a time; the i + 1 check keeps the last
        // read within the array.
        for (qsizetype i = 44; i + 1 < w.size(); i += 2)
            peak = std::max<qint16>(peak, qAbs(qFromLittleEndian<qint16>(w.constData() + i)));
        EXPECT_GT(peak, 10000);
    }
}

TEST_F(AlarmSoundTest, TestButtonCaptions)
{
    // The click returns the button's next caption. Only a looping sound turns it into "&Stop",
    // since a single play or a beep ends by itself and leaves nothing to stop.
    options.repeatAlarm = true;
    EXPECT_EQ(sounds.btTestClick(u"&Test"_s), u"&Stop"_s);
    EXPECT_EQ(sound.events, QStringList {u"loop "_s + options.alarmPath});
    EXPECT_EQ(sounds.btTestClick(u"&Stop"_s), u"&Test"_s);
    EXPECT_EQ(sound.events.last(), u"stop"_s);

    options.repeatAlarm = false;
    EXPECT_EQ(sounds.btTestClick(u"&Test"_s), u"&Test"_s);
    EXPECT_EQ(sound.events.last(), u"once "_s + options.alarmPath);

    options.sysSound = true;
    sound.events.clear();
    EXPECT_EQ(sounds.btTestClick(u"&Test"_s), u"&Test"_s);
    EXPECT_EQ(sound.events, QStringList {u"beep"_s});
}

TEST_F(AlarmSoundTest, HourChimeSilencesALoopingAlarm)
{
    addTask(monday, u"15:00"_s, u"Meeting"_s);
    // Two seconds past three is both within the alarm's minute and early enough for the hour
    // chime.
    clock.set(QDateTime(monday, QTime(15, 0, 2)));
    // The alarm has to start first, so that its loop is already running when the chime is asked
    // for.
    engine.Timer1Timer();
    sounds.HourlyChime();
    ASSERT_EQ(sound.events.size(), 2);
    EXPECT_TRUE(sound.events[0].startsWith(u"loop "_s));
    EXPECT_EQ(sound.events[1], u"once "_s + sounds.chimeFile(AlarmSound::ChimeTest::Hour));
}

} // namespace
