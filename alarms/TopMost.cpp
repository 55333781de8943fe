/*
 * Changes the stay-on-top hint in two places, because overrideWindowFlags updates only the
 * widget's stored flags, not the native window.
 */
#include "TopMost.h"

#include <QWidget>
#include <QWindow>

void setTopMost(QWidget *window, bool on)
{
    if (!window)
        return;
    Qt::WindowFlags flags = window->windowFlags();
    if (flags.testFlag(Qt::WindowStaysOnTopHint) == on)
        return;
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    window->overrideWindowFlags(flags);
    if (QWindow *handle = window->windowHandle())
        handle->setFlags(flags);
}
