/*
 * Builds the request that opens the task dialog, one factory for each kind of command, and formats
 * two texts of its result. A factory sets what its command knows and leaves the other fields at
 * their defaults, which carry a meaning of their own for the dialog.
 */
#include "EditRequest.h"

#include "store/DateFormat.h"
#include "store/Utility.h"

QString EditRequest::dateTitle(QDate date, QDate today)
{
    return DateFormat::format(QStringLiteral("ddd ddddd"), date) + u' ' + relativeDay(date, today);
}

// The dots follow even when the notes are shorter than 50 characters: "Call" gives "Task: Call
// ...".
QString EditRequest::taskCaption(const QString &what)
{
    return QStringLiteral("Task: ") + what.left(50) + QStringLiteral(" ...");
}

EditRequest EditRequest::addTask(QDate selected, QDate today)
{
    EditRequest r;
    r.mode = Mode::Add;
    r.list = List::Day;
    r.selectedDate = selected;
    r.titleText = dateTitle(selected, today);
    // Today itself is not past: an earlier date alone gets the prefix and the flag.
    if (selected < today) {
        r.titleText.prepend(QStringLiteral("PAST "));
        r.titlePast = true;
    }
    r.originText = DateFormat::format(QStringLiteral("ddd ddddd"), selected);
    return r;
}

EditRequest EditRequest::addTodo(QDate selected)
{
    EditRequest r;
    r.selectedDate = selected;
    r.mode = Mode::Add;
    r.list = List::Todo;
    r.titleText = QStringLiteral("To-do task");
    r.originText = QStringLiteral("To-do task");
    return r;
}

EditRequest EditRequest::editTask(Mode mode, QDate selected, QDate today, QTime now,
                                  const QString &timeText, const QString &category,
                                  const QString &what, const QString &done, const QString &alarm)
{
    EditRequest r;
    r.mode = mode;
    r.list = List::Day;
    r.selectedDate = selected;
    r.caption = taskCaption(what);
    r.titleText = dateTitle(selected, today);
    r.originText = DateFormat::format(QStringLiteral("ddd ddddd"), selected);
    r.time = timeOrNow(timeText, now);
    r.category = category;
    r.what = what;
    // An exact comparison: an empty cell or "yes" counts as not done.
    r.done = done == QLatin1String("Yes");
    r.alarm = alarm == QLatin1String("Yes");
    return r;
}

EditRequest EditRequest::editTodo(Mode mode, QDate selected, const QString &category,
                                  const QString &what, const QString &done)
{
    EditRequest r;
    r.selectedDate = selected;
    r.mode = mode;
    r.list = List::Todo;
    r.caption = taskCaption(what);
    r.originText = QStringLiteral("Non date task");
    r.category = category;
    r.what = what;
    r.done = done == QLatin1String("Yes");
    // Set explicitly because the field's default is true.
    r.alarm = false;
    return r;
}

QString EditResult::timeText() const
{
    return DateFormat::format(QStringLiteral("t"), time);
}

// Cuts from the end only, so leading blanks stay; notes of nothing but blanks and line breaks
// become empty.
QString EditResult::trimmedWhat() const
{
    qsizetype end = what.size();
    while (end > 0) {
        const QChar c = what[end - 1];
        if (c != u' ' && c != u'\r' && c != u'\n' && c != u'\t')
            break;
        --end;
    }
    return what.left(end);
}
