#pragma once

#include <QDate>
#include <QString>

// The texts of the two list titles.
namespace ListTitles {

QString todoTitle(int dataRows);

struct DateTitle
{
    QString text;
    bool holiday = false; // drawn red
};

// The date title for the selected date: a holiday's name, or the task count of a day list of
// two rows or more, then the date and the relative-day words.
DateTitle dateTitle(QDate date, int dataRows, const QString &holidayNames, QDate today);

} // namespace ListTitles
