/*
 * Builds the alarm panel, lays out its children by hand and reports the user's answer as a signal.
 * Each new title or size runs AdjustAlarmScreenComponents() again with the last status bar height
 * given. Buttons and keys both end in btSnoozeClick(), which emits either dismissed() or
 * repeatChosen(). The blink works from m_colour, the colour shown at the moment.
 */
#include "AlarmPanel.h"

#include "alarms/AlarmEngine.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// Unpacks red from the low byte, then green, then blue: 0x800000 gives QColor(0, 0, 128), a navy.
QColor fromDesktop(int c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

} // namespace

AlarmPanel::AlarmPanel(QWidget *parent)
    : QFrame(parent)
    , m_lblAlarm(new QLabel(QStringLiteral("Alarm"), this))
    , m_lblSnooze(new QLabel(QStringLiteral("Repeat the alarm?"), this))
    , m_cbSnooze(new QComboBox(this))
    , m_btSnooze(new QPushButton(QStringLiteral("Repeat"), this))
    , m_btCancelSnooze(new QPushButton(QStringLiteral("Do not repeat"), this))
{
    setObjectName(QStringLiteral("pnlAlarm"));
    m_lblAlarm->setObjectName(QStringLiteral("lblAlarm"));
    m_lblSnooze->setObjectName(QStringLiteral("lblSnooze"));
    m_cbSnooze->setObjectName(QStringLiteral("cbSnooze"));
    m_btSnooze->setObjectName(QStringLiteral("btSnooze"));
    m_btCancelSnooze->setObjectName(QStringLiteral("btCancelSnooze"));

    // A lowered inner bevel four pixels wide, bold text.
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(4);
    setAutoFillBackground(true);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    QFont title(QStringLiteral("Times New Roman"), 24, QFont::Bold);
    title.setStyleHint(QFont::Serif);
    m_lblAlarm->setFont(title);
    QPalette navy = m_lblAlarm->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    m_lblAlarm->setPalette(navy);
    m_lblAlarm->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_lblAlarm->setWordWrap(true);
    m_lblSnooze->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    m_cbSnooze->addItems(AlarmEngine::snoozeItems());
    m_cbSnooze->setCurrentIndex(AlarmEngine::kDefaultSnoozeIndex);
    m_btCancelSnooze->setShortcut(QKeySequence(Qt::Key_Escape));
    m_btSnooze->setDefault(true);
    for (QPushButton *b : {m_btSnooze, m_btCancelSnooze}) {
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, b] { btSnoozeClick(b); });
    }
    setColour(AlarmEngine::kAqua);
    hide();
}

void AlarmPanel::setTitle(const QString &title)
{
    m_lblAlarm->setText(title);
    // The title wraps, so a longer text can need more height and push everything below it down.
    AdjustAlarmScreenComponents(m_statusBarHeight);
}

void AlarmPanel::setSnoozeIndex(int index)
{
    // Index -1 clears the selection, and repeatChosen() then carries -1 to its receiver.
    m_cbSnooze->setCurrentIndex(index >= 0 && index < m_cbSnooze->count() ? index : -1);
}

int AlarmPanel::snoozeIndex() const
{
    return m_cbSnooze->currentIndex();
}

void AlarmPanel::setColour(int colour)
{
    m_colour = colour;
    QPalette p = palette();
    p.setColor(QPalette::Window, fromDesktop(colour));
    setPalette(p);
}

void AlarmPanel::tmPanelColorTimer()
{
    // The next colour is worked out from the present one alone, so a setColour() from elsewhere
    // also moves the point from which the blink goes on.
    setColour(AlarmEngine::nextBlinkColour(m_colour));
}

int AlarmPanel::AdjustAlarmScreenComponents(int statusBarHeight)
{
    m_statusBarHeight = statusBarHeight;
    const QRect inner = contentsRect();
    const int w = inner.width();
    // The title on top across the panel, the question below it.
    const int titleHeight = m_lblAlarm->heightForWidth(w) > 0 ? m_lblAlarm->heightForWidth(w)
                                                              : m_lblAlarm->sizeHint().height();
    m_lblAlarm->setGeometry(inner.left(), inner.top() + 8, w, titleHeight);
    // QRect::bottom() is the last row inside the rectangle, hence the 1 added before the gap of 8.
    m_lblSnooze->setGeometry(inner.left(), m_lblAlarm->geometry().bottom() + 1 + 8, w,
                             m_lblSnooze->sizeHint().height());

    // The minimum widths only widen: a combo box that asks for 90 gets 140, one that asks for 180
    // keeps it.
    const QSize combo = m_cbSnooze->sizeHint().expandedTo(QSize(140, 0));
    const QSize repeat = m_btSnooze->sizeHint().expandedTo(QSize(110, 0));
    const QSize cancel = m_btCancelSnooze->sizeHint().expandedTo(QSize(110, 0));
    m_cbSnooze->resize(combo);
    m_btSnooze->resize(repeat);
    m_btCancelSnooze->resize(cancel);

    const int comboTop = m_lblSnooze->geometry().bottom() + 1 + 20;
    m_cbSnooze->move((width() - combo.width()) / 2, comboTop);
    const int buttonsTop = m_cbSnooze->geometry().bottom() + 1 + 20;
    m_btSnooze->move((width() - repeat.width() - cancel.width() - 20) / 2, buttonsTop);
    m_btCancelSnooze->move(m_btSnooze->geometry().right() + 1 + 10, buttonsTop);

    // The 60 is the bevel of 4 plus the gaps of 8, 8, 20 and 20 used above. The sum is thus the
    // lower edge of the Repeat button in the parent's coordinates, plus the status bar. Change a
    // gap or the line width and this number must follow.
    return y() + m_lblAlarm->height() + m_lblSnooze->height() + m_cbSnooze->height()
        + m_btSnooze->height() + statusBarHeight + 60;
}

void AlarmPanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // No layout manager holds the children, so they stay where they were unless placed again here.
    AdjustAlarmScreenComponents(m_statusBarHeight);
}

void AlarmPanel::keyPressEvent(QKeyEvent *event)
{
    // Returning without the base class leaves the key accepted, so it does not travel on to the
    // parent widget.
    if (event->key() == Qt::Key_Escape) {
        btSnoozeClick(m_btCancelSnooze);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        btSnoozeClick(m_btSnooze);
        return;
    }
    QFrame::keyPressEvent(event);
}

void AlarmPanel::btSnoozeClick(QObject *sender)
{
    // Every sender other than the cancel button counts as Repeat, so a further button would need
    // its own branch.
    if (sender == m_btCancelSnooze)
        Q_EMIT dismissed();
    else
        Q_EMIT repeatChosen(m_cbSnooze->currentIndex());
}
