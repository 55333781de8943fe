/*
 * Talks to the desktop's notification service over D-Bus and turns its answers into Qt signals.
 * show() sends Notify without waiting, and the reply later fills m_id, which the two slots compare
 * with incoming numbers to pick out this object's own notification. A close() that comes before
 * that reply leaves a flag, and the reply handler then does the closing.
 */
#include "alarms/AlarmNotifier.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {

const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kSnooze = QStringLiteral("snooze");
const QString kDismiss = QStringLiteral("dismiss");
const QString kDefault = QStringLiteral("default");

} // namespace

AlarmNotifier::AlarmNotifier(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
{
    if (!m_bus.isConnected())
        return;
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(actionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                  SLOT(notificationClosed(uint, uint)));
}

bool AlarmNotifier::available() const
{
    if (!m_bus.isConnected() || !m_bus.interface())
        return false;
    QDBusConnectionInterface *bus = m_bus.interface();
    // A service that is not running yet counts too, because the bus can start it on the first
    // call.
    return bus->isServiceRegistered(kService).value()
        || bus->activatableServiceNames().value().contains(kService);
}

bool AlarmNotifier::show(const QString &title, const QString &body)
{
    if (!available())
        return false;
    QDBusMessage call
        = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // The list alternates key and label; ActionInvoked brings back the key.
    const QStringList actions {kDefault, QStringLiteral("Show Oriel"),
                               kSnooze,  QStringLiteral("Snooze"),
                               kDismiss, QStringLiteral("Dismiss")};
    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(2))); // critical: stays
    hints.insert(QStringLiteral("category"), QStringLiteral("alarm"));
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("oriel"));
    // m_id goes out as the notification to replace, and 0 asks for a new one. The body is escaped
    // because the service may read it as markup.
    call << QStringLiteral("Oriel") << m_id << QString() << title << body.toHtmlEscaped() << actions
         << hints << int(0); // 0: until answered
    // close() sets this flag even when no call is under way, and a leftover one would close the
    // new alarm at once.
    m_closeWhenShown = false;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        const QDBusPendingReply<uint> reply = *w;
        w->deleteLater();
        if (reply.isError())
            return;
        m_id = reply.value();
        // m_id must be stored first, or close() would only set the flag again.
        if (std::exchange(m_closeWhenShown, false))
            close();
    });
    return true;
}

void AlarmNotifier::close()
{
    if (m_id == 0) {
        m_closeWhenShown = true;
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                       QStringLiteral("CloseNotification"));
    call << m_id;
    m_bus.asyncCall(call);
    m_id = 0;
}

void AlarmNotifier::actionInvoked(uint id, const QString &action)
{
    if (id == 0 || id != m_id)
        return; // another program's notification, or one already answered
    // The number is cleared before the signal goes out, so a slot that calls close() sends no
    // request for it. A plain click keeps the number, and close() can still remove that
    // notification.
    if (action == kSnooze || action == kDismiss)
        m_id = 0;
    if (action == kSnooze)
        Q_EMIT snoozeChosen();
    else if (action == kDismiss)
        Q_EMIT dismissChosen();
    else if (action == kDefault)
        Q_EMIT activated();
}

void AlarmNotifier::notificationClosed(uint id, uint)
{
    if (id != 0 && id == m_id)
        m_id = 0;
}
