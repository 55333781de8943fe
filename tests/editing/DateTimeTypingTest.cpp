/*
 * Sends key strokes to the date and time fields and checks the value they settle on. Each case
 * sets a known value, types into the shown field and calls interpretText before reading, so that
 * text still being edited becomes a value first.
 */
#include "editing/DateEdit.h"
#include "editing/TimeEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Types into the field as a user does after selecting all of it (Ctrl+A).
template<typename Edit> void typeOverAll(Edit &edit, const QString &keys)
{
    edit.show();
    // The window is activated before setFocus, because a widget gets the keyboard focus only in an
    // active window.
    QApplication::setActiveWindow(&edit);
    edit.setFocus();
    edit.selectAll();
    QTest::keyClicks(&edit, keys);
}

} // namespace

TEST(DateTimeTyping, TimesTakeAOrPAsTyped)
{
    struct Case
    {
        QTime before;
        QString keys;
        QTime after;
    };
    const Case cases[] = {
        {QTime(9, 0), u"0230p"_s, QTime(14, 30)},
        {QTime(9, 0), u"1145P"_s, QTime(23, 45)},
        {QTime(9, 0), u"2:30 pm"_s, QTime(14, 30)},
        {QTime(21, 15), u"a"_s, QTime(9, 15)}, // over the AM/PM part, or anywhere
        {QTime(9, 15), u"p"_s, QTime(21, 15)},
        {QTime(21, 15), u"p"_s, QTime(21, 15)}, // already PM
    };
    for (const Case &c : cases) {
        TimeEdit edit;
        edit.setDisplayFormat(u"h:mm AP"_s);
        edit.setTime(c.before);
        if (c.keys.size() > 1)
            typeOverAll(edit, c.keys);
        else {
            edit.show();
            edit.setFocus();
            // A lone letter changes the half of the day and keeps hour and minute: 9:15 PM with
            // "a" becomes 9:15 AM.
            edit.setCurrentSection(QDateTimeEdit::AmPmSection);
            QTest::keyClicks(&edit, c.keys);
        }
        edit.interpretText();
        EXPECT_EQ(edit.time(), c.after) << c.keys.toStdString();
    }
    // Text that names neither half gives -1.
    EXPECT_EQ(TimeEdit::halfOfDay(u"x"_s), -1);
    EXPECT_EQ(TimeEdit::halfOfDay(u"5"_s), -1);
}

TEST(DateTimeTyping, AWholeDateTypedOverTheSelectedFieldIsTaken)
{
    // Months and days of one and of two digits are both typed, the slash ending the short ones.
    const std::pair<QString, QDate> cases[] = {
        {u"12/25/2026"_s, QDate(2026, 12, 25)},
        {u"2/3/2027"_s, QDate(2027, 2, 3)},
        {u"10/31/2030"_s, QDate(2030, 10, 31)},
    };
    for (const auto &[keys, expected] : cases) {
        DateEdit edit;
        edit.setDisplayFormat(u"M/d/yyyy"_s);
        edit.setDate(QDate(2005, 1, 1));
        typeOverAll(edit, keys);
        edit.interpretText();
        EXPECT_EQ(edit.date(), expected) << keys.toStdString() << " " << edit.text().toStdString();
    }
}
