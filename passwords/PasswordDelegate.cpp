/*
 * Decides how each cell of the password list is drawn and edited, by looking up its column's title
 * on every call. Drawing goes from initStyleOption() through shownText(), which puts the mask in
 * place of the password; the model's own text is left alone. Notes get a multi-line editor, and
 * the other cells keep the base class's editor.
 */
#include "passwords/PasswordDelegate.h"

#include "passwords/PasswordList.h"

#include <QLineEdit>
#include <QPlainTextEdit>

PasswordDelegate::PasswordDelegate(const PasswordList &list, std::function<bool()> masked,
                                   QObject *parent)
    : QStyledItemDelegate(parent)
    , m_list(list)
    , m_masked(std::move(masked))
{
}

bool PasswordDelegate::isPasswordCell(const QModelIndex &index) const
{
    return index.isValid() && index.column() == m_list.columnOf(PasswordList::passwordTitle());
}

bool PasswordDelegate::isLinkCell(const QModelIndex &index) const
{
    // An address cell whose text yields no link target is drawn as plain text.
    return index.isValid() && index.column() == m_list.columnOf(PasswordList::websiteTitle())
        && !PasswordList::linkTarget(index.data().toString()).isEmpty();
}

bool PasswordDelegate::isNotesCell(const QModelIndex &index) const
{
    return index.isValid() && index.column() == m_list.columnOf(QStringLiteral("Notes"));
}

QString PasswordDelegate::shownText(const QModelIndex &index) const
{
    const QString text = index.data().toString();
    // An empty password stays blank, so the user can see that none was entered.
    if (isPasswordCell(index) && m_masked() && !text.isEmpty())
        return PasswordList::maskText();
    return text;
}

void PasswordDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // The base call comes first because it fills the text, font and palette from the model and
    // would overwrite the changes below.
    QStyledItemDelegate::initStyleOption(option, index);
    // As the base class shows text: line breaks become breaks of the layout.
    option->text = displayText(shownText(index), option->locale);
    option->features |= QStyleOptionViewItem::WrapText;
    if (isLinkCell(index)) {
        option->font.setUnderline(true);
        option->palette.setColor(QPalette::Text, option->palette.color(QPalette::Link));
    }
}

QWidget *PasswordDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    if (isNotesCell(index)) {
        auto *memo = new QPlainTextEdit(parent);
        // Tab leaves the memo instead of typing a tab character into the notes.
        memo->setTabChangesFocus(true);
        return memo;
    }
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    // The cast gives null when the base class made some other editor. Only the echo is hidden: the
    // field holds the real password, so committing it cannot store the mask. The mask is asked
    // once, when the editor is created.
    if (auto *line = qobject_cast<QLineEdit *>(editor); line && isPasswordCell(index) && m_masked())
        line->setEchoMode(QLineEdit::Password);
    return editor;
}

void PasswordDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *memo = qobject_cast<QPlainTextEdit *>(editor)) {
        // Takes the edit value from the model, not shownText(), which is meant for display.
        memo->setPlainText(index.data(Qt::EditRole).toString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void PasswordDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    if (auto *memo = qobject_cast<QPlainTextEdit *>(editor)) {
        model->setData(index, memo->toPlainText());
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}
