#pragma once

#include <QDate>
#include <QString>

class TaskStore;

// Carrying not-done tasks forward: every shown task of a date range whose Done is "No"
// moves to one target date, after that date's own tasks, in its old order.
namespace MoveTasks {

enum class Check { Ok, ThroughBeforeFrom, TargetBeforeThrough };

// The date checks of the dialog, in its order.
Check checkDates(QDate from, QDate through, QDate target);
// The error the dialog shows for a failed check; empty for Ok.
QString checkMessage(Check check);

// Whether a store row is carried: its date lies in [from, through], its Done is exactly "No"
// and the filter shows it.
bool qualifies(const TaskStore &store, int row, int fromDay, int throughDay);
int countQualifying(const TaskStore &store, QDate from, QDate through);

// The question asked before moving count tasks.
QString question(int count);
inline QString nothingToMoveMessage()
{
    return QStringLiteral("There aren't any Not Done events to move in this date range.");
}

// Moves the qualifying tasks to target, numbering them from the next free sequence of the
// target date, and sorts the store; the number moved.
int moveForward(TaskStore &store, QDate from, QDate through, QDate target);

} // namespace MoveTasks
