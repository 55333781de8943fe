/*
 * Picks a time of day with a draggable bar, a time field, keys or a button for the current time.
 * dtTime holds the value and time() reads it; marker, clock face and panel are derived from it.
 * setTimeValue() goes from a time to the marker's place, takeBarPosition() from a place on the bar
 * to a time. Both raise m_settingTime while writing to dtTime, so its change signal does not start
 * a second update. FormShow() resets the drag state and display at each showing.
 */
#include "TfrmTimePopup.h"

#include "ClockFace.h"
#include "TimeBar.h"
#include "TimeBarPicture.h"
#include "TimeMarker.h"
#include "editing/TimeEdit.h"
#include "platform/Clock.h"
#include "store/DateFormat.h"
#include "widgets/DialogButtons.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The bar's place in its area: 16 pixels in, below the time panel and the upper pointer.
constexpr int kBarLeft = 16;
constexpr int kPanelHeight = 18;
// The panel sits at y 2 and is 18 high, so it ends at 20. The marker starts kPointerHeight above
// the bar, at 22, which leaves a gap of two pixels.
constexpr int kBarTop = kPanelHeight + 4 + TimeMarker::kPointerHeight;

} // namespace

TfrmTimePopup::TfrmTimePopup(const Clock &clock, QWidget *parent)
    : QDialog(parent)
    , m_clock(clock)
{
    setObjectName(QStringLiteral("frmTimePopup"));
    setWindowTitle(QStringLiteral("Time Entry"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);

    m_barArea = new QWidget;
    m_barArea->setObjectName(QStringLiteral("pnlBar"));
    m_barArea->setFixedSize(kBarLeft * 2 + TimeBar::kWidth,
                            kBarTop + TimeBar::kHeight + TimeMarker::kPointerHeight + 2);

    imgAmPm = new TimeBarPicture(TimeBarPicture::Labels::AmPm, m_barArea);
    imgAmPm->setObjectName(QStringLiteral("imgAmPm"));
    img24 = new TimeBarPicture(TimeBarPicture::Labels::Hours24, m_barArea);
    img24->setObjectName(QStringLiteral("img24"));
    // Both bars occupy the same place and share the handlers; only the one matching the time
    // format is visible.
    for (TimeBarPicture *bar : {imgAmPm, img24}) {
        bar->move(kBarLeft, kBarTop);
        connect(bar, &TimeBarPicture::pressed, this, &TfrmTimePopup::barPressed);
        connect(bar, &TimeBarPicture::dragged, this, &TfrmTimePopup::barDragged);
        connect(bar, &TimeBarPicture::released, this, &TfrmTimePopup::barReleased);
        connect(bar, &TimeBarPicture::doubleClicked, this, &QDialog::accept);
    }

    marker = new TimeMarker(TimeBar::kHeight, m_barArea);
    marker->setObjectName(QStringLiteral("marker"));

    pnlTime = new QLabel(m_barArea);
    pnlTime->setObjectName(QStringLiteral("pnlTime"));
    pnlTime->setAlignment(Qt::AlignCenter);
    pnlTime->setFrameShape(QFrame::Box);
    pnlTime->setAutoFillBackground(true);
    pnlTime->setFixedHeight(kPanelHeight);
    pnlTime->hide();

    dtTime = new TimeEdit;
    dtTime->setObjectName(QStringLiteral("dtTime"));
    dtTime->setDisplayFormat(TimeBar::usesAmPm(DateFormat::current().shortTime)
                                 ? QStringLiteral("h:mm AP")
                                 : QStringLiteral("HH:mm"));
    dtTime->setMinimumWidth(110);
    // Lets through only changes made in the field itself; the methods that set the flag update the
    // marker and the clock face on their own.
    connect(dtTime, &QTimeEdit::timeChanged, this, [this] {
        if (!m_settingTime)
            followTime();
    });

    Clock1 = new ClockFace;
    Clock1->setObjectName(QStringLiteral("Clock1"));
    Clock1->setFixedSize(104, 104);

    sbNow = new QToolButton;
    sbNow->setObjectName(QStringLiteral("sbNow"));
    sbNow->setAutoRaise(true);
    sbNow->setToolTip(QStringLiteral("Current time - click to set clock to current time"));
    connect(sbNow, &QToolButton::clicked, this, [this] {
        setTimeValue(m_clock.now().time());
        updateNowCaption();
    });
    // Refreshes the button's caption every second once FormShow() has started it; the chosen time
    // is not touched.
    m_nowTimer = new QTimer(this);
    m_nowTimer->setInterval(1000);
    connect(m_nowTimer, &QTimer::timeout, this, &TfrmTimePopup::updateNowCaption);

    const DialogButtons dialogButtons = DialogButtons::make();
    btOK = dialogButtons.ok;
    btCancel = dialogButtons.cancel;
    connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *timeLabel = new QLabel(QStringLiteral("&Time:"));
    timeLabel->setBuddy(dtTime);
    auto *fields = new QVBoxLayout;
    fields->addWidget(timeLabel);
    fields->addWidget(dtTime);
    fields->addWidget(sbNow);
    fields->addStretch();
    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);
    auto *lower = new QHBoxLayout;
    lower->setContentsMargins(kBarLeft, 0, kBarLeft, 12);
    lower->addWidget(Clock1);
    lower->addSpacing(12);
    lower->addLayout(fields);
    lower->addStretch();
    lower->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_barArea);
    layout->addLayout(lower);
    // Holds the window at its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const bool amPm = TimeBar::usesAmPm(DateFormat::current().shortTime);
    imgAmPm->setVisible(amPm);
    img24->setVisible(!amPm);
    // The order matters: the panel is raised last and so lies above the marker where they overlap.
    marker->raise();
    pnlTime->raise();

    setTabOrder(dtTime, sbNow);
    setTabOrder(sbNow, btOK);
    setTabOrder(btOK, btCancel);
    // The window sees every key first, whichever control has the focus.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    // An invalid time means the current one. It stands last because it writes to the field,
    // marker, panel and clock face.
    settime(QTime());
}

