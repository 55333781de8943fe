/*
 * Joins the alarm engine to the main window, the notification area and the desktop. Timer triggers
 * run the engine's minute tick, the panel blink and the chimes; when the engine finds a due alarm
 * it calls back into fire, which brings up the window, the panel, the ringing icon and a
 * notification. The user's reply, from the panel or the notification, goes through answer, which
 * ends the alarm first and only then queues a repeat. The engine's alarmShowing flag is the shared
 * state that tells a live alarm from a late click or timer.
 */
#include "AlarmController.h"

#include "alarms/AlarmNotifier.h"
#include "alarms/AlarmPanel.h"
#include "alarms/TfrmDailyTimer.h"
#include "alarms/TfrmGetMp3.h"
#include "alarms/TopMost.h"
#include "mainwindow/TaskLists.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "store/GridFile.h"
#include "store/GridTable.h"
#include "store/TaskStore.h"
#include "store/Utility.h"
#include "widgets/TitleLook.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

constexpr int kTrayAnimationMs = 900;
// At start-up the notification area may not have placed the icon yet; a balloon shown then
// points at a screen corner. It waits this long, so many times, for the icon.
constexpr int kBalloonWaitMs = 500;
// The first attempt is immediate and ten waits of 500 ms can follow, so the balloon is given up
// after about 5 seconds.
constexpr int kBalloonTries = 10;

// A bell, drawn so that the two pictures of the alarm set swap their colours.
QIcon bellIcon(const QColor &bell, const QColor &background)
{
    // The background plate is painted first without a pen, then the bell and its clapper over it.
    // The outline mirrors itself about x = 16, so a change to one curve needs the matching change
    // in the other.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(background);
    p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 6, 6);
    QPainterPath path;
    path.moveTo(16, 4);
    path.cubicTo(9, 4, 8, 11, 8, 16);
    path.lineTo(8, 21);
    path.lineTo(5, 25);
    path.lineTo(27, 25);
    path.lineTo(24, 21);
    path.lineTo(24, 16);
    path.cubicTo(24, 11, 23, 4, 16, 4);
    p.setBrush(bell);
    p.setPen(QPen(Qt::black, 1.2));
    p.drawPath(path);
    p.drawEllipse(QPointF(16, 27), 2.6, 2.6);
    return QIcon(pixmap);
}

const QString kSnoozeIndex = QStringLiteral("SnoozeIndex");
const QString kOptions = QStringLiteral("Options");

} // namespace

