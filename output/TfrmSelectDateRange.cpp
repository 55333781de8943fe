/*
 * Asks for a date range in one of three ways and keeps the resulting span ready for the caller.
 * The radio buttons and spin boxes lead to computeRange, which works the span out from choice(),
 * the date fields and today's date, then writes it back into the date fields. The two date fields
 * put each other in order when one is left. OK repeats that step and the computation before
 * accepting, so m_range is settled when the caller reads it.
 */
#include "TfrmSelectDateRange.h"

#include "platform/Clock.h"
#include "store/DateFormat.h"
#include "widgets/DialogButtons.h"
#include "widgets/ShadowTitle.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmSelectDateRange::TfrmSelectDateRange(QDate start, QDate end, const DateRangeChoice &lastChoice,
                                         const Clock &clock, bool shadows, QWidget *parent)
    : QDialog(parent)
    , m_clock(clock)
    , m_range {start, end}
{
    setObjectName(QStringLiteral("frmSelectDateRange"));
    setWindowTitle(QStringLiteral("Select Date Range"));

    lblTitle = new ShadowTitle(QStringLiteral("Select a date range"));
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    lblTitle->setFont(titleFont);
    lblTitle->applyShadowRule(shadows);

    const auto radio = [this](const QString &name, const QString &text) {
        auto *b = new QRadioButton(text);
        b->setObjectName(name);
        return b;
    };
    rbBetween = radio(QStringLiteral("rbBetween"), QStringLiteral("between"));
    rbMonths = radio(QStringLiteral("rbMonths"), QStringLiteral("during the previous"));
    rbDays = radio(QStringLiteral("rbDays"), QStringLiteral("during the previous"));
    // The group's buttonClicked comes only from the user's clicks, not from setChecked, hence the
    // direct call of chooseClick once the last way has been checked.
    auto *group = new QButtonGroup(this);
    for (QRadioButton *b : {rbBetween, rbMonths, rbDays})
        group->addButton(b);

    const auto dateEdit = [](const QString &name, QDate date) {
        auto *edit = new QDateEdit(date);
        edit->setObjectName(name);
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(DateFormat::current().shortDate);
        return edit;
    };
    dtStart = dateEdit(QStringLiteral("dtStart"), start);
    dtEnd = dateEdit(QStringLiteral("dtEnd"), end);
    const auto spin = [](const QString &name, int max, int value) {
        auto *s = new QSpinBox;
        s->setObjectName(name);
        s->setRange(1, max);
        // A remembered count outside the range moves to the nearer end: 0 months becomes 1.
        s->setValue(std::clamp(value, 1, max));
        return s;
    };
    edMonths = spin(QStringLiteral("edMonths"), DateRangeChoice::kMaxMonths, lastChoice.months);
    edDays = spin(QStringLiteral("edDays"), DateRangeChoice::kMaxDays, lastChoice.days);

    auto *grid = new QGridLayout;
    grid->addWidget(rbBetween, 0, 0);
    grid->addWidget(dtStart, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("and")), 0, 2);
    grid->addWidget(dtEnd, 0, 3);
    grid->addWidget(rbMonths, 1, 0);
    grid->addWidget(edMonths, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("months")), 1, 2, 1, 2);
    grid->addWidget(rbDays, 2, 0);
    grid->addWidget(edDays, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("days")), 2, 2, 1, 2);
    grid->setColumnStretch(4, 1);

    const DialogButtons dialogButtons = DialogButtons::make();
    btOK = dialogButtons.ok;
    btCancel = dialogButtons.cancel;
    QHBoxLayout *buttons = dialogButtons.row();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    switch (lastChoice.way) {
    case DateRangeChoice::Way::Between:
        rbBetween->setChecked(true);
        break;
    case DateRangeChoice::Way::Months:
        rbMonths->setChecked(true);
        break;
    case DateRangeChoice::Way::Days:
        rbDays->setChecked(true);
        break;
    }
    chooseClick();

    connect(group, &QButtonGroup::buttonClicked, this, &TfrmSelectDateRange::chooseClick);
    connect(edMonths, &QSpinBox::valueChanged, this, &TfrmSelectDateRange::computeRange);
    connect(edDays, &QSpinBox::valueChanged, this, &TfrmSelectDateRange::computeRange);
    // editingFinished leaves a half-typed date alone, and the setDate calls in computeRange do not
    // raise it.
    connect(dtStart, &QDateEdit::editingFinished, this, &TfrmSelectDateRange::startExit);
    connect(dtEnd, &QDateEdit::editingFinished, this, &TfrmSelectDateRange::endExit);
    connect(btOK, &QPushButton::clicked, this, &TfrmSelectDateRange::btOKClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Both counts are returned whatever the way, so a caller that keeps the choice can offer the
// unused one again too.
DateRangeChoice TfrmSelectDateRange::choice() const
{
    DateRangeChoice c;
    c.way = rbMonths->isChecked() ? DateRangeChoice::Way::Months
        : rbDays->isChecked()     ? DateRangeChoice::Way::Days
                                  : DateRangeChoice::Way::Between;
    c.months = edMonths->value();
    c.days = edDays->value();
    return c;
}

void TfrmSelectDateRange::chooseClick()
{
    dtStart->setEnabled(rbBetween->isChecked());
    dtEnd->setEnabled(rbBetween->isChecked());
    edMonths->setEnabled(rbMonths->isChecked());
    edDays->setEnabled(rbDays->isChecked());
    computeRange();
}

// The dates written back stay in the fields, so changing from months or days to "between" starts
// from the span last shown.
void TfrmSelectDateRange::computeRange()
{
    m_range = choice().span(dtStart->date(), dtEnd->date(), m_clock.today());
    // The date fields show what a choice of months or days comes to.
    dtStart->setDate(m_range.start);
    dtEnd->setDate(m_range.end);
}

// The field just left wins and the other follows: with 10 May as start and 3 May as end, leaving
// the start gives 10 to 10 May. m_range is not touched here; btOKClick brings it up to date.
void TfrmSelectDateRange::startExit()
{
    if (dtStart->date() > dtEnd->date())
        dtEnd->setDate(dtStart->date());
}

// The mirror of startExit: with the same dates, leaving the end gives 3 to 3 May.
void TfrmSelectDateRange::endExit()
{
    if (dtEnd->date() < dtStart->date())
        dtStart->setDate(dtEnd->date());
}

void TfrmSelectDateRange::btOKClick()
{
    // A date still being typed is left by pressing OK.
    if (dtEnd->hasFocus())
        endExit();
    else
        startExit();
    // Must follow the ordering above, since it reads the date fields, and come before accept,
    // after which the caller reads range().
    computeRange();
    accept();
}
