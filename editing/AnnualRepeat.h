#pragma once

#include <QDate>
#include <QList>

class TaskStore;
struct EventTemplate;

namespace AnnualRepeat {

inline constexpr int kYears = 10;

// The dates of "Repeat annually for 10 years": the same month and day in each of the next
// years; a day that a year lacks (29 February) becomes the day before (the day after for a
// first of the month).
QList<QDate> datesAfter(QDate date, int years = kYears);

// Inserts the event for every date of datesAfter(date), each with sequence 100 and Done
// "No". The store is left unsorted for the caller to sort once.
void insertRepeats(TaskStore &store, QDate date, const EventTemplate &event);

} // namespace AnnualRepeat
