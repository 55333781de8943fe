/*
 * Shows one-time rules as dates: data() sends the day rule column's display text through
 * displayText and leaves other roles and columns to the base model.
 */
#include "HolidayTableModel.h"

#include "holidays/HolidayRules.h"
#include "store/DateFormat.h"
#include "store/GridTable.h"

HolidayTableModel::HolidayTableModel(GridTable *table, QObject *parent)
    : GridTableModel(table, -1, parent)
{
}

QString HolidayTableModel::displayText(const GridTable &table, int column, int row)
{
    const QString &text = table.cell(column, row);
    // Row 0 holds the titles. Digits that name no date, such as "20230229", show as they stand.
    if (column == HolidayColumn::DayRule && row > 0 && isOneTimeRule(text)) {
        const QDate date = oneTimeRuleDate(text);
        if (date.isValid())
            return DateFormat::format(QStringLiteral("ddddd"), date);
    }
    return text;
}

QVariant HolidayTableModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DisplayRole && index.isValid() && index.column() == HolidayColumn::DayRule)
        return displayText(*table(), index.column(), tableRow(index));
    return GridTableModel::data(index, role);
}
