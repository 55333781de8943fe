/*
 * Turns the text rules of a holiday table into dates, and table rows into editor fields and back.
 * ParsedDayRule::parse sorts a day rule into a form by its digits and colon, and dateIn then works
 * out its date for a year and month. HolidayNamesFor does this for the rows whose month text
 * contains the date's month name. Month and weekday names come from the default locale, so text
 * written under one locale may not match under another.
 */
#include "HolidayRules.h"

#include "store/GridTable.h"
#include "store/Utility.h"

#include <QLocale>

QStringList holidayTitles()
{
    return {QStringLiteral("Holiday name"), QStringLiteral("Mo #"), QStringLiteral("Month"),
            QStringLiteral("Day of month")};
}

GridTable emptyHolidayTable()
{
    GridTable table(HolidayColumn::Count, 2);
    table.setTitles(holidayTitles());
    table.setColumnWidth(HolidayColumn::Name, 180);
    table.setColumnWidth(HolidayColumn::MonthNumber, 40);
    table.setColumnWidth(HolidayColumn::Month, 90);
    table.setColumnWidth(HolidayColumn::DayRule, 120);
    return table;
}

QStringList holidayOrdinalWords()
{
    return {QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third"),
            QStringLiteral("Fourth"), QStringLiteral("Last")};
}

QStringList weekdayNamesSundayFirst()
{
    const QLocale locale;
    QStringList names;
    // Qt numbers Monday 1 to Sunday 7, so w = 1 asks for day 7 and w = 2 for day 1.
    for (int w = 1; w <= 7; ++w)
        names << locale.dayName(w == 1 ? 7 : w - 1, QLocale::LongFormat);
    return names;
}

QStringList longMonthNames()
{
    const QLocale locale;
    QStringList names;
    for (int m = 1; m <= 12; ++m)
        names << locale.monthName(m, QLocale::LongFormat);
    return names;
}

QString asciiLower(QString text)
{
    // Letters outside A-Z keep their case, so both sides of a comparison must pass through here.
    for (QChar &c : text)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return text;
}

std::optional<QDate> SafeEncodeDate(int year, int month, int day)
{
    if (QDate::isValid(year, month, day))
        return QDate(year, month, day);
    // Steps back one day at most: 31 April gives 30 April, but 31 February gives none because 30
    // February does not exist either.
    if (QDate::isValid(year, month, day - 1))
        return QDate(year, month, day - 1);
    return std::nullopt;
}

int NthWeekdayOfMonth(int year, int month, int k, int w)
{
    // Qt counts Monday = 1 … Sunday = 7; rules count Sunday = 1 … Saturday = 7.
    const int qtWeekday = w == 1 ? 7 : w - 1;
    const QDate first(year, month, 1);
    // A month or weekday out of range falls back to day 1, so the caller still gets a day number
    // it can use.
    if (!first.isValid() || w < 1 || w > 7)
        return 1;
    if (k == 5) {
        const int last = first.daysInMonth();
        // Days from the last wanted weekday to the month's end. Last Thursday of November 2024:
        // the 30th is a Saturday (6), so (6 - 4 + 7) % 7 = 2 and the day is 28.
        const int back = (QDate(year, month, last).dayOfWeek() - qtWeekday + 7) % 7;
        return last - back;
    }
    // Adding 7 keeps the remainder from going negative. Fourth Thursday of November 2024: the 1st
    // is a Friday (5), so the first match is 1 + 6 = 7 and the fourth 7 + 21 = 28. For k up to 4
    // the result never passes 28, so it exists in every month.
    const int firstMatch = 1 + (qtWeekday - first.dayOfWeek() + 7) % 7;
    return firstMatch + 7 * (k - 1);
}

bool isOneTimeRule(const QString &rule)
{
    return countDigits(rule) == 8;
}

QDate oneTimeRuleDate(const QString &rule)
{
    // Read by position, "20040411" is 11 April 2004. There is no step back as in SafeEncodeDate:
    // "20230229" gives an invalid date.
    return QDate(wholeNumberOrZero(QStringView(rule).mid(0, 4)),
                 wholeNumberOrZero(QStringView(rule).mid(4, 2)),
                 wholeNumberOrZero(QStringView(rule).mid(6, 2)));
}

ParsedDayRule ParsedDayRule::parse(const QString &rule, const QStringList &lowerWeekdays)
{
    ParsedDayRule parsed;
    // This test must come before the plain number below, since "20040411" would also parse as a
    // day number.
    if (isOneTimeRule(rule)) {
        parsed.kind = Kind::OneTime;
        parsed.year = wholeNumberOrZero(QStringView(rule).mid(0, 4));
        parsed.month = wholeNumberOrZero(QStringView(rule).mid(4, 2));
        parsed.day = wholeNumberOrZero(QStringView(rule).mid(6, 2));
        return parsed;
    }
    if (rule.contains(u':')) {
        parsed.kind = Kind::Floating;
        const QString lower = asciiLower(rule);
        static const char16_t *const ordinals[]
            = {u"first", u"second", u"third", u"fourth", u"last"};
        // The index gives k, so the words must stay in this order. They are English in every
        // locale, unlike the weekday names.
        for (int i = 0; i < 5 && parsed.ordinal == 0; ++i)
            if (lower.contains(QStringView(ordinals[i])))
                parsed.ordinal = i + 1;
        // A weekday is looked for only after an ordinal was found. With English names "Fourth :
        // Thursday" gives ordinal 4 and weekday 5.
        if (parsed.ordinal != 0)
            for (int i = 0; i < lowerWeekdays.size() && parsed.weekday == 0; ++i)
                if (lower.contains(lowerWeekdays[i]))
                    parsed.weekday = i + 1;
        return parsed;
    }
    bool ok = false;
    // An empty or non-numeric text fails here and becomes Kind::None, for which dateIn gives no
    // date.
    parsed.day = QStringView(rule).trimmed().toInt(&ok, 10);
    parsed.kind = ok ? Kind::Specific : Kind::None;
    return parsed;
}

