#pragma once

#include <QStyledItemDelegate>

#include <functional>

// Draws the rows of a task list: done rows struck out when the option asks for it, and the
// selected row highlighted only in the list that has the focus (or gets it back when its
// window is active again).
class TaskListDelegate : public QStyledItemDelegate
{
public:
    TaskListDelegate(std::function<bool()> strikeOut, QObject *parent = nullptr);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    std::function<bool()> m_strikeOut;
};
