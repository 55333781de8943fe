/*
 * Renders the whole calendar in memory first, then hands the bytes to one atomic write.
 */
#include "output/ICalendarFile.h"

#include "output/ICalendarExport.h"
#include "store/AtomicFile.h"

#include <QFileInfo>

namespace ICalendarFile {

bool write(const QString &path, const TaskStore &store, const GridTable &todos,
           int alarmAdvanceMinutes, QString *reason)
{
    // The other defaults stand: no day bounds, to-dos included, the system's time zone.
    ICalendarExport::Settings settings;
    settings.alarmAdvanceMinutes = alarmAdvanceMinutes;
    return AtomicFile::write(path, ICalendarExport::write(store, todos, settings), reason);
}

QString withExtension(const QString &path)
{
    // An empty path stays empty, and "tasks.v2" counts as having an extension.
    return path.isEmpty() || !QFileInfo(path).suffix().isEmpty() ? path
                                                                 : path + QStringLiteral(".ics");
}

} // namespace ICalendarFile
