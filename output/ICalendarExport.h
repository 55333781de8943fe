#pragma once

#include <QByteArray>
#include <QString>
#include <QTimeZone>

class GridTable;
class TaskStore;

// The tasks as RFC 5545 iCalendar, for other calendars: dated tasks as events (timed in the
// user's zone with its VTIMEZONE, all-day without a time), to-dos as VTODOs. Unchanged data
// gives the same text, UIDs included, so a calendar that subscribes sees no false changes.
namespace ICalendarExport {

struct Range
{
    int fromDay = 0; // day numbers, inclusive; 0 for no bound
    int toDay = 0;
};

struct Settings
{
    Range range;
    bool todos = true;
    // Alarms sound this many minutes before the task's time, as the program's option says.
    int alarmAdvanceMinutes = 0;
    QTimeZone zone = QTimeZone::systemTimeZone();
};

// Done tasks keep their own mark beside a "✓ " before the summary, which is what other
// calendars show; the reader of these files takes both off again.
inline constexpr char kDoneProperty[] = "X-ORIEL-DONE";
inline constexpr char kDonePrefix[] = "\u2713 ";

QByteArray write(const TaskStore &store, const GridTable &todos, const Settings &settings);

// The UID of a dated task (its store key and text) and of a to-do (its text and place).
QString eventUid(const QString &key, const QString &what);
QString todoUid(int row, const QString &category, const QString &what);

} // namespace ICalendarExport
