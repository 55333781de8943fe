#pragma once

#include <QDate>

class SettingsStore;

// The charts' date range, two whole days inclusive, with the "&Animate?" choice; kept in
// section "Options" as "ChartStart", "ChartEnd" and "Animate".
struct ChartRange
{
    int start = 0; // day numbers
    int end = 0;
    bool animate = true;

    // 1 January 1998.
    static int defaultStart();
    // A missing or unusable value takes its default; the end's default is today. Once stored,
    // the end stays until the user changes the range.
    static ChartRange load(const SettingsStore &settings, QDate today);
    // False when a value could not be written.
    bool save(SettingsStore &settings) const;

    bool operator==(const ChartRange &) const = default;
};

// How the range dialog was last left, for this run of the program only.
struct DateRangeChoice
{
    enum class Way { Between, Months, Days };
    static constexpr int kMaxMonths = 12;
    static constexpr int kMaxDays = 365;

    Way way = Way::Between;
    int months = 1;
    int days = 1;

    struct Span
    {
        QDate start, end;
        bool operator==(const Span &) const = default;
    };
    // The range the choice gives: the two dates as they stand, or back from today by the
    // months (a day that the month lacks becomes its last) or the days.
    Span span(QDate betweenStart, QDate betweenEnd, QDate today) const;
};
