#pragma once

#include <QString>

class GridTable;
class TaskStore;

// The tasks and to-dos written whole as an iCalendar file, replacing it atomically.
namespace ICalendarFile {

// False with the system's reason when the file could not be written; the old one stays.
bool write(const QString &path, const TaskStore &store, const GridTable &todos,
           int alarmAdvanceMinutes, QString *reason = nullptr);

// path with ".ics" added when it names no extension.
QString withExtension(const QString &path);

} // namespace ICalendarFile
