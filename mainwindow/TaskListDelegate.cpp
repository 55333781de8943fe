#include "mainwindow/TaskListDelegate.h"

#include "store/GridTableModel.h"

#include <QAbstractItemView>
#include <QWidget>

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
    // The list a command acts on is the one with the focus, or the one that gets it back
    // when the window is active again (a dialog or the Find window is in front).
    const auto *view = qobject_cast<const QAbstractItemView *>(option->widget);
    const QWidget *window = view ? view->window() : nullptr;
    const bool acting = view
        && (view->hasFocus()
            || (window && !window->isActiveWindow() && window->focusWidget() == view));
    if (view && !acting) {
        option->state &= ~QStyle::State_Selected;
        option->state &= ~QStyle::State_HasFocus;
    }
}
