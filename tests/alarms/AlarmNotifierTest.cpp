// Runs on a private session bus (dbus-run-session), with a small notification service of its
// own on a second connection of this process.
#include "alarms/AlarmNotifier.h"
#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "TestDoubles.h"
#include "alarms/AlarmController.h"
#include "alarms/AlarmPanel.h"
#include "mainwindow/TaskLists.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "store/GridTable.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The desktop's side: records what it is asked and answers as a notification daemon does.
class NotificationService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // Keeps the parts of a Notify call that the tests look at, in order of arrival; the replaced
    // number and the unnamed arguments are dropped.
    struct Shown
    {
        QString summary, body;
        QStringList actions;
        QVariantMap hints;
    };
    QList<Shown> shown;
    QList<uint> closed;

    explicit NotificationService(QDBusConnection bus)
        : m_bus(std::move(bus))
    {
    }
    // The class declares no Qt signals, so the message is built by hand and sent over the
    // service's own connection. It therefore reaches the notifier across the bus, as it would from
    // a separate daemon, and arrives only once the event loop runs.
    void emitSignal(const QString &name, const QVariantList &arguments)
    {
        QDBusMessage signal
            = QDBusMessage::createSignal(AlarmNotifier::kPath, AlarmNotifier::kService, name);
        signal.setArguments(arguments);
        m_bus.send(signal);
    }

public Q_SLOTS:
    // Hands out numbers as a daemon does. A non-zero replaces is returned unchanged and does not
    // advance the counter; otherwise the counter is raised first, so three fresh notifications get
    // 41, 42 and 43.
    uint Notify(const QString &, uint replaces, const QString &, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int)
    {
        shown << Shown {summary, body, actions, hints};
        return replaces ? replaces : ++m_last;
    }
    void CloseNotification(uint id) { closed << id; }
    QStringList GetCapabilities() { return {u"actions"_s, u"body"_s}; }

private:
    QDBusConnection m_bus;
    uint m_last = 40;
};

// Puts both ends of the conversation in one process: the notifier uses the default session
// connection, the service a second, named one. The service's slots run in the test's own thread,
// so the tests must spin the event loop with qWaitFor before looking at what was recorded.
class AlarmNotifierTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping in SetUp keeps the test body from running, so a machine without a session bus
        // reports a skip and not a failure.
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "no session bus: run under dbus-run-session";
        // The object goes up before the name is claimed, so whoever sees the name can already call
        // it. ExportAllSlots is what makes Notify, CloseNotification and GetCapabilities reachable
        // from the bus.
        ASSERT_TRUE(serviceBus.registerObject(AlarmNotifier::kPath, &service,
                                              QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(serviceBus.registerService(AlarmNotifier::kService));
    }
    void TearDown() override
    {
        serviceBus.unregisterService(AlarmNotifier::kService);
        serviceBus.unregisterObject(AlarmNotifier::kPath);
        // Forgets the connection's name. Without this, connectToBus in the next test would hand
        // back this same connection instead of opening a new one.
        QDBusConnection::disconnectFromBus(u"notification service"_s);
    }

    // Must stay declared before the service, whose initialiser copies it; members are built in
    // order of declaration.
    QDBusConnection serviceBus
        = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"notification service"_s);
    NotificationService service {serviceBus};
};

} // namespace

