/*
 * Lets the user edit one holiday rule through widgets and hands it back as a HolidayRule value; it
 * stores nothing itself. The constructor builds the controls and loads a new rule for today, a
 * caller may replace that with setRule(), and after an accepted exec() reads the result with
 * rule(). Two radio pairs steer what is visible: one-time or annual picks the panel, specific or
 * floating picks the day lists inside the annual panel. The day list depends on the month list, so
 * the month has to be set before the day.
 */
#include "TfrmEditHoliday.h"

#include "editing/DateEdit.h"
#include "platform/Prompts.h"
#include "store/DateFormat.h"
#include "store/Utility.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// The day list offers every day a month can have, February's 29th included.
constexpr int kDayListYear = 1996;
// Also limits names put in by setRule(): the line edit cuts a longer text to 30 characters, and
// rule() then returns the cut name.
constexpr int kNameLength = 30;
} // namespace

// The controls must exist before setRule() fills them. Passing the new rule through setRule() also
// fills cbDOM, which buildLayout() leaves empty, and shows the right panel.
TfrmEditHoliday::TfrmEditHoliday(Prompts &prompts, QDate today, QWidget *parent)
    : QDialog(parent)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("frmEditHoliday"));
    setWindowTitle(QStringLiteral("Edit Holiday"));
    buildLayout();
    HolidayRule fresh;
    fresh.type = HolidayRule::Type::OneTime;
    fresh.date = today;
    fresh.month = today.month();
    fresh.dayOfMonth = today.day();
    fresh.ordinal = holidayOrdinalWords().first();
    fresh.weekday = weekdayNamesSundayFirst().first();
    setRule(fresh);
}

