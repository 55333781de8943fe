/*
 * Turns the task store into the numbers the charts draw, in a single pass over its rows. Each row
 * that is in range and shown adds one to a weekday, a half hour, a date group and a category, on
 * the done or the not-done side. Date groups are built from neighbouring rows with equal keys and
 * written out when the key changes, so the last one is closed after the loop. The categories are
 * ranked at the end, and the top list is taken from that ranking.
 */
#include "ChartCounts.h"

#include "store/DateFormat.h"
#include "store/RowFilter.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QDate>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <limits>

namespace {

// The group being counted while the walk stays inside it.
struct OpenGroup
{
    int key = 0;
    int x = 0;
    int done = 0;
    int notDone = 0;
};

// A side with no tasks gets no point, so the two series can differ in length and in dates.
void closeGroup(const OpenGroup &group, ChartCounts &counts)
{
    if (group.done > 0)
        counts.dayDone.push_back({group.x, group.done});
    if (group.notDone > 0)
        counts.dayNotDone.push_back({group.x, group.notDone});
}

} // namespace

// The second modulo keeps days before day 1 in range: day 0 gives (-1 + 7) % 7 + 1 = 7, a
// Saturday.
int ChartCounts::weekday(int day)
{
    // Day 1, 31 December 1899, was a Sunday.
    return ((day - 1) % 7 + 7) % 7 + 1;
}

// Either a small store or a short span is enough for single days. The subtraction is done in 64
// bits because two extreme int days could overflow.
ChartCounts::Grouping ChartCounts::groupingFor(int storeRows, int startDay, int endDay)
{
    // storeRows counts the title row too.
    return storeRows < 100 || static_cast<qint64>(endDay) - startDay < 100 ? Grouping::Day
                                                                           : Grouping::Week;
}

int ChartCounts::groupKey(Grouping grouping, int day)
{
    if (grouping == Grouping::Day)
        return day;
    // In week grouping, 15 March 2024 gives 2024000 + 30 + 15 / 7 = 2024032.
    const QDate date = dateOfDay(day);
    // A thousand per year keeps the months of one year apart from those of the next (with a
    // hundred, November's first days would share the key of the following January's).
    return date.year() * 1000 + date.month() * 10 + date.day() / 7;
}

int ChartCounts::groupX(Grouping grouping, int day)
{
    if (grouping == Grouping::Day)
        return day;
    const QDate date = dateOfDay(day);
    const int d = date.day();
    // The point sits on the first day of a fixed band of the month, so a task on the 18th is
    // plotted at the 15th.
    const int first = d <= 7 ? 1 : d <= 13 ? 8 : d <= 20 ? 15 : d <= 27 ? 22 : 28;
    return dayNumber(QDate(date.year(), date.month(), first));
}

int ChartCounts::halfHourSlot(QTime time)
{
    // 14:45 gives 14 * 2 + 1 = 29. An invalid QTime has hour -1 and would give a negative slot, so
    // count tests the times it reads first.
    return time.hour() * 2 + (time.minute() >= 30 ? 1 : 0);
}

QStringList ChartCounts::weekdayLabels()
{
    const QLocale locale;
    QStringList labels;
    // Qt numbers Monday 1 to Sunday 7, so Sunday is fetched on its own to come first.
    labels << locale.dayName(7, QLocale::ShortFormat);
    for (int d = 1; d <= 6; ++d)
        labels << locale.dayName(d, QLocale::ShortFormat);
    return labels;
}

QString ChartCounts::halfHourLabel(int slot)
{
    return DateFormat::format(QStringLiteral("t"), QTime(slot / 2, slot % 2 ? 30 : 0));
}

ChartCounts ChartCounts::count(const TaskStore &store, int startDay, int endDay, QTime now)
{
    ChartCounts c;
    c.grouping = groupingFor(store.rowCount(), startDay, endDay);
    const RowFilter *filter = store.filter();
    c.title = (filter && filter->FiltersOn() ? QStringLiteral("Filtered tasks ")
                                             : QStringLiteral("All tasks "))
        + QStringLiteral("from %1 through %2")
              .arg(DateFormat::format(QStringLiteral("ddddd"), dateOfDay(startDay)),
                   DateFormat::format(QStringLiteral("ddddd"), dateOfDay(endDay)));

    const int nowSlot = halfHourSlot(now);
    // Times and categories repeat across the store: each text is read or looked up once.
    QHash<QString, int> slotOfTime;
    // Holds positions in c.categories, which stay right while the vector grows but not after the
    // sort below.
    QHash<QString, int> categoryRow;

    OpenGroup group;
    bool groupOpen = false;
    int lastDay = std::numeric_limits<int>::min();
    int key = 0, x = 0, wd = 1;

    for (int r = 1; r <= store.lastRow(); ++r) {
        const int day = store.rowDay(r);
        if (day < startDay || day > endDay || !store.isShown(r))
            continue;
        const bool done = store.cell(TaskStore::Done, r) == u"Yes";
        // Neighbouring rows often share a day, so the date arithmetic is redone only when the day
        // changes.
        if (day != lastDay) {
            lastDay = day;
            key = groupKey(c.grouping, day);
            x = groupX(c.grouping, day);
            wd = weekday(day);
        }

        ++(done ? c.weekDone : c.weekNotDone)[wd];

        const QString &timeText = store.cell(TaskStore::Time, r);
        auto slot = slotOfTime.constFind(timeText);
        if (slot == slotOfTime.cend()) {
            const QTime time = readTime(timeText);
            // The -1 stores the fact that a text does not read as a time, so it too is parsed only
            // once.
            slot = slotOfTime.insert(timeText, time.isValid() ? halfHourSlot(time) : -1);
        }
        ++(done ? c.halfHourDone : c.halfHourNotDone)[*slot < 0 ? nowSlot : *slot];

        // The group keeps the x of the row that opened it; later rows with the same key only add
        // to its counts.
        if (!groupOpen || key != group.key) {
            if (groupOpen)
                closeGroup(group, c);
            group = {key, x, 0, 0};
            groupOpen = true;
        }
        ++(done ? group.done : group.notDone);

        const QString &categoryText = store.cell(TaskStore::Category, r);
        const QString &category = isBlank(categoryText) ? kBlankCategory : categoryText;
        auto row = categoryRow.constFind(category);
        if (row == categoryRow.cend()) {
            row = categoryRow.insert(category, static_cast<int>(c.categories.size()));
            c.categories.push_back({category, 0, 0, 0});
        }
        // The reference is taken after the push_back, which may move the vector's elements.
        ChartCategory &entry = c.categories[static_cast<size_t>(*row)];
        ++(done ? entry.done : entry.notDone);
        ++entry.total;
    }
    if (groupOpen)
        closeGroup(group, c);

    std::stable_sort(
        c.categories.begin(), c.categories.end(),
        [](const ChartCategory &a, const ChartCategory &b) { return a.done > b.done; });
    for (const ChartCategory &entry : c.categories) {
        if (static_cast<int>(c.topTen.size()) == kTopCategories)
            break;
        if (!entry.category.isEmpty())
            c.topTen.push_back(entry);
    }
    return c;
}
