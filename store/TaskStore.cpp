#include "TaskStore.h"

#include "GridFile.h"
#include "RowFilter.h"
#include "Utility.h"
#include "Workers.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>
#include <numeric>

namespace {

const QStringList &storeTitles()
{
    static const QStringList titles
        = {QStringLiteral("Key"),  QStringLiteral("Time"), QStringLiteral("Category"),
           QStringLiteral("What"), QStringLiteral("Done"), QStringLiteral("Alarm")};
    return titles;
}

} // namespace

TaskStore::TaskStore()
    : m_table(kColumns, 1)
    , m_keys(1)
{
    keepKeysAndNotesPlain(m_table);
    m_table.setTitles(storeTitles());
}

bool TaskStore::isShown(int row) const
{
    return !m_filter || m_filter->PassesFilter(cell(Done, row), cell(Category, row));
}

TaskStore::KeyInfo TaskStore::readKey(QStringView key)
{
    return {dayOf(keyValue(key))};
}

double TaskStore::keyValue(QStringView key)
{
    // The common "38353.101" is read by hand; anything else goes to the C library.
    QStringView k = key.trimmed();
    qsizetype i = 0;
    const bool negative = i < k.size() && k[i] == u'-';
    if (i < k.size() && (k[i] == u'-' || k[i] == u'+'))
        ++i;
    double whole = 0, fraction = 0, scale = 1;
    int digits = 0;
    for (; i < k.size() && isDigit(k[i]) && digits < 15; ++i, ++digits)
        whole = whole * 10 + (k[i].unicode() - '0');
    if (i < k.size() && k[i] == u'.') {
        ++i;
        for (int n = 0; i < k.size() && isDigit(k[i]) && n < 15; ++i, ++n) {
            fraction = fraction * 10 + (k[i].unicode() - '0');
            scale *= 10;
            ++digits;
        }
    }
    if (i == k.size() && digits > 0) {
        const double v = whole + fraction / scale;
        return negative ? -v : v;
    }
    if (k.isEmpty())
        return 0;
    // Keys always use "." whatever the user's decimal separator: the C locale reads them.
    bool ok = false;
    const double v = pointOnlyLocale().toDouble(k, &ok);
    return ok && std::isfinite(v) ? v : 0;
}

int TaskStore::keyDay(QStringView key)
{
    return readKey(key).day();
}

QString TaskStore::makeKey(int day, int sequence)
{
    return QString::number(day) + u'.' + QString::number(sequence);
}

void TaskStore::setCell(int column, int row, const QString &text)
{
    m_table.setCell(column, row, text);
    if (column == Key)
        m_keys[row] = readKey(text);
    // Any column may decide the order of rows with equal keys.
    m_tidy = false;
    ++m_changes;
}

void TaskStore::removeRow(int row)
{
    m_table.removeRows(row, 1);
    m_keys.erase(m_keys.begin() + row);
    if (row < m_sortedEnd)
        --m_sortedEnd;
    if (m_keys.empty()) // the title row always stays
        m_keys.resize(1);
    ++m_changes;
}

std::vector<double> TaskStore::keyValues() const
{
    const int rows = m_table.rowCount();
    std::vector<double> values(static_cast<size_t>(rows));
    const int parts = rows < 65'536 ? 1 : Workers::available();
    Workers::inParallel(parts, [&](int i) {
        const int begin = static_cast<int>(qsizetype(rows) * i / parts);
        const int end = static_cast<int>(qsizetype(rows) * (i + 1) / parts);
        for (int r = std::max(begin, 1); r < end; ++r)
            values[static_cast<size_t>(r)] = keyValue(m_table.cell(Key, r));
    });
    return values;
}

void TaskStore::rebuildKeys()
{
    const int rows = m_table.rowCount();
    m_keys.assign(rows, KeyInfo {});
    // Every key's text lies in a heap block of its own: a large store reads them on a few
    // workers, whose waits for memory overlap. Each worker also finds the first row of its
    // stretch that is out of order, so the sort needs no second pass over the keys.
    const int parts = rows < 65'536 ? 1 : Workers::available();
    std::vector<int> unordered(static_cast<size_t>(parts), rows);
    Workers::inParallel(parts, [&](int i) {
        const int begin = 1 + static_cast<int>(qsizetype(rows - 1) * i / parts);
        const int end = 1 + static_cast<int>(qsizetype(rows - 1) * (i + 1) / parts);
        double previous = begin > 1 ? keyValue(m_table.cell(Key, begin - 1)) : 0;
        int &first = unordered[static_cast<size_t>(i)];
        for (int r = begin; r < end; ++r) {
            const double value = keyValue(m_table.cell(Key, r));
            m_keys[r] = {dayOf(value)};
            if (r >= 2 && first == rows
                && (value < previous || (value == previous && textsLess(r, r - 1))))
                first = r;
            previous = value;
        }
    });
    m_sortedEnd = m_table.rowCount();
    m_firstUnordered = *std::min_element(unordered.begin(), unordered.end());
    m_firstUnorderedAt = m_changes;
    m_pendingMaxSequence.clear();
    m_tidy = false;
}