// The engine is built from m_daily and m_sound, so the header must keep declaring those two before
// m_engine. The task lists and the options are held by reference and have to outlive this object.
AlarmController::AlarmController(QMainWindow *window, QSystemTrayIcon *tray,
                                 const AppContext &context, TaskLists &lists,
                                 const Options &options, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_tray(tray)
    , m_context(context)
    , m_lists(lists)
    , m_options(options)
    , m_sound(context.sound, context.desktop, context.prompts, options, context.clock,
              context.dataFolder)
    , m_engine(context.clock, lists.store(), options, m_daily, m_sound)
    , m_pool(new TimerPool(context.clock, this))
    , m_panel(new AlarmPanel(window))
    , m_toggleAction(new QAction(QStringLiteral("Toggle alarm"), this))
    , m_muteAction(new QAction(QStringLiteral("Mute chimes?"), this))
    , m_dailyAction(new QAction(QStringLiteral("&Daily alarms"), this))
    , m_trayAnimation(new QTimer(this))
    , m_notifier(new AlarmNotifier(QDBusConnection::sessionBus(), this))
{
    m_alarmIcons[0] = bellIcon(QColor(255, 215, 0), QColor(200, 0, 0));
    m_alarmIcons[1] = bellIcon(QColor(200, 0, 0), QColor(255, 215, 0));

    using T = TimerPool::Trigger;
    m_pool->setRoutine(T::AlarmTick, [this] { m_engine.Timer1Timer(); });
    m_pool->setRoutine(T::PanelBlink, [this] { m_panel->tmPanelColorTimer(); });
    m_pool->setRoutine(T::ChimeTick, [this] { m_sound.HourlyChime(); });
    m_pool->setEnabled(T::ChimeTick, options.hourChime || options.halfChime);
    m_engine.onFire = [this](const AlarmFiring &firing) { fire(firing); };
    m_engine.onMemoryError = [this](const QString &message) {
        // Told once: the next alarm would only say it again.
        if (!std::exchange(m_memoryErrorTold, true))
            m_context.prompts.error(message);
    };
    // The memory is read here, ahead of the first tick, because the start-up scan for tasks
    // already due relies on it to leave out those that sounded in an earlier run.
    m_engine.setMemoryFile(pathJoin(context.dataFolder, QStringLiteral("alarmmemory.grd")));

    connect(m_panel, &AlarmPanel::repeatChosen, this, [this](int index) { answer(index, true); });
    // The notification's actions answer as the panel's Repeat and Do not repeat do.
    connect(m_notifier, &AlarmNotifier::snoozeChosen, this, [this] {
        // A notification can be answered after its alarm has ended, and such a click is ignored.
        // The panel is tested as well because TurnOffAlarmSignals sets the engine's flag without
        // an alarm being on screen.
        if (m_engine.alarmShowing() && m_panel->isVisible())
            answer(m_panel->snoozeIndex(), true);
    });
    connect(m_notifier, &AlarmNotifier::dismissChosen, this, [this] {
        if (m_engine.alarmShowing() && m_panel->isVisible())
            answer(m_panel->snoozeIndex(), false);
    });
    connect(m_notifier, &AlarmNotifier::activated, this, [this] {
        m_window->showNormal();
        m_window->raise();
        m_window->activateWindow();
    });
    connect(m_panel, &AlarmPanel::dismissed, this,
            [this] { answer(m_panel->snoozeIndex(), false); });

    m_toggleAction->setObjectName(QStringLiteral("ToolButton15"));
    m_toggleAction->setToolTip(QStringLiteral("Toggle alarm (yes/no)"));
    m_toggleAction->setIcon(m_alarmIcons[0]);
    connect(m_toggleAction, &QAction::triggered, this, [this] { toggleAlarm(); });

    m_muteAction->setCheckable(true);
    m_muteAction->setChecked(false);
    connect(m_muteAction, &QAction::toggled, this, [this](bool on) { m_sound.setChimesMuted(on); });

    m_dailyAction->setToolTip(QStringLiteral("Daily alarms"));
    m_dailyAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_D));
    connect(m_dailyAction, &QAction::triggered, this, [this] { openDailyAlarms(); });

    m_trayAnimation->setInterval(kTrayAnimationMs);
    connect(m_trayAnimation, &QTimer::timeout, this, [this] { animateTray(); });

    // The panel lies over the window's client area outside any layout, so it has to follow the
    // window's size through eventFilter.
    m_window->installEventFilter(this);
}

AlarmController::~AlarmController() = default;

void AlarmController::setSelection(std::function<int()> selectedRow)
{
    m_selectedRow = std::move(selectedRow);
}

void AlarmController::loadDailyAlarms()
{
    m_daily.ReadDailyAlarmSettings(m_context.settings, m_context.clock.now().time());
}

// Runs again after the options change, so the chime trigger is worked out afresh from both chime
// options. Once the closing path has set m_signalsOff the trigger is left alone, since enabling it
// would undo the shutdown.
void AlarmController::readSettings()
{
    m_panel->setSnoozeIndex(
        m_context.settings.readNumber(kOptions, kSnoozeIndex, AlarmEngine::kDefaultSnoozeIndex));
    if (!m_signalsOff)
        m_pool->setEnabled(TimerPool::Trigger::ChimeTick,
                           m_options.hourChime || m_options.halfChime);
}

