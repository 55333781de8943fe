#pragma once

class QColor;
class QLabel;

// The title look of the program's windows: coloured text with a shadow of the given depth.
void applyTitleStyle(QLabel *title, int shadowDepth, const QColor &colour);
