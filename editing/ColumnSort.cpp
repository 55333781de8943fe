/*
 * Turns the cells of one column into sort keys and reorders the table's rows by them. sortRows
 * builds a key per data row with keyOf, sorts a list of row numbers with compareKeys and hands it
 * to the table in one step. compare uses the same two functions, so both judge a pair of cells
 * alike. Reading follows the user's locale and date formats.
 */
#include "editing/ColumnSort.h"

#include "store/DateFormat.h"
#include "store/GridTable.h"
#include "store/Utility.h"

#include <QLocale>

#include <algorithm>
#include <numeric>
#include <vector>

namespace ColumnSort {

namespace {

struct SortKey
{
    bool isNumber = false;
    bool isTime = false;
    double number = 0;
    QString text;
};

// A number is tried before a time of day. The text is kept for both because compareKeys falls back
// to it when the other cell is of a different sort.
SortKey keyOf(const QString &text, Kind kind)
{
    SortKey key;
    if (kind == Kind::Dates) {
        key.isNumber = true;
        key.number = dateValue(text);
        return key;
    }
    key.text = text;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return key;
    bool ok = false;
    const double number = QLocale().toDouble(t, &ok);
    if (ok) {
        key.isNumber = true;
        key.number = number;
        return key;
    }
    const QTime time = readTime(t);
    if (time.isValid()) {
        key.isTime = true;
        key.number = time.msecsSinceStartOfDay();
    }
    return key;
}

int compareKeys(const SortKey &a, const SortKey &b)
{
    if ((a.isNumber && b.isNumber) || (a.isTime && b.isTime))
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    return QString::compare(a.text, b.text, Qt::CaseInsensitive);
}

// Whitespace must follow the name: with English names "Mon 5/6/2024" loses "Mon", while "Monday"
// alone stays as it is.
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

double dateValue(const QString &text)
{
    const QLocale locale;
    const QString t = withoutWeekday(text.trimmed(), locale);
    if (t.isEmpty())
        return 0;
    const QString &pattern = DateFormat::current().shortDate;
    QDate date = locale.toDate(t, pattern);
    QTime time(0, 0);
    // Not a plain date, so the text is split at its first blank into date and time; 18:00 adds
    // 0.75 to the day number.
    if (!date.isValid()) {
        const qsizetype space = t.indexOf(u' ');
        if (space < 0)
            return 0;
        date = locale.toDate(t.left(space), pattern);
        time = readTime(t.mid(space + 1));
        if (!date.isValid() || !time.isValid())
            return 0;
    }
    return dayNumber(date) + time.msecsSinceStartOfDay() / 86400000.0;
}

int compare(const QString &a, const QString &b, Kind kind)
{
    return compareKeys(keyOf(a, kind), keyOf(b, kind));
}

void sortRows(GridTable &table, int column, Order order, Kind kind)
{
    const int rows = table.rowCount();
    if (rows < 3 || column < 0 || column >= table.columnCount())
        return;
    std::vector<SortKey> keys(rows);
    for (int r = 1; r < rows; ++r)
        keys[r] = keyOf(table.cell(column, r), kind);
    // rowOrder[i] is the old number of the row that belongs at i; sorting starts behind the first
    // element, so the title row stays.
    std::vector<int> rowOrder(rows);
    std::iota(rowOrder.begin(), rowOrder.end(), 0);
    std::stable_sort(rowOrder.begin() + 1, rowOrder.end(), [&](int x, int y) {
        const int c = compareKeys(keys[x], keys[y]);
        // Descending swaps the test; reversing an ascending result would turn equal rows around.
        return order == Order::Ascending ? c < 0 : c > 0;
    });
    table.permuteRows(rowOrder);
}

} // namespace ColumnSort
