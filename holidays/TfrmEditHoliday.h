#pragma once

#include "holidays/HolidayRules.h"

#include <QDate>
#include <QDialog>

class Prompts;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// The editor of one holiday rule ("Edit Holiday").
class TfrmEditHoliday : public QDialog
{
    Q_OBJECT
public:
    // Starts as a new rule of today: empty name, one-time, today's month and day.
    TfrmEditHoliday(Prompts &prompts, QDate today, QWidget *parent = nullptr);

    // Fills the controls from an existing rule.
    void setRule(const HolidayRule &rule);
    // The rule the controls describe; a one-time rule takes the month of its date.
    HolidayRule rule() const;

    // 0 = one-time, 1 = annual repeating.
    int typeIndex() const;
    void setTypeIndex(int index);

    QLineEdit *edName = nullptr;
    QGroupBox *rgType = nullptr;
    QRadioButton *rbOneTime = nullptr;
    QRadioButton *rbAnnual = nullptr;
    QWidget *pnlOneTime = nullptr;
    QDateEdit *dt1 = nullptr;
    QWidget *pnlAnnual = nullptr;
    QComboBox *cbMonth = nullptr;
    QRadioButton *rbSpecific = nullptr;
    QComboBox *cbDOM = nullptr;
    QRadioButton *rbFloating = nullptr;
    QComboBox *cbNth = nullptr;
    QComboBox *cbDay = nullptr;
    QPushButton *btOK = nullptr;
    QPushButton *btCancel = nullptr;

public Q_SLOTS:
    void accept() override;

private:
    void buildLayout();
    void updatePanels();
    void cbMonthChange();

    Prompts &m_prompts;
    QStackedWidget *m_panels = nullptr;
};
