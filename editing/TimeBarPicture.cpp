/*
 * Draws the whole bar once into a pixmap at construction, then turns left-button mouse events into
 * signals that carry at most an x position. The drawing takes its horizontal geometry from hourX,
 * which starts from TimeBar::xForTime, so ticks and labels line up with the positions used for
 * converting times. Nothing here clamps x: Qt keeps sending moves to the widget while the button
 * is held, so a drag can report a position outside it.
 */
#include "TimeBarPicture.h"

#include "TimeBar.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace {

int hourX(int hour)
{
    // Also takes hour 24, which QTime cannot express: 15 + 24 * 20 = 495, the end of the day.
    return TimeBar::xForTime(QTime(0, 0)) + hour * 20;
}

QString hourLabel(TimeBarPicture::Labels labels, int hour)
{
    if (labels == TimeBarPicture::Labels::Hours24)
        return QString::number(hour % 24);
    // Hours 0 and 12 both leave 0 and are written as 12; hour 13 becomes 1.
    const int h = hour % 12;
    return QString::number(h == 0 ? 12 : h);
}

} // namespace

TimeBarPicture::TimeBarPicture(Labels labels, QWidget *parent)
    : QLabel(parent)
    , m_labels(labels)
{
    setFixedSize(TimeBar::kWidth, TimeBar::kHeight);
    setPixmap(paint(labels));
    setToolTip(QStringLiteral("Click to select time"));
    setCursor(Qt::PointingHandCursor);
}

QPixmap TimeBarPicture::paint(Labels labels)
{
    QPixmap pixmap(TimeBar::kWidth, TimeBar::kHeight);
    pixmap.fill(QColor(236, 236, 236));
    QPainter p(&pixmap);
    const int bandTop = 17, bandHeight = TimeBar::kHeight - bandTop - 1;
    const int left = hourX(0), right = hourX(24);

    // Night, dawn, day, dusk: the day hours 7 to 19 are light.
    QLinearGradient sky(left, 0, right, 0);
    // Gradient stops run from 0 to 1, so noon lands at 0.5; colours blend between neighbouring
    // stops.
    const auto at = [&](double hour) { return hour / 24.0; };
    sky.setColorAt(at(0), QColor(25, 35, 90));
    sky.setColorAt(at(5.5), QColor(40, 55, 120));
    sky.setColorAt(at(7), QColor(255, 236, 150));
    sky.setColorAt(at(12), QColor(255, 250, 205));
    sky.setColorAt(at(18.9), QColor(255, 225, 140));
    sky.setColorAt(at(20.5), QColor(40, 55, 120));
    sky.setColorAt(at(24), QColor(25, 35, 90));
    p.fillRect(QRect(left, bandTop, right - left, bandHeight), sky);
    p.setPen(QColor(90, 90, 90));
    // An outline drawn with a 1-pixel pen reaches one pixel below the height given, so the height
    // less one keeps its bottom edge inside the band.
    p.drawRect(QRect(left, bandTop, right - left, bandHeight - 1));

    QFont font = p.font();
    font.setPixelSize(10);
    p.setFont(font);
    for (int hour = 0; hour <= 24; ++hour) {
        const int x = hourX(hour);
        const bool night = hour < 7 || hour >= 19;
        p.setPen(night ? QColor(200, 200, 230) : QColor(80, 80, 80));
        const int tick = hour % 6 == 0 ? bandHeight : (hour % 3 == 0 ? 12 : 8);
        if (hour > 0 && hour < 24)
            p.drawLine(x, bandTop + 1, x, bandTop + tick - 1);
        if (hour < 24) {
            // Half an hour is 10 pixels, since a pixel is 3 minutes.
            const int half = x + 10;
            p.drawLine(half, bandTop + 1, half, bandTop + 4);
        }
        if (hour == 24)
            continue; // midnight again: its label would not fit
        p.setPen(QColor(30, 30, 30));
        p.drawText(QRect(x - 10, 2, 20, 14), Qt::AlignCenter, hourLabel(labels, hour));
    }
    if (labels == Labels::AmPm) {
        QFont bold = font;
        bold.setBold(true);
        p.setFont(bold);
        p.setPen(QColor(230, 230, 255));
        p.drawText(QRect(hourX(1), bandTop + 6, 60, bandHeight - 8), Qt::AlignVCenter,
                   QStringLiteral("AM"));
        p.setPen(QColor(60, 60, 60));
        p.drawText(QRect(hourX(13), bandTop + 6, 60, bandHeight - 8), Qt::AlignVCenter,
                   QStringLiteral("PM"));
    } else {
        QFont bold = font;
        bold.setBold(true);
        p.setFont(bold);
        p.setPen(QColor(60, 60, 60));
        p.drawText(QRect(hourX(12) - 30, bandTop + 6, 60, bandHeight - 8), Qt::AlignCenter,
                   QStringLiteral("noon"));
    }
    return pixmap;
}

void TimeBarPicture::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT pressed(event->position().toPoint().x());
}

void TimeBarPicture::mouseMoveEvent(QMouseEvent *event)
{
    // A move event names no single button, so the set of held buttons is tested instead.
    if (event->buttons() & Qt::LeftButton)
        Q_EMIT dragged(event->position().toPoint().x());
}

void TimeBarPicture::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT released();
}

void TimeBarPicture::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt delivers the second press of a double click here instead of to mousePressEvent, so
    // pressed() is not emitted again, but the release that follows still emits released().
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
}
