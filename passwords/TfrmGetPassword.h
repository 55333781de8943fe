#pragma once

#include <QDialog>

class MasterPassword;
class PasswordField;
class Prompts;
class QLabel;

// "Oriel password": asks for the master password. Accepted only when the entry matches; the
// third wrong entry of the program's run, counted over every prompt, closes it.
class TfrmGetPassword : public QDialog
{
    Q_OBJECT
public:
    TfrmGetPassword(MasterPassword &master, Prompts &prompts, QWidget *parent = nullptr);

    PasswordField *edPassword() const { return m_edPassword; }
    QLabel *lblHint() const { return m_lblHint; }

    // The prompt, modal; true when the password was confirmed.
    static bool ask(MasterPassword &master, Prompts &prompts, QWidget *parent = nullptr);

    void accept() override;

private:
    MasterPassword &m_master;
    Prompts &m_prompts;
    PasswordField *m_edPassword = nullptr;
    QLabel *m_lblHint = nullptr;
};
