#pragma once

#include <QLabel>

// A coloured panel with a caption that reacts to a click (or Space and Enter when it has the
// focus): the colour samples of the options dialog and the done panels of the filter window.
class ColourPanel : public QLabel
{
    Q_OBJECT
public:
    explicit ColourPanel(const QString &text, QWidget *parent = nullptr);

    // Colours in the desktop encoding.
    int foreground() const { return m_fg; }
    int background() const { return m_bg; }
    void setColours(int foreground, int background);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int m_fg = 0;
    int m_bg = 16777215;
    bool m_pressed = false;
};
