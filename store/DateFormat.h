#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// The process-wide date and time formats, in QLocale pattern syntax. They start from the
// locale and are adjusted once at start-up by fixFormats(); every date the program writes
// goes through format() so that one place decides what the user sees.
struct DateFormats
{
    QString shortDate;
    QString longDate;
    QString shortTime;
    QString longTime;

    static DateFormats fromLocale(const QLocale &locale);
    bool operator==(const DateFormats &) const = default;
};

// Four-digit years and numeric months in the short date, no seconds in the long time.
DateFormats fixFormats(DateFormats formats);

namespace DateFormat {

const DateFormats &current();
void setCurrent(const DateFormats &formats);

// Formats with the pattern words used throughout the program: "ddddd" (short date),
// "dddddd" (long date), "ddd"/"dddd" (short/full weekday), "d", "dd", "m", "mm", "mmm",
// "mmmm", "yy", "yyyy", "h", "hh", "n", "nn", "s", "ss" (minutes are "n"), "t"/"tt" (short/
// long time); anything in quotes and every other character is copied as it stands.
QString format(const QString &pattern, QDate date, QTime time);
QString format(const QString &pattern, const QDateTime &when);
QString format(const QString &pattern, QDate date);
QString format(const QString &pattern, QTime time);

} // namespace DateFormat
