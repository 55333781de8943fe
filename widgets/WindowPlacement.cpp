#include "widgets/WindowPlacement.h"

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

void writeValue(SettingsStore &settings, const char *key, int value)
{
    settings.writeText(QString(), QLatin1String(key), QString::number(value));
}

} // namespace

void WindowPlacement::restore(QWidget *window, const SettingsStore &settings, QSize minimum) const
{
    const QPoint place(readValue(settings, leftKey, defaultPlace.x()),
                       readValue(settings, topKey, defaultPlace.y()));
    const QSize size(readValue(settings, widthKey, defaultSize.width()),
                     readValue(settings, heightKey, defaultSize.height()));
    window->resize(size.expandedTo(minimum));
    const QRect titleBar(place, QSize(window->width(), 30));
    const QList<QScreen *> screens = QGuiApplication::screens();
    const bool onScreen = screens.isEmpty()
        || std::any_of(screens.cbegin(), screens.cend(), [&](const QScreen *screen) {
                              return screen->availableGeometry().intersects(titleBar);
                          });
    window->move(onScreen ? place : defaultPlace);
}

void WindowPlacement::save(const QWidget *window, SettingsStore &settings) const
{
    writeValue(settings, leftKey, window->x());
    writeValue(settings, topKey, window->y());
    writeValue(settings, widthKey, window->width());
    writeValue(settings, heightKey, window->height());
}
