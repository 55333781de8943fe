/*
 * Turns iCalendar bytes into plain ICalendarComponent values by way of libical. readFile loads a
 * file within the size limit and hands it to parse, which refuses oversized, binary or too deeply
 * nested input before libical parses it, then walks each calendar through readCalendar and
 * readComponent. One ComponentPtr inside parse owns the libical tree; the helpers borrow pointers
 * into it and copy out what they need. Faults of the whole source are thrown as ICalendarError,
 * while an unusable start just leaves that field empty.
 */
#include "ICalendar.h"

#include "output/ICalendarExport.h"
#include "store/LineEndings.h"

#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <libical/ical.h>

#include <memory>

namespace {

// Frees the root together with everything under it, so pointers taken from the tree must not be
// kept beyond parse.
struct ComponentFree
{
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentFree>;

QString text(const char *value)
{
    return value ? QString::fromUtf8(value) : QString();
}

// libical's parser recurses into nested blocks when it frees them; a file that nests without
// end is damage, found here in one pass before libical sees it.
int deepestNesting(const QByteArray &bytes)
{
    // depth counts the blocks open now, deepest the most open at once: BEGIN, BEGIN, END, BEGIN
    // takes depth through 1, 2, 1, 2 and returns 2. Block names are not matched up, and an END
    // with nothing open is ignored so that depth cannot go below zero.
    int depth = 0, deepest = 0;
    qsizetype at = 0;
    while (at < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            end = bytes.size();
        const QByteArrayView line = QByteArrayView(bytes).sliced(at, end - at).trimmed();
        if (line.size() >= 6 && qstrnicmp(line.data(), "BEGIN:", 6) == 0)
            deepest = std::max(deepest, ++depth);
        else if (line.size() >= 4 && qstrnicmp(line.data(), "END:", 4) == 0 && depth > 0)
            --depth;
        at = end + 1;
    }
    return deepest;
}

QDateTime fromUtc(const icaltimetype &t)
{
    return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second), Qt::UTC)
        .toLocalTime();
}

// Tries tzid as an IANA name, then as a Windows one. When neither is known the result is an
// invalid QTimeZone, which makes readStart keep the written time.
QTimeZone systemZoneFor(const QByteArray &tzid)
{
    if (QTimeZone::isTimeZoneIdAvailable(tzid))
        return QTimeZone(tzid);
    // Outlook names zones the Windows way ("W. Europe Standard Time").
    const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(tzid);
    if (!iana.isEmpty() && QTimeZone::isTimeZoneIdAvailable(iana))
        return QTimeZone(iana);
    return QTimeZone();
}

// Missing or impossible values give nullopt and a bare date becomes local midnight; after that
// UTC, the file's own zone, a system zone and plain local time are tried in that order. allDay is
// only ever set to true, so the caller must pass it in as false.
std::optional<QDateTime> readStart(icalcomponent *calendar, icalcomponent *item, bool *allDay)
{
    icalproperty *prop = icalcomponent_get_first_property(item, ICAL_DTSTART_PROPERTY);
    if (!prop)
        return std::nullopt;
    icaltimetype t = icalproperty_get_dtstart(prop);
    if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t) || t.month < 1 || t.month > 12
        || t.day < 1 || t.day > 31)
        return std::nullopt;
    // The month and day ranges alone would accept 30 February; QDate refuses it.
    const QDate date(t.year, t.month, t.day);
    if (!date.isValid())
        return std::nullopt;
    // Dates are settled before any zone work, since shifting one could move it to the neighbouring
    // day.
    if (t.is_date) {
        *allDay = true;
        return QDateTime(date, QTime(0, 0));
    }
    const QTime time(t.hour, t.minute, std::min(t.second, 59));
    if (!time.isValid())
        return std::nullopt;
    if (icaltime_is_utc(t))
        return fromUtc(t);
    icalparameter *param = icalproperty_get_first_parameter(prop, ICAL_TZID_PARAMETER);
    const char *tzid = param ? icalparameter_get_tzid(param) : nullptr;
    if (tzid && *tzid) {
        // The file's own VTIMEZONE first: it says what the writer meant.
        if (icaltimezone *zone = icalcomponent_get_timezone(calendar, tzid)) {
            // Converts t in place, so it holds UTC when fromUtc reads it: 09:00 in a zone two
            // hours ahead becomes 07:00 first, then the user's local time.
            icaltimezone_convert_time(&t, zone, icaltimezone_get_utc_timezone());
            return fromUtc(t);
        }
        const QTimeZone zone = systemZoneFor(QByteArray(tzid));
        if (zone.isValid())
            return QDateTime(date, time, zone).toLocalTime();
    }
    // Floating, or a zone nobody knows: the wall-clock time as written.
    return QDateTime(date, time);
}

