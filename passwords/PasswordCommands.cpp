/*
 * Runs the three password commands as free functions that keep no state: the master password comes
 * in from the caller or from the window. Settings that guard something ask for the password before
 * any window opens, while failures to save are reported through the prompts.
 */
#include "passwords/PasswordCommands.h"

#include "passwords/MasterPassword.h"
#include "passwords/TfrmGetPassword.h"
#include "passwords/TfrmNewPassword.h"
#include "passwords/TfrmPasswordOptions.h"
#include "passwords/TfrmPasswords.h"
#include "platform/Prompts.h"
#include "settings/SettingsStore.h"

namespace PasswordCommands {

void Passwordlist1Click(TfrmPasswords &window, Prompts &prompts)
{
    MasterPassword &master = window.master();
    // The option alone does not ask: without a master password there is nothing to check.
    if (master.promptForList() && master.isSet()
        && !TfrmGetPassword::ask(master, prompts, window.parentWidget()))
        return;
    // Reached only after the gate, so raising an open window asks again too.
    if (window.isVisible()) {
        window.raise();
        window.activateWindow();
        return;
    }
    window.exec();
}

void Setaccesspassword1Click(MasterPassword &master, Prompts &prompts, QWidget *parent)
{
    const QString hint = master.hint();
    TfrmNewPassword dialog(master, hint, prompts, parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A cancelled dialog has already returned, so only accepted values are written.
    if (!master.store(dialog.newStored(), dialog.hint()))
        prompts.error(QStringLiteral("The master password could not be saved in %1.")
                          .arg(master.settings().location()));
}

void Setpasswordoptinos1Click(MasterPassword &master, Prompts &prompts, QWidget *parent)
{
    if (!master.isSet()) {
        prompts.error(QStringLiteral("Set the master password before setting the options"));
        return;
    }
    if (!TfrmGetPassword::ask(master, prompts, parent))
        return;
    TfrmPasswordOptions dialog(master, prompts, parent);
    dialog.exec();
}

} // namespace PasswordCommands
