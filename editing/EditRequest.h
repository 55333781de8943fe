#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// What the main window hands the task dialog, and what it takes back. The factories build
// the request of each task command the way the lists expect it.
struct EditRequest
{
    enum class Mode { Add, Edit, Complete };
    enum class List { Day, Todo };

    Mode mode = Mode::Add;
    List list = List::Day;
    QDate selectedDate; // the date selected in the main window
    QString caption; // empty keeps "Edit Task"
    QString titleText; // empty keeps "To-do Tasks"
    bool titlePast = false; // the title of a date before today, shown in red
    QString originText; // the "Orig Date" of a completion log entry
    QTime time; // existing dated task; invalid means now
    QString category; // existing task; a new one starts with the default category
    QString what; // notes, lines separated by CR LF
    bool done = false;
    bool alarm = true;

    bool isDated() const { return list == List::Day; }
    bool isExisting() const { return mode != Mode::Add; }
    bool completeOnShow() const { return mode == Mode::Complete; }

    // "Add new task" on the selected date, "Add new todo".
    static EditRequest addTask(QDate selected, QDate today);
    static EditRequest addTodo(QDate selected);
    // Edit or mark as completed; the cells as the lists hold them ("Yes"/"No" flags, the
    // Time text read as a time of day, now when it does not read).
    static EditRequest editTask(Mode mode, QDate selected, QDate today, QTime now,
                                const QString &timeText, const QString &category,
                                const QString &what, const QString &done, const QString &alarm);
    static EditRequest editTodo(Mode mode, QDate selected, const QString &category,
                                const QString &what, const QString &done);

    // "ddd ddddd", a blank and the relative-day words.
    static QString dateTitle(QDate date, QDate today);
    // "Task: ", the first 50 characters of the notes, " ...".
    static QString taskCaption(const QString &what);
};

struct EditResult
{
    bool accepted = false;
    QTime time;
    QString category;
    QString what; // the notes' full text, lines separated by CR LF
    bool done = false;
    bool alarm = false;
    QDate rescheduleDate; // the date the task is to stand on
    bool completed = false; // completed in the dialog: a log entry was written
    bool storeChanged = false; // repeats went into the task store, which was sorted and saved

    // The Time cell ("t" format).
    QString timeText() const;
    // The notes of a newly added row: trailing blanks and line breaks removed.
    QString trimmedWhat() const;
    bool isMoved(QDate selected) const
    {
        return rescheduleDate.isValid() && rescheduleDate != selected;
    }
};