ICalendarComponent::Status statusOf(icalcomponent *item)
{
    if (!icalcomponent_get_first_property(item, ICAL_STATUS_PROPERTY))
        return ICalendarComponent::Status::None;
    using S = ICalendarComponent::Status;
    switch (icalcomponent_get_status(item)) {
    case ICAL_STATUS_TENTATIVE:
        return S::Tentative;
    case ICAL_STATUS_CONFIRMED:
        return S::Confirmed;
    case ICAL_STATUS_CANCELLED:
        return S::Cancelled;
    case ICAL_STATUS_NEEDSACTION:
        return S::NeedsAction;
    case ICAL_STATUS_INPROCESS:
        return S::InProcess;
    case ICAL_STATUS_COMPLETED:
        return S::Completed;
    default:
        return S::None;
    }
}

// The first property with the done name decides: any value other than TRUE, compared without
// regard to case, means not done, and later ones are not looked at.
bool orielDoneMark(icalcomponent *item)
{
    for (icalproperty *p = icalcomponent_get_first_property(item, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(item, ICAL_X_PROPERTY)) {
        const char *name = icalproperty_get_x_name(p);
        const char *value = icalproperty_get_x(p);
        if (name && value && qstricmp(name, ICalendarExport::kDoneProperty) == 0)
            return qstricmp(value, "TRUE") == 0;
    }
    return false;
}

// The mark sits in the calendar's PRODID, so all its events and to-dos get the same answer.
bool writtenByOriel(icalcomponent *calendar)
{
    icalproperty *p = icalcomponent_get_first_property(calendar, ICAL_PRODID_PROPERTY);
    const char *id = p ? icalproperty_get_prodid(p) : nullptr;
    return id && QByteArray(id).contains("//Oriel//");
}

// Takes the first property of each kind it looks for; where one is missing the field keeps its
// default. Anything that is not a to-do is recorded as an event, which holds because readCalendar
// passes only those two kinds.
ICalendarComponent readComponent(icalcomponent *calendar, icalcomponent *item)
{
    ICalendarComponent c;
    c.kind = icalcomponent_isa(item) == ICAL_VTODO_COMPONENT ? ICalendarComponent::Kind::Todo
                                                             : ICalendarComponent::Kind::Event;
    const auto first
        = [item](icalproperty_kind kind) { return icalcomponent_get_first_property(item, kind); };
    if (icalproperty *p = first(ICAL_UID_PROPERTY))
        c.uid = text(icalproperty_get_uid(p));
    if (icalproperty *p = first(ICAL_SUMMARY_PROPERTY))
        c.summary = text(icalproperty_get_summary(p));
    if (icalproperty *p = first(ICAL_LOCATION_PROPERTY))
        c.location = text(icalproperty_get_location(p));
    if (icalproperty *p = first(ICAL_DESCRIPTION_PROPERTY))
        c.description = LineEndings::toStored(text(icalproperty_get_description(p)));
    c.start = readStart(calendar, item, &c.allDay);
    c.status = statusOf(item);
    c.completedMark = first(ICAL_COMPLETED_PROPERTY) != nullptr;
    if (icalproperty *p = first(ICAL_PERCENTCOMPLETE_PROPERTY))
        c.completedMark = c.completedMark || icalproperty_get_percentcomplete(p) >= 100;
    c.hasAlarm = icalcomponent_get_first_component(item, ICAL_VALARM_COMPONENT) != nullptr;
    c.repeats = first(ICAL_RRULE_PROPERTY) != nullptr || first(ICAL_RDATE_PROPERTY) != nullptr;
    c.isOccurrence = first(ICAL_RECURRENCEID_PROPERTY) != nullptr;
    c.hasOrganizer = first(ICAL_ORGANIZER_PROPERTY) != nullptr;
    if (icalproperty *p = first(ICAL_CATEGORIES_PROPERTY))
        c.categories = text(icalproperty_get_categories(p));
    c.fromOriel = writtenByOriel(calendar);
    c.orielDone = orielDoneMark(item);
    const QString donePrefix = QString::fromUtf8(ICalendarExport::kDonePrefix);
    // The prefix comes off only along with the done mark, so an unmarked title that happens to
    // begin with the same characters keeps them.
    if (c.orielDone && c.summary.startsWith(donePrefix))
        c.summary.remove(0, donePrefix.size());
    return c;
}

void readCalendar(icalcomponent *calendar, std::vector<ICalendarComponent> &out)
{
    // libical keeps the position of this walk inside calendar itself, so code called from the loop
    // must not start another walk over calendar's components. Only direct children are visited.
    for (icalcomponent *item = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT);
         item; item = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
        const icalcomponent_kind kind = icalcomponent_isa(item);
        if (kind == ICAL_VEVENT_COMPONENT || kind == ICAL_VTODO_COMPONENT)
            out.push_back(readComponent(calendar, item));
    }
}

