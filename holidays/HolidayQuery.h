#pragma once

#include <QDate>
#include <QString>

// The names of the holidays that fall on a date, joined by "; "; empty when none. The main
// window's calendars, date title and popup summary ask it for every date they show.
class HolidayQuery
{
public:
    virtual ~HolidayQuery() = default;
    virtual QString HolidayNamesFor(QDate date) const = 0;
};

// Answers "no holiday" for every date.
class NoHolidays : public HolidayQuery
{
public:
    QString HolidayNamesFor(QDate) const override { return {}; }
};

// Hands each question on to a query that can be swapped, none meaning no holidays: for views
// that keep a reference while the table behind it is replaced.
class HolidaySwitch : public HolidayQuery
{
public:
    void setCurrent(const HolidayQuery *query) { m_current = query; }
    QString HolidayNamesFor(QDate date) const override
    {
        return m_current ? m_current->HolidayNamesFor(date) : QString();
    }

private:
    const HolidayQuery *m_current = nullptr;
};
