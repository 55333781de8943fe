#include "StoreGenerator.h"

#include "store/DateFormat.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QDate>
#include <QStringList>

#include <random>
#include <vector>

void generateStoreFile(const QString &path, int tasks, unsigned seed)
{
    std::mt19937 rng(seed);
    const QStringList categories = {
        QStringLiteral("Home"),    QStringLiteral("Work"),   QStringLiteral("Family"),
        QStringLiteral("Health"),  QStringLiteral("Finance"), QStringLiteral("Garden"),
        QStringLiteral("Car"),     QStringLiteral("Travel"), QStringLiteral("Reading"),
        QStringLiteral("Friends")};
    const QStringList words = {
        QStringLiteral("call"),    QStringLiteral("meeting"), QStringLiteral("review"),
        QStringLiteral("report"),  QStringLiteral("dentist"), QStringLiteral("groceries"),
        QStringLiteral("invoice"), QStringLiteral("plan"),    QStringLiteral("project"),
        QStringLiteral("with"),    QStringLiteral("about"),   QStringLiteral("the"),
        QStringLiteral("budget"),  QStringLiteral("school"),  QStringLiteral("tickets")};
    const int firstDay = dayNumber(QDate(2006, 1, 1));
    const int days = dayNumber(QDate(2026, 1, 1)) - firstDay;

    // Counts per day: 1 to 26, a few days of 27, nudged until they add up to the total.
    std::vector<int> counts(days);
    long long sum = 0;
    for (int &c : counts) {
        c = rng() % 500 == 0 ? 27 : 1 + static_cast<int>(rng() % 26);
        sum += c;
    }
    while (sum != tasks) {
        int &c = counts[rng() % counts.size()];
        if (sum < tasks && c < 26) {
            ++c;
            ++sum;
        } else if (sum > tasks && c > 1 && c < 27) {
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
            while (what.size() < length) {
                if (!what.isEmpty())
                    what += (rng() % 12 == 0) ? QStringLiteral("\r\n") : QStringLiteral(" ");
                what += words[rng() % words.size()];
            }
            what.truncate(length);
            const bool done = rng() % 10 < 7;
            store.addDatedTask(firstDay + d, 100 + i,
                               {DateFormat::format(QStringLiteral("t"),
                                                   QTime(minutes / 60, minutes % 60)),
                                categories[rng() % categories.size()], what.trimmed(),
                                yesNo(done), yesNo(rng() % 5 == 0)});
        }
    }
    store.SortGridStore(path);
}
