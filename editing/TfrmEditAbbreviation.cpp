/*
 * Asks for an abbreviation code and its replacement text in two line edits. The caller fills them
 * with setPair(), runs the dialog, and reads code() and text() after it is accepted. Both getters
 * read the widgets directly, so they return the edited strings even after Cancel, and the dialog
 * result is what tells whether to use them.
 */
#include "editing/TfrmEditAbbreviation.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmEditAbbreviation::TfrmEditAbbreviation(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEditAbbreviation"));
    setWindowTitle(QStringLiteral("Edit Abbreviation"));

    m_edCode = new QLineEdit(this);
    m_edCode->setObjectName(QStringLiteral("edCode"));
    m_edText = new QLineEdit(this);
    m_edText->setObjectName(QStringLiteral("edText"));
    auto *lblCode
        = new QLabel(QStringLiteral("Abbreviation code - use a short sequence of letters"), this);
    lblCode->setBuddy(m_edCode);
    auto *lblText = new QLabel(
        QStringLiteral(
            "Abbreviation text - this will be substituted when pressing Space or Enter."),
        this);
    lblText->setBuddy(m_edText);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btOK"));
    // Enter in either line edit presses this button, so the form can be accepted without the
    // mouse.
    ok->setDefault(true);
    QPushButton *cancel
        = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblCode);
    layout->addWidget(m_edCode);
    layout->addSpacing(6);
    layout->addWidget(lblText);
    layout->addWidget(m_edText);
    layout->addStretch();
    layout->addWidget(buttons);
    // The height comes from sizeHint(), so this has to follow the filling of the layout; only the
    // width is fixed by hand.
    resize(460, sizeHint().height());
}

void TfrmEditAbbreviation::setPair(const QString &code, const QString &text)
{
    m_edCode->setText(code);
    m_edText->setText(text);
}

QString TfrmEditAbbreviation::code() const
{
    return m_edCode->text();
}

QString TfrmEditAbbreviation::text() const
{
    return m_edText->text();
}
