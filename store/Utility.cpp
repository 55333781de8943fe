/*
 * Turns cell texts, dates, times, strings and files into plain answers for the rest of the
 * program. The readers of numbers, fields and times report no errors: text they cannot read comes
 * back as 0, an empty string or an invalid time, so a caller that must tell "0" from bad text has
 * to look at the text itself. Field numbers and string positions count from 1, and the table
 * helpers leave row 0 alone as the heading. The one state that changes between calls is the memo
 * of times in readTime, kept for each thread.
 */
#include "Utility.h"

#include "AtomicFile.h"
#include "DateFormat.h"
#include "GridTable.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <cmath>

QString yesNo(bool flag)
{
    static const QString yes = QStringLiteral("Yes"), no = QStringLiteral("No");
    return flag ? yes : no;
}

QString firstLine(const QString &text)
{
    // Only a carriage return followed by a line feed ends the line; a lone line feed stays in the
    // result.
    const int at = text.indexOf(QLatin1String("\r\n"));
    return at < 0 ? text : text.left(at);
}

QString pathJoin(const QString &folder, const QString &fileName)
{
    if (folder.endsWith(u'/'))
        return folder + fileName;
    return folder + u'/' + fileName;
}

int wholeNumberOrZero(QStringView text)
{
    // The whole of what is left after trimming must be a base 10 number: " 12 " gives 12, while
    // "12a" and a value too large for an int give 0.
    text = text.trimmed();
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

const QLocale &pointOnlyLocale()
{
    // "." is the one decimal point and "," no thousands separator: 38,353.101 is no number.
    static const QLocale locale = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        return c;
    }();
    return locale;
}

double decimalNumberOrZero(QStringView text)
{
    bool ok = false;
    const double value = pointOnlyLocale().toDouble(text.trimmed(), &ok);
    // The conversion can succeed for texts such as "inf" and "nan"; they count as no number here,
    // so the result is always finite.
    return ok && std::isfinite(value) ? value : 0.0;
}

QTime readTime(const QString &text)
{
    return readTime(text, QLocale());
}

QTime readTime(const QString &text, const QLocale &locale)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    const DateFormats &f = DateFormat::current();
    // A time read through the locale costs microseconds, and lists hold the same few times
    // again and again (sorting a day of a few hundred tasks read each of them): the answers are
    // kept while the locale and the time formats stay.
    struct Memo
    {
        QLocale locale;
        QString shortTime, longTime;
        QHash<QString, QTime> times;
    };
    // A memo for each thread needs no lock. It holds answers for one locale and one pair of
    // formats, so a call with another set empties it.
    thread_local Memo memo;
    if (memo.locale != locale || memo.shortTime != f.shortTime || memo.longTime != f.longTime)
        memo = {locale, f.shortTime, f.longTime, {}};
    // Invalid times are kept too, so text that is no time runs through the patterns once, not at
    // each call.
    if (const auto known = memo.times.constFind(t); known != memo.times.cend())
        return *known;
    QTime found;
    // The first pattern that fits wins, so the user's own formats go before the fixed ones.
    for (const QString &pattern :
         {f.shortTime, f.longTime, QStringLiteral("H:mm"), QStringLiteral("H:mm:ss"),
          QStringLiteral("h:mm AP"), QStringLiteral("h:mm:ss AP"), QStringLiteral("h:mmAP")}) {
        found = locale.toTime(t, pattern);
        if (found.isValid())
            break;
    }
    // Bounds the memory when many different texts come through: at 4096 answers all are dropped
    // and gathered anew.
    if (memo.times.size() >= 4096)
        memo.times.clear();
    memo.times.insert(t, found);
    return found;
}

QTime timeOrNow(const QString &text, QTime now)
{
    const QTime time = readTime(text);
    return time.isValid() ? time : now;
}

QString pluralEnding(int count)
{
    return count > 1 ? QStringLiteral("s") : QString();
}

QString relativeDay(QDate date, QDate today)
{
    const qint64 diff = today.daysTo(date);
    const bool future = diff > 0;
    const int d = static_cast<int>(std::abs(diff));
    if (d == 0)
        return QStringLiteral("Today");
    if (d == 1)
        return future ? QStringLiteral("Tomorrow") : QStringLiteral("Yesterday");
    const QDate later = future ? date : today;
    const QDate earlier = future ? today : date;
    // Calendar months, whatever the day: 31 January to 1 February counts as 1.
    const int months
        = (later.year() * 12 + later.month()) - (earlier.year() * 12 + earlier.month());
    const int years = later.year() - earlier.year();
    // Weekdays count 1 for Sunday to 7 for Saturday.
    const auto weekday = [](QDate x) { return x.dayOfWeek() % 7 + 1; };
    // Counts the Sundays passed since the earlier date, not spans of seven days. From a Wednesday
    // (4) to the Sunday four days on, (4 + 4 - 1) / 7 is 1; to the Saturday before it, (3 + 4 - 1)
    // / 7 is 0.
    const int weeks = (d + weekday(future ? today : date) - 1) / 7;
    const QString n = QString::number(d);
    const int rest = months % 12;
    if (future) {
        if (weeks <= 5)
            return n + QStringLiteral(" days");
        if (months <= 2)
            return QString::number(weeks) + QStringLiteral(" wks");
        // The year numbers must differ by 3 or more, yet the years shown are whole twelves of
        // months: December 2005 to January 2008 is 25 months, "2 yrs 1 mon". January 2005 to
        // December 2007 differs by 2 and reads "35 mons".
        if (years > 2) {
            QString s = QString::number(months / 12) + QStringLiteral(" yrs");
            if (rest > 0)
                s += u' ' + QString::number(rest) + QStringLiteral(" mon") + pluralEnding(rest);
            return s;
        }
        return QString::number(months) + QStringLiteral(" mon") + pluralEnding(months);
    }
    if (weeks <= 6)
        return n + QStringLiteral(" days ago");
    if (months <= 2)
        return QString::number(weeks) + QStringLiteral(" wks ago");
    if (years > 2) {
        QString s = QString::number(months / 12) + QStringLiteral(" yrs ");
        if (rest > 0)
            s += QString::number(rest) + QStringLiteral(" mon") + pluralEnding(rest) + u' ';
        return s + QStringLiteral("ago");
    }
    return QString::number(months) + QStringLiteral(" mon") + pluralEnding(months)
        + QStringLiteral(" ago");
}

