/*
 * Lists built-in holidays by country as preview lines and turns such a line into a rule row.
 * previewEntries walks the builtIn() rows, lets dateText spell out each code, and adds computed
 * feasts for the two lunar lists. addToGrid recognises a line by its shape alone, so the layouts
 * of dateText and the character positions in addToGrid must change together. Preview abbreviations
 * are English, while the names stored in the grid come from the locale.
 */
#include "InternationalHolidays.h"

#include "holidays/HolidayRules.h"
#include "holidays/LunarFeasts.h"
#include "store/GridTable.h"
#include "store/Utility.h"

#include <QDate>
#include <QLocale>
#include <QSet>

#include <algorithm>

namespace InternationalHolidays {

namespace {

// Three letters each, a width that dateText and addToGrid both count on.
const char16_t *const kMonths[] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                   u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
const char16_t *const kDays[] = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};

// 1 … 12 for an English month abbreviation (any case), 0 when none.
int englishMonth(QStringView abbreviation)
{
    for (int m = 0; m < 12; ++m)
        if (abbreviation.compare(QStringView(kMonths[m]), Qt::CaseInsensitive) == 0)
            return m + 1;
    return 0;
}

// 1 (Sunday) … 7 for an English day abbreviation (any case), 0 when none.
int englishDay(QStringView abbreviation)
{
    for (int d = 0; d < 7; ++d)
        if (abbreviation.compare(QStringView(kDays[d]), Qt::CaseInsensitive) == 0)
            return d + 1;
    return 0;
}

QString monthText(int month)
{
    return QString::asprintf("%.2d", month);
}

QString longMonth(int month)
{
    return QLocale().monthName(month, QLocale::LongFormat);
}

// The month of an English abbreviation as the long month name; the text itself otherwise.
QString monthNameOf(QStringView abbreviation)
{
    const int m = englishMonth(abbreviation);
    return m != 0 ? longMonth(m) : abbreviation.toString();
}

QString entry(const QString &date, const QString &name)
{
    // addToGrid splits at the first tab, so the date text must not hold one.
    return date + u'\t' + name;
}

// Rosh Hashanah carries its year's number; every other holiday is known by its name alone.
QString feastKey(const QString &name)
{
    static const QString rosh = QStringLiteral("Rosh Hashanah");
    return name.startsWith(rosh) ? rosh : name;
}

} // namespace

QStringList countries()
{
    // The two lunar entries stand at positions 23 and 24, the values of ChristianLunar and
    // JewishLunar; an entry inserted before them would break that match.
    return {QStringLiteral("Australia"),
            QStringLiteral("Austria"),
            QStringLiteral("Belgium"),
            QStringLiteral("Brazil"),
            QStringLiteral("Canada - English"),
            QStringLiteral("Canada - French"),
            QStringLiteral("Denmark"),
            QStringLiteral("Finland"),
            QStringLiteral("France"),
            QStringLiteral("Germany"),
            QStringLiteral("Ireland"),
            QStringLiteral("Italy"),
            QStringLiteral("Japan"),
            QStringLiteral("Netherlands"),
            QStringLiteral("New Zealand"),
            QStringLiteral("Norway"),
            QStringLiteral("Portugal"),
            QStringLiteral("South Africa"),
            QStringLiteral("Spain"),
            QStringLiteral("Sweden"),
            QStringLiteral("Switzerland"),
            QStringLiteral("United Kingdom"),
            QStringLiteral("United States"),
            QStringLiteral("CHRISTIAN LUNAR"),
            QStringLiteral("JEWISH LUNAR")};
}

QString ordinalSuffix(int number)
{
    // 11, 12 and 13 fall to the default and get "th", unlike 21, 22 and 23.
    switch (number) {
    case 1:
    case 21:
    case 31:
        return QStringLiteral("st");
    case 2:
    case 22:
    case 32:
        return QStringLiteral("nd");
    case 3:
    case 23:
    case 33:
        return QStringLiteral("rd");
    default:
        return QStringLiteral("th");
    }
}

QString dateText(const QString &code)
{
    // Tested first because a date code can also start with 1 to 5. "20040411" becomes "11 Apr
    // 2004:", and the colon at position 11 is how addToGrid knows this form. The clamp keeps the
    // index inside kMonths.
    if (code.size() == 8 && countDigits(code) == 8) {
        const int m = std::clamp(wholeNumberOrZero(QStringView(code).mid(4, 2)), 1, 12);
        return code.mid(6, 2) + u' ' + QString::fromUtf16(kMonths[m - 1]) + u' ' + code.left(4)
            + u':';
    }
    // "45Nov" has k = 4 and w = 5 and becomes "4th Thu in Nov". A missing weekday digit counts as
    // Sunday, and the clamp keeps w inside kDays.
    if (!code.isEmpty() && code[0] >= u'1' && code[0] <= u'5') {
        static const char16_t *const ordinals[] = {u"1st", u"2nd", u"3rd", u"4th", u"Last"};
        const int k = code[0].unicode() - u'0';
        const int w = std::clamp(code.size() > 1 ? code[1].unicode() - u'0' : 1, 1, 7);
        return QString::fromUtf16(ordinals[k - 1]) + u' ' + QString::fromUtf16(kDays[w - 1])
            + QStringLiteral(" in ") + code.mid(2, 3);
    }
    // What remains is month letters and a day: "Dec25" becomes "Dec 25th".
    const int day = wholeNumberOrZero(QStringView(code).mid(3));
    return code.left(3) + u' ' + QString::number(day) + ordinalSuffix(day);
}

