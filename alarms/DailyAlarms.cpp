/*
 * Moves the ten daily alarms between memory and the settings section. Each alarm is spread over
 * numbered keys, and reading and writing must build the same key names in the same way. Numbers in
 * the keys run from 1 to 10, while the records are indexed from 0.
 */
#include "DailyAlarms.h"

#include "settings/SettingsStore.h"
#include "store/DateFormat.h"
#include "store/Utility.h"

namespace {

// The order matches DailyAlarm::days, Sunday at 0. These names are parts of stored keys, so they
// must not be translated.
const std::array<QString, 7> &dayNames()
{
    static const std::array<QString, 7> names {
        QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
        QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")};
    return names;
}

// Joins prefix and number without a separator: "Sun" and 3 give "Sun3".
QString name(const QString &prefix, int number)
{
    return prefix + QString::number(number);
}

} // namespace

const QString &DailyAlarms::section()
{
    static const QString s = QStringLiteral("DailyOptions");
    return s;
}

void DailyAlarms::ReadDailyAlarmSettings(const SettingsStore &settings, QTime now)
{
    for (int i = 0; i < kCount; ++i) {
        const int n = i + 1;
        DailyAlarm record;
        record.enabled = settings.readFlag(section(), name(QStringLiteral("Daily"), n), false);
        const QString time = settings.readText(section(), name(QStringLiteral("Time"), n), {});
        // Without a stored time the record keeps its defaults: 0:00, empty texts and no day set.
        // Only the enabled flag is read regardless.
        if (!time.isEmpty()) {
            const QTime t = timeOrNow(time, now);
            record.hour = t.hour();
            record.minute = t.minute();
            record.description = settings.readText(section(), name(QStringLiteral("Edit"), n), {})
                                     .left(DailyAlarm::kDescriptionLength);
            record.sound = settings.readText(section(), name(QStringLiteral("Sound"), n), {})
                               .left(DailyAlarm::kSoundLength);
            // Once a time is stored, a missing day flag reads as set, so such an alarm rings on
            // all days not switched off.
            for (int d = 0; d < 7; ++d)
                record.days[d] = settings.readFlag(section(), name(dayNames()[d], n), true);
        }
        m_records[i] = record;
    }
}

bool DailyAlarms::SaveDailyAlarmSettings(SettingsStore &settings) const
{
    bool ok = true;
    for (int i = 0; i < kCount; ++i) {
        const int n = i + 1;
        const DailyAlarm &r = m_records[i];
        // The &= does not short-circuit, so the remaining values are still written after one has
        // failed.
        ok &= settings.writeFlag(section(), name(QStringLiteral("Daily"), n), r.enabled);
        ok &= settings.writeText(section(), name(QStringLiteral("Time"), n),
                                 DateFormat::format(QStringLiteral("tt"), QTime(r.hour, r.minute)));
        ok &= settings.writeText(section(), name(QStringLiteral("Edit"), n), r.description);
        ok &= settings.writeText(section(), name(QStringLiteral("Sound"), n), r.sound);
        for (int d = 0; d < 7; ++d)
            ok &= settings.writeFlag(section(), name(dayNames()[d], n), r.days[d]);
    }
    return ok;
}