QString damaged(const QString &name)
{
    return QStringLiteral("%1 is not an iCalendar file.").arg(name);
}

} // namespace

namespace ICalendar {

std::vector<ICalendarComponent> parse(const QByteArray &bytes, const QString &name)
{
    // A bad value is a fault of the file, never a reason to end the program.
    icalerror_set_errors_are_fatal(0);
    if (bytes.size() > kMaxFileBytes)
        throw ICalendarError(QStringLiteral("%1 is too large to import.").arg(name));
    // libical takes a C string and would stop at the first zero byte, silently dropping the rest.
    // Nesting of exactly kMaxNesting still passes.
    if (bytes.contains('\0') || deepestNesting(bytes) > kMaxNesting)
        throw ICalendarError(damaged(name));
    ComponentPtr root(icalparser_parse_string(bytes.constData()));
    icalerror_clear_errno();
    if (!root)
        throw ICalendarError(damaged(name));
    std::vector<ICalendarComponent> out;
    // A single calendar comes back as the root itself, while XROOT is libical's wrapper around
    // several top-level components. A calendar without events or to-dos gives an empty list, not
    // an error.
    const icalcomponent_kind kind = icalcomponent_isa(root.get());
    if (kind == ICAL_VCALENDAR_COMPONENT) {
        readCalendar(root.get(), out);
    } else if (kind == ICAL_XROOT_COMPONENT) {
        // Several calendars one after another in one file.
        bool any = false;
        for (icalcomponent *cal
             = icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT);
             cal; cal = icalcomponent_get_next_component(root.get(), ICAL_VCALENDAR_COMPONENT)) {
            any = true;
            readCalendar(cal, out);
        }
        if (!any)
            throw ICalendarError(damaged(name));
    } else {
        throw ICalendarError(damaged(name));
    }
    return out;
}

std::vector<ICalendarComponent> readFile(const QString &path)
{
    QFile file(path);
    const QString name = QFileInfo(path).fileName();
    if (file.size() > kMaxFileBytes)
        throw ICalendarError(QStringLiteral("%1 is too large to import.").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw ICalendarError(QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString()));
    // Reads one byte past the limit, so that a file that has grown since the size check still
    // fails the same test in parse.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw ICalendarError(QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString()));
    return parse(bytes, path);
}

} // namespace ICalendar
