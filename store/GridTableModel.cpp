/*
 * Answers Qt's views straight from the table and keeps no copy of a cell, so the table must
 * outlive the model.
 */
#include "GridTableModel.h"

#include "GridTable.h"
#include "Utility.h"

GridTableModel::GridTableModel(GridTable *table, int doneColumn, QObject *parent)
    : QAbstractTableModel(parent)
    , m_table(table)
    , m_doneColumn(doneColumn)
{
}

void GridTableModel::refresh()
{
    // A reset invalidates persistent indexes, so views lose their selection and current cell.
    beginResetModel();
    endResetModel();
}

int GridTableModel::rowCount(const QModelIndex &parent) const
{
    // The title row is left out: a table of titles alone has 0 model rows.
    return parent.isValid() ? 0 : m_table->rowCount() - 1;
}

int GridTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_table->columnCount();
}

QVariant GridTableModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QString &text = m_table->cell(index.column(), tableRow(index));
    switch (role) {
    case Qt::DisplayRole:
        // A note of several lines shows its first line; the memo shows all of it.
        return firstLine(text);
    case Qt::ToolTipRole:
    case FullTextRole:
        return text;
    case DoneRole:
        // A negative m_doneColumn makes every row read as not done; the match is exact, so "yes"
        // does not count.
        return m_doneColumn >= 0 && m_table->cell(m_doneColumn, tableRow(index)) == u"Yes";
    default:
        return {};
    }
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_table->columnCount() ? m_table->cell(section, 0)
                                                                : QVariant();
    return section + 1;
}