void AlarmController::firstShown()
{
    m_pool->timerPoolAllTriggers(TimerPool::Trigger::AlarmTick);
}

// Only the blinking pauses while the window is hidden; the alarm itself stays on, and
// windowRestored resumes the blink if the panel is still up.
void AlarmController::windowHidden()
{
    m_pool->setEnabled(TimerPool::Trigger::PanelBlink, false);
}

void AlarmController::windowRestored()
{
    if (m_engine.alarmShowing() && m_panel->isVisible())
        m_pool->setEnabled(TimerPool::Trigger::PanelBlink, true);
}

// Works in the window's own coordinates, as the panel is its child. Without a central widget the
// area is cut by hand: QRect edges are inclusive, so a menu bar covering rows 0 to 21 has bottom
// 21 and the panel starts at 22, while a status bar starting at 580 makes the panel end at 579.
void AlarmController::placePanel()
{
    QRect area = m_window->rect();
    if (QWidget *central = m_window->centralWidget())
        area = central->geometry();
    else {
        if (QWidget *menu = m_window->menuWidget(); menu && menu->isVisible())
            area.setTop(menu->geometry().bottom() + 1);
        if (QStatusBar *status = m_window->findChild<QStatusBar *>(); status && status->isVisible())
            area.setBottom(status->geometry().top() - 1);
    }
    m_panel->setGeometry(area);
}

// Watches without consuming: the event goes on to the base class, so the window still handles its
// own resize.
bool AlarmController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && m_panel->isVisible()
        && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        placePanel();
    return QObject::eventFilter(watched, event);
}

// Called by the engine once its flag is set and the sound has started. The window must be shown
// before the panel is measured and before it can take the focus, and alarmStarted goes out last,
// when the screen is complete.
void AlarmController::fire(const AlarmFiring &firing)
{
    // The notification-area icon rings, and the window comes back from it.
    if (m_tray) {
        // Saves the normal icon only when the animation is idle. If it were already running, the
        // current icon would be a bell, and TurnOffAlarm would later restore that bell.
        if (!m_trayAnimation->isActive())
            m_trayIconBefore = m_tray->icon();
        m_trayFrame = 0;
        m_tray->setIcon(m_alarmIcons[0]);
        m_trayAnimation->start();
    }
    if (m_window->isMinimized())
        m_window->showNormal();
    m_pool->setEnabled(TimerPool::Trigger::StatusClock, true);
    if (QApplication::activeWindow() == m_window) {
        m_window->raise();
        setTopMost(m_window, true);
    }
    m_window->show();
    m_pool->setEnabled(TimerPool::Trigger::PanelBlink, true);

    m_panel->setTitle(firing.title);
    placePanel();
    m_panel->show();
    m_panel->raise();
    const QStatusBar *status = m_window->findChild<QStatusBar *>();
    const int needed = m_panel->AdjustAlarmScreenComponents(
        status && status->isVisible() ? status->height() : 0);
    // The window only grows, never shrinks, to fit the panel. The resize reaches eventFilter,
    // which fits the panel to the new area.
    if (m_window->height() < needed)
        m_window->resize(m_window->width(), needed);

    // Wherever the user is looking, the desktop tells of the alarm too: through its
    // notification service, else in a balloon at the notification-area icon.
    if (!m_notifier->show(firing.title, firing.description))
        showBalloon(firing.title, kBalloonTries);

    m_window->raise();
    m_window->activateWindow();
    m_panel->cbSnooze()->setFocus();
    Q_EMIT alarmStarted(firing);
}

void AlarmController::showBalloon(const QString &title, int triesLeft)
{
    // Checked again on each retry, so an alarm answered during the wait gets no late balloon.
    if (!m_tray || !QSystemTrayIcon::supportsMessages() || !m_engine.alarmShowing())
        return;
    // An empty geometry means the icon has no place on screen yet, and the balloon would have
    // nothing to point at.
    if (m_tray->isVisible() && !m_tray->geometry().isEmpty()) {
        m_tray->showMessage(QStringLiteral("Oriel"), title, QSystemTrayIcon::Information);
        return;
    }
    if (triesLeft > 0)
        QTimer::singleShot(kBalloonWaitMs, this,
                           [this, title, triesLeft] { showBalloon(title, triesLeft - 1); });
}

