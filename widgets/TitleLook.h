#pragma once

#include <QColor>

// The look of the program's window titles under the "Shadows" option: a deep shadow and blue
// text with it on, a slight shadow and navy text without.
struct TitleLook
{
    int depth = 1;
    QColor colour = QColor(0, 0, 128);

    static TitleLook forShadows(bool shadows)
    {
        return shadows ? TitleLook {4, QColor(0, 0, 255)} : TitleLook {1, QColor(0, 0, 128)};
    }
};
