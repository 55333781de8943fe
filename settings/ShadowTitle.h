#pragma once

#include <QColor>
#include <QWidget>

// A large window title drawn over a copy of itself offset by the shadow depth, as the
// program's title captions are.
class ShadowTitle : public QWidget
{
    Q_OBJECT
public:
    explicit ShadowTitle(const QString &text, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    int depth() const { return m_depth; }
    QColor colour() const { return m_colour; }
    void setShadow(int depth, const QColor &colour);
    // The program's rule: a deep shadow and blue text with shadows on, a slight one and navy
    // text without.
    void applyShadowRule(bool shadows);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString m_text;
    int m_depth = 1;
    QColor m_colour = QColor(0, 0, 128);
};
