#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class Prompts;
class QListWidget;
class QPushButton;
class TaskStore;

// The small list editor of the quick-pick list of categories. The caller fills the list,
// shows it modally and, on OK, takes the entries.
class TfrmListBox : public QDialog
{
    Q_OBJECT
public:
    // The filter's merge of an edited list: the entries now in the list, and those deleted.
    using FilterMerge = std::function<void(const QStringList &added, const QStringList &deleted)>;

    TfrmListBox(Prompts &prompts, const TaskStore &store, QWidget *parent = nullptr);

    void setFilterMerge(FilterMerge merge) { m_filterMerge = std::move(merge); }

    // Replaces the entries (shown sorted) and selects the one equal to selected, if any.
    void setEntries(const QStringList &entries, const QString &selected = {});
    QStringList entries() const;
    QStringList selectedEntries() const;
    QStringList deletedEntries() const;
    bool modified() const { return m_modified; }

    // The main window's "Categories": edits category.xxx of the data folder; on OK the file
    // holds the edited list. Returns whether the editor was left with OK.
    static bool editCategoryFile(Prompts &prompts, const TaskStore &store,
                                 const QString &dataFolder, FilterMerge merge,
                                 QWidget *parent = nullptr);

    void btAddClick();
    void btDelClick();
    void btRebuildClick();
    void btOKClick();
    void btCancelClick();
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void insertSorted(QListWidget *list, const QString &text);

    Prompts &m_prompts;
    const TaskStore &m_store;
    FilterMerge m_filterMerge;
    bool m_modified = false;

    QListWidget *m_listBox1 = nullptr;
    QListWidget *m_lbDelete = nullptr;
    QPushButton *m_btAdd = nullptr;
    QPushButton *m_btDel = nullptr;
    QPushButton *m_btRebuild = nullptr;
    QPushButton *m_btOK = nullptr;
    QPushButton *m_btCancel = nullptr;
};
