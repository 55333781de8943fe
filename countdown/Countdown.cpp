/*
 * Keeps a count as an end time while it runs and as a stored remainder otherwise; start and pause
 * turn one into the other, so late calls to update cost no accuracy.
 */
#include "Countdown.h"

#include <QString>

#include <algorithm>

void Countdown::setLength(int minutes, int seconds)
{
    minutes = std::clamp(minutes, 0, kMaxMinutes);
    seconds = std::clamp(seconds, 0, 59);
    m_lengthMs = (qint64(minutes) * 60 + seconds) * 1000;
    // A running or paused count keeps its own time; the new length waits for reset or a restart.
    if (m_state == State::Idle || m_state == State::Finished) {
        m_state = State::Idle;
        m_remainingMs = m_lengthMs;
    }
}

void Countdown::start(qint64 nowMs)
{
    if (m_state == State::Running || m_lengthMs <= 0)
        return;
    if (m_state == State::Finished)
        m_remainingMs = m_lengthMs;
    // With 3000 ms left at 10000 the end is 13000; a pause at 11000 then stores 2000.
    m_endMs = nowMs + m_remainingMs;
    m_state = State::Running;
}

void Countdown::pause(qint64 nowMs)
{
    if (m_state != State::Running)
        return;
    m_remainingMs = std::max<qint64>(0, m_endMs - nowMs);
    m_state = State::Paused;
}

void Countdown::reset()
{
    m_state = State::Idle;
    m_remainingMs = m_lengthMs;
}

bool Countdown::update(qint64 nowMs)
{
    if (m_state != State::Running || nowMs < m_endMs)
        return false;
    m_state = State::Finished;
    m_remainingMs = 0;
    return true;
}

qint64 Countdown::remainingMs(qint64 nowMs) const
{
    if (m_state == State::Running)
        return std::max<qint64>(0, m_endMs - nowMs);
    return m_remainingMs;
}

QString Countdown::display(qint64 remainingMs)
{
    // 1 ms gives 1000 / 1000 = 1, and 0 gives 999 / 1000 = 0.
    const qint64 seconds = (std::max<qint64>(0, remainingMs) + 999) / 1000;
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}
