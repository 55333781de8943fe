#pragma once

#include <QDialog>

class MasterPassword;
class Prompts;
class QCheckBox;

// "Password Options": where the master password is asked for.
class TfrmPasswordOptions : public QDialog
{
    Q_OBJECT
public:
    TfrmPasswordOptions(MasterPassword &master, Prompts &prompts, QWidget *parent = nullptr);

    QCheckBox *cbStartup() const { return m_cbStartup; }
    QCheckBox *cbPasswordList() const { return m_cbPasswordList; }

    // OK writes both choices; the dialog stays open when they could not be written.
    void accept() override;

private:
    MasterPassword &m_master;
    Prompts &m_prompts;
    QCheckBox *m_cbStartup = nullptr;
    QCheckBox *m_cbPasswordList = nullptr;
};
