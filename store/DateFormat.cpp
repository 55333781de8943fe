/*
 * Turns a date and a time into text by a pattern of repeated letters, read without regard to case.
 * format walks the pattern run by run; the longest d runs and the t runs hand over to the shared
 * DateFormats, which start from the locale's own patterns adjusted by fixFormats. setCurrent
 * replaces those shared formats as given, without passing them through fixFormats.
 */
#include "DateFormat.h"

#include <QRegularExpression>

namespace {

DateFormats &formatsStore()
{
    // Built once, on first use, so a later change of the default locale does not alter these
    // patterns, while format asks for a fresh QLocale for day and month names on each call.
    static DateFormats formats = fixFormats(DateFormats::fromLocale(QLocale()));
    return formats;
}

// The locale's long time names the time zone; the program's times never carry one.
QString withoutZone(QString pattern)
{
    // The word boundaries spare a t inside a longer word. "HH:mm:ss t" becomes "HH:mm:ss";
    // trimming covers a zone that stood in front.
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
    pattern.remove(zone);
    return pattern.trimmed();
}

int runLength(const QString &p, int i)
{
    int n = 1;
    while (i + n < p.size() && p[i + n].toLower() == p[i].toLower())
        ++n;
    return n;
}

} // namespace

DateFormats DateFormats::fromLocale(const QLocale &locale)
{
    return {locale.dateFormat(QLocale::ShortFormat), locale.dateFormat(QLocale::LongFormat),
            withoutZone(locale.timeFormat(QLocale::ShortFormat)),
            withoutZone(locale.timeFormat(QLocale::LongFormat))};
}

DateFormats fixFormats(DateFormats f)
{
    // A two-digit year is widened to four: "dd/MM/yy" becomes "dd/MM/yyyy".
    if (f.shortDate.contains(QLatin1String("yy")) && !f.shortDate.contains(QLatin1String("yyyy")))
        f.shortDate.insert(f.shortDate.indexOf(QLatin1String("yy")), QLatin1String("yy"));
    const int mmm = f.shortDate.indexOf(QLatin1String("MMM"));
    if (mmm >= 0)
        f.shortDate.replace(mmm, 3, QLatin1String("MM"));
    // The forms with a separator come first so that it goes along with the seconds: "HH:mm:ss"
    // becomes "HH:mm", not "HH:mm:". Only the first form found is removed.
    for (const char *seconds : {":ss", ".ss", "ss"}) {
        const int at = f.longTime.indexOf(QLatin1String(seconds));
        if (at >= 0) {
            f.longTime.remove(at, static_cast<int>(qstrlen(seconds)));
            break;
        }
    }
    return f;
}

namespace DateFormat {

const DateFormats &current()
{
    return formatsStore();
}

void setCurrent(const DateFormats &formats)
{
    formatsStore() = formats;
}

// Date and time apart, so that a time inside a daylight-saving gap is still written as is.
QString format(const QString &pattern, QDate date, QTime time)
{
    const QLocale locale;
    const DateFormats &f = current();
    QString out;
    bool afterHour = false;
    for (int i = 0; i < pattern.size();) {
        const QChar ch = pattern[i];
        // Quoted text is copied without its quotes, and an unclosed quote takes the rest of the
        // pattern. afterHour is left alone, so in "h'h'mm" the mm still means minutes.
        if (ch == u'"' || ch == u'\'') {
            const int close = pattern.indexOf(ch, i + 1);
            const int stop = close < 0 ? pattern.size() : close;
            out += QStringView(pattern).mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const int n = runLength(pattern, i);
        const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
        switch (ch.toLower().unicode()) {
        case 'd':
            if (n >= 6)
                out += locale.toString(date, f.longDate);
            else if (n == 5)
                out += locale.toString(date, f.shortDate);
            else if (n == 4)
                out += locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
            else if (n == 3)
                out += locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else
                out += n == 2 ? two(date.day()) : QString::number(date.day());
            break;
        case 'm':
            // One or two m's mean minutes right after an hour and the month elsewhere: for 5 March
            // at 09:07, "dd/mm hh:mm" gives "05/03 09:07".
            if (afterHour && n <= 2)
                out += n == 2 ? two(time.minute()) : QString::number(time.minute());
            else if (n >= 4)
                out += locale.monthName(date.month(), QLocale::LongFormat);
            else if (n == 3)
                out += locale.monthName(date.month(), QLocale::ShortFormat);
            else
                out += n == 2 ? two(date.month()) : QString::number(date.month());
            break;
        case 'y':
            out += n <= 2 ? two(date.year() % 100) : QString::number(date.year());
            break;
        case 'h':
            out += n >= 2 ? two(time.hour()) : QString::number(time.hour());
            break;
        case 'n':
            out += n >= 2 ? two(time.minute()) : QString::number(time.minute());
            break;
        case 's':
            out += n >= 2 ? two(time.second()) : QString::number(time.second());
            break;
        case 't':
            out += locale.toString(time, n >= 2 ? f.longTime : f.shortTime);
            break;
        default:
            out += QStringView(pattern).mid(i, n);
            break;
        }
        // Separators such as ":" carry the hour's effect on to the next letter run; a run of any
        // letter but h ends it.
        afterHour = ch.toLower() == u'h' || (afterHour && !ch.isLetter());
        i += n;
    }
    return out;
}

QString format(const QString &pattern, const QDateTime &when)
{
    return format(pattern, when.date(), when.time());
}

QString format(const QString &pattern, QDate date)
{
    return format(pattern, date, QTime(0, 0));
}

QString format(const QString &pattern, QTime time)
{
    // Date letters in a pattern given only a time print this fixed day.
    return format(pattern, QDate(1899, 12, 30), time);
}

} // namespace DateFormat
