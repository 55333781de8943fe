/*
 * Loads and saves the charts' date range and turns a choice in the range dialog into two dates.
 * Stored days are checked one by one, so a bad start does not cost the user a good end.
 */
#include "ChartRange.h"

#include "settings/SettingsStore.h"
#include "store/Utility.h"

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("Options");
const QString kStart = QStringLiteral("ChartStart");
const QString kEnd = QStringLiteral("ChartEnd");
const QString kAnimate = QStringLiteral("Animate");

// Days that a date field can show; a stored number outside them is not a date to chart.
bool usableDay(int day)
{
    return day >= dayNumber(QDate(1753, 1, 1)) && day <= dayNumber(QDate(9999, 12, 31));
}

} // namespace

int ChartRange::defaultStart()
{
    return dayNumber(QDate(1998, 1, 1));
}

ChartRange ChartRange::load(const SettingsStore &settings, QDate today)
{
    ChartRange r;
    r.start = settings.readNumber(kSection, kStart, defaultStart());
    if (!usableDay(r.start))
        r.start = defaultStart();
    r.end = settings.readNumber(kSection, kEnd, dayNumber(today));
    if (!usableDay(r.end))
        r.end = dayNumber(today);
    r.animate = settings.readFlag(kSection, kAnimate, true);
    return r;
}

bool ChartRange::save(SettingsStore &settings) const
{
    // All three writes are attempted before the results are combined, so one failure does not keep
    // the others from being stored.
    const bool startWritten = settings.writeNumber(kSection, kStart, start);
    const bool endWritten = settings.writeNumber(kSection, kEnd, end);
    return settings.writeFlag(kSection, kAnimate, animate) && startWritten && endWritten;
}

DateRangeChoice::Span DateRangeChoice::span(QDate betweenStart, QDate betweenEnd, QDate today) const
{
    switch (way) {
    case Way::Between:
        return {betweenStart, betweenEnd};
    // The clamp comes before the negation: 0 months counts as 1 and 20 as 12.
    case Way::Months:
        // addMonths lowers a day the earlier month lacks to its last day.
        return {today.addMonths(-std::clamp(months, 1, kMaxMonths)), today};
    case Way::Days:
        // Both ends count, so 1 day means yesterday and today.
        return {today.addDays(-std::clamp(days, 1, kMaxDays)), today};
    }
    // Reached only when way holds a value outside the enumerators.
    return {betweenStart, betweenEnd};
}
