/*
 * Joins a Countdown to two number fields, three buttons and a repaint timer. The button handlers
 * and tick change the Countdown with the time from m_now, start or stop m_timer to match, and call
 * showState, which sets the texts, colours and enabled controls afresh from the Countdown.
 * m_sounding remembers that the alarm was started here, so that start, reset and closing stop it
 * only then.
 */
#include "TfrmCountdown.h"

#include "alarms/AlarmSound.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("Countdown Timer");

} // namespace

TfrmCountdown::TfrmCountdown(AlarmSound &sound, SoundOutput::Repeat repeat, Now now,
                             QWidget *parent)
    : QWidget(parent)
    , m_sound(sound)
    , m_repeat(repeat)
    , m_now(std::move(now))
{
    setObjectName(QStringLiteral("frmCountdown"));
    setWindowTitle(kTitle);

    edMinutes = new QSpinBox;
    edMinutes->setObjectName(QStringLiteral("edMinutes"));
    edMinutes->setRange(0, Countdown::kMaxMinutes);
    edMinutes->setValue(5);
    edSeconds = new QSpinBox;
    edSeconds->setObjectName(QStringLiteral("edSeconds"));
    edSeconds->setRange(0, 59);
    // Stepping up from 59 gives 0 and leaves the minutes alone.
    edSeconds->setWrapping(true);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Minutes"), edMinutes);
    form->addRow(QStringLiteral("S&econds"), edSeconds);

    lblTime = new QLabel;
    lblTime->setObjectName(QStringLiteral("lblTime"));
    lblTime->setAlignment(Qt::AlignCenter);
    QFont big = lblTime->font();
    big.setPointSizeF(big.pointSizeF() * 3.5);
    big.setBold(true);
    big.setStyleHint(QFont::Monospace);
    big.setFamily(QStringLiteral("Monospace"));
    lblTime->setFont(big);
    lblStatus = new QLabel;
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setAlignment(Qt::AlignCenter);

    btStart = new QPushButton(QStringLiteral("&Start"));
    btStart->setObjectName(QStringLiteral("btStart"));
    btStart->setDefault(true);
    btPause = new QPushButton(QStringLiteral("&Pause"));
    btPause->setObjectName(QStringLiteral("btPause"));
    btReset = new QPushButton(QStringLiteral("&Reset"));
    btReset->setObjectName(QStringLiteral("btReset"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btStart);
    buttons->addWidget(btPause);
    buttons->addWidget(btReset);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lblTime);
    layout->addWidget(lblStatus);
    layout->addLayout(buttons);

    m_timer = new QTimer(this);
    // This sets only how often the display is refreshed and the end looked for. The time itself
    // comes from m_now, so a late tick shows the right value and can at most delay the alarm.
    m_timer->setInterval(200);
    connect(m_timer, &QTimer::timeout, this, &TfrmCountdown::tick);
    connect(btStart, &QPushButton::clicked, this, &TfrmCountdown::btStartClick);
    connect(btPause, &QPushButton::clicked, this, &TfrmCountdown::btPauseClick);
    connect(btReset, &QPushButton::clicked, this, &TfrmCountdown::btResetClick);
    connect(edMinutes, &QSpinBox::valueChanged, this, &TfrmCountdown::lengthChanged);
    connect(edSeconds, &QSpinBox::valueChanged, this, &TfrmCountdown::lengthChanged);
    // The setValue(5) above ran before the signals were connected, so the length is passed on
    // here. This also draws the first display, which calls m_now: it must work before the
    // constructor returns.
    lengthChanged();
}

void TfrmCountdown::lengthChanged()
{
    m_countdown.setLength(edMinutes->value(), edSeconds->value());
    showState();
}

void TfrmCountdown::setLength(int minutes, int seconds)
{
    // The fields pass the values on through valueChanged, and their ranges limit what gets in. A
    // value equal to the present one sends no signal, but the Countdown has it already.
    edMinutes->setValue(minutes);
    edSeconds->setValue(seconds);
}

void TfrmCountdown::btStartClick()
{
    // Read before start(), which changes the state. Resuming from a pause is not fresh, so started
    // is not emitted for it.
    const bool fresh = m_countdown.state() == Countdown::State::Idle
        || m_countdown.state() == Countdown::State::Finished;
    if (m_sounding) {
        m_sound.playAlarmSound({}, AlarmSound::Play::Stop);
        m_sounding = false;
    }
    m_countdown.start(m_now());
    // With a length of 0 start() does nothing, so the timer stays off and no signal goes out.
    if (m_countdown.state() == Countdown::State::Running) {
        m_timer->start();
        if (fresh)
            Q_EMIT started(edMinutes->value(), edSeconds->value());
    }
    showState();
}

void TfrmCountdown::btPauseClick()
{
    // A press after the end but before the next tick stores 0 and shows "Paused" at 00:00;
    // resuming then finishes at the following tick.
    m_countdown.pause(m_now());
    m_timer->stop();
    showState();
}

void TfrmCountdown::btResetClick()
{
    if (m_sounding) {
        m_sound.playAlarmSound({}, AlarmSound::Play::Stop);
        m_sounding = false;
    }
    m_countdown.reset();
    m_timer->stop();
    showState();
}

void TfrmCountdown::tick()
{
    // update() is true once per count, so the alarm and the message go out once. The timer is
    // stopped and the final state drawn before either of them starts.
    if (m_countdown.update(m_now())) {
        m_timer->stop();
        showState();
        m_sounding = true;
        m_sound.playAlarmSound({}, AlarmSound::Play::Start, m_repeat);
        if (m_notify)
            m_notify(kTitle, timeUpText());
        QApplication::alert(this);
        return;
    }
    showState();
}

void TfrmCountdown::showState()
{
    using S = Countdown::State;
    const S state = m_countdown.state();
    lblTime->setText(Countdown::display(m_countdown.remainingMs(m_now())));
    lblStatus->setText(state == S::Finished     ? timeUpText()
                           : state == S::Paused ? QStringLiteral("Paused")
                                                : QString());
    QPalette palette = lblTime->palette();
    // The normal colour comes from the application's palette, because the label's own palette
    // still holds the red of the last finish.
    palette.setColor(QPalette::WindowText,
                     state == S::Finished ? QColor(Qt::red)
                                          : QApplication::palette().color(QPalette::WindowText));
    lblTime->setPalette(palette);
    btStart->setText(state == S::Paused ? QStringLiteral("&Resume") : QStringLiteral("&Start"));
    btStart->setEnabled(state != S::Running && m_countdown.lengthMs() > 0);
    btPause->setEnabled(state == S::Running);
    btReset->setEnabled(state != S::Idle);
    // The fields are locked while a count is under way or paused, so their values stay those it
    // was started with until it ends or is reset.
    edMinutes->setEnabled(state == S::Idle || state == S::Finished);
    edSeconds->setEnabled(state == S::Idle || state == S::Finished);
    setWindowTitle(state == S::Finished ? timeUpText() + QStringLiteral(" - ") + kTitle : kTitle);
}

void TfrmCountdown::closeEvent(QCloseEvent *event)
{
    // Only the sound is stopped. The Countdown and m_timer are left as they are, so closing does
    // not by itself end a running count.
    if (m_sounding)
        m_sound.playAlarmSound({}, AlarmSound::Play::Stop);
    m_sounding = false;
    QWidget::closeEvent(event);
}
