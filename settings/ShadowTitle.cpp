/*
 * Paints one line of text over a grey copy of itself shifted down and right by a settable depth.
 * The setters store the new values, then ask for a fresh layout and a repaint, because the size
 * hints depend on text and depth and paintEvent draws from the stored values.
 */
#include "ShadowTitle.h"

#include <QEvent>
#include <QPainter>

ShadowTitle::ShadowTitle(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(text);
}

void ShadowTitle::setText(const QString &text)
{
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void ShadowTitle::setShadow(int depth, const QColor &colour)
{
    m_depth = std::max(0, depth);
    m_colour = colour;
    updateGeometry();
    update();
}

void ShadowTitle::applyShadowRule(bool shadows)
{
    if (shadows)
        setShadow(4, QColor(0, 0, 255));
    else
        setShadow(1, QColor(0, 0, 128));
}

QSize ShadowTitle::sizeHint() const
{
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(m_text) + m_depth + 8, fm.height() + m_depth + 4};
}

QSize ShadowTitle::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    return {fm.averageCharWidth() * 4, fm.height() + m_depth + 4};
}

void ShadowTitle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    // The text area gives up the depth at right and bottom, so the shifted copy still ends 2
    // pixels inside the widget: at depth 4 the area stops 6 pixels short and the shadow 2.
    const QRect area = rect().adjusted(2, 2, -2 - m_depth, -2 - m_depth);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    if (m_depth > 0) {
        p.setPen(QColor(160, 160, 160));
        p.drawText(area.translated(m_depth, m_depth), flags, m_text);
    }
    p.setPen(isEnabled() ? m_colour : palette().color(QPalette::Disabled, QPalette::WindowText));
    p.drawText(area, flags, m_text);
}

void ShadowTitle::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}
