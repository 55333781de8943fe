/*
 * Checks the data that goes into the task dialog as a request and comes back as a result. Today
 * and the current time are handed in as arguments, so the relative wording and the fallback time
 * do not depend on the real clock.
 */
#include "editing/EditRequest.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(EditRequest, TitlesAndOriginsOfTheTaskCommands)
{
    const QDate today(2005, 5, 10);
    const EditRequest past = EditRequest::addTask(QDate(2005, 5, 9), today);
    // One day before today adds both "PAST" and "Yesterday" to the title; the origin text keeps
    // the date alone.
    EXPECT_EQ(past.titleText, u"PAST Mon 5/9/2005 Yesterday"_s);
    EXPECT_TRUE(past.titlePast);
    EXPECT_EQ(past.originText, u"Mon 5/9/2005"_s);
    EXPECT_FALSE(past.isExisting());

    const EditRequest soon = EditRequest::addTask(QDate(2005, 5, 11), today);
    EXPECT_EQ(soon.titleText, u"Wed 5/11/2005 Tomorrow"_s);
    EXPECT_FALSE(soon.titlePast);

    const EditRequest todo = EditRequest::addTodo(today);
    EXPECT_EQ(todo.titleText, u"To-do task"_s);
    EXPECT_EQ(todo.originText, u"To-do task"_s);
    EXPECT_FALSE(todo.isDated());

    const EditRequest editTodo
        = EditRequest::editTodo(EditRequest::Mode::Complete, today, u"Home"_s, u"Milk"_s, u"No"_s);
    // An existing to-do carries a different origin text from a new one.
    EXPECT_EQ(editTodo.originText, u"Non date task"_s);
    EXPECT_TRUE(editTodo.titleText.isEmpty()); // the dialog keeps "To-do Tasks"
    EXPECT_TRUE(editTodo.completeOnShow());
}

TEST(EditRequest, ExistingTaskCellsAreRead)
{
    const QString what = QString(60, u'x') + u"\r\nsecond"_s;
    const EditRequest r
        = EditRequest::editTask(EditRequest::Mode::Edit, QDate(2005, 5, 5), QDate(2005, 5, 5),
                                QTime(8, 15), u"2:30 PM"_s, u"Work"_s, what, u"Yes"_s, u"No"_s);
    // The caption takes the first 50 characters and adds " ...", so the second line does not reach
    // it; the full text stays in what.
    EXPECT_EQ(r.caption, u"Task: "_s + QString(50, u'x') + u" ..."_s);
    EXPECT_EQ(r.time, QTime(14, 30));
    EXPECT_TRUE(r.done);
    EXPECT_FALSE(r.alarm);
    EXPECT_EQ(r.what, what);

    // An unreadable time is now; flags other than "Yes" are false.
    const EditRequest odd
        = EditRequest::editTask(EditRequest::Mode::Edit, QDate(2005, 5, 5), QDate(2005, 5, 5),
                                QTime(8, 15), u"soon"_s, u""_s, u"x"_s, u"yes"_s, u"Yes"_s);
    EXPECT_EQ(odd.time, QTime(8, 15));
    // The comparison with "Yes" is case sensitive, so "yes" counts as not done.
    EXPECT_FALSE(odd.done);
    EXPECT_TRUE(odd.alarm);
}

TEST(EditResult, NotesOfANewRowLoseTrailingBlanksAndBreaks)
{
    EditResult r;
    r.what = u"  call\r\nBob \r\n \r\n"_s;
    // Trimming works from the end alone: the leading blanks and the inner line break stay.
    EXPECT_EQ(r.trimmedWhat(), u"  call\r\nBob"_s);
    r.what = u" "_s;
    EXPECT_EQ(r.trimmedWhat(), QString());
    r.time = QTime(14, 5);
    EXPECT_EQ(r.timeText(), u"2:05 PM"_s);
    r.rescheduleDate = QDate(2005, 5, 6);
    // A task counts as moved when its reschedule date differs from the date passed in.
    EXPECT_TRUE(r.isMoved(QDate(2005, 5, 5)));
    EXPECT_FALSE(r.isMoved(QDate(2005, 5, 6)));
}
