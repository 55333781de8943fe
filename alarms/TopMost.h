#pragma once

class QWidget;

// Keeps a window above the others, or lets it go, without hiding, moving, sizing or
// activating it (changing the window flags the usual way would hide it and end a modal
// dialog's loop).
void setTopMost(QWidget *window, bool on);
