#pragma once

#include <QDate>

#include <array>
#include <limits>
#include <vector>

// Which weekdays a series skips. A skipped date is dropped, not moved.
struct Avoid
{
    bool saturdays = false;
    bool sundays = false;
    bool operator==(const Avoid &) const = default;
};

// Seven flags from Sunday to Saturday.
using WeekdayFlags = std::array<bool, 7>;
// The ordinals 1st, 2nd, 3rd, 4th, 5th and Last.
using OrdinalFlags = std::array<bool, 6>;
// The days 1 to 31 of a month (index 0 is day 1).
using MonthDayFlags = std::array<bool, 31>;

enum class RecurPattern { WeekOfMonth, DaysOfMonth, Weekly, Daily, Annual };

// Everything the dialog's pattern panels hold.
struct RecurChoices
{
    RecurPattern pattern = RecurPattern::WeekOfMonth;
    int everyMonthsWofM = 1;
    OrdinalFlags ordinals {};
    WeekdayFlags wofmDays {};
    int everyMonthsDofM = 1;
    MonthDayFlags monthDays {};
    bool lastDayOfMonth = false;
    Avoid dofmAvoid;
    int everyWeeks = 1;
    WeekdayFlags weeklyDays {};
    int everyDays = 1;
    Avoid dailyAvoid;
};

// Generates the dates of a series between a start and an end date, both included, in
// generation order. A date is kept only while the list is open; the list closes for good
// when it reaches its capacity, so later dates of the same run are dropped.
class RecurrenceGenerator
{
public:
    // The longest range a series may cover, in days from start to end.
    static constexpr int kMaxRangeDays = 7400;
    static constexpr int kUnlimited = std::numeric_limits<int>::max();

    RecurrenceGenerator(QDate start, QDate end, int capacity = kUnlimited);

    // Runs the generator of the chosen pattern with its count.
    void generate(const RecurChoices &choices);

    void doDaily(int everyDays, Avoid avoid);
    void doWeekly(int everyWeeks, const WeekdayFlags &days);
    void doDayofMonth(int everyMonths, const MonthDayFlags &monthDays, bool lastDay, Avoid avoid);
    void doWeekOfMonth(int everyMonths, const OrdinalFlags &ordinals, const WeekdayFlags &days);
    void doAnnual();

    // The k-th (1 to 5) or, for k = 6, the last day of the month with weekday w (1 = Sunday
    // to 7 = Saturday); an invalid date when the month has no such day.
    static QDate nthToDate(int k, int weekday, int year, int month);
    // 1 = Sunday to 7 = Saturday.
    static int weekdayNumber(QDate date) { return date.dayOfWeek() % 7 + 1; }

    const std::vector<QDate> &dates() const { return m_dates; }
    std::vector<QDate> takeDates() { return std::move(m_dates); }
    // True when the list reached its capacity and dropped dates.
    bool listFull() const { return !m_listOpen; }

private:
    void insertDate(QDate date);
    static bool avoided(QDate date, Avoid avoid);
    // Calls visit(first day of month) for every month from the start's month on, every
    // everyMonths months, while that first day is not after the end.
    template<typename Visit> void forEachMonth(int everyMonths, Visit visit) const;

    QDate m_start, m_end;
    int m_capacity;
    bool m_listOpen = true;
    std::vector<QDate> m_dates;
};

// The days from start to end (negative when the end comes first).
inline qint64 rangeDays(QDate start, QDate end)
{
    return start.daysTo(end);
}
