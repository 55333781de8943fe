/*
 * Lets the user pick a text and a background colour from two lists of named colours, each ending
 * in "Custom...", which asks Prompts for any other colour. The setters and the custom choice go
 * through selectColour, and a change of the current entry runs paintSample, which recolours the
 * sample month and records the colour on show. The pickers themselves hold the result:
 * foreground() and background() read the current entry's data. The mode decides which controls are
 * hidden and how the sample is painted.
 */
#include "TfrmColor.h"

#include "platform/DesktopColour.h"
#include "platform/Prompts.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTextCharFormat>

namespace {

struct NamedColour
{
    const char *name;
    // Red is in the lowest byte and blue in the highest of the three: 0x0000FF is Red and 0xFF0000
    // is Blue, the reverse of the usual web notation.
    int colour;
};

// The desktop's sixteen standard colours.
const NamedColour kColours[] = {
    {"Black", 0x000000},  {"Maroon", 0x000080},  {"Green", 0x008000}, {"Olive", 0x008080},
    {"Navy", 0x800000},   {"Purple", 0x800080},  {"Teal", 0x808000},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},     {"Lime", 0x00FF00},  {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},  {"White", 0xFFFFFF},
};

// Marks the "Custom..." entry. It is kept apart from Qt::UserRole, where addItem stores the
// colours and where findData looks for them.
constexpr int kCustomRole = Qt::UserRole + 1;
constexpr int kMargin = 10;
constexpr int kPickerLeft = 110;
constexpr int kWidth = 300;

QIcon swatch(int colour)
{
    QPixmap pm(16, 16);
    pm.fill(fromDesktopColour(colour));
    QPainter p(&pm);
    p.setPen(Qt::black);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its given size, so 15
    // frames the full 16 by 16 swatch.
    p.drawRect(0, 0, 15, 15);
    return QIcon(pm);
}

} // namespace

TfrmColor::TfrmColor(Mode mode, const QString &caption, Prompts &prompts, QWidget *parent)
    : QDialog(parent)
    , m_mode(mode)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("frmColor"));
    setWindowTitle(caption);
    buildLayout();
    placeControls();
    // Black is already current, since a combo box selects its first item when filled, so this call
    // raises no change signal. Moving the other picker to White does, and the paintSample it
    // triggers records the starting colour of both pickers.
    setForeground(0);
    setBackground(0xFFFFFF);
}

void TfrmColor::buildLayout()
{
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("calSample"));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setNavigationBarVisible(false);
    m_calendar->setSelectionMode(QCalendarWidget::NoSelection);
    m_calendar->setFocusPolicy(Qt::NoFocus);

    m_lblFG
        = new QLabel(m_mode == Mode::Month ? QStringLiteral("Set outline color of current month")
                                           : QStringLiteral("&ForeGround"),
                     this);
    m_lblFG->setObjectName(QStringLiteral("lblFG"));
    m_lblBG = new QLabel(QStringLiteral("&BackGround"), this);
    m_lblBG->setObjectName(QStringLiteral("lblBG"));
    m_cbFG = new QComboBox(this);
    m_cbFG->setObjectName(QStringLiteral("cbFG"));
    m_cbBG = new QComboBox(this);
    m_cbBG->setObjectName(QStringLiteral("cbBG"));
    fillPicker(m_cbFG);
    fillPicker(m_cbBG);
    m_lblFG->setBuddy(m_cbFG);
    m_lblBG->setBuddy(m_cbBG);
    connect(m_cbFG, &QComboBox::activated, this, [this](int i) { pickerActivated(m_cbFG, i); });
    connect(m_cbBG, &QComboBox::activated, this, [this](int i) { pickerActivated(m_cbBG, i); });
    // Connected after the pickers are filled, so adding the entries does not paint the sample.
    connect(m_cbFG, &QComboBox::currentIndexChanged, this, &TfrmColor::paintSample);
    connect(m_cbBG, &QComboBox::currentIndexChanged, this, &TfrmColor::paintSample);

    m_btOK = new QPushButton(QStringLiteral("OK"), this);
    m_btOK->setObjectName(QStringLiteral("btOK"));
    m_btOK->setDefault(true);
    m_btCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_btCancel->setObjectName(QStringLiteral("btCancel"));
    connect(m_btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btCancel, &QPushButton::clicked, this, &QDialog::reject);

    if (m_mode == Mode::Month)
        m_cbFG->hide();
    if (m_mode == Mode::Hint)
        m_calendar->hide();
}

