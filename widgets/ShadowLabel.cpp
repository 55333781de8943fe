/*
 * Paints a one-line title twice: a grey copy shifted down and right, then the text itself over it.
 * The setters store depth and colour and ask for a repaint; a new depth also notifies the layout,
 * because both size hints include it.
 */
#include "widgets/ShadowLabel.h"

#include <QPainter>

#include <algorithm>

ShadowLabel::ShadowLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
}

void ShadowLabel::setShadowDepth(int depth)
{
    m_depth = std::max(0, depth);
    updateGeometry();
    update();
}

void ShadowLabel::setTextColour(const QColor &colour)
{
    m_colour = colour;
    update();
}

void ShadowLabel::setLook(const TitleLook &look)
{
    m_colour = look.colour;
    // Comes last because its repaint request also covers the colour stored above.
    setShadowDepth(look.depth);
}

QSize ShadowLabel::sizeHint() const
{
    return QLabel::sizeHint() + QSize(m_depth, m_depth);
}

QSize ShadowLabel::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    return QSize(fm.averageCharWidth() * 4, fm.height() + m_depth);
}

void ShadowLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    // A small title with a deep shadow reads as two: the shadow stays within a tenth of the
    // text's height.
    const int depth = std::min(m_depth, std::max(1, fontMetrics().height() / 10));
    // Room is kept for the full stored depth even when the shift is smaller: with a font height of
    // 20 and a depth of 4 the copy moves by 2, yet 4 pixels stay free.
    const QRect r = contentsRect().adjusted(0, 0, -m_depth, -m_depth);
    const int flags = int(alignment()) | Qt::TextSingleLine;
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, r.width());
    if (m_depth > 0) {
        p.setPen(QColor(160, 160, 160));
        p.drawText(r.translated(depth, depth), flags, shown);
    }
    p.setPen(isEnabled() ? m_colour : palette().color(QPalette::Disabled, QPalette::WindowText));
    p.drawText(r, flags, shown);
}
