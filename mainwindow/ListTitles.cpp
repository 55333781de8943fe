/*
 * Composes the captions of the two task lists from the values passed in, keeping no state.
 */
#include "mainwindow/ListTitles.h"

#include "store/DateFormat.h"
#include "store/Utility.h"

namespace ListTitles {

QString todoTitle(int dataRows)
{
    // Counts of 0 and 1 both give the plain title; 2 gives "2 To-do Tasks".
    return dataRows < 2 ? QStringLiteral("To-do Tasks")
                        : QStringLiteral("%1 To-do Tasks").arg(dataRows);
}

DateTitle dateTitle(QDate date, int dataRows, const QString &holidayNames, QDate today)
{
    const QString relative = QStringLiteral("  ") + relativeDay(date, today);
    // Holiday names take precedence over the task count, which is then not shown.
    if (!holidayNames.isEmpty())
        return {holidayNames + u' ' + DateFormat::format(QStringLiteral("ddd ddddd"), date)
                    + relative,
                true};
    if (dataRows < 2)
        return {DateFormat::format(QStringLiteral("dddd ddddd"), date) + relative, false};
    return {QString::number(dataRows) + QStringLiteral(" tasks ")
                + DateFormat::format(QStringLiteral("ddd ddddd"), date) + relative,
            false};
}

} // namespace ListTitles