// The month, ordinal and weekday lists are filled before any signal is connected, so
// cbMonthChange() and updatePanels() do not run during construction. The starting state comes from
// the setRule() call that follows.
void TfrmEditHoliday::buildLayout()
{
    auto *layout = new QVBoxLayout(this);

    auto *nameRow = new QHBoxLayout;
    edName = new QLineEdit;
    edName->setObjectName(QStringLiteral("edName"));
    edName->setMaxLength(kNameLength);
    auto *lblName = new QLabel(QStringLiteral("&Holiday name"));
    lblName->setBuddy(edName);
    nameRow->addWidget(lblName);
    nameRow->addWidget(edName, 1);
    layout->addLayout(nameRow);

    rgType = new QGroupBox(QStringLiteral("Holiday Type"));
    rgType->setObjectName(QStringLiteral("rgType"));
    auto *typeLayout = new QHBoxLayout(rgType);
    rbOneTime = new QRadioButton(QStringLiteral("One-time holiday"));
    rbOneTime->setObjectName(QStringLiteral("rbOneTime"));
    rbAnnual = new QRadioButton(QStringLiteral("Annual repeating"));
    rbAnnual->setObjectName(QStringLiteral("rbAnnual"));
    typeLayout->addWidget(rbOneTime);
    typeLayout->addWidget(rbAnnual);
    layout->addWidget(rgType);

    pnlOneTime = new QWidget;
    pnlOneTime->setObjectName(QStringLiteral("pnlOneTime"));
    auto *oneLayout = new QVBoxLayout(pnlOneTime);
    oneLayout->setContentsMargins(0, 0, 0, 0);
    oneLayout->addWidget(new QLabel(QStringLiteral("This holiday date does not repeat:")));
    dt1 = new DateEdit;
    dt1->setObjectName(QStringLiteral("dt1"));
    dt1->setCalendarPopup(true);
    dt1->setDisplayFormat(DateFormat::current().shortDate);
    oneLayout->addWidget(dt1, 0, Qt::AlignLeft);
    auto *note = new QLabel(QStringLiteral("Use this to enter holidays based on the lunar calendar "
                                           "such as Passover and Easter."));
    note->setWordWrap(true);
    oneLayout->addWidget(note);
    oneLayout->addStretch();

    pnlAnnual = new QWidget;
    pnlAnnual->setObjectName(QStringLiteral("pnlAnnual"));
    auto *annual = new QGridLayout(pnlAnnual);
    annual->setContentsMargins(0, 0, 0, 0);
    cbMonth = new QComboBox;
    cbMonth->setObjectName(QStringLiteral("cbMonth"));
    cbMonth->addItems(longMonthNames());
    auto *lblMonth = new QLabel(QStringLiteral("&Month"));
    lblMonth->setBuddy(cbMonth);
    annual->addWidget(lblMonth, 0, 0);
    annual->addWidget(cbMonth, 0, 1, 1, 2);
    rbSpecific = new QRadioButton(QStringLiteral("&Specific day of month"));
    rbSpecific->setObjectName(QStringLiteral("rbSpecific"));
    cbDOM = new QComboBox;
    cbDOM->setObjectName(QStringLiteral("cbDOM"));
    annual->addWidget(rbSpecific, 1, 0);
    annual->addWidget(cbDOM, 1, 1);
    rbFloating = new QRadioButton(QStringLiteral("&Floating day of month"));
    rbFloating->setObjectName(QStringLiteral("rbFloating"));
    cbNth = new QComboBox;
    cbNth->setObjectName(QStringLiteral("cbNth"));
    cbNth->addItems(holidayOrdinalWords());
    cbDay = new QComboBox;
    cbDay->setObjectName(QStringLiteral("cbDay"));
    cbDay->addItems(weekdayNamesSundayFirst());
    annual->addWidget(rbFloating, 2, 0);
    annual->addWidget(cbNth, 2, 1);
    annual->addWidget(cbDay, 2, 2);
    annual->setRowStretch(3, 1);
    // One place for both panels, sized for the larger, so the window keeps its size.
    m_panels = new QStackedWidget;
    m_panels->addWidget(pnlOneTime);
    m_panels->addWidget(pnlAnnual);
    layout->addWidget(m_panels);

    // The two pairs of radio buttons are separate choices.
    auto *typeGroup = new QButtonGroup(this);
    typeGroup->addButton(rbOneTime, 0);
    typeGroup->addButton(rbAnnual, 1);
    auto *dayGroup = new QButtonGroup(this);
    dayGroup->addButton(rbSpecific);
    dayGroup->addButton(rbFloating);

    auto *buttons = new QDialogButtonBox;
    btOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btOK->setObjectName(QStringLiteral("btOK"));
    btOK->setDefault(true);
    btCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    layout->addStretch();
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmEditHoliday::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmEditHoliday::reject);
    // Each pair is exclusive, so a change of choice toggles both of its buttons; listening to one
    // button per pair is enough.
    connect(rbOneTime, &QRadioButton::toggled, this, &TfrmEditHoliday::updatePanels);
    connect(rbSpecific, &QRadioButton::toggled, this, &TfrmEditHoliday::updatePanels);
    connect(cbMonth, &QComboBox::currentIndexChanged, this, &TfrmEditHoliday::cbMonthChange);
    setMinimumWidth(380);
}

// Derives all visibility from the radio buttons and keeps no state of its own, so it can be called
// at any time and repeated without effect.
void TfrmEditHoliday::updatePanels()
{
    const bool oneTime = rbOneTime->isChecked();
    m_panels->setCurrentWidget(oneTime ? pnlOneTime : pnlAnnual);
    const bool specific = rbSpecific->isChecked();
    cbDOM->setVisible(specific);
    cbNth->setVisible(!specific);
    cbDay->setVisible(!specific);
}

