#pragma once

#include "store/GridTableModel.h"

// The holiday window's model: a one-time rule's 8 digits show as a date in the short date
// format, while the cell keeps its digits.
class HolidayTableModel : public GridTableModel
{
    Q_OBJECT
public:
    explicit HolidayTableModel(GridTable *table, QObject *parent = nullptr);
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The text a cell shows.
    static QString displayText(const GridTable &table, int column, int row);
};
