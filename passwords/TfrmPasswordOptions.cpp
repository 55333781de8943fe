/*
 * Offers two check boxes that decide when the master password is asked for. The constructor fills
 * them from the MasterPassword and accept writes them back through it, so this class keeps no copy
 * of the settings beyond the boxes themselves.
 */
#include "passwords/TfrmPasswordOptions.h"

#include "passwords/MasterPassword.h"
#include "platform/Prompts.h"
#include "settings/SettingsStore.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

TfrmPasswordOptions::TfrmPasswordOptions(MasterPassword &master, Prompts &prompts, QWidget *parent)
    : QDialog(parent)
    , m_master(master)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("frmPasswordOptions"));
    setWindowTitle(QStringLiteral("Password Options"));
    auto *layout = new QVBoxLayout(this);
    m_cbStartup = new QCheckBox(QStringLiteral("Prompt for the password on startup?"), this);
    m_cbStartup->setObjectName(QStringLiteral("cbStartup"));
    // Both boxes are read from the master only here, in the constructor. Showing the same dialog
    // object again would keep the user's last ticks, even cancelled ones.
    m_cbStartup->setChecked(master.startupOptionShown());
    m_cbPasswordList = new QCheckBox(
        QStringLiteral("Prompt for the password on displaying the Password List?"), this);
    m_cbPasswordList->setObjectName(QStringLiteral("cbPasswordList"));
    m_cbPasswordList->setChecked(master.promptForList());
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmPasswordOptions::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmPasswordOptions::reject);
    layout->addWidget(m_cbStartup);
    layout->addWidget(m_cbPasswordList);
    layout->addWidget(buttons);
}

void TfrmPasswordOptions::accept()
{
    // Both choices go in one call. On failure the return skips the base accept, so the ticks stay
    // on screen and the user can try again or cancel.
    if (!m_master.writeOptions(m_cbStartup->isChecked(), m_cbPasswordList->isChecked())) {
        m_prompts.error(QStringLiteral("The password options could not be saved in %1.")
                            .arg(m_master.settings().location()));
        return;
    }
    QDialog::accept();
}
