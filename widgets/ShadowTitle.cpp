/*
 * Sets up a ShadowLabel as a caption of fixed height and measures its own size from font, text and
 * depth, so a new text has to reach the layout and the accessible name as well.
 */
#include "widgets/ShadowTitle.h"

ShadowTitle::ShadowTitle(const QString &text, QWidget *parent)
    : ShadowLabel(text, parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setContentsMargins(2, 2, 2, 2);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setShadow(1, QColor(0, 0, 128));
    setAccessibleName(text);
}

// QLabel::setText is not virtual: a call through a base class pointer bypasses this and leaves the
// accessible name unchanged.
void ShadowTitle::setText(const QString &text)
{
    ShadowLabel::setText(text);
    setAccessibleName(text);
    updateGeometry();
}

void ShadowTitle::setShadow(int depth, const QColor &colour)
{
    setLook({depth, colour});
}

QSize ShadowTitle::sizeHint() const
{
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(text()) + depth() + 8, fm.height() + depth() + 4};
}

QSize ShadowTitle::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    return {fm.averageCharWidth() * 4, fm.height() + depth() + 4};
}
