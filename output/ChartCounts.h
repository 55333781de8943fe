#pragma once

#include <QString>
#include <QStringList>
#include <QTime>

#include <array>
#include <vector>

class TaskStore;

// One category row of the charts' category table.
struct ChartCategory
{
    QString category;
    int done = 0;
    int notDone = 0;
    int total = 0;
    bool operator==(const ChartCategory &) const = default;
};

// A point of the "Day by day" series: the group's date (a day number) and its count.
struct ChartPoint
{
    int day = 0;
    int count = 0;
    bool operator==(const ChartPoint &) const = default;
};

// Everything the charts window draws, made by one walk of the store: the counts by weekday and
// by half hour, the day or week groups over time, and the category table.
struct ChartCounts
{
    enum class Grouping { Day, Week };

    static constexpr int kHalfHours = 48;
    static constexpr int kTopCategories = 10;
    static inline const QString kBlankCategory = QStringLiteral("BLANK CATEGORY");

    Grouping grouping = Grouping::Day;
    QString title;
    // Index 1 (Sunday) to 7 (Saturday); index 0 is unused.
    std::array<int, 8> weekDone {}, weekNotDone {};
    std::array<int, kHalfHours> halfHourDone {}, halfHourNotDone {};
    std::vector<ChartPoint> dayDone, dayNotDone;
    // Sorted by "Done", most first; rows with equal counts keep the order they first appeared.
    std::vector<ChartCategory> categories;
    // The leading rows of the category table, at most ten.
    std::vector<ChartCategory> topTen;

    // The drawing pass over the store's rows whose day lies in [startDay, endDay] and which
    // pass the store's filter. A time that does not read counts at now.
    static ChartCounts count(const TaskStore &store, int startDay, int endDay, QTime now);

    // Sunday = 1 to Saturday = 7.
    static int weekday(int day);
    static Grouping groupingFor(int storeRows, int startDay, int endDay);
    // The group of a date; equal keys for the days that share one point.
    static int groupKey(Grouping grouping, int day);
    // Where a group opened by a task on that day is plotted.
    static int groupX(Grouping grouping, int day);
    static int halfHourSlot(QTime time);

    // The bar labels of "Day of week", Sunday first, in the locale's short day names.
    static QStringList weekdayLabels();
    // The label of a half-hour slot in the user's short time form.
    static QString halfHourLabel(int slot);
};