void TaskStore::keepKeysAndNotesPlain(GridTable &table)
{
    // Every key and nearly every note differs from the others.
    table.keepPlain(Key);
    table.keepPlain(What);
}

void TaskStore::load(const QString &path)
{
    GridTable table(kColumns, 1);
    keepKeysAndNotesPlain(table);
    GridFile::load(table, path);
    try {
        replaceTable(std::move(table));
    } catch (const std::bad_alloc &) {
        // The store is left as it was, as after any other damaged file.
        throw GridFileError(
            QStringLiteral("The file %1 is damaged: it is too large to read.").arg(path));
    }
}

void TaskStore::replaceTable(GridTable table)
{
    // What may run out of memory comes first, before the store is touched.
    std::vector<KeyInfo> keys;
    if (table.columnCount() < kColumns)
        table.setSize(kColumns, table.rowCount());
    keepKeysAndNotesPlain(table);
    keys.reserve(static_cast<size_t>(table.rowCount()));
    m_table = std::move(table);
    m_keys = std::move(keys);
    rebuildKeys();
    const quint64 before = m_changes;
    tidyAndSort();
    m_loadedAsRead = m_changes == before;
    ++m_changes;
}

void TaskStore::save(const QString &path) const
{
    GridFile::save(m_table, path);
}

bool TaskStore::rowLess(int a, int b) const
{
    if (m_keys[a].date != m_keys[b].date)
        return m_keys[a].date < m_keys[b].date;
    const double x = keyValue(m_table.cell(Key, a)), y = keyValue(m_table.cell(Key, b));
    if (x != y)
        return x < y;
    return textsLess(a, b);
}

bool TaskStore::textsLess(int a, int b) const
{
    for (int c = Time; c <= Alarm; ++c) {
        const int cmp = QString::compare(m_table.cell(c, a), m_table.cell(c, b), Qt::CaseSensitive);
        if (cmp != 0)
            return cmp < 0;
    }
    return false;
}

std::pair<int, int> TaskStore::dayRange(int day) const
{
    const auto begin = m_keys.begin() + 1, end = m_keys.begin() + m_sortedEnd;
    if (begin >= end)
        return {1, 0};
    const auto lo
        = std::lower_bound(begin, end, day, [](const KeyInfo &k, int d) { return k.day() < d; });
    const auto hi
        = std::upper_bound(lo, end, day, [](int d, const KeyInfo &k) { return d < k.day(); });
    return {static_cast<int>(lo - m_keys.begin()), static_cast<int>(hi - m_keys.begin()) - 1};
}

int TaskStore::FindNextStoreFraction(int day) const
{
    int largest = -1;
    const auto [first, last] = dayRange(day);
    for (int r = first; r <= last; ++r) {
        const QString &key = m_table.cell(Key, r);
        const int dot = key.indexOf(u'.');
        largest = std::max(
            largest, wholeNumberOrZero(dot < 0 ? QStringView(key) : QStringView(key).mid(dot + 1)));
    }
    const auto pending = m_pendingMaxSequence.find(day);
    if (pending != m_pendingMaxSequence.end())
        largest = std::max(largest, pending->second);
    if (largest == INT_MAX) // a hand-edited sequence; one more would wrap to another date
        return largest;
    return largest > 0 ? largest + 1 : 100;
}

int TaskStore::firstShownRow(int day) const
{
    const auto [first, last] = dayRange(day);
    for (int r = first; r <= last; ++r)
        if (isShown(r))
            return r;
    return -1;
}

int TaskStore::countShownRows(int row) const
{
    int count = 1;
    const int day = m_keys[row].day();
    for (int r = row + 1; r < m_sortedEnd && m_keys[r].day() == day; ++r)
        count += isShown(r) ? 1 : 0;
    return count;
}

