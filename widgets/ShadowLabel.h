#pragma once

#include "widgets/TitleLook.h"

#include <QColor>
#include <QLabel>

// A title: the text on one line, elided when narrow, with a grey copy behind it offset by the
// shadow depth. Every titled window of the program draws its title with this class.
class ShadowLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ShadowLabel(const QString &text = QString(), QWidget *parent = nullptr);

    void setShadowDepth(int depth);
    int shadowDepth() const { return m_depth; }
    void setTextColour(const QColor &colour);
    QColor textColour() const { return m_colour; }
    void setLook(const TitleLook &look);
    // The "Shadows" option's look (TitleLook::forShadows).
    void applyShadowRule(bool shadows) { setLook(TitleLook::forShadows(shadows)); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_depth = 2;
    QColor m_colour = QColor(0, 0, 128);
};
