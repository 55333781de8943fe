/*
 * Restores a window's place and size from settings and saves them again. Restoring settles the
 * size first, since centring and the title bar test both depend on it, then picks the remembered
 * or the default place and fits the result onto the screens. Saving groups its writes in one batch
 * and reports whether they all succeeded.
 */
#include "widgets/WindowPlacement.h"

#include "settings/ScreenFit.h"
#include "settings/SettingsStore.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// A hand-edited file may hold anything: a value that is no whole number is not there.
std::optional<int> readValue(const SettingsStore &settings, const QString &section, const char *key)
{
    bool ok = false;
    const int value
        = settings.readText(section, QLatin1String(key), QString()).trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

void WindowPlacement::restore(QWidget *window, const SettingsStore &settings, QSize minimum) const
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    const QScreen *own = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect home = own ? own->availableGeometry() : QRect(0, 0, 1024, 768);

    // QSize::isEmpty holds as soon as either side is zero or less, so a default with only a width
    // counts as none.
    const QSize fallbackSize
        = defaultSize.isEmpty() ? home.size() - QSize(defaultMargin, defaultMargin) : defaultSize;
    // Each value falls back on its own: a file with a readable width but no height keeps that
    // width.
    const QSize size(readValue(settings, section, widthKey).value_or(fallbackSize.width()),
                     readValue(settings, section, heightKey).value_or(fallbackSize.height()));
    // A width or height no screen has is brought within them, first, so that the title bar
    // test below is made with numbers that mean something.
    const QSize bounded
        = ScreenFit::fitted(home.topLeft(), size.expandedTo(minimum), areas, minimum).size();
    // Centring uses the bounded size: 800 x 600 on a 1920 x 1040 area at the origin opens at (560,
    // 220).
    const QPoint fallbackPlace = defaultPlace.value_or(
        home.topLeft()
        + QPoint((home.width() - bounded.width()) / 2, (home.height() - bounded.height()) / 2));
    const QPoint place(readValue(settings, section, leftKey).value_or(fallbackPlace.x()),
                       readValue(settings, section, topKey).value_or(fallbackPlace.y()));

    const QRect titleBar(place, QSize(bounded.width(), 30));
    // Touching one screen's available area is enough. With no screens listed there is nothing to
    // test against, and the place is kept.
    const bool onScreen = areas.isEmpty()
        || std::any_of(areas.cbegin(), areas.cend(),
                       [&](const QRect &area) { return area.intersects(titleBar); });
    const QRect frame
        = ScreenFit::fitted(onScreen ? place : fallbackPlace, bounded, areas, minimum);
    window->resize(frame.size());
    window->move(frame.topLeft());
    // Set after the geometry, so that leaving the maximized state has a normal size and place to
    // return to; the other state flags are kept.
    if (maximizedKey && settings.readFlag(section, QLatin1String(maximizedKey), false))
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

bool WindowPlacement::save(const QWidget *window, SettingsStore &settings) const
{
    SettingsStore::Batch batch(settings);
    const auto write = [&](const char *key, int value) {
        // Under the root the values are text, as they always were there.
        return section.isEmpty()
            ? settings.writeText(section, QLatin1String(key), QString::number(value))
            : settings.writeNumber(section, QLatin1String(key), value);
    };
    // Position includes the window frame and size leaves it out, the same terms that move and
    // resize use in restore.
    bool ok = write(leftKey, window->x());
    // The write stands before "&& ok" so that an earlier failure doesn't skip it.
    ok = write(topKey, window->y()) && ok;
    ok = write(widthKey, window->width()) && ok;
    ok = write(heightKey, window->height()) && ok;
    if (maximizedKey)
        ok = settings.writeFlag(section, QLatin1String(maximizedKey), false) && ok;
    // Commit comes first for the same reason: it runs even after a failed write.
    return batch.commit() && ok;
}
