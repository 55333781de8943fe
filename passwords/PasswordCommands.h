#pragma once

class MasterPassword;
class Prompts;
class QWidget;
class TfrmPasswords;

// The main window's password commands and the gates they pass through.
namespace PasswordCommands {

// "Password list": asks for the master password first when the options say so, then brings
// the window to the front or shows it modally.
void Passwordlist1Click(TfrmPasswords &window, Prompts &prompts);

// "Set master password": sets, changes or removes it, and its hint.
void Setaccesspassword1Click(MasterPassword &master, Prompts &prompts, QWidget *parent);

// "Set password options": only with a master password, and only after it was given.
void Setpasswordoptinos1Click(MasterPassword &master, Prompts &prompts, QWidget *parent);

} // namespace PasswordCommands
