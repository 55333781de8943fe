#pragma once

#include <QtGlobal>

// The countdown itself, on a monotonic clock in milliseconds that the caller passes in, so
// that a paused or running count is right whatever the timer that drives the display does.
class Countdown
{
public:
    enum class State { Idle, Running, Paused, Finished };
    static constexpr int kMaxMinutes = 999;

    State state() const { return m_state; }
    // The length set while idle; it applies at the next start and at every reset.
    void setLength(int minutes, int seconds);
    qint64 lengthMs() const { return m_lengthMs; }

    // From idle or paused; a finished count starts again from its length.
    void start(qint64 nowMs);
    void pause(qint64 nowMs);
    void reset();
    // True once, at the call that finds the count has reached zero.
    bool update(qint64 nowMs);

    qint64 remainingMs(qint64 nowMs) const;
    // "mm:ss", rounded up so that "00:00" shows only at the end.
    static QString display(qint64 remainingMs);

private:
    State m_state = State::Idle;
    qint64 m_lengthMs = 5 * 60 * 1000;
    qint64 m_remainingMs = m_lengthMs; // while paused or idle
    qint64 m_endMs = 0; // while running
};
