#pragma once

#include <QColor>
#include <QLabel>

// The large title of the task dialogs: the text with a soft shadow behind it.
class ShadowLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ShadowLabel(const QString &text = QString(), QWidget *parent = nullptr);

    void setShadowDepth(int depth);
    int shadowDepth() const { return m_depth; }
    void setTextColour(const QColor &colour);
    QColor textColour() const { return m_colour; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_depth = 2;
    QColor m_colour = QColor(0, 0, 128);
};