int TaskStore::dateDoneState(int day, bool askDone, bool askNotDone, int *firstRow) const
{
    const int row = firstShownRow(day);
    if (firstRow)
        *firstRow = row;
    if (row < 0 || (!askDone && !askNotDone))
        return -1;
    for (int r = row; r < m_sortedEnd && m_keys[r].day() == day; ++r) {
        if (!isShown(r))
            continue;
        const QString &done = m_table.cell(Done, r);
        if (askDone && done == QLatin1String("Yes"))
            return 1;
        if (askNotDone && done == QLatin1String("No"))
            return 2;
    }
    return -1;
}

void TaskStore::readFromStore(int day, GridTable &dayList) const
{
    const int first = firstShownRow(day);
    if (first < 0) {
        dayList.setRowCount(2);
        clearTableBody(dayList);
        return;
    }
    dayList.setRowCount(countShownRows(first) + 1);
    clearTableBody(dayList);
    int out = 1;
    for (int r = first; r < m_sortedEnd && m_keys[r].day() == day; ++r) {
        if (!isShown(r))
            continue;
        for (int c = 0; c < kDayColumns && c < dayList.columnCount(); ++c)
            dayList.setCell(c, out, m_table.cell(c + 1, r));
        ++out;
    }
}

void TaskStore::writeToStore(int day, const GridTable &dayList, const QString &path)
{
    writeToStore(day, dayList);
    save(path);
}

void TaskStore::writeToStore(int day, const GridTable &dayList)
{
    ensureSorted();
    // The date's rows stay between its neighbours and are ordered below: a tidy store stays so.
    const bool tidy = m_tidy;
    auto [first, last] = dayRange(day);
    if (first > last) // no row of that date: its rows go where the date belongs
        last = first - 1;
    // The date's hidden rows stay as they are; its shown rows give way to the day list's.
    std::vector<std::vector<QString>> rows;
    for (int r = first; r <= last; ++r)
        if (!isShown(r)) {
            const auto cells = m_table.rowCells(r);
            rows.emplace_back(cells.begin(), cells.end());
        }
    for (int i = 1; i < dayList.rowCount(); ++i) {
        if (dayList.cell(0, i).isEmpty())
            continue; // the blank row of an empty date is not written
        std::vector<QString> cells(kColumns);
        cells[Key] = makeKey(day, i + 100);
        for (int c = 0; c < kDayColumns && c < dayList.columnCount(); ++c)
            cells[c + 1] = dayList.cell(c, i);
        rows.push_back(std::move(cells));
    }
    const int oldCount = last - first + 1;
    const int newCount = static_cast<int>(rows.size());
    m_table.resizeRowRange(first, oldCount, newCount);
    if (newCount > oldCount)
        m_keys.insert(m_keys.begin() + first + oldCount, newCount - oldCount, KeyInfo {});
    else
        m_keys.erase(m_keys.begin() + first + newCount, m_keys.begin() + first + oldCount);
    m_sortedEnd += newCount - oldCount;
    for (int i = 0; i < newCount; ++i) {
        m_table.setRowCells(first + i, rows[i]);
        m_keys[first + i] = readKey(rows[i][Key]);
    }
    // Put the date's few rows in order here so that the sort below finds a sorted store.
    std::vector<int> order(newCount);
    std::iota(order.begin(), order.end(), first);
    std::sort(order.begin(), order.end(), [this](int a, int b) { return rowLess(a, b); });
    for (int i = 0; i < newCount; ++i) {
        m_table.setRowCells(first + i, rows[order[i] - first]);
        m_keys[first + i] = readKey(rows[order[i] - first][Key]);
    }
    ++m_changes;
    m_tidy = tidy;
    tidyAndSort();
}

void TaskStore::addDatedTask(int day, int sequence, const Task &task)
{
    const int row = m_table.rowCount();
    m_table.insertRows(row, 1);
    const QString key = makeKey(day, sequence);
    m_table.setCell(Key, row, key);
    m_table.setCell(Time, row, task.time);
    m_table.setCell(Category, row, task.category);
    m_table.setCell(What, row, task.what);
    m_table.setCell(Done, row, task.done);
    m_table.setCell(Alarm, row, task.alarm);
    m_keys.push_back(readKey(key));
    ++m_changes;
    int &largest = m_pendingMaxSequence.try_emplace(day, -1).first->second;
    largest = std::max(largest, sequence);
}

void TaskStore::ensureSorted()
{
    if (m_sortedEnd != m_table.rowCount())
        tidyAndSort();
}

