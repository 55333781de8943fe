#include "widgets/WindowPlacement.h"

#include "settings/ScreenFit.h"
#include "settings/SettingsStore.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

int readValue(const SettingsStore &settings, const char *key, int fallback)
{
    bool ok = false;
    const int value = settings.readText(QString(), QLatin1String(key), QString::number(fallback))
                          .trimmed()
                          .toInt(&ok);
    return ok ? value : fallback;
}

bool writeValue(SettingsStore &settings, const char *key, int value)
{
    return settings.writeText(QString(), QLatin1String(key), QString::number(value));
}

} // namespace

void WindowPlacement::restore(QWidget *window, const SettingsStore &settings, QSize minimum) const
{
    const QPoint place(readValue(settings, leftKey, defaultPlace.x()),
                       readValue(settings, topKey, defaultPlace.y()));
    const QSize size(readValue(settings, widthKey, defaultSize.width()),
                     readValue(settings, heightKey, defaultSize.height()));
    const QList<QScreen *> screens = QGuiApplication::screens();
    QList<QRect> areas;
    for (const QScreen *screen : screens)
        areas << screen->availableGeometry();
    // A width or height no screen has is brought within them, first, so that the title bar
    // test below is made with numbers that mean something.
    const QSize bounded
        = ScreenFit::fitted(defaultPlace, size.expandedTo(minimum), areas, minimum).size();
    const QRect titleBar(place, QSize(bounded.width(), 30));
    const bool onScreen = areas.isEmpty()
        || std::any_of(areas.cbegin(), areas.cend(),
                       [&](const QRect &area) { return area.intersects(titleBar); });
    const QRect frame = ScreenFit::fitted(onScreen ? place : defaultPlace, bounded, areas, minimum);
    window->resize(frame.size());
    window->move(frame.topLeft());
}

bool WindowPlacement::save(const QWidget *window, SettingsStore &settings) const
{
    bool ok = writeValue(settings, leftKey, window->x());
    ok = writeValue(settings, topKey, window->y()) && ok;
    ok = writeValue(settings, widthKey, window->width()) && ok;
    return writeValue(settings, heightKey, window->height()) && ok;
}
