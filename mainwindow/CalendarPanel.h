#pragma once

#include "mainwindow/PopupTracker.h"
#include "mainwindow/RowDrag.h"
#include "widgets/MonthCalendar.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class Clock;
class HolidayQuery;
class PopupSummary;
class QAction;
class QActionGroup;
class QTimer;
class QToolButton;
class TaskStore;
struct FontChoice;
struct Options;

// pnlCalendars: the navigation bar pnlNav over the four month calendars cal1..cal4 in two
// rows of two. One calendar is the selected one; its date is the selected date. The panel
// colours the day cells from the store, the holidays and today, carries the navigation
// commands, reports double clicks and row drops on dates, and shows the popup summary.
class CalendarPanel : public QWidget
{
    Q_OBJECT
public:
    enum class Refresh { Selected, All };
    enum class Command {
        NextHighlighted,
        PriorHighlighted,
        NextMonth,
        PriorMonth,
        NextYear,
        PriorYear,
        Today,
    };
    static constexpr int kCalendars = 4;
    static constexpr int kCommands = 7;

    // The options are read live at every repaint; the store, holidays and clock likewise.
    CalendarPanel(TaskStore &store, const Options &options, const HolidayQuery &holidays,
                  const Clock &clock, QWidget *parent = nullptr);
    ~CalendarPanel() override;

    QDate selectedDate() const;
    int selectedIndex() const { return m_selected; }
    MonthCalendar *calendar(int index) const { return m_calendars[index]; }
    QWidget *navigationBar() const { return m_nav; }
    // One action per command, with its menu text, tool-bar hint and shortcut; the tool buttons
    // use them, and the window's "Navigate" menu should add these very actions.
    QAction *action(Command command) const { return m_actions[static_cast<int>(command)]; }
    PopupSummary *popup() const;
    bool calendarsReady() const { return m_ready; }

    // Sets the selected calendar's date; reports dateChanged when the date changes and
    // rearranges the months when the month changes. Returns whether the date changed.
    bool selectDate(QDate date);
    void refreshMarks(Refresh which);
    void rearrangeMonths();
    void setFirstDayOfWeek(Qt::DayOfWeek day);
    void applyCalendarFont(const FontChoice &font);
    // After the window has moved a dropped task: the drop calendar becomes the selected one
    // and takes the target date, which reports dateChanged.
    void completeDrop(int calendarIndex, QDate target);

    bool popupEnabled() const { return m_popupEnabled; }
    // Follows the "qPopup" option: the popup tick runs only while it is on.
    void setPopupEnabled(bool on);
    // While an alarm is on screen or the window closes, popup ticks do nothing.
    void setSuppressed(bool on) { m_suppressed = on; }
    // Where the popup appears: a widget of the window and the rectangle in it (the task area).
    // Without one the popup covers the window to the right of the panel.
    void setPopupArea(QWidget *host, std::function<QRect()> area);
    const PopupTracker &popupTracker() const { return m_tracker; }

    // The colours of a day cell by its holiday, task marks and today, as the options say; the
    // selected cell is not special here. The year view colours its cells the same way.
    static MonthCalendar::CellColours markColours(const TaskStore &store, const Options &options,
                                                  const HolidayQuery &holidays, QDate date,
                                                  QDate today, const QPalette &palette);

public Q_SLOTS:
    void nextHighlighted();
    void priorHighlighted();
    void nextMonth();
    void priorMonth();
    void nextYear();
    void priorYear();
    void today();
    void previousDay();
    void nextDay();
    void previousWeek();
    void nextWeek();
    void hidePopup();
    // One popup tick (the 120 ms timer calls it).
    void popupTick();

Q_SIGNALS:
    // The selected date changed (or was chosen again): read it into the day list.
    void dateChanged(QDate date);
    void dayDoubleClicked(QDate date);
    // A list row was dropped on a date; the window asks, moves the task and calls
    // completeDrop(calendarIndex, target).
    void taskDropped(QDate target, int calendarIndex, RowDrag::Row row);
    // "Enable popup summary" / "Disable popup summary" was chosen: save the option.
    void popupOptionChanged(bool enabled);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    class Colouring;

    void buildNavigation();
    void buildPopupMenu();
    void layOutCalendars();
    void applySelectionLook();
    void setCalendarDate(int index, QDate date);
    void moveSelectedDate(QDate date);
    void runDateChange();
    void calendarClicked(int index, int cell);
    void calendarDoubleClicked(int index, int cell);
    void calendarMonthChanged();
    void calendarDateChanged(int index);
    void calendarMouseMoved(int index, QPoint pos);
    void calendarDropped(int index, int cell, const QMimeData *mime);
    void showPopupFor(int index, int cell);
    void placePopup();
    void popupMenuChosen(bool enable);

    TaskStore &m_store;
    const Options &m_options;
    const HolidayQuery &m_holidays;
    const Clock &m_clock;
    std::unique_ptr<Colouring> m_colouring;

    QWidget *m_nav = nullptr;
    std::array<QToolButton *, kCommands> m_buttons {};
    std::array<QAction *, kCommands> m_actions {};
    std::array<MonthCalendar *, kCalendars> m_calendars {};
    QAction *m_enablePopup = nullptr;
    QAction *m_disablePopup = nullptr;
    QActionGroup *m_popupGroup = nullptr;
    QFont m_calendarFont;

    int m_selected = 1;
    bool m_ready = false;
    bool m_rearranging = false;
    bool m_dateGuard = false;

    // The window may put the popup into one of its own widgets, which may go first.
    QPointer<PopupSummary> m_popup;
    QPointer<QWidget> m_popupHost;
    std::function<QRect()> m_popupArea;
    QTimer *m_popupTimer = nullptr;
    PopupTracker m_tracker;
    bool m_popupEnabled = true;
    bool m_suppressed = false;
};
