/*
 * Turns a recurrence pattern into a list of dates between two fixed bounds. generate picks one
 * worker by pattern, the monthly workers share forEachMonth, and insertDate filters what they
 * propose by validity, range and capacity. Workers may therefore propose dates before the start or
 * invalid ones. A further run appends to the same list.
 */
#include "RecurrenceGenerator.h"

#include <algorithm>

RecurrenceGenerator::RecurrenceGenerator(QDate start, QDate end, int capacity)
    : m_start(start)
    , m_end(end)
    , m_capacity(std::max(capacity, 0))
{
}

void RecurrenceGenerator::generate(const RecurChoices &c)
{
    switch (c.pattern) {
    case RecurPattern::WeekOfMonth:
        doWeekOfMonth(c.everyMonthsWofM, c.ordinals, c.wofmDays);
        break;
    case RecurPattern::DaysOfMonth:
        doDayofMonth(c.everyMonthsDofM, c.monthDays, c.lastDayOfMonth, c.dofmAvoid);
        break;
    case RecurPattern::Weekly:
        doWeekly(c.everyWeeks, c.weeklyDays);
        break;
    case RecurPattern::Daily:
        doDaily(c.everyDays, c.dailyAvoid);
        break;
    case RecurPattern::Annual:
        doAnnual();
        break;
    }
}

void RecurrenceGenerator::insertDate(QDate date)
{
    if (!date.isValid() || date < m_start || date > m_end || !m_listOpen)
        return;
    // The list closes on the first date beyond the capacity, not on the one that fills it: with
    // capacity 3, a run of exactly three dates leaves listFull false.
    if (static_cast<qint64>(m_dates.size()) >= m_capacity) {
        m_listOpen = false;
        return;
    }
    m_dates.push_back(date);
}

bool RecurrenceGenerator::avoided(QDate date, Avoid avoid)
{
    const int w = weekdayNumber(date);
    return (avoid.saturdays && w == 7) || (avoid.sundays && w == 1);
}

void RecurrenceGenerator::doDaily(int everyDays, Avoid avoid)
{
    const int step = std::max(everyDays, 1);
    if (!m_start.isValid() || !m_end.isValid())
        return;
    // An upper bound, as avoided days are dropped: 10 days from start to end with step 3 give 10 /
    // 3 + 1 = 4 dates, at days 0, 3, 6 and 9.
    if (m_end >= m_start)
        m_dates.reserve(m_dates.size() + m_start.daysTo(m_end) / step + 1);
    for (QDate d = m_start; d <= m_end; d = d.addDays(step))
        if (!avoided(d, avoid))
            insertDate(d);
}

void RecurrenceGenerator::doWeekly(int everyWeeks, const WeekdayFlags &days)
{
    if (!m_start.isValid() || !m_end.isValid())
        return;
    const int step = 7 * std::max(everyWeeks, 1);
    // Weeks count from the Sunday on or before the start: a Wednesday start (4) goes back three
    // days. insertDate drops the days before the start.
    for (QDate w = m_start.addDays(1 - weekdayNumber(m_start)); w <= m_end; w = w.addDays(step))
        for (int i = 0; i < 7; ++i)
            if (days[i])
                insertDate(w.addDays(i));
}

template<typename Visit> void RecurrenceGenerator::forEachMonth(int everyMonths, Visit visit) const
{
    if (!m_start.isValid() || !m_end.isValid())
        return;
    const int step = std::max(everyMonths, 1);
    int year = m_start.year(), month = m_start.month();
    for (QDate first(year, month, 1); first.isValid() && first <= m_end;
         first = QDate(year, month, 1)) {
        visit(first);
        month += step;
        // Carries excess months into the year: November plus 3 is 14, so February of the next
        // year.
        while (month > 12) {
            ++year;
            month -= 12;
        }
    }
}

void RecurrenceGenerator::doDayofMonth(int everyMonths, const MonthDayFlags &monthDays,
                                       bool lastDay, Avoid avoid)
{
    forEachMonth(everyMonths, [&](QDate first) {
        for (int d = 1; d <= 31; ++d) {
            if (!monthDays[d - 1])
                continue;
            const QDate date(first.year(), first.month(), d);
            if (date.isValid() && !avoided(date, avoid))
                insertDate(date);
        }
        if (lastDay) {
            const QDate last = first.addMonths(1).addDays(-1);
            if (!avoided(last, avoid))
                insertDate(last);
        }
    });
}

void RecurrenceGenerator::doWeekOfMonth(int everyMonths, const OrdinalFlags &ordinals,
                                        const WeekdayFlags &days)
{
    forEachMonth(everyMonths, [&](QDate first) {
        // Dates come out by ordinal, then weekday, not by calendar: in a month that begins on a
        // Wednesday, the 1st Sunday (day 5) precedes the 1st Wednesday (day 1).
        for (int k = 1; k <= 6; ++k) {
            if (!ordinals[k - 1])
                continue;
            for (int w = 1; w <= 7; ++w)
                if (days[w - 1])
                    insertDate(nthToDate(k, w, first.year(), first.month()));
        }
    });
}

QDate RecurrenceGenerator::nthToDate(int k, int weekday, int year, int month)
{
    const QDate first(year, month, 1);
    if (!first.isValid() || weekday < 1 || weekday > 7 || k < 1 || k > 6)
        return {};
    const int length = first.daysInMonth();
    if (k == 6) {
        const QDate last(year, month, length);
        return last.addDays(-((weekdayNumber(last) - weekday + 7) % 7));
    }
    // For the 3rd Monday (2) of a month that begins on a Wednesday (4), firstMatch is 1 + 5 = 6
    // and day is 20.
    const int firstMatch = 1 + (weekday - weekdayNumber(first) + 7) % 7;
    const int day = firstMatch + 7 * (k - 1);
    return day <= length ? QDate(year, month, day) : QDate();
}

void RecurrenceGenerator::doAnnual()
{
    if (!m_start.isValid() || !m_end.isValid())
        return;
    const int month = m_start.month(), day = m_start.day();
    int year = m_start.year();
    for (QDate d = m_start; d.isValid() && d <= m_end;) {
        insertDate(d);
        ++year;
        d = QDate(year, month, day);
        // month and day stay those of the start, so a 29 February series uses the 28th in common
        // years and the 29th again in leap years.
        if (!d.isValid())
            d = QDate(year, month, day - 1);
    }
}
