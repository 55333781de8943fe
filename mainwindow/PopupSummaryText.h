#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class TaskStore;

// The text of the popup summary shown when the mouse rests on a calendar date.
struct PopupSummaryText
{
    QString title; // the date in the long date format
    QString relative; // the relative-day words
    QStringList lines; // holiday, pending and completed sections; TAB separates the fields
    bool holiday = false;

    // The popup is worth showing only when it says more than one line.
    bool worthShowing() const { return lines.size() > 1; }

    // The shown tasks of the date in store order, after the holiday name when there is one.
    static PopupSummaryText build(const TaskStore &store, QDate date, QDate today,
                                  const QString &holidayNames);
};
