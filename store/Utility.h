#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

class GridTable;

// Day numbers count days since 30 December 1899 (1 January 2005 is 38353).
constexpr qint64 kDayNumberOffset = 2415019;
inline int dayNumber(QDate date)
{
    return static_cast<int>(date.toJulianDay() - kDayNumberOffset);
}
inline QDate dateOfDay(int day)
{
    return QDate::fromJulianDay(day + kDayNumberOffset);
}

enum class WholeWord { No, Yes };
enum class MatchCase { No, Yes };

QString yesNo(bool flag);
QString firstLine(const QString &text);
QString pathJoin(const QString &folder, const QString &fileName);
int wholeNumberOrZero(QStringView text);
double decimalNumberOrZero(QStringView text);
// The C locale without thousands separators, for the numbers of the program's files.
const QLocale &pointOnlyLocale();
// The text as a time of day in the user's time formats; now when it does not read as one.
QTime timeOrNow(const QString &text, QTime now);
// The same reading, without a fallback: an invalid time when the text is not one.
QTime readTime(const QString &text);
// The same in a locale the caller made (making one asks the system each time).
QTime readTime(const QString &text, const QLocale &locale);
QString relativeDay(QDate date, QDate today);
QString pluralEnding(int count);
bool isDigit(QChar c);
int countDigits(const QString &text);
bool isBlank(QStringView text);
bool isDelimiter(QChar c);
bool findText(const QString &text, const QString &word, WholeWord wholeWord, MatchCase matchCase);
QString tabField(const QString &text, int field);
QString substring(const QString &text, int start, int end = -1);
int positionFrom(const QString &text, const QString &sub, int start);
QString replaceAll(const QString &text, const QString &oldText, const QString &newText);
inline QString chooseText(bool flag, const QString &ifTrue, const QString &ifFalse)
{
    return flag ? ifTrue : ifFalse;
}
int monthNumber(const QString &monthName, const QLocale &locale = QLocale());
bool isLeapYear(int year);
int daysInMonth(int month, int year);
bool fileMissingOrEmpty(const QString &path);
bool copyFile(const QString &source, const QString &destination);
int firstEmptyRow(GridTable &table);
void clearTableBody(GridTable &table);
