#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <stdexcept>
#include <vector>

// A damaged or unreadable iCalendar source; its message names the file and the fault.
class ICalendarError : public std::runtime_error
{
public:
    explicit ICalendarError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// One event or to-do of an iCalendar file, in plain values: nothing of libical outlives the
// read, so a calendar of any size costs only its texts.
struct ICalendarComponent
{
    enum class Kind { Event, Todo };
    enum class Status { None, Tentative, Confirmed, Cancelled, NeedsAction, InProcess, Completed };

    Kind kind = Kind::Event;
    QString uid;
    QString summary;
    QString location;
    // Line breaks as CR LF, the program's own.
    QString description;
    // DTSTART in the user's local time whatever zone the file gives; empty when missing or
    // unreadable. An all-day start is the local midnight of its own date, never shifted.
    std::optional<QDateTime> start;
    bool allDay = false;
    Status status = Status::None;
    // A COMPLETED date or PERCENT-COMPLETE of 100 (written by clients that set no STATUS).
    bool completedMark = false;
    bool hasAlarm = false;
    bool repeats = false; // RRULE or RDATE
    bool isOccurrence = false; // RECURRENCE-ID: one changed occurrence of a series
    bool hasOrganizer = false;
    QString categories; // as the file gives them, comma-separated
    // Written by this program: the summary is the task's first line and the description, when
    // there is one, its whole text. Its done mark, with the "✓ " it puts before the summary
    // taken off again.
    bool fromOriel = false;
    bool orielDone = false;
};

namespace ICalendar {

// Files larger than this are refused before they are read.
constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;
// BEGIN blocks nested deeper than this are damage (a calendar needs three: VCALENDAR,
// VEVENT, VALARM).
constexpr int kMaxNesting = 8;

// The events and to-dos of iCalendar text, in file order. name only names the source in
// messages. Throws ICalendarError when the text is not an iCalendar object.
std::vector<ICalendarComponent> parse(const QByteArray &bytes, const QString &name);

// Reads and parses one file whole.
std::vector<ICalendarComponent> readFile(const QString &path);

} // namespace ICalendar
