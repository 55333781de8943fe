/*
 * Works out the yearly repeat dates of a task and inserts the event into the store once for each
 * of them.
 */
#include "AnnualRepeat.h"

#include "recurrence/InsertEvent.h"

namespace AnnualRepeat {

QList<QDate> datesAfter(QDate date, int years)
{
    QList<QDate> dates;
    if (!date.isValid())
        return dates;
    for (int i = 1; i <= years; ++i) {
        const int year = date.year() + i;
        QDate d(year, date.month(), date.day());
        // 29 February 2024 gives 28 February in 2025, 2026 and 2027, and 29 February again in
        // 2028.
        if (!d.isValid())
            d = QDate(year, date.month(), date.day() == 1 ? 2 : date.day() - 1);
        if (d.isValid())
            dates << d;
    }
    return dates;
}

void insertRepeats(TaskStore &store, QDate date, const EventTemplate &event)
{
    for (const QDate &d : datesAfter(date))
        insertOneEvent(store, d, event);
}

} // namespace AnnualRepeat
