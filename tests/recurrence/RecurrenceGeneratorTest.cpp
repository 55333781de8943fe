/*
 * Checks the dates that RecurrenceGenerator yields for each repeat pattern, and the preview model
 * that lists them. Most tests fill in a RecurChoices, run it over a start and end date through one
 * helper and compare ISO texts, so order and duplicates count as well. The expected lists rest on
 * the real calendar, mostly that of 2024, a leap year.
 */
#include "recurrence/RecurrenceGenerator.h"
#include "recurrence/RecurPreviewModel.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Weekday indexes into the choices start with Sunday at 0, while nthToDate counts from Sunday as
// 1.
constexpr int Sun = 0, Mon = 1, Thu = 4;

std::vector<QDate> generate(const RecurChoices &choices, QDate start, QDate end)
{
    RecurrenceGenerator g(start, end);
    g.generate(choices);
    return g.dates();
}

QStringList isoDates(const std::vector<QDate> &dates)
{
    QStringList out;
    for (const QDate &d : dates)
        out << d.toString(Qt::ISODate);
    return out;
}

} // namespace

// 1 March 2024 is a Friday, so the 2nd and 3rd are the weekend that drops out. With a step of
// three days and nothing avoided, the same week gives the 1st, 4th and 7th.
TEST(RecurrenceGenerator, DailyWeekWithBothAvoidsKeepsTheFiveWorkdays)
{
    RecurChoices c;
    c.pattern = RecurPattern::Daily;
    c.dailyAvoid = {true, true};
    EXPECT_EQ(isoDates(generate(c, QDate(2024, 3, 1), QDate(2024, 3, 7))),
              (QStringList {u"2024-03-01"_s, u"2024-03-04"_s, u"2024-03-05"_s, u"2024-03-06"_s,
                            u"2024-03-07"_s}));
    c.everyDays = 3;
    c.dailyAvoid = {};
    EXPECT_EQ(isoDates(generate(c, QDate(2024, 3, 1), QDate(2024, 3, 7))),
              (QStringList {u"2024-03-01"_s, u"2024-03-04"_s, u"2024-03-07"_s}));
}

// The start, 6 March, is a Wednesday, and its week begins on Sunday the 3rd. Monday the 4th lies
// before the start and is dropped, Thursday the 7th stays. Two weeks on, the week of the 17th
// gives the 18th and 21st; the one of the 31st has its Monday past the end.
TEST(RecurrenceGenerator, WeeklyStartsWithTheSundayOfTheStartWeek)
{
    RecurChoices c;
    c.pattern = RecurPattern::Weekly;
    c.everyWeeks = 2;
    c.weeklyDays[Mon] = c.weeklyDays[Thu] = true;
    EXPECT_EQ(isoDates(generate(c, QDate(2024, 3, 6), QDate(2024, 3, 31))),
              (QStringList {u"2024-03-07"_s, u"2024-03-18"_s, u"2024-03-21"_s}));
}

TEST(RecurrenceGenerator, FifthThursdaysOnlyInMonthsThatHaveFive)
{
    RecurChoices c;
    c.pattern = RecurPattern::WeekOfMonth;
    // Index 4 is the fifth occurrence and index 5 the last one.
    c.ordinals[4] = true;
    c.wofmDays[Thu] = true;
    EXPECT_EQ(isoDates(generate(c, QDate(2024, 1, 1), QDate(2024, 12, 31))),
              (QStringList {u"2024-02-29"_s, u"2024-05-30"_s, u"2024-08-29"_s, u"2024-10-31"_s}));
}

TEST(RecurrenceGenerator, WeekOfMonthOrderAndEveryOtherMonth)
{
    // Ordinals first, weekdays within them; 5th and Last may coincide and then both list.
    RecurChoices c;
    c.pattern = RecurPattern::WeekOfMonth;
    c.everyMonthsWofM = 2;
    c.ordinals[0] = c.ordinals[4] = c.ordinals[5] = true;
    c.wofmDays[Sun] = c.wofmDays[Thu] = true;
    // February has no fifth Sunday, so its fifth week gives the 29th alone, which then comes again
    // as the last Thursday. March is skipped, and April has neither a fifth Sunday nor a fifth
    // Thursday.
    EXPECT_EQ(isoDates(generate(c, QDate(2024, 2, 1), QDate(2024, 4, 30))),
              (QStringList {u"2024-02-04"_s, u"2024-02-01"_s, u"2024-02-29"_s, u"2024-02-25"_s,
                            u"2024-02-29"_s, u"2024-04-07"_s, u"2024-04-04"_s, u"2024-04-28"_s,
                            u"2024-04-25"_s}));
}

// The first number is 1 to 5 for the nth such weekday or 6 for the last. February 2023 has just
// four Thursdays, so asking for the fifth gives an invalid date.
TEST(RecurrenceGenerator, NthToDate)
{
    const struct
    {
        int k, weekday, year, month;
        QDate expected;
    } cases[] = {
        {1, 5, 2024, 2, QDate(2024, 2, 1)},
        {5, 5, 2024, 2, QDate(2024, 2, 29)},
        {5, 5, 2023, 2, QDate()},
        {6, 1, 2024, 3, QDate(2024, 3, 31)},
        {6, 7, 2024, 3, QDate(2024, 3, 30)},
        {2, 1, 2024, 9, QDate(2024, 9, 8)},
        {6, 2, 1900, 2, QDate(1900, 2, 26)}, // 1900 is no leap year
    };
    for (const auto &c : cases)
        EXPECT_EQ(RecurrenceGenerator::nthToDate(c.k, c.weekday, c.year, c.month), c.expected)
            << c.k << " " << c.weekday << " " << c.year << "-" << c.month;
}

