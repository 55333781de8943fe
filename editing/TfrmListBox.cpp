/*
 * Edits a sorted list of strings, kept in the visible m_listBox1, while deleted entries collect in
 * the hidden m_lbDelete. Add, Delete and Rebuild change only these widgets. OK hands both lists to
 * the optional merge callback before the dialog closes. The static editCategoryFile() wraps this
 * in loading the category file, running the editor and saving the result. Entries are set before
 * the dialog is shown, and each showing starts with m_modified false and no deletions.
 */
#include "editing/TfrmListBox.h"

#include "editing/Categories.h"
#include "platform/Prompts.h"
#include "widgets/ListWindowKeys.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmListBox::TfrmListBox(Prompts &prompts, const TaskStore &store, QWidget *parent)
    : QDialog(parent)
    , m_prompts(prompts)
    , m_store(store)
{
    setObjectName(QStringLiteral("frmListBox"));
    setWindowTitle(QStringLiteral("Edit Combo Box"));
    buildLayout();
}

void TfrmListBox::buildLayout()
{
    m_listBox1 = new QListWidget(this);
    m_listBox1->setObjectName(QStringLiteral("ListBox1"));
    m_listBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The list gets the same two handlers as the Add and Delete buttons, so the in-use check and
    // the duplicate check apply whichever way they are reached.
    ListWindowKeys::install(
        this, m_listBox1, [this] { btAddClick(); }, [this] { btDelClick(); });
    // Never shown: it is only the store behind deletedEntries().
    m_lbDelete = new QListWidget(this);
    m_lbDelete->setObjectName(QStringLiteral("lbDelete"));
    m_lbDelete->hide();

    const auto button = [this](const char *name, const QString &text, const QString &hint) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        // Push buttons in a QDialog are auto-default, so one with the focus would take over Enter.
        // Turning that off leaves OK as the default button.
        b->setAutoDefault(false);
        return b;
    };
    m_btAdd
        = button("btAdd", QStringLiteral("&Add"), QStringLiteral("Press INS to add a new one'"));
    m_btDel = button("btDel", QStringLiteral("&Delete"), QStringLiteral("Press DEL to delete"));
    m_btRebuild = button("btRebuild", QStringLiteral("&Rebuild"),
                         QStringLiteral("Rebuild category list from existing categories"));
    m_btOK = button("btOK", QStringLiteral("OK"), {});
    m_btOK->setDefault(true);
    m_btCancel = button("btCancel", QStringLiteral("Cancel"), {});

    connect(m_btAdd, &QPushButton::clicked, this, &TfrmListBox::btAddClick);
    connect(m_btDel, &QPushButton::clicked, this, &TfrmListBox::btDelClick);
    connect(m_btRebuild, &QPushButton::clicked, this, &TfrmListBox::btRebuildClick);
    connect(m_btOK, &QPushButton::clicked, this, &TfrmListBox::btOKClick);
    connect(m_btCancel, &QPushButton::clicked, this, &TfrmListBox::btCancelClick);
    for (QListWidget *list : {m_listBox1, m_lbDelete})
        connect(list, &QListWidget::itemDoubleClicked, this, &TfrmListBox::btOKClick);

    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {m_btAdd, m_btDel, m_btRebuild})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(m_btOK);
    buttons->addWidget(m_btCancel);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_listBox1, 1);
    layout->addLayout(buttons);
    resize(320, 300);
}

// Reads the current texts afresh and lets Categories::insertPosition choose the row. It serves
// both the visible list and the hidden list of deletions.
void TfrmListBox::insertSorted(QListWidget *list, const QString &text)
{
    QStringList current;
    for (int i = 0; i < list->count(); ++i)
        current << list->item(i)->text();
    list->insertItem(Categories::insertPosition(current, text), text);
}

void TfrmListBox::setEntries(const QStringList &entries, const QString &selected)
{
    // sortEntries works in place, so the caller's list is copied first.
    QStringList sorted = entries;
    Categories::sortEntries(sorted);
    m_listBox1->clear();
    m_listBox1->addItems(sorted);
    if (selected.isEmpty())
        return;
    // Stops at the first match. If selected is not in the list, no row is made current and nothing
    // is reported.
    for (int i = 0; i < m_listBox1->count(); ++i) {
        if (m_listBox1->item(i)->text() == selected) {
            m_listBox1->setCurrentRow(i);
            break;
        }
    }
}

QStringList TfrmListBox::entries() const
{
    QStringList out;
    for (int i = 0; i < m_listBox1->count(); ++i)
        out << m_listBox1->item(i)->text();
    return out;
}

// Walks the rows from the top, so the result is in list order and not in the order the user
// clicked.
QStringList TfrmListBox::selectedEntries() const
{
    QStringList out;
    for (int i = 0; i < m_listBox1->count(); ++i)
        if (m_listBox1->item(i)->isSelected())
            out << m_listBox1->item(i)->text();
    return out;
}

QStringList TfrmListBox::deletedEntries() const
{
    QStringList out;
    for (int i = 0; i < m_lbDelete->count(); ++i)
        out << m_lbDelete->item(i)->text();
    return out;
}

