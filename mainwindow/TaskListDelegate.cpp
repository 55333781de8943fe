#include "mainwindow/TaskListDelegate.h"

#include "store/GridTableModel.h"

#include <QAbstractItemView>

TaskListDelegate::TaskListDelegate(std::function<bool()> strikeOut, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_strikeOut(std::move(strikeOut))
{
}

void TaskListDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (m_strikeOut && m_strikeOut() && index.data(GridTableModel::DoneRole).toBool())
        option->font.setStrikeOut(true);
    const auto *view = qobject_cast<const QAbstractItemView *>(option->widget);
    if (view && !view->hasFocus()) {
        option->state &= ~QStyle::State_Selected;
        option->state &= ~QStyle::State_HasFocus;
    }
}
