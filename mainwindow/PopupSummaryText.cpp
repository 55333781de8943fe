/*
 * Turns one date's rows in the store into the lines of the popup. Shown tasks are sorted into
 * pending and completed in a single pass, then each group that is not empty gets a count line, a
 * blank line and its tasks.
 */
#include "mainwindow/PopupSummaryText.h"

#include "store/DateFormat.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QRegularExpression>

PopupSummaryText PopupSummaryText::build(const TaskStore &store, QDate date, QDate today,
                                         const QString &holidayNames)
{
    PopupSummaryText text;
    text.title = DateFormat::format(QStringLiteral("dddddd"), date);
    text.relative = relativeDay(date, today);
    if (!holidayNames.isEmpty()) {
        text.holiday = true;
        // The blank line makes two lines, so a holiday alone satisfies worthShowing().
        text.lines << holidayNames << QString();
    }

    const int day = dayNumber(date);
    const int first = store.firstShownRow(day);
    QStringList pending, completed;
    if (first > 0) {
        // The loop ends at the first row of another day, so it relies on a day's rows lying
        // together.
        for (int r = first; r <= store.lastRow() && store.rowDay(r) == day; ++r) {
            if (!store.isShown(r))
                continue;
            // A note written elsewhere may break its lines with a bare LF or CR.
            QString what = firstLine(store.cell(TaskStore::What, r));
            const qsizetype cut = what.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
            if (cut >= 0)
                what.truncate(cut);
            const QString line = store.cell(TaskStore::Time, r) + u'\t' + what;
            (store.cell(TaskStore::Done, r) == QLatin1String("Yes") ? completed : pending) << line;
        }
    }
    if (!pending.isEmpty()) {
        text.lines << QString::number(pending.size()) + QStringLiteral("\t Pending tasks")
                   << QString();
        text.lines << pending;
    }
    // Two pending tasks and one completed, without a holiday, give 4 + 1 + 3 = 8 lines, the single
    // one being the blank separator.
    if (!completed.isEmpty()) {
        if (!pending.isEmpty())
            text.lines << QString();
        text.lines << QString::number(completed.size()) + QStringLiteral("\t Completed tasks")
                   << QString();
        text.lines << completed;
    }
    return text;
}