void TfrmListBox::btAddClick()
{
    const auto answer = m_prompts.inputText(QStringLiteral("Quick Pick"),
                                            QStringLiteral("New Quick Pick"), QString());
    // A cancelled prompt, an empty answer and an entry already in the list all leave silently,
    // with m_modified unchanged.
    if (!answer || answer->isEmpty() || Categories::containsEntry(entries(), *answer))
        return;
    insertSorted(m_listBox1, *answer);
    const QList<QListWidgetItem *> found = m_listBox1->findItems(*answer, Qt::MatchExactly);
    if (!found.isEmpty()) {
        // Clearing first leaves the new entry as the only one selected, so a following Delete acts
        // on it alone.
        m_listBox1->clearSelection();
        m_listBox1->setCurrentItem(found.constFirst());
        found.constFirst()->setSelected(true);
    }
    m_listBox1->setFocus();
    // Makes reject() accept instead, so that the new entry survives Cancel.
    m_modified = true;
}

// Deletes all the selected entries or none. Every one is checked against the store before the list
// is touched. m_modified is not set here, so Cancel after nothing but deletions drops them.
void TfrmListBox::btDelClick()
{
    QList<int> selectedRows;
    for (int i = 0; i < m_listBox1->count(); ++i)
        if (m_listBox1->item(i)->isSelected())
            selectedRows << i;
    if (selectedRows.isEmpty()) {
        m_prompts.error(QStringLiteral("Select one or more items"));
        return;
    }
    QStringList inUse, deletable;
    for (int row : std::as_const(selectedRows)) {
        const QString text = m_listBox1->item(row)->text();
        (Categories::IsCategoryInUse(m_store, text) ? inUse : deletable) << text;
    }
    // One entry in use blocks the rest: with A in use and B free, inUse holds A, deletable holds
    // B, the message gets both lists, and both entries stay.
    if (!inUse.isEmpty()) {
        m_prompts.error(Categories::inUseMessage(inUse, deletable));
        return;
    }
    // Goes from the last row to the first, because taking an item moves the later ones up. With
    // rows 1 and 3 selected, taking 3 leaves row 1 in place; taking 1 first would turn row 3 into
    // row 2.
    for (auto it = selectedRows.crbegin(); it != selectedRows.crend(); ++it) {
        // takeItem() hands ownership over, so the item is deleted here, after its text has been
        // read.
        QListWidgetItem *item = m_listBox1->takeItem(*it);
        insertSorted(m_lbDelete, item->text());
        delete item;
    }
    m_listBox1->setFocus();
}

// Adds the categories that Categories::rebuild reports as missing; no row is removed from the
// widget. Like Delete, it leaves m_modified alone.
void TfrmListBox::btRebuildClick()
{
    if (!m_prompts.confirm(
            QStringLiteral("This will rebuild the list of categories from the existing tasks, "
                           "both pending and completed.  Continue?")))
        return;
    // A working copy for rebuild(); the widget changes only through the returned additions.
    QStringList list = entries();
    const QStringList added = Categories::rebuild(m_store, list);
    for (const QString &category : added)
        insertSorted(m_listBox1, category);
    m_prompts.information(Categories::rebuildMessage(added));
}

void TfrmListBox::btOKClick()
{
    // The callback is optional, and calling an empty std::function would throw. It runs before
    // accept(), hence before editCategoryFile() writes the file.
    if (m_filterMerge)
        m_filterMerge(entries(), deletedEntries());
    accept();
}

void TfrmListBox::btCancelClick()
{
    // Reaches the override below, so the button, Escape and the close box share one rule.
    reject();
}

void TfrmListBox::reject()
{
    // Entries added with "Add" reach the caller even on Cancel (or Escape, or the close box);
    // the filter learns of them at the next OK.
    if (m_modified)
        accept();
    else
        QDialog::reject();
}

// Starts a new editing session. The entries stay, so setEntries() may come before showing, and
// deletedEntries() can still be read after closing, until the next show.
void TfrmListBox::showEvent(QShowEvent *event)
{
    m_modified = false;
    m_lbDelete->clear();
    QDialog::showEvent(event);
}

bool TfrmListBox::editCategoryFile(Prompts &prompts, const TaskStore &store,
                                   const QString &dataFolder, FilterMerge merge, QWidget *parent)
{
    TfrmListBox editor(prompts, store, parent);
    editor.setWindowTitle(QStringLiteral("Edit Category Choices"));
    editor.setFilterMerge(std::move(merge));
    editor.setEntries(Categories::load(dataFolder));
    // Accepted also covers Cancel after an Add; the file is then saved although the merge callback
    // has not run.
    if (editor.exec() != QDialog::Accepted)
        return false;
    QStringList sorted = editor.entries();
    Categories::sortEntries(sorted);
    // A failed write is reported, yet the result is still true: it tells how the editor was left,
    // not whether the file was written.
    if (!Categories::save(dataFolder, sorted))
        prompts.error(QStringLiteral("Could not write ") + Categories::path(dataFolder));
    return true;
}