// Rebuilds the day list for the chosen month and keeps the chosen day where the month has it.
// January 31 is index 30; changing to February gives 29 entries, the index is clamped to 28 and
// day 29 is selected. Going on to March leaves 29, since the earlier choice is not remembered.
void TfrmEditHoliday::cbMonthChange()
{
    const int keep = cbDOM->currentIndex();
    const int days = daysInMonth(cbMonth->currentIndex() + 1, kDayListYear);
    cbDOM->clear();
    for (int d = 1; d <= days; ++d)
        cbDOM->addItem(QString::number(d));
    // An empty list reports index -1, which the clamp turns into 0, so the first fill selects day
    // 1.
    cbDOM->setCurrentIndex(std::clamp(keep, 0, days - 1));
}

int TfrmEditHoliday::typeIndex() const
{
    return rbAnnual->isChecked() ? 1 : 0;
}

void TfrmEditHoliday::setTypeIndex(int index)
{
    (index == 1 ? rbAnnual : rbOneTime)->setChecked(true);
    // Checking a button that is already checked emits no signal, so the panels are brought up to
    // date here as well. This also covers setRule() checking rbFloating while rbSpecific was
    // already off.
    updatePanels();
}

// Out-of-range values are clamped and unknown ones leave the control as it was, so each rule gives
// a usable dialog. Month 0 becomes January, for example, and day 31 in June becomes 30.
void TfrmEditHoliday::setRule(const HolidayRule &rule)
{
    edName->setText(rule.name);
    cbMonth->setCurrentIndex(std::clamp(rule.month, 1, 12) - 1);
    // Called directly because setCurrentIndex() emits nothing when the month is already selected,
    // as with a January rule on a new dialog. The day list must match the month before the day is
    // chosen below.
    cbMonthChange();
    if (rule.date.isValid())
        dt1->setDate(rule.date);
    cbDOM->setCurrentIndex(std::clamp(rule.dayOfMonth, 1, cbDOM->count()) - 1);
    // MatchFixedString ignores case. A word that is not in the list gives -1, and the present
    // selection stays.
    if (const int k = cbNth->findText(rule.ordinal, Qt::MatchFixedString); k >= 0)
        cbNth->setCurrentIndex(k);
    if (const int w = cbDay->findText(rule.weekday, Qt::MatchFixedString); w >= 0)
        cbDay->setCurrentIndex(w);
    (rule.day == HolidayRule::Day::Floating ? rbFloating : rbSpecific)->setChecked(true);
    setTypeIndex(rule.type == HolidayRule::Type::Annual ? 1 : 0);
}

// Reads the hidden controls too, so a one-time rule still carries a day, ordinal and weekday, and
// an annual rule still carries the date in dt1. The type tells the caller which of them count.
HolidayRule TfrmEditHoliday::rule() const
{
    HolidayRule rule;
    rule.name = edName->text();
    rule.type = typeIndex() == 1 ? HolidayRule::Type::Annual : HolidayRule::Type::OneTime;
    rule.date = dt1->date();
    rule.month
        = rule.type == HolidayRule::Type::OneTime ? rule.date.month() : cbMonth->currentIndex() + 1;
    rule.day = rbFloating->isChecked() ? HolidayRule::Day::Floating : HolidayRule::Day::Specific;
    // The list starts at day 1 without gaps, so index 0 is day 1 and index 30 is day 31.
    rule.dayOfMonth = cbDOM->currentIndex() + 1;
    rule.ordinal = cbNth->currentText();
    rule.weekday = cbDay->currentText();
    return rule;
}

// Runs for the OK button through the button box. A blank name keeps the dialog open with the focus
// on the field, so an accepted dialog has a name; the holiday list treats a row with an empty name
// as free.
void TfrmEditHoliday::accept()
{
    if (isBlank(edName->text())) {
        m_prompts.error(QStringLiteral("The holiday name cannot be blank"));
        edName->setFocus();
        return;
    }
    // Brings the hidden month list in line with the date, so it agrees with the month rule()
    // reports for a one-time holiday.
    if (typeIndex() == 0)
        cbMonth->setCurrentIndex(dt1->date().month() - 1);
    QDialog::accept();
}
