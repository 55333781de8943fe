#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

// Alarms told through the desktop's notification service (org.freedesktop.Notifications),
// with the actions "Snooze" and "Dismiss". Nothing here waits for the service: a desktop
// whose service hangs must not hold up an alarm.
class AlarmNotifier : public QObject
{
    Q_OBJECT
public:
    static inline const QString kService = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

    explicit AlarmNotifier(const QDBusConnection &bus, QObject *parent = nullptr);

    // Whether a notification service runs, or can be started, on the bus.
    bool available() const;
    // Shows the alarm, replacing the one shown before; false when there is no service.
    bool show(const QString &title, const QString &body);
    // The alarm was answered in the window: its notification goes.
    void close();
    // The service's number of the notification on screen, 0 while none is known.
    uint notificationId() const { return m_id; }

Q_SIGNALS:
    void snoozeChosen();
    void dismissChosen();
    // The notification itself was clicked.
    void activated();

private Q_SLOTS:
    void actionInvoked(uint id, const QString &action);
    void notificationClosed(uint id, uint reason);

private:
    QDBusConnection m_bus;
    uint m_id = 0; // the notification on screen, 0 when none
    bool m_closeWhenShown = false; // answered before the service told its number
};
