/*
 * Shows a caption on a coloured ground and turns a completed left click or an accepted key into
 * the signal clicked. The two colours are kept in the desktop encoding and reach the screen
 * through the palette. m_pressed links a press to its release, and the focus handlers change only
 * the frame.
 */
#include "ColourPanel.h"

#include "platform/DesktopColour.h"

#include <QKeyEvent>
#include <QMouseEvent>

ColourPanel::ColourPanel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    // Without this the label would not fill its area with the palette's Window colour.
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    setColours(m_fg, m_bg);
}

void ColourPanel::setColours(int foreground, int background)
{
    m_fg = foreground;
    m_bg = background;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, fromDesktopColour(background));
    pal.setColor(QPalette::WindowText, fromDesktopColour(foreground));
    pal.setColor(QPalette::Base, fromDesktopColour(background));
    pal.setColor(QPalette::Text, fromDesktopColour(foreground));
    pal.setColor(QPalette::ButtonText, fromDesktopColour(foreground));
    setPalette(pal);
}

void ColourPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void ColourPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_pressed) {
        // Cleared before the signal, so a slot that runs its own event loop finds no press
        // pending. A release outside the panel cancels the click.
        m_pressed = false;
        event->accept();
        if (rect().contains(event->position().toPoint()))
            Q_EMIT clicked();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void ColourPanel::keyPressEvent(QKeyEvent *event)
{
    // These keys count as a click only when the panel may take the focus; otherwise they go on to
    // the base class.
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return
         || event->key() == Qt::Key_Enter)
        && focusPolicy() != Qt::NoFocus) {
        event->accept();
        Q_EMIT clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

// A plain frame is drawn in the text colour: the panel shows that it has the focus.
void ColourPanel::focusInEvent(QFocusEvent *event)
{
    setFrameShadow(QFrame::Plain);
    setLineWidth(2);
    QLabel::focusInEvent(event);
}

void ColourPanel::focusOutEvent(QFocusEvent *event)
{
    setFrameShadow(QFrame::Sunken);
    setLineWidth(1);
    QLabel::focusOutEvent(event);
}
