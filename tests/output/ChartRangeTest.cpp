/*
 * Checks how a chart's date range is loaded, saved and chosen. Stored values come back unchanged
 * whatever the current date, while absent or unusable ones give 1 January 1998 and today. The ways
 * of choosing count back from today or take two given dates.
 */
#include "output/ChartRange.h"
#include "TempFolder.h"
#include "settings/SettingsStore.h"
#include "store/Utility.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(ChartRange, MissingValuesDefaultAndAStoredEndStaysPut)
{
    TempFolder folder;
    SettingsStore settings(folder.file(u"Task.ini"_s));
    const QDate today(2026, 12, 21);
    EXPECT_EQ(ChartRange::load(settings, today),
              (ChartRange {dayNumber(QDate(1998, 1, 1)), dayNumber(today), true}));

    const ChartRange chosen {dayNumber(QDate(2020, 5, 1)), dayNumber(QDate(2021, 5, 1)), false};
    ASSERT_TRUE(chosen.save(settings));
    EXPECT_EQ(settings.readNumber(u"Options"_s, u"ChartStart"_s, 0), chosen.start);
    // Loading 30 days later must still give the saved end; today only replaces a missing or
    // unusable one.
    EXPECT_EQ(ChartRange::load(settings, today.addDays(30)), chosen);

    // Numbers no date field can show fall back to the defaults.
    settings.writeNumber(u"Options"_s, u"ChartStart"_s, -2000000000);
    settings.writeText(u"Options"_s, u"ChartEnd"_s, u"soon"_s);
    const ChartRange damaged = ChartRange::load(settings, today);
    EXPECT_EQ(damaged.start, ChartRange::defaultStart());
    EXPECT_EQ(damaged.end, dayNumber(today));
}

TEST(ChartRange, EachWayOfChoosingGivesItsSpan)
{
    using Way = DateRangeChoice::Way;
    const QDate a(2024, 1, 5), b(2024, 2, 5);
    const struct
    {
        // Months keep the day of the month, cut to the month's length: 31 March 2024 goes back to
        // 29 February. 365 days before 1 March 2024 is 2 March 2023, because 29 February lies
        // between.
        DateRangeChoice choice;
        QDate today, start;
    } cases[] = {
        {{Way::Months, 1, 1}, QDate(2024, 3, 31), QDate(2024, 2, 29)},
        {{Way::Months, 1, 1}, QDate(2023, 3, 31), QDate(2023, 2, 28)},
        {{Way::Months, 12, 1}, QDate(2024, 2, 29), QDate(2023, 2, 28)},
        {{Way::Months, 3, 1}, QDate(2024, 1, 15), QDate(2023, 10, 15)},
        {{Way::Days, 1, 365}, QDate(2024, 3, 1), QDate(2023, 3, 2)},
        {{Way::Days, 1, 1}, QDate(2024, 3, 1), QDate(2024, 2, 29)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.choice.span(a, b, c.today), (DateRangeChoice::Span {c.start, c.today}))
            << c.today.toString(Qt::ISODate).toStdString();
    // Between ignores today and the counts 4 and 9.
    EXPECT_EQ((DateRangeChoice {Way::Between, 4, 9}.span(a, b, QDate(2024, 3, 1))),
              (DateRangeChoice::Span {a, b}));
}
