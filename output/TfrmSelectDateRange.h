#pragma once

#include "output/ChartRange.h"

#include <QDate>
#include <QDialog>

class Clock;
class QDateEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class ShadowTitle;

// "Select Date Range": a range between two dates, or the previous months or days up to today.
// The caller reads range() and choice() after Accepted; Cancel changes nothing.
class TfrmSelectDateRange : public QDialog
{
    Q_OBJECT
public:
    TfrmSelectDateRange(QDate start, QDate end, const DateRangeChoice &lastChoice,
                        const Clock &clock, bool shadows, QWidget *parent = nullptr);

    DateRangeChoice choice() const;
    DateRangeChoice::Span range() const { return m_range; }

private:
    void chooseClick();
    void computeRange();
    void startExit();
    void endExit();
    void btOKClick();

    const Clock &m_clock;
    DateRangeChoice::Span m_range;
    ShadowTitle *lblTitle = nullptr;
    QRadioButton *rbBetween = nullptr, *rbMonths = nullptr, *rbDays = nullptr;
    QDateEdit *dtStart = nullptr, *dtEnd = nullptr;
    QSpinBox *edMonths = nullptr, *edDays = nullptr;
    QPushButton *btOK = nullptr, *btCancel = nullptr;
};
