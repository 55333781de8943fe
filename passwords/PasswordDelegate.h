#pragma once

#include <QStyledItemDelegate>

#include <functional>

class PasswordList;

// Draws the password list's cells: web addresses as links, passwords masked while the mask is
// on. Columns are told by their titles, so both survive a column being dragged elsewhere.
class PasswordDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    PasswordDelegate(const PasswordList &list, std::function<bool()> masked,
                     QObject *parent = nullptr);

    // The text a cell shows.
    QString shownText(const QModelIndex &index) const;
    bool isPasswordCell(const QModelIndex &index) const;
    bool isLinkCell(const QModelIndex &index) const;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    bool isNotesCell(const QModelIndex &index) const;

    const PasswordList &m_list;
    std::function<bool()> m_masked;
};
