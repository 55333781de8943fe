#pragma once

#include "widgets/ShadowLabel.h"

// A large window title with a little room around it, as the program's dialog captions are;
// a ShadowLabel that keeps the caption's own size and names.
class ShadowTitle : public ShadowLabel
{
    Q_OBJECT
public:
    explicit ShadowTitle(const QString &text, QWidget *parent = nullptr);

    void setText(const QString &text);
    int depth() const { return shadowDepth(); }
    QColor colour() const { return textColour(); }
    void setShadow(int depth, const QColor &colour);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
