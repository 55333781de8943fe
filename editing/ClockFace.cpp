/*
 * Paints a clock that shows the time last given to setTime; the widget does not advance by itself.
 * setTime stores the time and asks for a repaint, and paintEvent draws the whole face anew from
 * it: dial, ticks, numbers, then the hands on top.
 */
#include "ClockFace.h"

#include <QPainter>
#include <QPainterPath>

ClockFace::ClockFace(QWidget *parent)
    : QWidget(parent)
{
    setMinimumSize(80, 80);
}

void ClockFace::setTime(QTime time)
{
    if (time == m_time)
        return;
    m_time = time;
    update();
}

void ClockFace::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int side = std::min(width(), height());
    // Puts the origin at the centre and 200 units across the shorter side, so the fixed sizes
    // below scale with the widget and the dial stays round.
    p.translate(width() / 2.0, height() / 2.0);
    p.scale(side / 200.0, side / 200.0);

    p.setPen(QPen(QColor(70, 70, 70), 3));
    p.setBrush(QColor(252, 252, 245));
    p.drawEllipse(QPointF(0, 0), 95, 95);

    // Sixty turns of 6 degrees make a full circle, so the numbers are drawn upright afterwards.
    for (int i = 0; i < 60; ++i) {
        const bool hour = i % 5 == 0;
        p.setPen(QPen(QColor(50, 50, 50), hour ? 4 : 1.5));
        p.drawLine(QPointF(0, hour ? -78 : -84), QPointF(0, -89));
        p.rotate(6.0);
    }
    QFont font = p.font();
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(40, 40, 40));
    const struct
    {
        int n;
        QPointF at;
    } numbers[] = {{12, {0, -60}}, {3, {60, 0}}, {6, {0, 60}}, {9, {-60, 0}}};
    for (const auto &n : numbers)
        p.drawText(QRectF(n.at.x() - 20, n.at.y() - 14, 40, 28), Qt::AlignCenter,
                   QString::number(n.n));

    // At 3:30 hours is 3.5, which puts the hour hand at 105 degrees and the minute hand at 180.
    const double minutes = m_time.minute();
    const double hours = (m_time.hour() % 12) + minutes / 60.0;
    const auto hand = [&](double angle, double length, double width, const QColor &colour) {
        p.save();
        p.rotate(angle);
        QPainterPath path;
        path.moveTo(-width / 2, 10);
        path.lineTo(-width / 3, -length);
        path.lineTo(0, -length - 6);
        path.lineTo(width / 3, -length);
        path.lineTo(width / 2, 10);
        path.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(path);
        p.restore();
    };
    hand(hours * 30.0, 48, 9, QColor(30, 30, 30));
    hand(minutes * 6.0, 72, 6, QColor(30, 60, 140));
    p.setBrush(QColor(30, 30, 30));
    p.drawEllipse(QPointF(0, 0), 5, 5);
}
