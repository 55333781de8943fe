/*
 * Holds the holiday rules and answers date questions from two caches filled on demand.
 * HolidayNamesFor takes a day from year(), which builds a whole year's names from the parsed rows
 * of rowRules(). New rules enter through setGridHoliday, which drops both caches. Const calls fill
 * them too, so one table must not be queried from two threads at once.
 */
#include "HolidayTable.h"

#include "holidays/HolidayRules.h"
#include "store/GridFile.h"

#include <QFile>
#include <QLocale>

HolidayTable::HolidayTable()
    : m_grid(emptyHolidayTable())
{
}

void HolidayTable::setGridHoliday(GridTable grid)
{
    normalise(grid);
    m_grid = std::move(grid);
    // Both caches derive from the old grid, and the parsed rows also hold its row numbers.
    m_years.clear();
    m_rowRules.clear();
    m_rowRulesRead = false;
}

bool HolidayTable::load(const QString &path)
{
    if (!QFile::exists(path)) {
        setGridHoliday(emptyHolidayTable());
        return false;
    }
    // Reading into a local grid means a throw leaves m_grid and the caches untouched.
    GridTable grid;
    GridFile::load(grid, path);
    setGridHoliday(std::move(grid));
    return true;
}

void HolidayTable::loadIfExists(const QString &path)
{
    if (QFile::exists(path))
        load(path);
}

void HolidayTable::save(const QString &path) const
{
    GridFile::save(m_grid, path);
}

void HolidayTable::normalise(GridTable &grid)
{
    if (grid.columnCount() < HolidayColumn::Count || grid.rowCount() < 2)
        grid.setSize(std::max(grid.columnCount(), HolidayColumn::Count),
                     std::max(grid.rowCount(), 2));
    // A file written before the titles existed, or damaged by hand, still shows them.
    const QStringList titles = holidayTitles();
    for (int c = 0; c < HolidayColumn::Count; ++c)
        if (grid.cell(c, 0).isEmpty())
            grid.setCell(c, 0, titles[c]);
}

QString HolidayTable::HolidayNamesFor(QDate date) const
{
    if (!date.isValid())
        return {};
    // Days count from 1 and the array from 0; 31 December of a leap year is day 366, slot 365.
    return year(date.year())[date.dayOfYear() - 1];
}

const std::vector<HolidayTable::RowRule> &HolidayTable::rowRules() const
{
    if (m_rowRulesRead)
        return m_rowRules;
    const QLocale locale;
    QStringList months;
    for (int m = 1; m <= 12; ++m)
        months << asciiLower(locale.monthName(m, QLocale::LongFormat));
    const QStringList weekdays = lowerWeekdayNames();
    QHash<QString, quint16> exactMasks;
    // One month's name can contain another's: where they are "1月" and "11月", November's mask gets
    // bits 0 and 10, or 1025. This keeps the answers equal to the substring test of the plain
    // query.
    for (int exact = 0; exact < 12; ++exact)
        for (int m = 1; m <= 12; ++m)
            if (months[exact].contains(months[m - 1]))
                exactMasks[months[exact]] |= quint16(1u << (m - 1));
    for (int row = 1; row <= m_grid.lastRow(); ++row) {
        const QString month = asciiLower(m_grid.cell(HolidayColumn::Month, row));
        if (month.isEmpty())
            continue;
        // Nearly every row names one month exactly; the substring test is for the others.
        quint16 mask = exactMasks.value(month, 0);
        if (mask == 0)
            for (int m = 1; m <= 12; ++m)
                if (month.contains(months[m - 1]))
                    mask |= quint16(1u << (m - 1));
        if (mask == 0)
            continue;
        m_rowRules.push_back(
            {row, mask, ParsedDayRule::parse(m_grid.cell(HolidayColumn::DayRule, row), weekdays)});
    }
    m_rowRulesRead = true;
    return m_rowRules;
}

const HolidayTable::Year &HolidayTable::year(int y) const
{
    auto it = m_years.constFind(y);
    if (it != m_years.constEnd())
        return **it;
    // The same walk as the plain query, turned around: every rule is tried once in each month
    // it names, and its date collects the name. Row order is kept per date.
    auto names = std::make_shared<Year>();
    for (const RowRule &r : rowRules()) {
        for (int m = 1; m <= 12; ++m) {
            if (!(r.months & (1u << (m - 1))))
                continue;
            const auto date = r.rule.dateIn(y, m);
            // A one-time rule gives the same date for every y and m, so without this check its
            // name would land in wrong years and repeat for each month the row names.
            if (!date || date->year() != y || date->month() != m)
                continue;
            QString &cell = (*names)[date->dayOfYear() - 1];
            if (!cell.isEmpty())
                cell += QStringLiteral("; ");
            cell += m_grid.cell(HolidayColumn::Name, r.row);
        }
    }
    // Clearing before the insert caps the cache at 65 years. It also ends references handed out
    // earlier, so copy from a Year at once, as HolidayNamesFor does.
    if (m_years.size() > 64)
        m_years.clear();
    return **m_years.insert(y, std::move(names));
}
