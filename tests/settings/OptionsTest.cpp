/*
 * Checks how options pass to and from the settings file, and how the sign-in entry is written as a
 * desktop file. The options tests save through a SettingsStore in a temporary folder and load
 * again, or write single keys by hand to see how loading treats them. The autostart tests cover
 * the entry's life from creation to removal, the quoting of the program path, and the folder in
 * which the entry belongs.
 */
#include "settings/Options.h"
#include "TempFolder.h"
#include "settings/Autostart.h"
#include "settings/SettingsStore.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(Options, EmptyStoreGivesTheDefaults)
{
    TempFolder dir;
    const SettingsStore s(dir.file(u"Task.ini"_s));
    const Options o = Options::load(s, u"/data"_s);
    const Options def;
    // The default sound is looked for in the data folder handed to load().
    EXPECT_EQ(o.alarmPath, u"/data/alarm.wav"_s);
    EXPECT_TRUE(o.isFirstTime());
    EXPECT_TRUE(o.startAtSignIn); // a first start offers the sign-in entry
    EXPECT_TRUE(o.shadows && o.strikeOut && o.flyBy && o.sunday && o.playAlarm && o.exitF4);
    EXPECT_FALSE(o.monthColor || o.sysSound || o.autoStart);
    EXPECT_EQ(o.hintColorBG, 65535);
    EXPECT_EQ(o.doneColorBG, 16776960);
    EXPECT_EQ(o.notDoneColorFG, 16777215);
    EXPECT_EQ(o.notDoneColorBG, 255);
    EXPECT_EQ(o.monthColorBG, 65280);
    EXPECT_EQ(o.rowHeight, 16);
    EXPECT_EQ(o.calFont, (FontChoice {u"Ms Sans Serif"_s, 8}));
    EXPECT_EQ(o.titleFont, (FontChoice {u"Times New Roman"_s, 20}));
    EXPECT_EQ(o.category, QString());
}

TEST(Options, RoundTripKeepsEveryValueAndMarksTheFirstSave)
{
    TempFolder dir;
    SettingsStore s(dir.file(u"Task.ini"_s));
    // Nothing is stored yet, so this starts from the defaults. Below, values are changed away from
    // them, because a value that was never saved would otherwise load as its default and pass
    // unnoticed.
    Options o = Options::load(s, dir.path());
    o.shadows = false;
    o.hintColorFG = 0x123456;
    o.monthColor = true;
    o.sunday = false;
    o.rowHeight = 30;
    o.alarmMin = 15;
    o.sysSound = true;
    o.playAlarmSound = false;
    o.alarmPath = u"/music/bell.mp3"_s;
    o.category = u"Work"_s;
    o.exitF4 = false;
    o.doubleClick = false;
    o.gridFont = {u"DejaVu Sans"_s, 11, false, true, true, true};
    o.calFont = {u"Liberation Serif"_s, 9, true};
    ASSERT_TRUE(o.save(s));

    // Loaded with a different data folder, to show that the stored alarm path wins over the one
    // derived from the folder.
    const Options back = Options::load(s, u"/elsewhere"_s);
    // The test never set this mark; save() writes it. Once it is there, load() no longer turns on
    // startAtSignIn, which belongs to a first start.
    EXPECT_EQ(back.firstTime, u"first"_s);
    EXPECT_FALSE(back.startAtSignIn);
    EXPECT_FALSE(back.shadows);
    EXPECT_EQ(back.hintColorFG, 0x123456);
    EXPECT_TRUE(back.monthColor);
    EXPECT_FALSE(back.sunday);
    EXPECT_EQ(back.rowHeight, 30);
    EXPECT_EQ(back.alarmMin, 15);
    EXPECT_TRUE(back.sysSound);
    EXPECT_FALSE(back.playAlarmSound);
    EXPECT_EQ(back.alarmPath, u"/music/bell.mp3"_s);
    EXPECT_EQ(back.category, u"Work"_s);
    EXPECT_FALSE(back.exitF4);
    EXPECT_FALSE(back.doubleClick);
    EXPECT_EQ(back.gridFont, o.gridFont);
    EXPECT_EQ(back.calFont, o.calFont);

    // Bold saved, then regular chosen: the flag goes back to no and loads regular.
    Options regular = back;
    regular.calFont.bold = false;
    ASSERT_TRUE(regular.save(s));
    // The fallback passed is true, so a false result can only come from a stored value. Had save()
    // merely left the key out, this would fail.
    EXPECT_FALSE(s.readFlag(u"Options"_s, u"CalFontBold"_s, true));
    EXPECT_FALSE(Options::load(s, {}).calFont.bold);
}

