#include "settings/SettingsStore.h"
#include "FileSizeLimit.h"
#include "TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(SettingsStore, MissingValuesGiveTheCallersDefault)
{
    TempFolder dir;
    const SettingsStore s(dir.file(u"Task.ini"_s));
    EXPECT_EQ(s.readText(u"Options"_s, u"Category"_s, u"Home"_s), u"Home"_s);
    EXPECT_EQ(s.readNumber(u"Options"_s, u"Days"_s, -1), -1);
    EXPECT_TRUE(s.readFlag(u"Options"_s, u"Confirm"_s, true));
}

TEST(SettingsStore, WritesAreOnDiskAtOnceAndTyped)
{
    TempFolder dir;
    SettingsStore s(dir.file(u"Task.ini"_s));
    EXPECT_TRUE(s.writeText(u"WebCal"_s, u"Title"_s, u"My, \"calendar\""_s));
    EXPECT_TRUE(s.writeNumber(u"Options"_s, u"Days"_s, 38353));
    EXPECT_TRUE(s.writeFlag(u"Filter"_s, u"Done"_s, false));
    EXPECT_TRUE(s.writeText(QString(), u"FilterTop11"_s, u"120"_s));

    // A second store on the same file sees everything: nothing was held back.
    const SettingsStore other(dir.file(u"Task.ini"_s));
    EXPECT_EQ(other.readText(u"WebCal"_s, u"Title"_s, {}), u"My, \"calendar\""_s);
    EXPECT_EQ(other.readNumber(u"Options"_s, u"Days"_s, -1), 38353);
    EXPECT_FALSE(other.readFlag(u"Filter"_s, u"Done"_s, true));
    EXPECT_EQ(other.readText(QString(), u"FilterTop11"_s, u"100"_s), u"120"_s);
    EXPECT_EQ(other.readNumber(u"WebCal"_s, u"Title"_s, 7), 7); // not a number
    const QByteArray ini = dir.read(u"Task.ini"_s);
    EXPECT_TRUE(ini.contains("[Filter]"));
    EXPECT_TRUE(ini.contains("[Options]"));

    EXPECT_TRUE(s.remove(u"Options"_s, u"Days"_s));
    EXPECT_FALSE(other.contains(u"Options"_s, u"Days"_s));
}

TEST(SettingsStore, UserStoreLivesUnderTheConfigurationFolder)
{
    const SettingsStore s;
    EXPECT_TRUE(s.location().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
    EXPECT_TRUE(s.location().endsWith(u"Quillon Corporation/Task.ini"_s));
}

TEST(SettingsStore, AWriteThatDoesNotFitLeavesTheFileAndSaysSo)
{
    TempFolder dir;
    SettingsStore s(dir.file(u"Task.ini"_s));
    ASSERT_TRUE(s.writeText(u"Options"_s, u"Category"_s, QString(3000, u'c')));
    const QByteArray before = dir.read(u"Task.ini"_s);

    // A file size limit stands in for a full disk: the longer file cannot be written.
    bool written = true;
    {
        const FileSizeLimit limit(4096);
        written = s.writeText(u"WebCal"_s, u"Title"_s, QString(2000, u't'));
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(dir.read(u"Task.ini"_s), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {u"Task.ini"_s});
    EXPECT_EQ(s.readText(u"Options"_s, u"Category"_s, {}).size(), 3000);
}

TEST(SettingsStore, QuickChangesOfTheSameSizeAreAllSeen)
{
    TempFolder dir;
    SettingsStore s(dir.file(u"Task.ini"_s));
    for (int i = 10; i < 40; ++i) {
        ASSERT_TRUE(s.writeNumber(u"Memorize"_s, u"Top"_s, i));
        ASSERT_EQ(s.readNumber(u"Memorize"_s, u"Top"_s, -1), i);
    }
}
