#include "TempFolder.h"
#include "settings/SettingsStore.h"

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
