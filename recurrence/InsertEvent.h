#pragma once

#include <QDate>
#include <QString>

#include <vector>

class TaskStore;

// The task a series of events is made of: what every inserted row carries besides its date.
struct EventTemplate
{
    QString eventTime; // the task's time of day in the long time format
    QString eventCategory;
    QString eventAlarm; // "Yes" or "No"
    QString eventText; // the task's notes
};

// Adds one event for date to the store: key day.100 (always sequence 100), the template's
// time, category and notes, Done "No" and the template's alarm. The row joins the store's
// order at the next sort; a caller adding many events sorts once at the end.
void insertOneEvent(TaskStore &store, QDate date, const EventTemplate &event);

// Adds one event for each date, in order, without sorting: the caller sorts once after.
void insertEvents(TaskStore &store, const std::vector<QDate> &dates, const EventTemplate &event);
