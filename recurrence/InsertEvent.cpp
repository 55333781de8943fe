/*
 * Turns an event template into task rows with Done "No", one for each valid date; an invalid date
 * is skipped without notice, so fewer rows than dates may be added.
 */
#include "InsertEvent.h"

#include "store/TaskStore.h"
#include "store/Utility.h"

void insertOneEvent(TaskStore &store, QDate date, const EventTemplate &event)
{
    if (!date.isValid())
        return;
    store.addDatedTask(dayNumber(date), 100,
                       TaskStore::Task {event.eventTime, event.eventCategory, event.eventText,
                                        QStringLiteral("No"), event.eventAlarm});
}

void insertEvents(TaskStore &store, const std::vector<QDate> &dates, const EventTemplate &event)
{
    for (const QDate &date : dates)
        insertOneEvent(store, date, event);
}