QStringList previewEntries(int country, int lastYear)
{
    QStringList entries;
    // Years each lunar holiday already has a built-in row for.
    QHash<QString, QSet<int>> covered;
    for (const HolidayStructure &h : builtIn()) {
        if (h.country < country)
            continue;
        // Stopping here relies on the rows being ordered by country.
        if (h.country > country)
            break;
        const QString code = QString::fromLatin1(h.code);
        const QString name = QString::fromUtf8(h.name);
        entries << entry(dateText(code), name);
        // Only codes with a full date cover a year; the year is their first four digits.
        if (countDigits(code) == 8)
            covered[feastKey(name)].insert(wholeNumberOrZero(QStringView(code).left(4)));
    }
    // For ordinary countries the built-in rows are the whole list and lastYear plays no part.
    if (country != ChristianLunar && country != JewishLunar)
        return entries;
    std::vector<LunarFeasts::Feast> computed;
    for (int year = FirstLunarYear; year <= lastYear; ++year) {
        const auto feasts = country == ChristianLunar ? LunarFeasts::christianFeasts(year)
                                                      : LunarFeasts::jewishFeasts(year);
        for (const auto &feast : feasts)
            if (!covered.value(feastKey(feast.name)).contains(feast.date.year()))
                computed.push_back(feast);
    }
    // Being stable, the sort keeps feasts that share a date in the order they were computed.
    std::stable_sort(computed.begin(), computed.end(),
                     [](const auto &a, const auto &b) { return a.date < b.date; });
    // Passing through dateText gives computed feasts the same form as built-in dates, so addToGrid
    // can read them back.
    for (const auto &feast : computed)
        entries << entry(dateText(feast.date.toString(QStringLiteral("yyyyMMdd"))), feast.name);
    return entries;
}

void addToGrid(GridTable &grid, int row, const QString &text)
{
    // The row that stood here and those below move down; the cells of the new one are filled at
    // the end.
    grid.insertRows(row, 1);
    const int tab = text.indexOf(u'\t');
    // Without a tab the whole text is the date and the name stays empty.
    const QString date = tab >= 0 ? text.left(tab) : text;
    const QString name = tab >= 0 ? text.mid(tab + 1) : QString();
    QString monthName, dayRule;
    int month = 0;
    if (date.indexOf(u':') == 11) {
        // "11 Apr 2004:"
        month = englishMonth(QStringView(date).mid(3, 3));
        if (month == 0)
            month = 1;
        monthName = longMonth(month);
        // Puts the parts in yyyymmdd order: "11 Apr 2004:" gives "2004" + "04" + "11", an 8-digit
        // one-time rule.
        dayRule = date.mid(7, 4) + monthText(month) + date.left(2);
    } else if (!(date.startsWith(QStringLiteral("Last"))
                 || (!date.isEmpty() && date[0] >= u'1' && date[0] <= u'4'))) {
        // "Dec 25th"
        monthName = monthNameOf(QStringView(date).left(3));
        // Takes the digits after the first space, so "Dec 25th" gives "25" and the suffix drops
        // out. Without a space the day rule stays empty.
        const int space = date.indexOf(u' ');
        for (QChar c : QStringView(date).mid(space < 0 ? date.size() : space + 1))
            if (isDigit(c))
                dayRule += c;
        month = monthNumber(monthName);
    } else {
        // "4th Thu in Nov"
        const int in = date.indexOf(QStringLiteral(" in "));
        monthName = monthNameOf(in >= 0 ? QStringView(date).mid(in + 4, 3) : QStringView());
        month = monthNumber(monthName);
        // Four characters are enough for the longest mark, "last", and the marks stand in the same
        // order as holidayOrdinalWords().
        const QString head = asciiLower(date.left(4));
        static const char16_t *const marks[] = {u"1st", u"2nd", u"3rd", u"4th", u"last"};
        const QStringList words = holidayOrdinalWords();
        QString ordinal;
        for (int i = 0; i < 5 && ordinal.isEmpty(); ++i)
            if (head.contains(QStringView(marks[i])))
                ordinal = words[i];
        // In "4th Thu in Nov" the three characters after the first space are "Thu", which becomes
        // the locale's long name. A text that is no English abbreviation is kept as it is.
        const int space = date.indexOf(u' ');
        QString weekday = (space >= 0 ? date.mid(space + 1, 3) : QString()).trimmed();
        if (const int w = englishDay(weekday); w != 0)
            weekday = weekdayNamesSundayFirst()[w - 1];
        // This exact separator is what HolidayRule::fromRow splits on; with English names the
        // example ends as "Fourth : Thursday".
        dayRule = ordinal + QStringLiteral(" : ") + weekday;
    }
    grid.setCell(HolidayColumn::Name, row, name);
    grid.setCell(HolidayColumn::MonthNumber, row, monthText(month));
    grid.setCell(HolidayColumn::Month, row, monthName);
    grid.setCell(HolidayColumn::DayRule, row, dayRule);
}

} // namespace InternationalHolidays
