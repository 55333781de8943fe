#pragma once

#include "platform/AppContext.h"
#include "widgets/MonthCalendar.h"

#include <QDate>
#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class HolidayQuery;
class QPushButton;
class QStatusBar;
class QWidget;
class TaskStore;
struct Options;
struct WindowPlacement;

// "Yearly calendar for ...": the twelve months of one year as small month calendars coloured
// like the main window's. Every date chosen here is at once the main window's date.
class TfrmYear : public QDialog
{
    Q_OBJECT
public:
    // What the view asks of the main window.
    struct Host
    {
        // Selects the date in the main window; returns its status-bar text.
        std::function<QString(QDate)> selectDate;
        // Shows the filter dialog and refreshes the main window's filter indicator.
        std::function<void()> showFilter;
        std::function<bool()> filtersOn;
    };

    // The options are the live ones of the options dialog, read at every repaint.
    TfrmYear(const TaskStore &store, const Options &options, const HolidayQuery &holidays,
             const AppContext &context, Host host, QWidget *parent = nullptr);
    ~TfrmYear() override;

    // Before showing: the main window's selected date and week start.
    void start(QDate selected, Qt::DayOfWeek firstDay);
    void setHints(bool on);

    MonthCalendar *calendar(int month) const { return m_cal[month - 1]; }
    int currentMonth() const { return m_current + 1; }
    QDate selectedDate() const { return m_cal[m_current]->date(); }
    int year() const { return selectedDate().year(); }

    void btPriorClick();
    void btNextClick();
    void btTodayClick();
    void btFilterClick();

    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static const WindowPlacement &placement();
    class Colouring;

    void layOut();
    void setYear(int year);
    void makeCurrent(int index);
    void calendarClicked(int index, int cell);
    void passOn();
    void updateCaption();
    void updateFilterButton();
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);
    void pageDown();
    void pageUp();

    const TaskStore &m_store;
    const Options &m_options;
    const HolidayQuery &m_holidays;
    AppContext m_context;
    Host m_host;
    std::unique_ptr<Colouring> m_colouring;
    std::array<MonthCalendar *, 12> m_cal {};
    int m_current = 0;
    bool m_layingOut = false;
    QWidget *m_buttonBar = nullptr;
    QPushButton *btPrior = nullptr, *btNext = nullptr, *btToday = nullptr, *btFilter = nullptr;
    QStatusBar *m_status = nullptr;
};
