/*
 * Adapts the login table to Qt's views. Reads and edits go straight to the list held by reference,
 * so the list must outlive the model and nothing is cached here. An edit made through setData
 * announces itself, while a change made directly to the list needs refresh() before the views can
 * follow it.
 */
#include "passwords/PasswordListModel.h"

#include "passwords/PasswordList.h"

PasswordListModel::PasswordListModel(PasswordList &list, QObject *parent)
    : QAbstractTableModel(parent)
    , m_list(list)
{
}

void PasswordListModel::refresh()
{
    // A reset makes the views drop their indexes and ask for the row count again.
    beginResetModel();
    endResetModel();
}

int PasswordListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent means a cell, and cells have no children in a flat table. A table of two
    // rows, titles included, gives one model row.
    return parent.isValid() ? 0 : m_list.table().rowCount() - 1;
}

int PasswordListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_list.table().columnCount();
}

QVariant PasswordListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    QString text = m_list.table().cell(index.column(), tableRow(index));
    // CR LF has to go first: replacing single CRs at once would turn one break into two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

bool PasswordListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    QString text = value.toString();
    // Existing CR LF pairs are reduced to LF first, or the next step would make them CR CR LF.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\n', QLatin1String("\r\n"));
    GridTable &table = m_list.table();
    // Closing an editor without a change succeeds but emits nothing, so edited() stands for a real
    // change.
    if (table.cell(index.column(), tableRow(index)) == text)
        return true;
    table.setCell(index.column(), tableRow(index), text);
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    Q_EMIT edited();
    return true;
}

Qt::ItemFlags PasswordListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant PasswordListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_list.table().columnCount()
            ? QVariant(m_list.table().cell(section, 0))
            : QVariant();
    // Row labels count from 1, which equals the row's number in the table.
    return section + 1;
}
