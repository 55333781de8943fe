/*
 * Declares a date dialog whose public widget pointers are filled by the constructor.
 */
#pragma once

#include <QDate>
#include <QDialog>

class Clock;
class QDateEdit;
class QLabel;
class QPushButton;
class ShadowLabel;
struct EditLook;

// "Reschedule Task": asks for the new date of a dated task.
class TfrmReschedule : public QDialog
{
    Q_OBJECT
public:
    TfrmReschedule(const Clock &clock, const EditLook &look, QDate date, QWidget *parent = nullptr);

    QDate date() const;
    void setDate(QDate date);

    ShadowLabel *lblTitle = nullptr;
    QDateEdit *date1 = nullptr;
    QLabel *lblDate2 = nullptr;
    QPushButton *btOK = nullptr;
    QPushButton *btCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void updateDateText();

    // Not owned: the clock must outlive the dialog, which asks it for today at each label update.
    const Clock &m_clock;
};
