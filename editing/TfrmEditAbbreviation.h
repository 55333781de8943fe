#pragma once

#include <QDialog>

class QLineEdit;

// "Edit Abbreviation": one code and its text. Nothing is validated.
class TfrmEditAbbreviation : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmEditAbbreviation(QWidget *parent = nullptr);

    void setPair(const QString &code, const QString &text);
    QString code() const;
    QString text() const;

    QLineEdit *edCode() const { return m_edCode; }
    QLineEdit *edText() const { return m_edText; }

private:
    QLineEdit *m_edCode = nullptr;
    QLineEdit *m_edText = nullptr;
};
