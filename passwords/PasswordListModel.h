#pragma once

#include <QAbstractTableModel>

class PasswordList;

// The password list as an editable table: model row n is table row n + 1, the titles of row 0
// are the header. Line breaks are CR LF in the list and LF in the views.
class PasswordListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit PasswordListModel(PasswordList &list, QObject *parent = nullptr);

    PasswordList &list() const { return m_list; }
    // After the list was changed directly (loaded, rows added or removed).
    void refresh();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    static int tableRow(const QModelIndex &index) { return index.row() + 1; }

Q_SIGNALS:
    // A cell's text was changed through the model.
    void edited();

private:
    PasswordList &m_list;
};