TEST(Options, StoredValuesReadTheDialogsWay)
{
    TempFolder dir;
    SettingsStore s(dir.file(u"Task.ini"_s));
    // Keys are written directly here, so loading is tested without help from save().
    s.writeFlag(u"Options"_s, u"Sunday"_s, false);
    s.writeFlag(u"Options"_s, u"PlayAlarmSound"_s, false);
    s.writeFlag(u"Options"_s, u"SysSound"_s, false);
    s.writeNumber(u"Options"_s, u"RowHeight"_s, 500);
    s.writeNumber(u"Options"_s, u"AlarmMin"_s, -5);
    s.writeFlag(u"Options"_s, u"TitleFontItalic"_s, true);
    const Options o = Options::load(s, {});
    EXPECT_FALSE(o.sunday);
    EXPECT_FALSE(o.playAlarmSound);
    EXPECT_FALSE(o.sysSound);
    // Numbers out of range are pulled to the nearest limit rather than replaced by the default:
    // 500 becomes the greatest row height and -5 minutes becomes 0.
    EXPECT_EQ(o.rowHeight, Options::kMaxRowHeight);
    EXPECT_EQ(o.alarmMin, 0);
    EXPECT_TRUE(o.titleFont.italic);
    // Each style flag is read on its own; the stored italic flag does not bring bold with it.
    EXPECT_FALSE(o.titleFont.bold);
}

TEST(Options, SaveReportsAStoreThatCannotBeWritten)
{
    TempFolder dir;
    // A folder where the file should be: nothing can be written.
    QDir().mkpath(dir.file(u"Task.ini"_s));
    SettingsStore s(dir.file(u"Task.ini"_s));
    // saveAll() reports the first-time mark and the complete save separately, while save() reduces
    // the outcome to one bool.
    const Options::SaveResult r = Options().saveAll(s);
    EXPECT_FALSE(r.firstTimeWritten);
    EXPECT_FALSE(r.complete);
    EXPECT_FALSE(Options().save(s));
}

TEST(Autostart, EntryIsWrittenQuotedAndFound)
{
    TempFolder dir;
    const QString path = dir.file(u"autostart/oriel.desktop"_s);
    EXPECT_FALSE(Autostart::exists(path));
    // The path has a space in it, so without the quotes the Exec line would be split into a
    // program and an argument.
    ASSERT_TRUE(Autostart::create(u"/opt/My Apps/oriel"_s, path));
    const QByteArray text = dir.read(u"autostart/oriel.desktop"_s);
    EXPECT_TRUE(text.contains("[Desktop Entry]\n"));
    EXPECT_TRUE(text.contains("\nExec=\"/opt/My Apps/oriel\"\n"));
    EXPECT_TRUE(Autostart::exists(path));
    EXPECT_TRUE(Autostart::remove(path));
    EXPECT_FALSE(Autostart::exists(path));
    // Removing an entry that is not there counts as success, since the wanted state is reached.
    EXPECT_TRUE(Autostart::remove(path)); // already gone

    // A file alone does not make an entry: Exec must have a value, and it must stand in the
    // [Desktop Entry] group.
    dir.write(u"empty.desktop"_s, "[Desktop Entry]\nExec=\n");
    EXPECT_FALSE(Autostart::exists(dir.file(u"empty.desktop"_s)));
    dir.write(u"other.desktop"_s, "[Other]\nExec=/bin/x\n");
    EXPECT_FALSE(Autostart::exists(dir.file(u"other.desktop"_s)));
}

TEST(Autostart, ExecValueEscapesReservedCharacters)
{
    // Two layers of escaping meet here. Inside quotes, a backslash goes before a quote, backtick,
    // dollar sign or backslash; then, as in any string value of a desktop file, each backslash is
    // doubled. So $ becomes \\$, and a single backslash becomes two and then four. A percent sign
    // is doubled because it would otherwise start a field code.
    const struct
    {
        QString path, exec;
    } cases[] = {
        {u"/usr/bin/oriel"_s, uR"("/usr/bin/oriel")"_s},
        {u"/a$b/o`x/100%/q\"t"_s, uR"("/a\\$b/o\\`x/100%%/q\\"t")"_s},
        {u"/back\\slash"_s, uR"("/back\\\\slash")"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Autostart::execValue(c.path), c.exec) << c.path.toStdString();
}

TEST(Autostart, EntryPathHonoursXdgConfigHome)
{
    // The environment is shared by the whole test process, so the value is kept here and put back
    // at the end.
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/cfg");
    EXPECT_EQ(Autostart::entryPath(), u"/tmp/cfg/autostart/oriel.desktop"_s);
    // A relative path is ignored, and the entry falls back to the .config folder.
    qputenv("XDG_CONFIG_HOME", "relative");
    EXPECT_TRUE(Autostart::entryPath().endsWith(u"/.config/autostart/oriel.desktop"_s));
    qputenv("XDG_CONFIG_HOME", old);
}
