#include "StoreGenerator.h"

#include "store/DateFormat.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <random>
#include <vector>

void generateStoreFile(const QString &path, int tasks, unsigned seed)
{
    std::mt19937 rng(seed);
    const QStringList categories
        = {QStringLiteral("Home"),   QStringLiteral("Work"),    QStringLiteral("Family"),
           QStringLiteral("Health"), QStringLiteral("Finance"), QStringLiteral("Garden"),
           QStringLiteral("Car"),    QStringLiteral("Travel"),  QStringLiteral("Reading"),
           QStringLiteral("Friends")};
    const QStringList words
        = {QStringLiteral("call"),    QStringLiteral("meeting"), QStringLiteral("review"),
           QStringLiteral("report"),  QStringLiteral("dentist"), QStringLiteral("groceries"),
           QStringLiteral("invoice"), QStringLiteral("plan"),    QStringLiteral("project"),
           QStringLiteral("with"),    QStringLiteral("about"),   QStringLiteral("the"),
           QStringLiteral("budget"),  QStringLiteral("school"),  QStringLiteral("tickets")};
    // Words as users type them: typographic quotes and dashes, accents, the euro sign, and
    // letters of other scripts (every one above U+00FF, which text search must handle as fast).
    const QStringList typed = {QString::fromUtf8("don\u2019t"),
                               QString::fromUtf8("\u201cdraft\u201d"),
                               QString::fromUtf8("\u2013"),
                               QString::fromUtf8("caf\u00e9"),
                               QString::fromUtf8("na\u00efve"),
                               QString::fromUtf8("M\u00fcller"),
                               QString::fromUtf8("\u20ac120"),
                               QString::fromUtf8("\u65e5\u672c"),
                               QString::fromUtf8("\u041c\u043e\u0441\u043a\u0432\u0430"),
                               QString::fromUtf8("\u0391\u03b8\u03ae\u03bd\u03b1"),
                               QString::fromUtf8("r\u00e9sum\u00e9"),
                               QString::fromUtf8("S\u00e3o\u00a0Paulo")};
    // Twenty years, or fewer when there are fewer tasks than days, so every day has a task.
    const int firstDay = dayNumber(QDate(2006, 1, 1));
    const int days = std::min(dayNumber(QDate(2026, 1, 1)) - firstDay, std::max(tasks, 1));

    // Counts per day: 1 to about twice the average (1 to 26 for 100,000 tasks, with a few
    // fuller days), nudged until they add up to the total.
    const int spread = std::max(1, static_cast<int>(2.0 * tasks / days + 0.5) - 1);
    const int fullDay = spread + 1 + spread / 25;
    std::vector<int> counts(days);
    long long sum = 0;
    for (int &c : counts) {
        c = rng() % 500 == 0 ? fullDay : 1 + static_cast<int>(rng() % spread);
        sum += c;
    }
    while (sum != tasks) {
        int &c = counts[rng() % counts.size()];
        if (sum < tasks && c < fullDay) {
            ++c;
            ++sum;
        } else if (sum > tasks && c > 1) {
            --c;
            --sum;
        }
    }

    TaskStore store;
    for (int d = 0; d < days; ++d) {
        for (int i = 0; i < counts[d]; ++i) {
            const int minutes = static_cast<int>(rng() % (24 * 12)) * 5;
            QString what;
            const int length = 20 + static_cast<int>(rng() % 181);
            const bool asTyped = rng() % 3 == 0;
            while (what.size() < length) {
                if (!what.isEmpty())
                    what += (rng() % 12 == 0) ? QStringLiteral("\r\n") : QStringLiteral(" ");
                // Such a note starts with a typed word, so it keeps one whatever its length.
                what += asTyped && (what.isEmpty() || rng() % 4 == 0) ? typed[rng() % typed.size()]
                                                                      : words[rng() % words.size()];
            }
            what.truncate(length);
            if (asTyped && what.back().isHighSurrogate())
                what.chop(1);
            const bool done = rng() % 10 < 7;
            store.addDatedTask(
                firstDay + d, 100 + i,
                {DateFormat::format(QStringLiteral("t"), QTime(minutes / 60, minutes % 60)),
                 categories[rng() % categories.size()], what.trimmed(), yesNo(done),
                 yesNo(rng() % 5 == 0)});
        }
    }
    store.SortGridStore(path);
}
