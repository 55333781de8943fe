/*
 * Writes tasks, and on request to-dos, as one iCalendar text using libical. The calendar's header
 * and time zone are turned into text first and its closing line is cut off; each event and to-do
 * is then built, appended and freed in turn, and the closing line is put back last. The zone part
 * is made from the actual offset changes over the years the exported tasks cover. UIDs come from
 * the content and the time stamp is fixed, so the same input gives the same entries on each
 * export.
 */
#include "output/ICalendarExport.h"

#include "store/GridTable.h"
#include "store/LineEndings.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QCryptographicHash>
#include <QHash>
#include <QTimeZone>

#include <libical/ical.h>

#include <algorithm>
#include <memory>

namespace ICalendarExport {

namespace {

// Freeing a libical component also frees the properties and components added to it, so only the
// root needs an owner.
struct ComponentDeleter
{
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

QByteArray shortHash(const QString &text)
{
    // The first 12 hex digits, 48 bits, keep the UIDs short while still telling texts apart.
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
}

icaltimetype dateValue(QDate date)
{
    // The null date is marked as a date without a time, which makes libical write a whole-day
    // value.
    icaltimetype t = icaltime_null_date();
    t.year = date.year();
    t.month = date.month();
    t.day = date.day();
    return t;
}

// A local date and time; the TZID parameter beside it names the zone.
icaltimetype dateTimeValue(QDate date, QTime time)
{
    // The null time carries no zone, so the value is written without the Z that would mark it as
    // UTC.
    icaltimetype t = icaltime_null_time();
    t.year = date.year();
    t.month = date.month();
    t.day = date.day();
    t.hour = time.hour();
    t.minute = time.minute();
    t.second = time.second();
    return t;
}

// The zone's offsets over the years of the tasks (one year either side, and five after the
// last, for what is planned ahead): one STANDARD or DAYLIGHT part per kind of change, each
// change a date of it.
icalcomponent *vtimezone(const TaskStore &store, const Settings &settings, const QByteArray &id)
{
    // Starting from the current year gives a usable span even when no task is in range.
    int firstYear = QDate::currentDate().year(), lastYear = firstYear;
    for (int row = 1; row <= store.lastRow(); ++row) {
        const int day = store.rowDay(row);
        // A limit of 0 leaves that side open. The test matches the one in write, so the zone
        // covers the years of the events written there.
        if ((settings.range.fromDay && day < settings.range.fromDay)
            || (settings.range.toDay && day > settings.range.toDay))
            continue;
        const int year = dateOfDay(day).year();
        firstYear = std::min(firstYear, year);
        lastYear = std::max(lastYear, year);
    }
    const QTimeZone &zone = settings.zone;
    const QDateTime from(QDate(firstYear - 1, 1, 1), QTime(0, 0), Qt::UTC);
    // The end is exclusive: with a last year of 2025 this is 1 January 2031, which takes in all of
    // 2030.
    const QDateTime to(QDate(lastYear + 6, 1, 1), QTime(0, 0), Qt::UTC);

    icalcomponent *vtz = icalcomponent_new(ICAL_VTIMEZONE_COMPONENT);
    icalcomponent_add_property(vtz, icalproperty_new_tzid(id.constData()));
    icalcomponent_add_property(vtz, icalproperty_new_x(id.constData()));
    // The property is made with its value only and gets its name here; the lookup finds it because
    // it is the sole X property so far.
    icalproperty_set_x_name(icalcomponent_get_first_property(vtz, ICAL_X_PROPERTY),
                            "X-LIC-LOCATION");

    // The pointers are borrowed: each part belongs to vtz once it is added.
    QHash<QString, icalcomponent *> parts;
    // The offset in force before the first change.
    int before = zone.offsetFromUtc(from);
    const QTimeZone::OffsetDataList changes = zone.transitions(from, to);
    const auto localOf = [](const QDateTime &utcTime, int offset) {
        const QDateTime local = utcTime.addSecs(offset);
        return dateTimeValue(local.date(), local.time());
    };
    for (const QTimeZone::OffsetData &change : changes) {
        const int after = change.offsetFromUtc;
        const bool daylight = change.daylightTimeOffset != 0;
        // Changes with the same offsets, name and kind share one part; a move from UTC+1 to summer
        // time might give "3600 7200 CEST 1".
        const QString kind = QStringLiteral("%1 %2 %3 %4")
                                 .arg(before)
                                 .arg(after)
                                 .arg(change.abbreviation)
                                 .arg(daylight);
        // iCalendar gives the moment of a change in the local time before it: 01:00 UTC with an
        // offset of 3600 is written as 02:00.
        const icaltimetype at = localOf(change.atUtc, before);
        // A reference into the hash, so that the part created below is stored for the next change
        // of this kind.
        icalcomponent *&part = parts[kind];
        if (!part) {
            part
                = icalcomponent_new(daylight ? ICAL_XDAYLIGHT_COMPONENT : ICAL_XSTANDARD_COMPONENT);
            icalcomponent_add_property(part, icalproperty_new_tzoffsetfrom(before));
            icalcomponent_add_property(part, icalproperty_new_tzoffsetto(after));
            if (!change.abbreviation.isEmpty())
                icalcomponent_add_property(
                    part, icalproperty_new_tzname(change.abbreviation.toUtf8().constData()));
            // The first change of a kind becomes the part's start, and the later ones are added to
            // it as RDATEs.
            icalcomponent_add_property(part, icalproperty_new_dtstart(at));
            icalcomponent_add_component(vtz, part);
        } else {
            icaldatetimeperiodtype date {};
            date.time = at;
            date.period = icalperiodtype_null_period();
            icalcomponent_add_property(part, icalproperty_new_rdate(date));
        }
        // Each change starts from the offset the previous one left, so the changes have to be
        // taken in time order.
        before = after;
    }
    if (parts.isEmpty()) {
        // A zone without changes in those years: its one offset.
        icalcomponent *part = icalcomponent_new(ICAL_XSTANDARD_COMPONENT);
        // A part needs both offsets, so with no change they are equal.
        icalcomponent_add_property(part, icalproperty_new_tzoffsetfrom(before));
        icalcomponent_add_property(part, icalproperty_new_tzoffsetto(before));
        const QString name = zone.abbreviation(from);
        if (!name.isEmpty())
            icalcomponent_add_property(part, icalproperty_new_tzname(name.toUtf8().constData()));
        icalcomponent_add_property(part, icalproperty_new_dtstart(localOf(from, before)));
        icalcomponent_add_component(vtz, part);
    }
    return vtz;
}

void addText(icalcomponent *c, icalproperty *p)
{
    icalcomponent_add_property(c, p);
}

QByteArray utf8(const QString &s)
{
    return s.toUtf8();
}

} // namespace

// The same key and text give the same UID, so a reader can recognise an event it has already
// imported; an edited text gives a new one.
QString eventUid(const QString &key, const QString &what)
{
    return QStringLiteral("oriel-%1-%2@oriel.tasks").arg(key, QString::fromLatin1(shortHash(what)));
}

// To-dos have no key, so the row stands in for it, and one that moves to another row gets another
// UID. The line break keeps "ab" with "c" apart from "a" with "bc".
QString todoUid(int row, const QString &category, const QString &what)
{
    return QStringLiteral("oriel-todo-%1-%2@oriel.tasks")
        .arg(row)
        .arg(QString::fromLatin1(shortHash(category + u'\n' + what)));
}

QByteArray write(const TaskStore &store, const GridTable &todos, const Settings &settings)
{
    Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(),
                               icalproperty_new_prodid("-//Quillon Corporation//Oriel//EN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));

    // The user's zone travels with the file, so every reader places the times as the user
    // sees them; UTC (or a zone libical does not know) writes times in UTC.
    // The user's zone travels with the file, so every reader places the times as the user
    // sees them; UTC writes times in UTC. The zone's changes are given as dates (RDATE) over the
    // years of the tasks, which every reader takes without the rule quirks of some.
    const QByteArray zoneId = settings.zone.isValid() ? settings.zone.id() : QByteArray();
    // UTC needs no zone description, so under either name the times go out in UTC form without a
    // TZID.
    const bool zoned = !zoneId.isEmpty() && zoneId != "UTC" && zoneId != "Etc/UTC";
    icaltimezone *utc = icaltimezone_get_utc_timezone();
    if (zoned)
        icalcomponent_add_component(calendar.get(), vtimezone(store, settings, zoneId));
    // A fixed stamp: DTSTAMP is required, and a changing one would make every export differ.
    const icaltimetype stamp = icaltime_from_timet_with_zone(0, 0, utc);

    // Each task is written out and freed as soon as it is made: a tree of every task first
    // would cost its memory and its allocations twice over. The text is the same.
    const QByteArray end = QByteArrayLiteral("END:VCALENDAR\r\n");
    QByteArray bytes;
    // The _r form returns a buffer the caller must release, hence the free call after copying. The
    // flag is false for the calendar because its unique_ptr frees it.
    const auto append = [&bytes](icalcomponent *component, bool free) {
        char *text = icalcomponent_as_ical_string_r(component);
        bytes.append(text);
        icalmemory_free_buffer(text);
        if (free)
            icalcomponent_free(component);
    };
    append(calendar.get(), false);
    // Removing the closing line leaves the calendar open, so what is appended next lies inside it.
    if (bytes.endsWith(end))
        bytes.chop(end.size());
    // Users type few distinct times; each is read once.
    QHash<QString, QTime> times;

    for (int row = 1; row <= store.lastRow(); ++row) {
        const QString &key = store.cell(TaskStore::Key, row);
        // The key is part of the UID, so a row without one is not exported.
        if (key.isEmpty())
            continue;
        const int day = store.rowDay(row);
        if ((settings.range.fromDay && day < settings.range.fromDay)
            || (settings.range.toDay && day > settings.range.toDay))
            continue;
        const QDate date = dateOfDay(day);
        const QString &what = store.cell(TaskStore::What, row);
        const bool done = store.cell(TaskStore::Done, row) == u"Yes";
        const bool alarm = store.cell(TaskStore::Alarm, row) == u"Yes";
        const QString &timeText = store.cell(TaskStore::Time, row);
        auto known = times.constFind(timeText);
        // Texts that do not read as a time are stored as well, as invalid times.
        if (known == times.cend())
            known = times.insert(timeText, readTime(timeText));
        const QTime time = *known;

        icalcomponent *event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
        icalcomponent_add_property(event,
                                   icalproperty_new_uid(utf8(eventUid(key, what)).constData()));
        icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
        // A task with a time becomes an event of no length, starting and ending at that time; one
        // without becomes a whole-day event.
        if (time.isValid()) {
            if (zoned) {
                const icaltimetype start = dateTimeValue(date, time);
                for (icalproperty *p :
                     {icalproperty_new_dtstart(start), icalproperty_new_dtend(start)}) {
                    // The value holds bare local time, so both start and end need the zone's name,
                    // which must match the TZID of the zone part.
                    icalproperty_add_parameter(p, icalparameter_new_tzid(zoneId.constData()));
                    icalcomponent_add_property(event, p);
                }
            } else {
                const QDateTime local(date, time, settings.zone);
                // Here the local time is converted to an instant and written in UTC.
                const icaltimetype start
                    = icaltime_from_timet_with_zone(local.toSecsSinceEpoch(), 0, utc);
                icalcomponent_set_dtstart(event, start);
                icalcomponent_set_dtend(event, start);
            }
        } else {
            icalcomponent_set_dtstart(event, dateValue(date));
            // The end date of a whole-day event is exclusive: a task on 5 May ends on 6 May.
            icalcomponent_set_dtend(event, dateValue(date.addDays(1)));
        }
        const QString summary
            = (done ? QString::fromUtf8(kDonePrefix) : QString()) + firstLine(what);
        icalcomponent_add_property(event, icalproperty_new_summary(utf8(summary).constData()));
        // The summary holds only the first line, so the full text is added when there is more than
        // one.
        if (what.contains(u'\n') || what.contains(u'\r'))
            addText(event,
                    icalproperty_new_description(utf8(LineEndings::toMemo(what)).constData()));
        const QString &category = store.cell(TaskStore::Category, row);
        if (!category.isEmpty())
            addText(event, icalproperty_new_categories(utf8(category).constData()));
        if (done) {
            icalproperty *mark = icalproperty_new_x("TRUE");
            // The mark is kept apart from the summary's prefix, so the done state can be read
            // without parsing the title.
            icalproperty_set_x_name(mark, kDoneProperty);
            icalcomponent_add_property(event, mark);
        }
        // Transparent events do not show the user as busy in free-time searches.
        icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        // A task without a time gets no alarm, as there is no moment to count back from.
        if (alarm && time.isValid()) {
            icalcomponent *valarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
            icalcomponent_add_property(valarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
            icaltriggertype trigger {};
            // The null time tells libical to use the duration. It is negative to fall before the
            // start: 15 minutes give -900 seconds.
            trigger.time = icaltime_null_time();
            trigger.duration = icaldurationtype_from_int(-60 * settings.alarmAdvanceMinutes);
            icalcomponent_add_property(valarm, icalproperty_new_trigger(trigger));
            // A display alarm must have a description, the text the reader shows.
            icalcomponent_add_property(
                valarm, icalproperty_new_description(utf8(firstLine(what)).constData()));
            icalcomponent_add_component(event, valarm);
        }
        append(event, true);
    }

    if (settings.todos) {
        // Row 0 is skipped. The columns read are 0 for the category, 1 for the text and 2 for
        // done.
        for (int row = 1; row < todos.rowCount(); ++row) {
            const QString &category = todos.cell(0, row);
            const QString &what = todos.cell(1, row);
            // A row is dropped only when both are empty; a category alone still makes a to-do.
            if (what.isEmpty() && category.isEmpty())
                continue;
            const bool done = todos.cell(2, row) == u"Yes";
            icalcomponent *todo = icalcomponent_new(ICAL_VTODO_COMPONENT);
            icalcomponent_add_property(
                todo, icalproperty_new_uid(utf8(todoUid(row, category, what)).constData()));
            icalcomponent_add_property(todo, icalproperty_new_dtstamp(stamp));
            icalcomponent_add_property(todo,
                                       icalproperty_new_summary(utf8(firstLine(what)).constData()));
            if (what.contains(u'\n') || what.contains(u'\r'))
                addText(todo,
                        icalproperty_new_description(utf8(LineEndings::toMemo(what)).constData()));
            if (!category.isEmpty())
                addText(todo, icalproperty_new_categories(utf8(category).constData()));
            icalcomponent_add_property(
                todo,
                icalproperty_new_status(done ? ICAL_STATUS_COMPLETED : ICAL_STATUS_NEEDSACTION));
            if (done)
                icalcomponent_add_property(todo, icalproperty_new_percentcomplete(100));
            append(todo, true);
        }
    }

    // Closes the calendar again, also when no event or to-do was added.
    bytes += end;
    return bytes;
}

} // namespace ICalendarExport
