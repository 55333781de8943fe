/*
 * Decides from mouse moves and ticks when a popup is due: mouseMoved restarts the countdown on a
 * new cell, and tick runs it down.
 */
#include "mainwindow/PopupTracker.h"

#include <climits>
#include <cstdlib>

bool PopupTracker::mouseMoved(int calendar, int cell, QPoint globalPos, bool popupVisible)
{
    bool hide = false;
    // Measured from the previous move, not from where the rest began: a step of 6 pixels passes,
    // while 7 hides the popup and makes a new cell wait 10 ticks instead of 2.
    if (std::abs(globalPos.x() - m_lastPos.x()) > kJitter
        || std::abs(globalPos.y() - m_lastPos.y()) > kJitter) {
        hide = true;
        popupVisible = false;
    }
    m_lastPos = globalPos;
    if (calendar != m_calendar || cell != m_cell) {
        m_calendar = calendar;
        m_cell = cell;
        if (popupVisible) {
            m_countdown = kMoveOnTicks;
        } else {
            m_countdown = kRestTicks;
            hide = true;
        }
    }
    return hide;
}

bool PopupTracker::tick()
{
    // Counts on below zero, so a popup is due exactly once per rest.
    if (m_countdown > INT_MIN)
        --m_countdown;
    return m_countdown == 0 && m_cell > 0;
}

void PopupTracker::left()
{
    m_calendar = -1;
    m_cell = -1;
}

void PopupTracker::forget()
{
    m_calendar = -1;
    m_cell = -1;
    m_countdown = 0;
}
