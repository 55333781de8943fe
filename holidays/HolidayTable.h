#pragma once

#include "holidays/HolidayQuery.h"
#include "holidays/HolidayRules.h"
#include "store/GridTable.h"

#include <QHash>

#include <array>
#include <memory>
#include <vector>

// The program's holiday rules (gridHoliday) and the one query on them. The calendars ask for
// every cell they paint, so the names are worked out once per year and kept until the rules
// change.
class HolidayTable : public HolidayQuery
{
public:
    HolidayTable();

    const GridTable &gridHoliday() const { return m_grid; }
    void setGridHoliday(GridTable grid);

    // Replaces the rules by holiday.grd's. A missing file leaves an empty list and returns
    // false; a damaged one throws GridFileError and leaves the rules as they were.
    bool load(const QString &path);
    // Loads the file only when it exists (the main window's reload after the holiday window).
    void loadIfExists(const QString &path);
    void save(const QString &path) const;

    QString HolidayNamesFor(QDate date) const override;

    // Brings a table of any shape to the holiday table's: four columns, titles, one data row.
    static void normalise(GridTable &grid);

private:
    using Year = std::array<QString, 366>;
    const Year &year(int y) const;
    // Each row's months (bit m - 1 for month m) and day rule, read once per change of the rules.
    struct RowRule
    {
        int row;
        quint16 months;
        ParsedDayRule rule;
    };
    const std::vector<RowRule> &rowRules() const;

    GridTable m_grid;
    mutable std::vector<RowRule> m_rowRules;
    mutable bool m_rowRulesRead = false;
    mutable QHash<int, std::shared_ptr<Year>> m_years;
};
