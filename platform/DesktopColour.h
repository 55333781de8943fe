#pragma once

#include "Prompts.h"

#include <QColor>
#include <QFont>

// Colours are kept as the desktop encodes them: red in the low byte, green, then blue.
inline QColor fromDesktopColour(int c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
inline int toDesktopColour(const QColor &c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

inline QFont toQFont(const FontChoice &f)
{
    QFont font(f.name);
    font.setPointSize(std::max(1, f.size));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    return font;
}
inline FontChoice toFontChoice(const QFont &font)
{
    return {font.family(), font.pointSize(), font.bold(),
            font.italic(), font.underline(), font.strikeOut()};
}