void TfrmTimePopup::settime(QTime time)
{
    // Midnight counts as no time given, and seconds are dropped before the test: 00:00:45 gives
    // the current time, while 00:01 is kept.
    const bool zero = !time.isValid() || QTime(time.hour(), time.minute()) == QTime(0, 0);
    setTimeValue(zero ? m_clock.now().time() : time);
}

QTime TfrmTimePopup::time() const
{
    return dtTime->time();
}

// Reads the format at each call, so a changed time format takes effect at the next showing.
TimeBarPicture *TfrmTimePopup::shownBar() const
{
    return TimeBar::usesAmPm(DateFormat::current().shortTime) ? imgAmPm : img24;
}

void TfrmTimePopup::setTimeValue(QTime time)
{
    // Cuts the time to whole minutes: 14:35:50 becomes 14:35.
    const QTime t(time.hour(), time.minute());
    m_settingTime = true;
    dtTime->setTime(t);
    m_settingTime = false;
    // Called directly because dtTime sends no signal for an unchanged value, and this one is
    // blocked anyway.
    followTime();
}

void TfrmTimePopup::followTime()
{
    placeMarker(TimeBar::xForTime(time()));
    Clock1->setTime(time());
}

// Takes x in bar coordinates and assumes dtTime already holds the matching time, since the panel's
// text and colour are read from there.
void TfrmTimePopup::placeMarker(int x)
{
    // Kept for movePointerToMarker(), which runs later from a timer.
    m_markerX = x;
    marker->move(kBarLeft + x - TimeMarker::kPointerWidth / 2,
                 kBarTop - TimeMarker::kPointerHeight);
    const QTime t = time();
    pnlTime->setText(DateFormat::format(QStringLiteral("tt"), t));
    QPalette pal = pnlTime->palette();
    // Yellow by day, cyan otherwise; the text is always black, so it stays readable on both
    // whatever the desktop theme.
    pal.setColor(QPalette::Window,
                 TimeBar::isDaytime(t) ? QColor(255, 255, 0) : QColor(0, 255, 255));
    pal.setColor(QPalette::WindowText, Qt::black);
    pnlTime->setPalette(pal);
    const int width = pnlTime->fontMetrics().horizontalAdvance(pnlTime->text()) + 12;
    pnlTime->setFixedWidth(width);
    // Centres the panel over x but keeps it inside the area. With x 0 and width 60, 16 + 0 - 30
    // gives -14, which becomes 0. std::clamp needs the panel to be no wider than the area.
    const int left = std::clamp(kBarLeft + x - width / 2, 0, m_barArea->width() - width);
    pnlTime->move(left, 2);
}