bool isDigit(QChar c)
{
    // ASCII digits only; QChar::isDigit would take those of other scripts as well.
    return c >= u'0' && c <= u'9';
}

int countDigits(const QString &text)
{
    return static_cast<int>(std::count_if(text.begin(), text.end(), isDigit));
}

bool isBlank(QStringView text)
{
    // Empty text is blank, while a tab is not.
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c == QChar(8) || c == QChar(10) || c == QChar(13) || c == u' ';
    });
}

bool isDelimiter(QChar c)
{
    // The underscore is not listed, so findText takes "a_b" as one word.
    static const QString delimiters = QStringLiteral("\t'\r\n ,./?;:`\"<>[]{}-=\\+|()%@&^$#!~*");
    return delimiters.contains(c);
}

bool findText(const QString &text, const QString &word, WholeWord wholeWord, MatchCase matchCase)
{
    if (isBlank(text) || isBlank(word))
        return false;
    const QString t = matchCase == MatchCase::Yes ? text : text.toUpper();
    const QString w = matchCase == MatchCase::Yes ? word : word.toUpper();
    if (!t.contains(w))
        return false;
    if (wholeWord == WholeWord::No)
        return true;
    // Cuts the text at each delimiter and compares the pieces. The loop runs one step past the end
    // so that the last piece is compared too, and i > start passes over the empty piece between
    // two neighbouring delimiters.
    int start = 0;
    for (int i = 0; i <= t.size(); ++i) {
        if (i == t.size() || isDelimiter(t[i])) {
            if (i > start && QStringView(t).mid(start, i - start) == w)
                return true;
            start = i + 1;
        }
    }
    return false;
}

QString tabField(const QString &text, int field)
{
    if (field < 1)
        return {};
    const QStringList fields = text.split(u'\t');
    if (field > fields.size())
        return {};
    // A view into the list's own text: the list has to live until toString makes the copy.
    QStringView f = fields[field - 1];
    while (!f.isEmpty() && f.front().unicode() <= 32)
        f = f.mid(1);
    while (!f.isEmpty() && f.back().unicode() <= 32)
        f.chop(1);
    return f.toString();
}

QString substring(const QString &text, int start, int end)
{
    // Position end is not included: start 2 and end 4 of "abcdef" give from = 1 and a length of 4
    // - 1 - 1 = 2, "bc". A negative end means the rest of the text, and an end at or before start
    // gives an empty string.
    const int from = std::max(start, 1) - 1;
    if (from >= text.size())
        return {};
    if (end < 0)
        return text.mid(from);
    return text.mid(from, std::max(0, end - 1 - from));
}

int positionFrom(const QString &text, const QString &sub, int start)
{
    // Looking for "b" in "abcabc" from position 3 starts at index 2, finds index 4 and returns 5;
    // 0 means not found.
    const int at = text.indexOf(sub, std::max(start, 1) - 1);
    return at < 0 ? 0 : at + 1;
}

QString replaceAll(const QString &text, const QString &oldText, const QString &newText)
{
    // QString::replace with an empty search text would put the new text around every character.
    if (oldText.isEmpty())
        return text;
    QString s = text;
    return s.replace(oldText, newText);
}

int monthNumber(const QString &monthName, const QLocale &locale)
{
    // Only the full month name in the given locale matches, in either letter case; an abbreviation
    // gives 0.
    for (int m = 1; m <= 12; ++m)
        if (monthName.compare(locale.monthName(m, QLocale::LongFormat), Qt::CaseInsensitive) == 0)
            return m;
    return 0;
}

bool isLeapYear(int year)
{
    // Every fourth year, centuries included: the program's calendars have always counted so.
    return year % 4 == 0;
}

int daysInMonth(int month, int year)
{
    static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return lengths[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
}

bool fileMissingOrEmpty(const QString &path)
{
    const QFileInfo info(path);
    return !info.exists() || info.size() <= 0;
}

bool copyFile(const QString &source, const QString &destination)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // The source is read to its end before the destination is touched, so a read error halfway
    // leaves an existing destination as it was.
    QByteArray bytes;
    char block[2048];
    for (;;) {
        const qint64 n = in.read(block, sizeof block);
        if (n < 0)
            return false; // nothing is written from a source that could not be read whole
        if (n == 0)
            break;
        bytes.append(block, n);
    }
    return AtomicFile::write(destination, bytes);
}

int firstEmptyRow(GridTable &table)
{
    // The first two columns alone decide, so a row with text only further right counts as empty.
    // With no such row one is added at the end, so the caller always gets a row to fill.
    for (int r = 1; r < table.rowCount(); ++r)
        if (table.cell(0, r).isEmpty() && (table.columnCount() < 2 || table.cell(1, r).isEmpty()))
            return r;
    table.insertRows(table.rowCount(), 1);
    return table.lastRow();
}

void clearTableBody(GridTable &table)
{
    for (int r = 1; r < table.rowCount(); ++r)
        table.clearRow(r);
}
