#pragma once

#include "countdown/Countdown.h"
#include "platform/SoundOutput.h"

#include <QWidget>

#include <functional>

class AlarmSound;
class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;

// The countdown timer's window: set minutes and seconds, start, pause and reset; at zero the
// alarm sound plays and the desktop is told.
class TfrmCountdown : public QWidget
{
    Q_OBJECT
public:
    using Now = std::function<qint64()>;
    using Notify = std::function<void(const QString &title, const QString &message)>;

    TfrmCountdown(AlarmSound &sound, SoundOutput::Repeat repeat, Now now,
                  QWidget *parent = nullptr);

    void setNotify(Notify notify) { m_notify = std::move(notify); }
    const Countdown &countdown() const { return m_countdown; }

    // The length shown in the two fields, as the program remembers it from the last start.
    void setLength(int minutes, int seconds);

    // The display timer's work: shows the time left and sounds the alarm at zero.
    void tick();

    static QString timeUpText() { return QStringLiteral("Time is up!"); }

Q_SIGNALS:
    // A count started from the full length of the two fields.
    void started(int minutes, int seconds);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void btStartClick();
    void btPauseClick();
    void btResetClick();
    void lengthChanged();
    void showState();

    AlarmSound &m_sound;
    SoundOutput::Repeat m_repeat;
    Now m_now;
    Notify m_notify;
    Countdown m_countdown;
    bool m_sounding = false;

    QSpinBox *edMinutes = nullptr;
    QSpinBox *edSeconds = nullptr;
    QLabel *lblTime = nullptr;
    QLabel *lblStatus = nullptr;
    QPushButton *btStart = nullptr;
    QPushButton *btPause = nullptr;
    QPushButton *btReset = nullptr;
    QTimer *m_timer = nullptr;
};
