#pragma once

#include <QAbstractTableModel>

class GridTable;

// The one item model over a task table: model row n is table row n + 1, the titles of row 0
// are the header. The table stays the data; after the program changes it, refresh() tells
// the views.
class GridTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Extra roles the windows draw from.
    enum Role { FullTextRole = Qt::UserRole + 1, DoneRole };

    GridTableModel(GridTable *table, int doneColumn, QObject *parent = nullptr);

    GridTable *table() const { return m_table; }
    void refresh();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    static int tableRow(const QModelIndex &index) { return index.row() + 1; }

private:
    GridTable *m_table;
    int m_doneColumn;
};