void TaskStore::tidyAndSort()
{
    if (m_tidy && m_sortedEnd == m_table.rowCount()) {
        m_pendingMaxSequence.clear();
        return;
    }
    // Where the rows may first be out of order: found when the keys were read, or where rows
    // were added to a store in order.
    int orderedUpTo = 2;
    if (m_firstUnorderedAt == m_changes)
        orderedUpTo = m_firstUnordered;
    else if (m_tidy)
        orderedUpTo = m_sortedEnd;
    // Rows without a key go first, keeping the order of the rest.
    std::vector<char> keep(m_table.rowCount(), 1);
    int sortedKept = 1;
    for (int r = 1; r < m_table.rowCount(); ++r) {
        keep[r] = !m_table.cell(Key, r).isEmpty();
        if (keep[r] && r < m_sortedEnd)
            ++sortedKept;
    }
    if (std::find(keep.begin(), keep.end(), 0) != keep.end()) {
        m_table.removeRowsUnless([&](int r) { return keep[r] != 0; });
        int out = 0;
        for (size_t r = 0; r < keep.size(); ++r)
            if (keep[r])
                m_keys[out++] = m_keys[r];
        m_keys.resize(out);
        // Removed rows move the others up: only a store in order before says where to look.
        orderedUpTo = m_tidy ? sortedKept : 2;
        m_sortedEnd = sortedKept;
        ++m_changes;
    }

    const int rows = m_table.rowCount();
    // The rows up to the first one out of order are sorted already: a file another program
    // added rows to at its end is a sorted store with a few new rows.
    int sorted = std::clamp(orderedUpTo, std::min(2, rows), rows);
    while (sorted < rows && !rowLess(sorted, sorted - 1))
        ++sorted;
    if (sorted == rows) {
        m_sortedEnd = rows;
        m_pendingMaxSequence.clear();
        m_tidy = true;
        return;
    }
    std::vector<int> order(rows);
    std::iota(order.begin(), order.end(), 0);
    const bool fewNew = static_cast<qint64>(rows - sorted) * 8 < rows;
    // Either sort meets rows of one date again and again: their key numbers are read first,
    // once each, on the key workers.
    const std::vector<double> values = keyValues();
    if (fewNew) {
        // A sorted store with a few new rows: sort the new ones and merge, in one pass.
        const auto mergeLess = [&](int a, int b) {
            const double x = values[static_cast<size_t>(a)], y = values[static_cast<size_t>(b)];
            return x != y ? x < y : textsLess(a, b);
        };
        std::sort(order.begin() + sorted, order.end(), mergeLess);
        std::inplace_merge(order.begin() + 1, order.begin() + sorted, order.end(), mergeLess);
    } else {
        // Sorted as (key, row) pairs side by side: the comparisons read memory in order instead
        // of jumping through the keys of the whole store.
        std::vector<std::pair<double, int>> byKey(static_cast<size_t>(rows - 1));
        for (int r = 1; r < rows; ++r)
            byKey[r - 1] = {values[static_cast<size_t>(r)], r};
        std::sort(byKey.begin(), byKey.end(), [this](const auto &x, const auto &y) {
            return x.first != y.first ? x.first < y.first : textsLess(x.second, y.second);
        });
        for (int r = 1; r < rows; ++r)
            order[r] = byKey[r - 1].second;
    }
    if (fewNew) {
        // The new rows are taken out and put back where they belong, one by one: the rows
        // between them stay where they are, in the chunks they share with a save's snapshot.
        std::vector<std::vector<QString>> added;
        added.reserve(static_cast<size_t>(rows - sorted));
        for (int r = sorted; r < rows; ++r) {
            const GridTable::Row cells = m_table.rowCells(r);
            added.emplace_back(cells.begin(), cells.end());
        }
        m_table.removeRows(sorted, rows - sorted);
        for (int r = 1; r < rows; ++r) {
            if (order[r] < sorted)
                continue;
            m_table.insertRows(r, 1);
            m_table.setRowCells(r, added[static_cast<size_t>(order[r] - sorted)]);
        }
    } else {
        m_table.permuteRows(order);
    }
    std::vector<KeyInfo> keys(rows);
    for (int r = 0; r < rows; ++r)
        keys[r] = m_keys[order[r]];
    m_keys = std::move(keys);
    m_sortedEnd = rows;
    m_pendingMaxSequence.clear();
    m_tidy = true;
    ++m_changes;
}

void TaskStore::SortGridStore(const QString &path)
{
    tidyAndSort();
    save(path);
}
