#pragma once

#include <QDialog>

class MasterPassword;
class PasswordField;
class Prompts;
class QLabel;

// "Change your password": the original password first (when there is one), then the new one
// twice, then an optional hint.
class TfrmNewPassword : public QDialog
{
    Q_OBJECT
public:
    enum class Step { Original = 1, New, Again };

    TfrmNewPassword(MasterPassword &master, const QString &hint, Prompts &prompts,
                    QWidget *parent = nullptr);

    // After OK: the stored form of the new password (empty for none) and the hint.
    const QString &newStored() const { return m_newStored; }
    const QString &hint() const { return m_hint; }

    Step step() const { return m_step; }
    PasswordField *edPassword() const { return m_edPassword; }
    QLabel *lblPrompt() const { return m_lblPrompt; }
    QLabel *lblNote() const { return m_lblNote; }

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void goTo(Step step, const QString &label);

    MasterPassword &m_master;
    Prompts &m_prompts;
    QString m_oldHint;
    QString m_newStored;
    QString m_hint;
    QString m_first;
    Step m_step = Step::New;
    PasswordField *m_edPassword = nullptr;
    QLabel *m_lblPrompt = nullptr;
    QLabel *m_lblNote = nullptr;
};
