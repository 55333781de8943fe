/*
 * Leads the user through a password change with a single entry field whose meaning depends on
 * m_step. accept checks the text for the current step and either moves on through goTo, repeats a
 * step or closes the dialog. Nothing is stored here: after acceptance the caller takes newStored
 * and hint, and showEvent resets both at the start of a showing.
 */
#include "passwords/TfrmNewPassword.h"

#include "passwords/MasterPassword.h"
#include "passwords/PasswordField.h"
#include "platform/Prompts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString newPasswordLabel()
{
    return QStringLiteral("Type in your new password");
}

} // namespace

TfrmNewPassword::TfrmNewPassword(MasterPassword &master, const QString &hint, Prompts &prompts,
                                 QWidget *parent)
    : QDialog(parent)
    , m_master(master)
    , m_prompts(prompts)
    , m_oldHint(hint)
{
    setObjectName(QStringLiteral("frmNewPassword"));
    setWindowTitle(QStringLiteral("Change your password"));
    auto *layout = new QVBoxLayout(this);
    m_lblPrompt = new QLabel(this);
    m_lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    m_edPassword = new PasswordField(this);
    m_edPassword->setObjectName(QStringLiteral("edPassword"));
    m_lblPrompt->setBuddy(m_edPassword);
    m_lblNote = new QLabel(QStringLiteral("Leave blank for no password"), this);
    m_lblNote->setObjectName(QStringLiteral("lblNote"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmNewPassword::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmNewPassword::reject);
    layout->addWidget(m_lblPrompt);
    layout->addWidget(m_edPassword);
    layout->addWidget(m_lblNote);
    layout->addWidget(buttons);
    setMinimumWidth(300);
}

void TfrmNewPassword::showEvent(QShowEvent *event)
{
    m_newStored.clear();
    // The hint given to the constructor is the fallback, so a cancelled change still reports the
    // old one.
    m_hint = m_oldHint;
    m_first.clear();
    // The note appears only after the original password has been confirmed. With no password set
    // it stays hidden, though a blank entry is accepted then too.
    m_lblNote->hide();
    if (m_master.isSet())
        goTo(Step::Original, QStringLiteral("&Type in your original password:"));
    else
        goTo(Step::New, newPasswordLabel());
    QDialog::showEvent(event);
}

void TfrmNewPassword::goTo(Step step, const QString &label)
{
    m_step = step;
    m_lblPrompt->setText(label);
    // The field is emptied at each change of step, so accept has to read the typed text before it
    // calls this.
    m_edPassword->clear();
    m_edPassword->setFocus();
}

void TfrmNewPassword::accept()
{
    const QString typed = m_edPassword->text();
    switch (m_step) {
    case Step::Original:
        if (!m_master.matches(typed)) {
            m_prompts.error(QStringLiteral("Invalid original password.  Try again."));
            goTo(Step::Original, m_lblPrompt->text());
            return;
        }
        m_lblNote->show();
        goTo(Step::New, newPasswordLabel());
        return;
    case Step::New:
        // Trimming makes an entry of spaces alone count as blank, which ends the dialog at once
        // with an empty newStored and the old hint; no second entry is asked for.
        m_first = typed.trimmed();
        if (m_first.isEmpty()) {
            m_newStored.clear();
            m_hint = m_oldHint;
            QDialog::accept();
            return;
        }
        goTo(Step::Again, QStringLiteral("Type it in again"));
        return;
    case Step::Again: {
        // Both sides are trimmed, so "abc " and " abc" match. A mismatch goes back to the first
        // entry, because the user can't tell which of the two was mistyped.
        if (typed.trimmed() != m_first) {
            m_prompts.error(QStringLiteral("Passwords did not match.  Try again."));
            goTo(Step::New, newPasswordLabel());
            return;
        }
        const QString hash = m_master.hashOf(typed);
        // An empty hash means failure here, but an empty newStored means "no password" to the
        // caller. Letting it through would turn a failed change into a removed password.
        if (hash.isEmpty()) {
            m_prompts.error(QStringLiteral("The password could not be set: the program ran out "
                                           "of memory while protecting it."));
            goTo(Step::New, newPasswordLabel());
            return;
        }
        m_newStored = hash;
        // Asked only once the hash exists. Cancelling this question doesn't cancel the change: it
        // yields an empty hint, which replaces the old one.
        m_hint = m_prompts
                     .inputText(QStringLiteral("Password hint in case you forget"),
                                QStringLiteral("Optional hint (in case you forget the password):"),
                                QString())
                     .value_or(QString());
        QDialog::accept();
        return;
    }
    }
}
