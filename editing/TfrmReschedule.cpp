/*
 * Shows a date editor with a label below it that describes the chosen day in words. Every change
 * of date, whether by the user or through setDate(), ends in updateDateText(), which compares the
 * date with the clock's today. The caller runs the dialog and reads date() once it is accepted.
 */
#include "TfrmReschedule.h"

#include "EditLook.h"
#include "editing/DateEdit.h"
#include "platform/Clock.h"
#include "store/DateFormat.h"
#include "store/Utility.h"
#include "widgets/DialogButtons.h"
#include "widgets/ShadowLabel.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmReschedule::TfrmReschedule(const Clock &clock, const EditLook &look, QDate date,
                               QWidget *parent)
    : QDialog(parent)
    , m_clock(clock)
{
    setObjectName(QStringLiteral("frmReschedule"));
    setWindowTitle(QStringLiteral("Reschedule Task"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    // Created without a parent, like the other controls here; the layout installed on the dialog
    // gives them one, and with it their deletion.
    lblTitle = new ShadowLabel(QStringLiteral("Reschedule Task"));
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(look.titleFont);
    lblTitle->setShadowDepth(look.shadowDepth);
    lblTitle->setTextColour(look.titleColour);

    date1 = new DateEdit;
    date1->setObjectName(QStringLiteral("date1"));
    date1->setCalendarPopup(true);
    date1->setDisplayFormat(DateFormat::current().shortDate);
    date1->setMinimumWidth(140);

    lblDate2 = new QLabel;
    lblDate2->setObjectName(QStringLiteral("lblDate2"));
    lblDate2->setMinimumWidth(220);

    const DialogButtons dialogButtons = DialogButtons::make();
    btOK = dialogButtons.ok;
    btCancel = dialogButtons.cancel;
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *form = new QFormLayout;
    auto *dateLabel = new QLabel(QStringLiteral("&Date"));
    dateLabel->setBuddy(date1);
    form->addRow(dateLabel, date1);
    form->addRow(QString(), lblDate2);

    QHBoxLayout *buttons = dialogButtons.row();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(date1, &QDateEdit::dateChanged, this, &TfrmReschedule::updateDateText);
    // An invalid date starts the dialog at today. This comes last because it writes to both date1
    // and lblDate2.
    setDate(date.isValid() ? date : m_clock.today());
}

QDate TfrmReschedule::date() const
{
    return date1->date();
}

// QDateEdit signals dateChanged only when the value really changes, so the label is refreshed
// directly for an equal date. An invalid date leaves the editor as it was.
void TfrmReschedule::setDate(QDate date)
{
    date1->setDate(date);
    updateDateText();
}

void TfrmReschedule::showEvent(QShowEvent *event)
{
    // Today may have moved on since the dialog was built, which would leave the relative wording
    // out of date.
    updateDateText();
    QDialog::showEvent(event);
}

void TfrmReschedule::updateDateText()
{
    const QDate d = date1->date();
    lblDate2->setText(DateFormat::format(QStringLiteral("dddd"), d) + QStringLiteral(" : ")
                      + relativeDay(d, m_clock.today()));
}
