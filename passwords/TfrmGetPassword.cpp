/*
 * Shows a modal prompt that stays on top and ends as accepted only through a matching entry. OK
 * leads to accept, which hands the typed text to the MasterPassword; that object also keeps the
 * failure count, so a new prompt goes on from the earlier failures. ask wraps the whole run and
 * turns the dialog result into a bool.
 */
#include "passwords/TfrmGetPassword.h"

#include "passwords/MasterPassword.h"
#include "passwords/PasswordField.h"
#include "platform/Prompts.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TfrmGetPassword::TfrmGetPassword(MasterPassword &master, Prompts &prompts, QWidget *parent)
    : QDialog(parent)
    , m_master(master)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("frmGetPassword"));
    setWindowTitle(QStringLiteral("Oriel password"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("Type in your password:"), this);
    m_edPassword = new PasswordField(this);
    m_edPassword->setObjectName(QStringLiteral("edPassword"));
    label->setBuddy(m_edPassword);
    m_lblHint = new QLabel(master.hint(), this);
    m_lblHint->setObjectName(QStringLiteral("lblHint"));
    // The hint is free text; without this the label could take characters that look like markup as
    // formatting.
    m_lblHint->setTextFormat(Qt::PlainText);
    m_lblHint->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmGetPassword::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmGetPassword::reject);
    layout->addWidget(label);
    layout->addWidget(m_edPassword);
    layout->addWidget(m_lblHint);
    layout->addWidget(buttons);
    setMinimumWidth(280);
    // The size has to be settled before the move, which subtracts half of it: for a 300 by 200
    // dialog on a screen centred at (960, 540), the corner goes to (811, 441).
    adjustSize();
    // Centred on the desktop, whether or not a window of the program is there yet.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

bool TfrmGetPassword::ask(MasterPassword &master, Prompts &prompts, QWidget *parent)
{
    TfrmGetPassword prompt(master, prompts, parent);
    return prompt.exec() == QDialog::Accepted;
}

void TfrmGetPassword::accept()
{
    if (m_master.enter(m_edPassword->text())) {
        QDialog::accept();
        return;
    }
    // The base accept is not called on this path, so the dialog stays open with an empty, focused
    // field for another try.
    m_prompts.error(QStringLiteral("Invalid password"));
    m_edPassword->clear();
    m_edPassword->setFocus();
    // Counted before the test below, so the entry just refused is included.
    m_master.addFailure();
    if (m_master.failureCount() > 3)
        reject();
}
