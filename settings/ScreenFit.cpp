#include "settings/ScreenFit.h"

#include <algorithm>

namespace ScreenFit {

namespace {

// A window larger than any screen made is a number read wrong, not a wish.
constexpr int kLargestSide = 16384;

qint64 overlap(const QRect &a, const QRect &b)
{
    const QRect both = a.intersected(b);
    return both.isValid() ? qint64(both.width()) * both.height() : 0;
}

} // namespace

QRect fitted(QPoint topLeft, QSize size, const QList<QRect> &screens, QSize least)
{
    const int width = std::clamp(size.width(), std::min(least.width(), kLargestSide), kLargestSide);
    const int height
        = std::clamp(size.height(), std::min(least.height(), kLargestSide), kLargestSide);
    // Far enough out to be on no screen, near enough that no sum below overflows.
    const QPoint at(std::clamp(topLeft.x(), -(1 << 24), 1 << 24),
                    std::clamp(topLeft.y(), -(1 << 24), 1 << 24));
    if (screens.isEmpty())
        return {at, QSize(width, height)};

    // The screen that holds the frame's corner, else the one it covers most, else the first.
    QRect screen = screens.front();
    qint64 best = 0;
    for (const QRect &s : screens) {
        if (s.contains(at)) {
            screen = s;
            break;
        }
        const qint64 shared = overlap(s, QRect(at, QSize(width, height)));
        if (shared > best) {
            best = shared;
            screen = s;
        }
    }
    const int w = std::min(width, screen.width());
    const int h = std::min(height, screen.height());
    const int left = std::clamp(at.x(), screen.left(), screen.left() + screen.width() - w);
    const int top = std::clamp(at.y(), screen.top(), screen.top() + screen.height() - h);
    return {left, top, w, h};
}

} // namespace ScreenFit