void TfrmTimePopup::takeBarPosition(int x)
{
    // Positions off the bar are ignored, so the last time and marker place stay.
    if (!TimeBar::isInRange(x))
        return;
    m_settingTime = true;
    dtTime->setTime(TimeBar::timeForX(x));
    m_settingTime = false;
    Clock1->setTime(time());
    // Uses x itself and not followTime(), so the marker stays where it was dragged and does not
    // jump to the column computed back from the time.
    placeMarker(x);
}

void TfrmTimePopup::barPressed(int x)
{
    // Comes before the panel is shown, so it appears with the new time already in it.
    takeBarPosition(x);
    m_dragging = true;
    pnlTime->show();
}

void TfrmTimePopup::barDragged(int x)
{
    if (m_dragging)
        takeBarPosition(x + 8);
}

void TfrmTimePopup::barReleased()
{
    m_dragging = false;
    pnlTime->hide();
}

// Returns whether the key was used, which tells both callers to stop there or pass the event on.
// Up and Page Up go later, Down and Page Down earlier, and Home takes the current time.
bool TfrmTimePopup::handleKey(int key)
{
    const QTime t = time();
    switch (key) {
    case Qt::Key_Up:
        setTimeValue(TimeBar::minuteLater(t));
        return true;
    case Qt::Key_Down:
        setTimeValue(TimeBar::minuteEarlier(t));
        return true;
    case Qt::Key_PageUp:
        setTimeValue(TimeBar::hourLater(t));
        return true;
    case Qt::Key_PageDown:
        setTimeValue(TimeBar::hourEarlier(t));
        return true;
    case Qt::Key_Home:
        setTimeValue(m_clock.now().time());
        return true;
    default:
        return false;
    }
}

// Installed on every child widget present at construction. Returning true keeps the key from the
// focused control, so Up in dtTime adds a minute whichever section the cursor is in.
bool TfrmTimePopup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Arrow keys on the numeric pad carry KeypadModifier and must count as plain. Combinations
        // with Shift, Ctrl or Alt go on to the control.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            if (handleKey(key->key()))
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Handles keys that reach the window itself; the rest go to QDialog, which gives Escape and Enter
// their usual effect.
void TfrmTimePopup::keyPressEvent(QKeyEvent *event)
{
    if (handleKey(event->key()))
        return;
    QDialog::keyPressEvent(event);
}

void TfrmTimePopup::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfrmTimePopup::FormShow()
{
    raise();
    const bool amPm = shownBar() == imgAmPm;
    imgAmPm->setVisible(amPm);
    img24->setVisible(!amPm);
    // A drag may have been cut short when the window was last closed, so the flag and the panel
    // are reset.
    m_dragging = false;
    pnlTime->hide();
    followTime();
    updateNowCaption();
    m_nowTimer->start();
    // Delayed so that the window is in place on the screen before the bar's global position is
    // read.
    QTimer::singleShot(10, this, &TfrmTimePopup::movePointerToMarker);
}

QPoint TfrmTimePopup::barOrigin() const
{
    return shownBar()->mapToGlobal(QPoint(0, 0));
}

void TfrmTimePopup::movePointerToMarker()
{
    const QPoint target = barOrigin() + QPoint(m_markerX - 9, TimeBar::kHeight / 2);
    // Outside every screen screenAt() returns null, and the mouse pointer is then left where it
    // is.
    if (QGuiApplication::screenAt(target))
        QCursor::setPos(target);
}

void TfrmTimePopup::updateNowCaption()
{
    sbNow->setText(QStringLiteral("It is %1")
                       .arg(DateFormat::format(QStringLiteral("t"), m_clock.now().time())));
}
