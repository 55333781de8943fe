/*
 * Presents the chart categories as a flat, sortable four-column table. Rows come in as a whole
 * vector, and the data, header and sort methods work on that one vector. Sorting physically
 * reorders it and then moves the views' persistent indexes to match. One helper picks the count
 * for a column, so the number shown and the number sorted on are the same.
 */
#include "CategoryTableModel.h"

#include <algorithm>

namespace {

// Any column other than Done and NotDone gives the total, so callers deal with Category before
// calling.
int countOf(const ChartCategory &row, int column)
{
    switch (column) {
    case CategoryTableModel::Done:
        return row.done;
    case CategoryTableModel::NotDone:
        return row.notDone;
    default:
        return row.total;
    }
}

} // namespace

CategoryTableModel::CategoryTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

// The reset makes views drop their selection and persistent indexes. The new rows appear in the
// order given; an earlier sort is not applied again.
void CategoryTableModel::setRows(std::vector<ChartCategory> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int CategoryTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells have no children in a table; returning 0 keeps views
    // from treating it as a tree.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CategoryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant CategoryTableModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ChartCategory &row = m_rows[static_cast<size_t>(index.row())];
    if (role == Qt::TextAlignmentRole)
        return index.column() == Category ? QVariant()
                                          : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    if (index.column() == Category)
        return row.category;
    return QString::number(countOf(row, index.column()));
}

QVariant CategoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section > 3)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::TextAlignmentRole)
        return section == Category ? QVariant() : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    static const QString titles[] = {QStringLiteral("Category"), QStringLiteral("Done"),
                                     QStringLiteral("Not done"), QStringLiteral("Total")};
    return titles[section];
}

void CategoryTableModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column > 3)
        return;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const bool ascending = order == Qt::AscendingOrder;
    // Row numbers are sorted instead of the rows, because the old position of each row is needed
    // later to move the indexes.
    std::vector<int> ranked(m_rows.size());
    for (size_t i = 0; i < ranked.size(); ++i)
        ranked[i] = static_cast<int>(i);
    std::stable_sort(ranked.begin(), ranked.end(), [&](int i, int j) {
        const ChartCategory &a = m_rows[static_cast<size_t>(i)];
        const ChartCategory &b = m_rows[static_cast<size_t>(j)];
        if (column == Category) {
            const int c = a.category.localeAwareCompare(b.category);
            // Descending order swaps the comparison and does not reverse the result, so equal rows
            // keep their present order either way.
            return ascending ? c < 0 : c > 0;
        }
        const int x = countOf(a, column), y = countOf(b, column);
        return ascending ? x < y : x > y;
    });
    std::vector<ChartCategory> sorted;
    sorted.reserve(m_rows.size());
    std::vector<int> newRow(m_rows.size());
    for (size_t k = 0; k < ranked.size(); ++k) {
        sorted.push_back(std::move(m_rows[static_cast<size_t>(ranked[k])]));
        // newRow is the inverse of ranked: old row to new row. Counts 5, 9, 2 ascending give
        // ranked 2, 0, 1 and newRow 1, 2, 0.
        newRow[static_cast<size_t>(ranked[k])] = static_cast<int>(k);
    }
    m_rows = std::move(sorted);
    // Selections and the current cell follow their rows.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex &i : before)
        after << index(newRow[static_cast<size_t>(i.row())], i.column());
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