std::optional<QDate> ParsedDayRule::dateIn(int y, int m) const
{
    // A one-time rule ignores y and m and returns its own date, so callers must compare the result
    // with the date they asked about.
    switch (kind) {
    case Kind::OneTime:
        return SafeEncodeDate(year, month, day);
    case Kind::Specific:
        return SafeEncodeDate(y, m, day);
    case Kind::Floating:
        return SafeEncodeDate(
            y, m, ordinal != 0 && weekday != 0 ? NthWeekdayOfMonth(y, m, ordinal, weekday) : 1);
    case Kind::None:
        break;
    }
    return std::nullopt;
}

QStringList lowerWeekdayNames()
{
    QStringList names = weekdayNamesSundayFirst();
    for (QString &name : names)
        name = asciiLower(name);
    return names;
}

std::optional<QDate> HolidayRuleDate(int year, int month, const QString &rule)
{
    return ParsedDayRule::parse(rule, lowerWeekdayNames()).dateIn(year, month);
}

QString HolidayNamesFor(const GridTable &table, QDate date)
{
    if (!date.isValid() || table.columnCount() < HolidayColumn::Count)
        return {};
    const QString monthName = asciiLower(QLocale().monthName(date.month(), QLocale::LongFormat));
    QString result;
    for (int row = 1; row <= table.lastRow(); ++row) {
        // A substring test, so a cell that names several months applies in each of them; an empty
        // cell matches none.
        if (!asciiLower(table.cell(HolidayColumn::Month, row)).contains(monthName))
            continue;
        const auto ruleDate
            = HolidayRuleDate(date.year(), date.month(), table.cell(HolidayColumn::DayRule, row));
        // The comparison drops one-time rules of other years and days that SafeEncodeDate moved
        // elsewhere.
        if (ruleDate && *ruleDate == date) {
            if (!result.isEmpty())
                result += QStringLiteral("; ");
            result += table.cell(HolidayColumn::Name, row);
        }
    }
    return result;
}

HolidayRule HolidayRule::fromRow(const GridTable &table, int row)
{
    HolidayRule rule;
    rule.name = table.cell(HolidayColumn::Name, row);
    rule.month = monthNumber(table.cell(HolidayColumn::Month, row));
    // Keeps the month within 1 to 12, which writeToRow needs to look up its name.
    if (rule.month == 0)
        rule.month = 1;
    const QString dayRule = table.cell(HolidayColumn::DayRule, row);
    // Set before the form is known, so one-time and specific rules also carry a usable ordinal and
    // weekday.
    rule.ordinal = holidayOrdinalWords().first();
    rule.weekday = weekdayNamesSundayFirst().first();
    if (isOneTimeRule(dayRule)) {
        rule.type = Type::OneTime;
        rule.date = oneTimeRuleDate(dayRule);
        return rule;
    }
    rule.type = Type::Annual;
    // The separator is three characters long: "Fourth : Thursday" splits at 6, and the weekday
    // starts at 9.
    const int separator = dayRule.indexOf(QStringLiteral(" : "));
    if (separator >= 0) {
        rule.day = Day::Floating;
        rule.ordinal = dayRule.left(separator).trimmed();
        rule.weekday = dayRule.mid(separator + 3).trimmed();
    } else {
        rule.day = Day::Specific;
        rule.dayOfMonth = wholeNumberOrZero(dayRule);
    }
    return rule;
}

void HolidayRule::writeToRow(GridTable &table, int row) const
{
    // The month columns follow a one-time date because HolidayNamesFor filters on the month name
    // before it reads the day rule. An invalid date leaves the month field in use and writes an
    // empty day rule.
    const int m = type == Type::OneTime && date.isValid() ? date.month() : month;
    table.setCell(HolidayColumn::Name, row, name);
    table.setCell(HolidayColumn::MonthNumber, row, QString::asprintf("%.2d", m));
    table.setCell(HolidayColumn::Month, row, QLocale().monthName(m, QLocale::LongFormat));
    QString dayRule;
    if (type == Type::OneTime)
        dayRule = date.toString(QStringLiteral("yyyyMMdd"));
    else if (day == Day::Specific)
        dayRule = QString::number(dayOfMonth);
    else
        dayRule = QStringLiteral("%1 : %2").arg(ordinal, weekday);
    table.setCell(HolidayColumn::DayRule, row, dayRule);
}
