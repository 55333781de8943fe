/*
 * Colours a label's text through its palette and adds a sharp grey shadow, offset equally right
 * and down; setting the effect replaces any earlier one.
 */
#include "TitleShadow.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>

void applyTitleStyle(QLabel *title, int shadowDepth, const QColor &colour)
{
    QPalette p = title->palette();
    p.setColor(QPalette::WindowText, colour);
    title->setPalette(p);
    auto *shadow = new QGraphicsDropShadowEffect(title);
    shadow->setBlurRadius(0);
    shadow->setOffset(shadowDepth, shadowDepth);
    shadow->setColor(QColor(176, 176, 176));
    title->setGraphicsEffect(shadow);
}