TEST(RecurrenceGenerator, DaysOfMonthSkipDaysTheMonthLacks)
{
    RecurChoices c;
    c.pattern = RecurPattern::DaysOfMonth;
    // The index is the day less one, so these are the 29th, 30th and 31st. February 2023 has none
    // of them, February 2024 only the 29th.
    c.monthDays[28] = c.monthDays[29] = c.monthDays[30] = true;
    EXPECT_EQ(isoDates(generate(c, QDate(2023, 2, 1), QDate(2023, 2, 28))), QStringList {});
    EXPECT_EQ(isoDates(generate(c, QDate(2024, 2, 1), QDate(2024, 2, 29))),
              QStringList {u"2024-02-29"_s});
    // Day 31 and the last day coincide in March and both list; April only has the last day.
    c.monthDays[28] = c.monthDays[29] = false;
    c.lastDayOfMonth = true;
    EXPECT_EQ(isoDates(generate(c, QDate(2024, 3, 1), QDate(2024, 4, 30))),
              (QStringList {u"2024-03-31"_s, u"2024-03-31"_s, u"2024-04-30"_s}));
    // Avoided days are dropped, not moved: 31 March 2024 is a Sunday.
    c.dofmAvoid.sundays = true;
    EXPECT_EQ(isoDates(generate(c, QDate(2024, 3, 1), QDate(2024, 4, 30))),
              QStringList {u"2024-04-30"_s});
}

TEST(RecurrenceGenerator, DaysOfMonthEveryFiveMonthsCrossesTheYear)
{
    RecurChoices c;
    c.pattern = RecurPattern::DaysOfMonth;
    c.everyMonthsDofM = 5;
    c.monthDays[14] = true;
    // The start's own month counts even though its 15th lies before the start.
    EXPECT_EQ(isoDates(generate(c, QDate(2024, 10, 20), QDate(2025, 12, 31))),
              (QStringList {u"2025-03-15"_s, u"2025-08-15"_s}));
}

// Each year has to be worked out from the original start. Stepping on from 28 February 2025 would
// give the 28th in 2028 too, not the 29th.
TEST(RecurrenceGenerator, AnnualFrom29FebruaryComesBackInLeapYears)
{
    RecurChoices c;
    c.pattern = RecurPattern::Annual;
    EXPECT_EQ(isoDates(generate(c, QDate(2024, 2, 29), QDate(2029, 1, 1))),
              (QStringList {u"2024-02-29"_s, u"2025-02-28"_s, u"2026-02-28"_s, u"2027-02-28"_s,
                            u"2028-02-29"_s}));
}

TEST(RecurrenceGenerator, NothingWhenTheEndComesFirst)
{
    for (RecurPattern p : {RecurPattern::Daily, RecurPattern::Annual}) {
        RecurChoices c;
        c.pattern = p;
        EXPECT_TRUE(generate(c, QDate(2024, 3, 2), QDate(2024, 3, 1)).empty());
    }
}

TEST(RecurrenceGenerator, FullListClosesAndDropsTheRest)
{
    // The third argument caps the list at 3 dates, so 4 to 31 March are dropped without an error.
    RecurrenceGenerator g(QDate(2024, 3, 1), QDate(2024, 3, 31), 3);
    g.doDaily(1, {});
    EXPECT_TRUE(g.listFull());
    EXPECT_EQ(isoDates(g.dates()),
              (QStringList {u"2024-03-01"_s, u"2024-03-02"_s, u"2024-03-03"_s}));
}

TEST(RecurrenceGenerator, FullRangeDailySeriesHasEveryDay)
{
    RecurChoices c;
    c.pattern = RecurPattern::Daily;
    const QDate start(2000, 1, 1), end(2020, 4, 5);
    ASSERT_EQ(start.daysTo(end), RecurrenceGenerator::kMaxRangeDays);
    const auto dates = generate(c, start, end);
    // A span of 7400 days has 7401 dates, as both the start and the end count.
    EXPECT_EQ(dates.size(), 7401u);
    EXPECT_EQ(dates.back(), end);
}

// Only a two-digit year is widened; a format with four digits or with no year stays as it is.
TEST(RecurPreview, DateFormatGetsFourDigitYears)
{
    EXPECT_EQ(previewDateFormat(u"M/d/yy"_s), u"M/d/yyyy"_s);
    EXPECT_EQ(previewDateFormat(u"dd.MM.yyyy"_s), u"dd.MM.yyyy"_s);
    EXPECT_EQ(previewDateFormat(u"d MMM"_s), u"d MMM"_s);
}

TEST(RecurPreview, EntriesAndRemovalOfScatteredRows)
{
    RecurPreviewModel model(QDate(2024, 3, 1), u"M/d/yyyy"_s);
    // Watches the model during every change and reports signals or indexes that do not fit
    // together.
    QAbstractItemModelTester tester(&model);
    std::vector<QDate> dates;
    for (int i = 0; i < 8; ++i)
        dates.push_back(QDate(2024, 3, 1).addDays(i));
    model.setDates(dates);
    // "Today" is measured from the date given to the model, not from the clock, so the text does
    // not change with the day of the run.
    EXPECT_EQ(model.entryText(0), u"3/1/2024\tFri\tToday"_s);
    EXPECT_EQ(model.entryText(1), u"3/2/2024\tSat\tTomorrow"_s);
    // The rows are unsorted and 2 comes twice. All refer to the positions before the removal, so
    // rows 1, 2, 5 and 7, the days 2, 3, 6 and 8, must go and no others.
    model.removeRowList({7, 1, 2, 5, 2});
    QStringList left;
    for (const QDate &d : model.dates())
        left << QString::number(d.day());
    EXPECT_EQ(left, (QStringList {u"1"_s, u"4"_s, u"5"_s, u"7"_s}));
}
