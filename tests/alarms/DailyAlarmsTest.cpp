/*
 * Checks how the daily alarms are written to a settings file and read back, including what the
 * reader does with missing, unreadable or overlong values. One test makes a full round trip
 * through SettingsStore; the other writes single keys by hand and loads them. The keys count
 * alarms from 1 while the array counts from 0, so index 9 is stored under "Edit10".
 */
#include "alarms/DailyAlarms.h"
#include "TempFolder.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kSection = u"DailyOptions"_s;

TEST(DailyAlarms, SaveAndLoadEveryValue)
{
    TempFolder dir;
    SettingsStore settings(dir.file(u"s.ini"_s));
    DailyAlarms alarms;
    // The values are enabled, hour, minute, description, sound and the seven days, Sunday first:
    // the leading false comes back as "Sun1" below.
    alarms[0] = {
        true, 7, 30, u"Stretch"_s, u"/tmp/a.mp3"_s, {false, true, true, true, true, true, false}};
    alarms[9]
        = {false, 23, 5, u"Last"_s, QString(), {true, false, false, false, false, false, true}};
    ASSERT_TRUE(alarms.SaveDailyAlarmSettings(settings));
    EXPECT_EQ(settings.readText(kSection, u"Time1"_s, {}), u"7:30 AM"_s);
    // The fallback is the opposite of the expected value, so a missing key would fail the check.
    EXPECT_EQ(settings.readFlag(kSection, u"Sun1"_s, true), false);
    EXPECT_EQ(settings.readText(kSection, u"Edit10"_s, {}), u"Last"_s);

    DailyAlarms loaded;
    loaded.ReadDailyAlarmSettings(settings, QTime(12, 0));
    // Includes the alarms never filled in; they too must come back unchanged.
    for (int i = 0; i < DailyAlarms::kCount; ++i)
        EXPECT_EQ(loaded[i], alarms[i]) << i;
}

TEST(DailyAlarms, LoadingRules)
{
    TempFolder dir;
    SettingsStore settings(dir.file(u"s.ini"_s));
    // Alarm 1: no time, so only its enabled flag counts.
    settings.writeFlag(kSection, u"Daily1"_s, true);
    settings.writeText(kSection, u"Edit1"_s, u"ignored"_s);
    // Alarm 2: a long description, a time that does not read, no day values.
    settings.writeText(kSection, u"Time2"_s, u"soon"_s);
    settings.writeText(kSection, u"Edit2"_s, QString(100, u'x'));
    settings.writeText(kSection, u"Sound2"_s, QString(150, u's'));

    DailyAlarms alarms;
    alarms.ReadDailyAlarmSettings(settings, QTime(12, 34));
    EXPECT_TRUE(alarms[0].enabled);
    EXPECT_TRUE(alarms[0].description.isEmpty());
    // Without a time the day flags stay all false, whereas alarm 2 has a time entry and its
    // missing days default to true.
    EXPECT_EQ(alarms[0].days, (std::array<bool, 7> {}));
    // The unreadable time "soon" is replaced by the time passed to the reader, here 12:34.
    EXPECT_EQ(alarms[1].hour, 12);
    EXPECT_EQ(alarms[1].minute, 34);
    // The 100 characters are cut to 80, and the 150 of the sound path to 120.
    EXPECT_EQ(alarms[1].description.size(), 80);
    EXPECT_EQ(alarms[1].sound.size(), 120);
    EXPECT_EQ(alarms[1].days, (std::array<bool, 7> {true, true, true, true, true, true, true}));
    EXPECT_EQ(alarms[2], DailyAlarm {});
}

} // namespace
