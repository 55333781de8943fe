#include "mainwindow/ListSort.h"

#include "store/DateFormat.h"
#include "store/GridTable.h"
#include "store/Utility.h"

#include <QLocale>
#include <QStringList>
#include <QTime>

#include <algorithm>
#include <numeric>

namespace ListSort {

namespace {

// A cell as its column's kind reads it, so that a sort reads each cell once.
struct Key
{
    enum class Is { Text, Number, Empty };
    Is is = Is::Text;
    double number = 0;
    QString text;
};

int sign(double a, double b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The locales are made once per sort: making one asks the system each time, which cost a
// day list of a few hundred tasks milliseconds.
struct Locales
{
    QLocale user;
    QLocale c = QLocale::c();
    QStringList starts {user.decimalPoint(), user.groupSeparator(), user.negativeSign(),
                        user.positiveSign(), QStringLiteral("inf"), QStringLiteral("nan")};

    // Whether the text may read as a number in either locale: reading one costs microseconds,
    // and most cells (notes, categories, yes and no) start with a letter. Only the characters
    // a number can begin with pass: a digit of any script, a sign, a separator, or the words
    // for infinity and not-a-number.
    bool mayBeNumber(const QString &t) const
    {
        if (t.isEmpty())
            return false;
        const QChar first = t.front();
        if (first.isDigit() || first == u'+' || first == u'-' || first == u'.' || first == u',')
            return true;
        return std::any_of(starts.begin(), starts.end(), [&](const QString &s) {
            return !s.isEmpty() && t.startsWith(s, Qt::CaseInsensitive);
        });
    }
};

double dateValueIn(const QString &text, const QLocale &locale);

Key keyOf(const QString &text, Kind kind, const Locales &locales)
{
    Key key;
    key.text = text;
    switch (kind) {
    case Kind::Date:
        key.is = Key::Is::Number;
        key.number = dateValueIn(text, locales.user);
        break;
    case Kind::TimeOfDay:
        if (text.isEmpty()) {
            key.is = Key::Is::Empty;
        } else if (const QTime time = readTime(text, locales.user); time.isValid()) {
            key.is = Key::Is::Number;
            key.number = time.msecsSinceStartOfDay();
        }
        break;
    case Kind::Contents: {
        const QString t = text.trimmed();
        bool ok = false;
        double number = 0;
        if (locales.mayBeNumber(t)) {
            number = locales.user.toDouble(t, &ok);
            if (!ok)
                number = locales.c.toDouble(t, &ok);
        }
        if (ok) {
            key.is = Key::Is::Number;
            key.number = number;
        }
        break;
    }
    }
    return key;
}

int compareKeys(const Key &a, const Key &b, Kind kind, Letters letters)
{
    if (a.is == Key::Is::Empty || b.is == Key::Is::Empty)
        return 0;
    if (a.is == Key::Is::Number && b.is == Key::Is::Number)
        return sign(a.number, b.number);
    // A time before a text that is none; elsewhere a number against a text compares as text.
    if (kind == Kind::TimeOfDay && a.is != b.is)
        return a.is == Key::Is::Number ? -1 : 1;
    const int c = QString::compare(a.text, b.text,
                                   letters == Letters::CaseSensitive ? Qt::CaseSensitive
                                                                     : Qt::CaseInsensitive);
    return sign(c, 0);
}

QString withoutWeekday(const QString &text, const QLocale &locale)
{
    for (int day = 1; day <= 7; ++day) {
        for (const QString &name : {locale.dayName(day, QLocale::LongFormat),
                                    locale.dayName(day, QLocale::ShortFormat)}) {
            if (text.startsWith(name, Qt::CaseInsensitive) && text.size() > name.size()
                && text[name.size()].isSpace())
                return text.mid(name.size()).trimmed();
        }
    }
    return text;
}

} // namespace

Kind Rule::kindOf(int column) const
{
    for (const auto &[c, kind] : kinds) {
        if (c == column)
            return kind;
    }
    return Kind::Contents;
}

Rule Rule::taskList(int timeColumn)
{
    Rule rule {Letters::CaseSensitive, Ties::FollowingColumns, {}};
    if (timeColumn >= 0)
        rule.kinds.emplace_back(timeColumn, Kind::TimeOfDay);
    return rule;
}

double dateValue(const QString &text)
{
    return dateValueIn(text, QLocale());
}

namespace {

double dateValueIn(const QString &text, const QLocale &locale)
{
    const QString t = withoutWeekday(text.trimmed(), locale);
    if (t.isEmpty())
        return 0;
    const QString &pattern = DateFormat::current().shortDate;
    QDate date = locale.toDate(t, pattern);
    QTime time(0, 0);
    if (!date.isValid()) {
        const qsizetype space = t.indexOf(u' ');
        if (space < 0)
            return 0;
        date = locale.toDate(t.left(space), pattern);
        time = readTime(t.mid(space + 1), locale);
        if (!date.isValid() || !time.isValid())
            return 0;
    }
    return dayNumber(date) + time.msecsSinceStartOfDay() / 86400000.0;
}

} // namespace

int compareCells(const QString &a, const QString &b, Kind kind, Letters letters)
{
    const Locales locales;
    return compareKeys(keyOf(a, kind, locales), keyOf(b, kind, locales), kind, letters);
}

bool sortRows(GridTable &table, int column, Direction direction, const Rule &rule)
{
    const int rows = table.rowCount();
    const int columns = table.columnCount();
    if (rows < 3 || column < 0 || column >= columns)
        return false;
    const int lastColumn = rule.ties == Ties::FollowingColumns ? columns - 1 : column;
    std::vector<Kind> kinds;
    std::vector<std::vector<Key>> keys; // by column from the sort column, then by row
    const Locales locales;
    for (int c = column; c <= lastColumn; ++c) {
        kinds.push_back(rule.kindOf(c));
        std::vector<Key> &k = keys.emplace_back(static_cast<size_t>(rows));
        for (int r = 1; r < rows; ++r)
            k[static_cast<size_t>(r)] = keyOf(table.cell(c, r), kinds.back(), locales);
    }
    std::vector<int> order(static_cast<size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    // "Empty equals anything" is not a strict order; a stable merge sort copes with that and
    // keeps rows that compare equal in their present order.
    std::stable_sort(order.begin() + 1, order.end(), [&](int ra, int rb) {
        for (size_t c = 0; c < keys.size(); ++c) {
            const int r = compareKeys(keys[c][static_cast<size_t>(ra)],
                                      keys[c][static_cast<size_t>(rb)], kinds[c], rule.letters);
            if (r != 0)
                return direction == Direction::Ascending ? r < 0 : r > 0;
        }
        return false;
    });
    table.permuteRows(order);
    return true;
}

bool sortRows(GridTable &table, int column, Direction direction, int timeColumn)
{
    return sortRows(table, column, direction, Rule::taskList(timeColumn));
}

} // namespace ListSort
