/*
 * Paints a fixed-size marker on a transparent background, taller than the bar by one pointer at
 * each end: a bar of 42 gives a height of 58.
 */
#include "TimeMarker.h"

#include <QPainter>
#include <QPolygon>

TimeMarker::TimeMarker(int barHeight, QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(kPointerWidth, barHeight + 2 * kPointerHeight);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
}

void TimeMarker::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // This is column 5 of 0 to 10; the odd width gives the line and both pointer tips an exact
    // centre.
    const int mid = kPointerWidth / 2;
    const int bottom = height() - 1;
    p.setPen(QColor(170, 0, 0));
    p.setBrush(QColor(220, 30, 30));
    p.drawPolygon(
        QPolygon({QPoint(0, 0), QPoint(kPointerWidth - 1, 0), QPoint(mid, kPointerHeight - 1)}));
    p.drawPolygon(QPolygon({QPoint(0, bottom), QPoint(kPointerWidth - 1, bottom),
                            QPoint(mid, bottom - kPointerHeight + 1)}));
    p.setPen(QColor(200, 0, 0));
    p.drawLine(mid, kPointerHeight, mid, bottom - kPointerHeight);
}
