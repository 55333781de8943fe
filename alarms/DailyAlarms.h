#pragma once

#include <QString>
#include <QTime>

#include <array>

class SettingsStore;

// One of the ten daily alarms.
struct DailyAlarm
{
    static constexpr int kDescriptionLength = 80;
    static constexpr int kSoundLength = 120;

    bool enabled = false;
    int hour = 0;
    int minute = 0;
    QString description;
    QString sound;
    // Sunday first.
    std::array<bool, 7> days {};

    bool operator==(const DailyAlarm &) const = default;
};

// The ten daily alarms, held for the whole run and kept in section "DailyOptions".
class DailyAlarms
{
public:
    static constexpr int kCount = 10;

    DailyAlarm &operator[](int index) { return m_records[index]; }
    const DailyAlarm &operator[](int index) const { return m_records[index]; }

    // now stands in for a stored time that does not read as one.
    void ReadDailyAlarmSettings(const SettingsStore &settings, QTime now);
    // False when a value could not be written.
    bool SaveDailyAlarmSettings(SettingsStore &settings) const;

    // Weekday index of a date in the days flags: Sunday 0 ... Saturday 6.
    static int dayIndex(int qtDayOfWeek) { return qtDayOfWeek % 7; }

    static const QString &section();

private:
    std::array<DailyAlarm, kCount> m_records;
};