void TfrmColor::placeControls()
{
    const int rowHeight = std::max(m_cbBG->sizeHint().height(), m_lblBG->sizeHint().height());
    const int buttonHeight = m_btOK->sizeHint().height();
    const int buttonWidth = std::max(80, m_btCancel->sizeHint().width());
    const int pickerWidth = kWidth - kPickerLeft - kMargin;

    int y = kMargin;
    if (m_mode != Mode::Hint) {
        m_calendar->setGeometry(kMargin, y, kWidth - 2 * kMargin, 170);
        y += 170 + kMargin;
    }
    // In month mode the label has no picker beside it and spans the dialog.
    const int fgLabelWidth = m_mode == Mode::Month ? kWidth - 2 * kMargin : kPickerLeft - kMargin;
    m_lblFG->setGeometry(kMargin, y, fgLabelWidth, rowHeight);
    m_cbFG->setGeometry(kPickerLeft, y, pickerWidth, rowHeight);
    // The background label lies 10 pixels below the foreground one.
    y += rowHeight + 10;
    m_lblBG->setGeometry(kMargin, y, kPickerLeft - kMargin, rowHeight);
    m_cbBG->setGeometry(kPickerLeft, y, pickerWidth, rowHeight);
    // The buttons 20 pixels lower still.
    y += rowHeight + 20;
    // Worked back from the right margin: with buttons 80 wide, OK starts at 300 - 10 - 160 - 6 =
    // 124 and Cancel ends at 290.
    const int buttonsLeft = kWidth - kMargin - 2 * buttonWidth - 6;
    m_btOK->setGeometry(buttonsLeft, y, buttonWidth, buttonHeight);
    m_btCancel->setGeometry(buttonsLeft + buttonWidth + 6, y, buttonWidth, buttonHeight);
    setFixedSize(kWidth, y + buttonHeight + 10);
}

void TfrmColor::fillPicker(QComboBox *picker)
{
    for (const NamedColour &c : kColours)
        picker->addItem(swatch(c.colour), QLatin1String(c.name), c.colour);
    picker->addItem(QStringLiteral("Custom..."));
    picker->setItemData(picker->count() - 1, true, kCustomRole);
}

void TfrmColor::selectColour(QComboBox *picker, int colour)
{
    // Keeps the three colour bytes, so a value with something in its top byte can still match a
    // named entry: 0x020000FF is looked up as 0x0000FF, Red.
    colour &= 0xFFFFFF;
    int index = picker->findData(colour);
    if (index < 0) {
        // A colour of its own goes just before "Custom...", replacing an earlier one.
        const int customEntry = picker->count() - 1;
        // At most one "Custom" entry exists. With the 16 named colours "Custom..." starts at index
        // 16; the first own colour is inserted there and pushes it to 17. A second one finds
        // "Custom" at 16, removes it and takes the same place.
        if (customEntry > 0 && picker->itemText(customEntry - 1) == u"Custom")
            picker->removeItem(customEntry - 1);
        index = picker->count() - 1;
        picker->insertItem(index, swatch(colour), QStringLiteral("Custom"), colour);
    }
    picker->setCurrentIndex(index);
}

void TfrmColor::pickerActivated(QComboBox *picker, int index)
{
    // The activated signal comes from the user's choice and not from setCurrentIndex, so selecting
    // a colour in code does not open the prompt.
    if (!picker->itemData(index, kCustomRole).toBool())
        return;
    // The picker already stands on "Custom..." here, which has no colour, so the previous colour
    // comes from the property that paintSample keeps. If the prompt is cancelled, that colour is
    // selected again.
    const int before = picker->property("chosen").toInt();
    const std::optional<int> chosen = m_prompts.chooseColour(before, windowTitle());
    selectColour(picker, chosen.value_or(before));
}

int TfrmColor::foreground() const
{
    return m_cbFG->currentData().toInt();
}

int TfrmColor::background() const
{
    return m_cbBG->currentData().toInt();
}

void TfrmColor::setForeground(int colour)
{
    selectColour(m_cbFG, colour);
}

void TfrmColor::setBackground(int colour)
{
    selectColour(m_cbBG, colour);
}

void TfrmColor::paintSample()
{
    // Remembered so that "Custom..." can start from the colour that was showing.
    for (QComboBox *picker : {m_cbFG, m_cbBG}) {
        // "Custom..." is passed over, otherwise the colour to return to would be lost. This loop
        // comes before the hint-mode return because pickerActivated needs the property in that
        // mode too.
        if (!picker->itemData(picker->currentIndex(), kCustomRole).toBool())
            picker->setProperty("chosen", picker->currentData());
    }
    if (m_mode == Mode::Hint)
        return;
    const QColor fg = fromDesktopColour(foreground());
    const QColor bg = fromDesktopColour(background());
    const QDate first(m_calendar->yearShown(), m_calendar->monthShown(), 1);
    // Today's selection mark takes the sample colours too, so the month looks as it will.
    QPalette calendarPalette = m_calendar->palette();
    calendarPalette.setColor(QPalette::Highlight, bg);
    calendarPalette.setColor(QPalette::HighlightedText,
                             m_mode == Mode::TaskColours ? fg
                                                         : calendarPalette.color(QPalette::Text));
    m_calendar->setPalette(calendarPalette);
    if (m_mode == Mode::TaskColours) {
        // Day formats apply to single dates, so the shown month is covered from the 1st on: for 30
        // days d runs from 0 to 29.
        QTextCharFormat format;
        format.setBackground(bg);
        format.setForeground(fg);
        for (int d = 0; d < first.daysInMonth(); ++d)
            m_calendar->setDateTextFormat(first.addDays(d), format);
    } else if (auto *view = m_calendar->findChild<QTableView *>()) {
        // Month mode colours the background through the table view inside the calendar widget; if
        // no such child is found, this step is left out.
        QPalette pal = view->palette();
        pal.setColor(QPalette::Base, bg);
        pal.setColor(QPalette::AlternateBase, bg);
        view->setPalette(pal);
    }
    m_calendar->update();
}
