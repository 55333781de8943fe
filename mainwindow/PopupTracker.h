#pragma once

#include <QPoint>

// When the popup summary appears: the mouse must rest on one date for a number of popup
// ticks, fewer when a popup is already up and the mouse moves on to another date.
class PopupTracker
{
public:
    static constexpr int kRestTicks = 10;
    static constexpr int kMoveOnTicks = 2;
    static constexpr int kJitter = 6;

    // A mouse move over a calendar at a global position; cell -1 lies outside the day cells.
    // Returns whether the popup must be hidden.
    bool mouseMoved(int calendar, int cell, QPoint globalPos, bool popupVisible);
    // One popup tick; true when the popup is due for the remembered cell now.
    bool tick();
    // The mouse left the calendars: coming back onto the same date is a new rest.
    void left();
    void forget();

    int calendar() const { return m_calendar; }
    int cell() const { return m_cell; }
    int countdown() const { return m_countdown; }

private:
    int m_calendar = -1;
    int m_cell = -1;
    QPoint m_lastPos {-1000, -1000};
    int m_countdown = 0;
};
