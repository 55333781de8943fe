/*
 * Asks which tasks to take, everything or an inclusive date range, with or without to-do tasks,
 * and lets the user pick a font. The constructor builds the widgets once; setMode then rewords the
 * same dialog and shows or hides the to-do box and the font button. setChoice and choice carry the
 * selection in and out through the widgets, which are its only storage here. OK passes that
 * selection to PrintSelection::refusal and closes the dialog only when no refusal text comes back.
 */
#include "output/TfrmPrint.h"

#include "platform/Clock.h"
#include "store/DateFormat.h"
#include "widgets/DialogButtons.h"
#include "widgets/ShadowLabel.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmPrint::TfrmPrint(Prompts &prompts, const Clock &clock, QWidget *parent)
    : QDialog(parent)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("frmPrint"));

    m_heading = new ShadowLabel;
    m_heading->setObjectName(QStringLiteral("lblTitle"));
    m_heading->setAlignment(Qt::AlignCenter);
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    m_heading->setFont(headingFont);

    rbAll = new QRadioButton;
    rbAll->setObjectName(QStringLiteral("rbAll"));
    rbAll->setChecked(true);
    rbDate = new QRadioButton;
    rbDate->setObjectName(QStringLiteral("rbDate"));

    // Both dates start at the same day, so an untouched range covers just today.
    const QDate today = clock.today();
    const auto makeDate = [today](const QString &name) {
        auto *edit = new QDateEdit(today);
        edit->setObjectName(name);
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(DateFormat::current().shortDate);
        return edit;
    };
    dt1 = makeDate(QStringLiteral("dt1"));
    dt2 = makeDate(QStringLiteral("dt2"));
    m_dates = new QWidget;
    auto *form = new QFormLayout(m_dates);
    form->setContentsMargins(24, 0, 0, 0);
    form->addRow(QStringLiteral("&From this date (inclusive)"), dt1);
    form->addRow(QStringLiteral("T&hrough date (inclusive)"), dt2);

    cbNonDate = new QCheckBox(QStringLiteral("&To-do tasks?"));
    cbNonDate->setObjectName(QStringLiteral("cbNonDate"));
    cbNonDate->setChecked(true);

    btFont = new QPushButton(QStringLiteral("F&ont"));
    btFont->setObjectName(QStringLiteral("btFont"));
    const DialogButtons dialogButtons = DialogButtons::make();
    btOK = dialogButtons.ok;
    btCancel = dialogButtons.cancel;
    QHBoxLayout *buttons = dialogButtons.row({btFont});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addSpacing(6);
    layout->addWidget(rbAll);
    layout->addWidget(rbDate);
    layout->addWidget(m_dates);
    layout->addWidget(cbNonDate);
    layout->addStretch(1);
    layout->addLayout(buttons);
    // The window follows its size hint, so it shrinks or grows as the dates, to-do box and font
    // button are hidden or shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(rbDate, &QRadioButton::toggled, this, &TfrmPrint::showDates);
    connect(btOK, &QPushButton::clicked, this, &TfrmPrint::btOKClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btFont, &QPushButton::clicked, this, &TfrmPrint::btFontClick);
    // The buttons and heading have no text until this call, and rbAll was checked before toggled
    // was connected, so the dates must be hidden by hand here.
    setMode(Mode::Print, false);
    showDates();
}

void TfrmPrint::setMode(Mode mode, bool filtersOn)
{
    m_mode = mode;
    const PrintSelection::Texts texts = PrintSelection::texts(mode, filtersOn);
    setWindowTitle(texts.all);
    m_heading->setText(texts.all);
    rbAll->setText(texts.all);
    rbDate->setText(texts.range);
    cbNonDate->setVisible(texts.todoShown);
    btFont->setVisible(texts.fontShown);
}

void TfrmPrint::showDates()
{
    m_dates->setVisible(rbDate->isChecked());
}

PrintChoice TfrmPrint::choice() const
{
    PrintChoice c;
    c.range = rbDate->isChecked();
    c.from = dt1->date();
    c.to = dt2->date();
    c.todo = cbNonDate->isChecked();
    return c;
}

// Checking one radio button unchecks its sibling; if that changes rbDate, its toggled signal runs
// showDates.
void TfrmPrint::setChoice(const PrintChoice &choice)
{
    (choice.range ? rbDate : rbAll)->setChecked(true);
    dt1->setDate(choice.from);
    dt2->setDate(choice.to);
    cbNonDate->setChecked(choice.todo);
}

void TfrmPrint::setHeadingLook(const QColor &colour, int shadowDepth)
{
    m_heading->setTextColour(colour);
    m_heading->setShadowDepth(shadowDepth);
}

void TfrmPrint::btOKClick()
{
    const QString refusal = PrintSelection::refusal(choice());
    // A refusal keeps the dialog open with the entries intact and puts the focus on the end date.
    if (!refusal.isEmpty()) {
        m_prompts.error(refusal);
        dt2->setFocus();
        return;
    }
    m_mode = Mode::Print;
    accept();
}

void TfrmPrint::btFontClick()
{
    // An empty result leaves the earlier font in place.
    if (const std::optional<FontChoice> font = m_prompts.chooseFont(m_font))
        m_font = *font;
}
