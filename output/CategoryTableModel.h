/*
 * Declares a table model that owns its rows by value and reorders them in place when sorted.
 */
#pragma once

#include "output/ChartCounts.h"

#include <QAbstractTableModel>

#include <vector>

// The charts' category table: "Category", "Done", "Not done", "Total". The counts are
// right-aligned and sort as numbers.
class CategoryTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The values double as positions in the header titles; columnCount, headerData and sort also
    // hold the limit of four columns as plain numbers.
    enum Column { Category = 0, Done = 1, NotDone = 2, Total = 3 };

    explicit CategoryTableModel(QObject *parent = nullptr);

    void setRows(std::vector<ChartCategory> rows);
    // Gives the rows in their present sorted order; the reference sees later changes by setRows
    // and sort.
    const std::vector<ChartCategory> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    std::vector<ChartCategory> m_rows;
};