// Flips between frames 0 and 1. As fire has already set frame 0, the first timeout shows frame 1.
void AlarmController::animateTray()
{
    if (!m_tray)
        return;
    m_trayFrame = 1 - m_trayFrame;
    m_tray->setIcon(m_alarmIcons[m_trayFrame]);
}

// Ends the alarm before queueing the repeat. That works because the engine's TurnOffAlarm keeps
// the alarm's text and its daily flag, which appendSnooze reads. The chosen delay is saved for
// next time even when no repeat was asked for.
void AlarmController::answer(int delayIndex, bool repeat)
{
    TurnOffAlarm();
    // A stored choice outside the table leaves no selection; it is not written back.
    if (delayIndex >= 0 && delayIndex < AlarmEngine::snoozeItems().size())
        m_context.settings.writeNumber(kOptions, kSnoozeIndex, delayIndex);
    // An index outside the table, such as -1 for no selection, still gives a repeat: snoozeMinutes
    // falls back to the default of two minutes.
    if (repeat)
        m_engine.appendSnooze(delayIndex);
}

void AlarmController::TurnOffAlarm()
{
    setTopMost(m_window, false);
    m_pool->setEnabled(TimerPool::Trigger::PanelBlink, false);
    m_panel->hide();
    m_notifier->close();
    m_engine.TurnOffAlarm();
    // The saved icon is valid only if fire started the animation, so without a running animation
    // the icon is left as it is.
    if (m_trayAnimation->isActive()) {
        m_trayAnimation->stop();
        if (m_tray)
            m_tray->setIcon(m_trayIconBefore);
    }
    Q_EMIT trayIconRefreshNeeded();
    Q_EMIT alarmEnded();
}

// Closes two doors: the pool stops the ticks, and the engine's flag makes a tick that still
// arrives return early. TurnOffAlarm clears that flag again, so it must not be called after this.
void AlarmController::TurnOffAlarmSignals()
{
    m_signalsOff = true;
    m_engine.setAlarmShowing(true);
    m_pool->disableAll();
    m_trayAnimation->stop();
}

// Returns false while no selection function is set. A file error is shown to the user and reported
// as true, so false keeps its meaning of nothing to toggle.
bool AlarmController::toggleAlarm()
{
    if (!m_selectedRow)
        return false;
    try {
        return m_lists.toggleAlarm(m_selectedRow());
    } catch (const GridFileError &e) {
        m_context.prompts.error(e.message());
        return true;
    }
}

void AlarmController::openDailyAlarms()
{
    TfrmDailyTimer dialog(m_daily, m_context.settings, m_context.prompts, m_options, m_sound,
                          m_window);
    if (m_timePicker)
        dialog.setTimePicker(m_timePicker);
    dialog.setTitleLook(TitleLook::forShadows(m_options.shadows));
    dialog.exec();
}

QString AlarmController::optionsChooserNote()
{
    return QStringLiteral(
        "The alarm can play a WAV file or sound file such as an MP3 or WMA song.");
}

// A cancelled dialog gives nullopt, which lets the caller keep its current value. Without a parent
// the dialog belongs to the main window.
std::optional<QString> AlarmController::chooseAlarmSound(QWidget *parent, const QString &current)
{
    TfrmGetMp3 chooser(m_sound, m_context.prompts, parent ? parent : m_window);
    chooser.setNote(optionsChooserNote());
    chooser.setFile(current);
    chooser.setTitleLook(TitleLook::forShadows(m_options.shadows));
    if (chooser.exec() != QDialog::Accepted)
        return std::nullopt;
    return chooser.file();
}
