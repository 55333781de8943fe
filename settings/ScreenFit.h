#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// Remembered window places and sizes come from a file the user may have edited, or from a
// desktop whose screens have changed since: they are fitted to the screens there are now.
namespace ScreenFit {

// A frame at topLeft of the given size, moved and shrunk onto the screen it mostly lies on
// (the first screen when it lies on none), no smaller than `least` unless the screen is. With
// no screens known, only the size is bounded. (Any numbers: no QRect is made of them unchecked.)
QRect fitted(QPoint topLeft, QSize size, const QList<QRect> &screens, QSize least);

} // namespace ScreenFit