TEST_F(AlarmNotifierTest, AnAlarmIsShownWithSnoozeAndDismissAndAnsweredFromThere)
{
    AlarmNotifier notifier(QDBusConnection::sessionBus());
    QSignalSpy snoozed(&notifier, &AlarmNotifier::snoozeChosen);
    QSignalSpy dismissed(&notifier, &AlarmNotifier::dismissChosen);
    ASSERT_TRUE(notifier.available());
    ASSERT_TRUE(notifier.show(u"Alarm \"Dentist\""_s, u"Dentist <3 pm>"_s));
    // Asserted rather than expected, because front() below needs an entry.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.shown.size() == 1; }, 2000))
        << "service.shown.size()";
    const auto &shown = service.shown.front();
    EXPECT_EQ(shown.summary, u"Alarm \"Dentist\""_s);
    EXPECT_EQ(shown.body, u"Dentist &lt;3 pm&gt;"_s); // the body is markup to the service
    EXPECT_TRUE(shown.actions.contains(u"Snooze"_s));
    EXPECT_TRUE(shown.actions.contains(u"Dismiss"_s));
    QTRY_VERIFY(notifier.notificationId() != 0); // the service's number reached it

    // Another program's notification is none of ours.
    service.emitSignal(u"ActionInvoked"_s, {uint(7), u"snooze"_s});
    // Sent after number 7 on the same connection, so the foreign answer arrives first; the two
    // signals together may produce only one snooze.
    service.emitSignal(u"ActionInvoked"_s, {uint(41), u"snooze"_s});
    EXPECT_TRUE(QTest::qWaitFor([&] { return snoozed.size() == 1; }, 2000)) << "snoozed.size()";
    EXPECT_EQ(dismissed.size(), 0);

    // The service would echo a non-zero replaces, so the expected 42 shows that the answered
    // notification 41 is not being replaced but a new one opened.
    notifier.show(u"Alarm \"Call Anna\""_s, QString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return service.shown.size() == 2; }, 2000))
        << "service.shown.size()";
    // The number travels back in the reply, after Notify has already recorded the call, so it
    // needs a wait of its own before number 42 can be answered.
    EXPECT_TRUE(QTest::qWaitFor([&] { return notifier.notificationId() == 42u; }, 2000))
        << "notifier.notificationId()";
    service.emitSignal(u"ActionInvoked"_s, {uint(42), u"dismiss"_s});
    EXPECT_TRUE(QTest::qWaitFor([&] { return dismissed.size() == 1; }, 2000)) << "dismissed.size()";

    // Answered in the window: the notification goes.
    notifier.show(u"Alarm \"Lunch\""_s, QString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return service.shown.size() == 3; }, 2000))
        << "service.shown.size()";
    EXPECT_TRUE(QTest::qWaitFor([&] { return notifier.notificationId() == 43u; }, 2000))
        << "notifier.notificationId()";
    notifier.close();
    // Compares the whole list: 41 and 42 were answered from the notification itself, and no close
    // request may have been sent for them.
    EXPECT_TRUE(QTest::qWaitFor([&] { return service.closed == QList<uint> {43}; }, 2000))
        << "service.closed";
}

TEST_F(AlarmNotifierTest, TheAlarmPanelIsAnsweredFromTheNotificationAndNoServiceIsNoticed)
{
    TempFolder dir;
    ScriptedPrompts prompts;
    RecordingSound sound;
    // Five seconds into the minute of the 9:00 AM task below, so the first tick finds it due.
    FixedClock clock {QDateTime(QDate(2005, 1, 3), QTime(9, 0, 5))};
    RecordingDesktop desktop;
    RecordingPrinter printer;
    SettingsStore settings {dir.file(u"Task.ini"_s)};
    AppContext context {prompts, sound, clock, desktop, settings, printer, dir.path(), dir.path()};
    Options options;
    TaskLists lists(dir.path(), prompts, options, clock);
    TaskStore &store = lists.store();
    store.addDatedTask(dayNumber(QDate(2005, 1, 3)), 101,
                       {u"9:00 AM"_s, u"Work"_s, u"Dentist"_s, u"No"_s, u"Yes"_s});
    store.tidyAndSort();
    QMainWindow window;
    // A child widget counts as visible only while its window is shown, and the checks on the panel
    // rely on isVisible().
    window.show();
    AlarmController alarms(&window, nullptr, context, lists, options);

    // Ticks by hand instead of waiting for a real timer. The panel has to be up when the call
    // returns, while the notification still has to cross the bus and is waited for.
    alarms.engine().Timer1Timer();
    ASSERT_TRUE(alarms.panel()->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.shown.size() == 1; }, 2000))
        << "service.shown.size()";
    EXPECT_EQ(service.shown.front().summary, u"Alarm \"Dentist\""_s);
    // The fixture is built anew for each test, so numbering starts at 41 again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return alarms.notifier()->notificationId() == 41u; }, 2000))
        << "alarms.notifier()->notificationId()";
    service.emitSignal(u"ActionInvoked"_s, {uint(41), u"snooze"_s});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !alarms.panel()->isVisible(); }, 2000))
        << "!alarms.panel()->isVisible()";
    EXPECT_EQ(alarms.engine().lbSnooze().size(), 1); // as the panel's Repeat
    EXPECT_FALSE(alarms.engine().alarmShowing());

    // With no service on the bus the notifier says so at once.
    serviceBus.unregisterService(AlarmNotifier::kService);
    EXPECT_FALSE(alarms.notifier()->available());
    EXPECT_FALSE(alarms.notifier()->show(u"Alarm"_s, QString()));
}

#include "AlarmNotifierTest.moc"
