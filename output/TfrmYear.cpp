/*
 * Shows the twelve months of a year and lets the user move a selected date through them by mouse,
 * keys and buttons. Each calendar keeps a date of its own, and m_current tells which one holds the
 * selection. Movements change the calendars' dates, then makeCurrent moves highlight and focus,
 * and passOn reports the date to the host, whose callbacks may be unset. start must set the date
 * before the window is used, and layOut places everything by hand at each resize.
 */
#include "output/TfrmYear.h"

#include "holidays/HolidayQuery.h"
#include "mainwindow/CalendarPanel.h"
#include "mainwindow/MainIcons.h"
#include "platform/Clock.h"
#include "platform/DesktopColour.h"
#include "platform/Prompts.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "store/TaskStore.h"
#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStatusBar>

namespace {

constexpr int kButtonBarHeight = 34;

struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Cuts the day to the length of the month, so the date stays in it: day 31 in February 2023 gives
// the 28th.
QDate clampedDate(int year, int month, int day)
{
    return QDate(year, month, std::min(day, QDate(year, month, 1).daysInMonth()));
}

} // namespace

// One object serves all twelve calendars. calendarColours notes today's date and whether the
// calendar is the current one, and cellColours relies on both, so it has to be asked after
// calendarColours for the same calendar.
class TfrmYear::Colouring : public MonthCalendar::Colouring
{
public:
    explicit Colouring(TfrmYear &view)
        : m_view(view)
    {
    }

    void calendarColours(const MonthCalendar &calendar, QColor &background,
                         QColor &headerBackground) override
    {
        m_today = m_view.m_context.clock.today();
        m_currentCalendar = &calendar == m_view.m_cal[m_view.m_current];
        if (m_view.m_options.monthColor) {
            const bool thisMonth = calendar.date().year() == m_today.year()
                && calendar.date().month() == m_today.month();
            background = headerBackground = thisMonth
                ? fromDesktopColour(m_view.m_options.monthColorBG)
                : calendar.palette().color(QPalette::Button);
        }
    }

    std::optional<MonthCalendar::CellColours> cellColours(const MonthCalendar &calendar, QDate date,
                                                          bool selected) override
    {
        // During layOut no marks are looked up in the tasks and holidays.
        if (m_view.m_layingOut)
            return std::nullopt;
        const QPalette &palette = calendar.palette();
        // Tested before the marks, so the highlight wins over a task or holiday colour. In the
        // other calendars the selected day is coloured like an ordinary one.
        if (selected && m_currentCalendar)
            return MonthCalendar::CellColours {palette.color(QPalette::Highlight),
                                               palette.color(QPalette::HighlightedText)};
        return CalendarPanel::markColours(m_view.m_store, m_view.m_options, m_view.m_holidays, date,
                                          m_today, palette);
    }

private:
    TfrmYear &m_view;
    QDate m_today;
    bool m_currentCalendar = false;
};

TfrmYear::TfrmYear(const TaskStore &store, const Options &options, const HolidayQuery &holidays,
                   const AppContext &context, Host host, QWidget *parent)
    : QDialog(parent)
    , m_store(store)
    , m_options(options)
    , m_holidays(holidays)
    , m_context(context)
    , m_host(std::move(host))
    , m_colouring(std::make_unique<Colouring>(*this))
{
    setObjectName(QStringLiteral("frmYear"));
    setSizeGripEnabled(true);
    const QDate today = context.clock.today();
    for (int m = 0; m < 12; ++m) {
        auto *cal = new MonthCalendar(this);
        cal->setObjectName(QStringLiteral("cal%1").arg(m + 1));
        cal->setNeighbourDaysShown(false);
        cal->setNarrowDayNames(true);
        cal->setBevel(MonthCalendar::Bevel::Lowered, 2);
        // Every month has a 21st, so the date is valid. start keeps this day in the months that
        // are not selected.
        cal->setDate(QDate(today.year(), m + 1, 21));
        cal->setColouring(m_colouring.get());
        // The calendars, the buttons and the dialog all share one filter, so the navigation keys
        // work wherever the focus is.
        cal->installEventFilter(this);
        connect(cal, &MonthCalendar::cellClicked, this,
                [this, m](int c) { calendarClicked(m, c); });
        connect(cal, &MonthCalendar::cellDoubleClicked, this, [this] { accept(); });
        m_cal[m] = cal;
    }

    m_buttonBar = new QWidget(this);
    m_buttonBar->setObjectName(QStringLiteral("pnlButtons"));
    auto *bar = new QHBoxLayout(m_buttonBar);
    bar->setContentsMargins(4, 2, 4, 2);
    const auto button = [&](const char *name, const char *text, const char *hint) {
        auto *b = new QPushButton(QLatin1String(text), m_buttonBar);
        b->setObjectName(QLatin1String(name));
        b->setProperty("hint", QLatin1String(hint));
        b->setToolTip(QLatin1String(hint));
        // Otherwise Enter in the dialog could press one of these buttons.
        b->setAutoDefault(false);
        b->installEventFilter(this);
        bar->addWidget(b);
        return b;
    };
    btPrior = button("btPrior", "&Prior", "Prior year");
    btNext = button("btNext", "&Next", "Next year");
    btToday = button("btToday", "&Today", "Ctrl-Home - go to today");
    btFilter = button("btFilter", "&Filter", "Filter");
    bar->addStretch();
    connect(btPrior, &QPushButton::clicked, this, &TfrmYear::btPriorClick);
    connect(btNext, &QPushButton::clicked, this, &TfrmYear::btNextClick);
    connect(btToday, &QPushButton::clicked, this, &TfrmYear::btTodayClick);
    connect(btFilter, &QPushButton::clicked, this, &TfrmYear::btFilterClick);

    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(false);
    installEventFilter(this);

    // Comes after all the widgets are made, because a resize leads to layOut, which uses the
    // calendars, the button bar and the status bar.
    placement().restore(this, context.settings, QSize(120, 100));
}

const WindowPlacement &TfrmYear::placement()
{
    // The window memory lives directly under the root key.
    static const WindowPlacement place {.leftKey = "YearLeft",
                                        .topKey = "YearTop",
                                        .widthKey = "YearWidth",
                                        .heightKey = "YearHeight",
                                        .defaultPlace = QPoint(30, 30),
                                        .defaultSize = QSize(400, 336)};
    return place;
}

// The calendars are children and are deleted by the base class, after m_colouring has gone with
// the members. They must let go of it first.
TfrmYear::~TfrmYear()
{
    for (MonthCalendar *cal : m_cal)
        cal->setColouring(nullptr);
}

void TfrmYear::setHints(bool on)
{
    for (QPushButton *b : {btPrior, btNext, btToday, btFilter})
        b->setToolTip(on ? b->property("hint").toString() : QString());
}

// The other months keep their own day, cut to the month's length in the new year. The date is not
// reported to the host, as it came from the caller.
void TfrmYear::start(QDate selected, Qt::DayOfWeek firstDay)
{
    WaitCursor wait;
    m_current = selected.month() - 1;
    for (int m = 0; m < 12; ++m) {
        MonthCalendar *cal = m_cal[m];
        cal->setFirstDayOfWeek(firstDay);
        cal->setDate(m == m_current ? selected
                                    : clampedDate(selected.year(), m + 1, cal->date().day()));
    }
    makeCurrent(m_current);
    updateCaption();
    updateFilterButton();
    m_status->showMessage(QStringLiteral("Use the arrow keys to move from date to date"));
}

void TfrmYear::updateCaption()
{
    setWindowTitle(QStringLiteral("Yearly calendar for %1").arg(year()));
}

void TfrmYear::updateFilterButton()
{
    const bool on = m_host.filtersOn && m_host.filtersOn();
    btFilter->setIcon(
        MainIcons::tool(on ? MainIcons::Glyph::FilterOn : MainIcons::Glyph::FilterOff));
}

// Colours the selected cell of the other calendars like a button, so one highlight remains. Taking
// the focus here also brings it back from a button after a click.
void TfrmYear::makeCurrent(int index)
{
    m_current = index;
    const QPalette &pal = palette();
    for (int m = 0; m < 12; ++m) {
        m_cal[m]->setSelectedCellColour(
            pal.color(m == index ? QPalette::Highlight : QPalette::Button));
        m_cal[m]->update();
    }
    m_cal[index]->setFocus();
}

// The host answers with a text for the status bar; an empty one leaves the present message
// standing.
void TfrmYear::passOn()
{
    if (!m_host.selectDate)
        return;
    const QString status = m_host.selectDate(selectedDate());
    if (!status.isEmpty())
        m_status->showMessage(status);
}

void TfrmYear::calendarClicked(int index, int cell)
{
    m_cal[index]->setDate(m_cal[index]->dateAt(cell));
    makeCurrent(index);
    passOn();
}

// The days are cut for good: 29 February 2024 becomes 28 February 2025, and going back to 2024
// leaves it on the 28th.
void TfrmYear::setYear(int year)
{
    for (MonthCalendar *cal : m_cal)
        cal->setDate(clampedDate(year, cal->date().month(), cal->date().day()));
    updateCaption();
}

void TfrmYear::btPriorClick()
{
    WaitCursor wait;
    setYear(year() - 1);
    makeCurrent(m_current);
    passOn();
}

void TfrmYear::btNextClick()
{
    WaitCursor wait;
    setYear(year() + 1);
    makeCurrent(m_current);
    passOn();
}

void TfrmYear::btTodayClick()
{
    const QDate today = m_context.clock.today();
    if (year() != today.year())
        setYear(today.year());
    m_cal[today.month() - 1]->setDate(today);
    makeCurrent(today.month() - 1);
    updateCaption();
    passOn();
}

void TfrmYear::btFilterClick()
{
    if (m_host.showFilter)
        m_host.showFilter();
    // Set only after the filter dialog has returned, so that the user does not work in it under a
    // wait cursor. The repaint then picks up marks that the filter may have changed.
    WaitCursor wait;
    for (MonthCalendar *cal : m_cal)
        cal->update();
    updateFilterButton();
}

// Goes to the first of the next month: from May, index 4, to index 5 and month 6. From December it
// goes to 1 December of the next year. Reporting the date is left to handleKey.
void TfrmYear::pageDown()
{
    if (m_current == 11) {
        setYear(year() + 1);
        m_cal[11]->setDate(QDate(year(), 12, 1));
        makeCurrent(11);
        return;
    }
    m_cal[m_current + 1]->setDate(QDate(year(), m_current + 2, 1));
    makeCurrent(m_current + 1);
}

// Takes the month before with the day it last had, not the first. From January it goes to January
// of the year before.
void TfrmYear::pageUp()
{
    if (m_current == 0) {
        setYear(year() - 1);
        makeCurrent(0);
        return;
    }
    makeCurrent(m_current - 1);
}

bool TfrmYear::handleKey(int key, Qt::KeyboardModifiers modifiers)
{
    int step = 0;
    switch (key) {
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Right:
        step = 1;
        break;
    case Qt::Key_Up:
        step = -7;
        break;
    case Qt::Key_Down:
        step = 7;
        break;
    case Qt::Key_PageDown:
        pageDown();
        break;
    case Qt::Key_PageUp:
        pageUp();
        break;
    case Qt::Key_Home:
        if (modifiers & Qt::ControlModifier)
            btTodayClick();
        break;
    default:
        break;
    }
    bool consumed = step != 0 || key == Qt::Key_PageDown || key == Qt::Key_PageUp
        || (key == Qt::Key_Home && (modifiers & Qt::ControlModifier));
    if (step != 0) {
        const QDate from = selectedDate();
        const QDate to = from.addDays(step);
        // A step out of the year is ignored: Down on 28 December would reach 4 January, so the
        // date stays, though the key still counts as used.
        if (to.year() == from.year()) {
            const int index = to.month() - 1;
            m_cal[index]->setDate(to);
            if (index != m_current)
                makeCurrent(index);
        }
    }
    // Any key, navigation or not, reports the current date as a click would.
    makeCurrent(m_current);
    passOn();
    if (key == Qt::Key_Escape) {
        reject();
        consumed = true;
    }
    return consumed;
}

// Returning true keeps a used key from the widget that has the focus; other keys go on to it after
// handleKey has reported the date.
bool TfrmYear::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Tab still moves between the buttons; the buttons' Alt letters stay theirs.
        if (!(key->modifiers() & Qt::AltModifier) && key->key() != Qt::Key_Tab
            && key->key() != Qt::Key_Backtab && handleKey(key->key(), key->modifiers()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmYear::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layOut();
}

// Sets four columns by three rows, with the button bar and status bar below. The height of a
// calendar decides the font size and which parts still fit. m_layingOut must be cleared on every
// way out, or the cells would lose their marks.
void TfrmYear::layOut()
{
    m_layingOut = true;
    const int statusHeight = m_status->sizeHint().height();
    const int w = width() / 4 + 1;
    const int h = std::max(1, (height() - statusHeight - kButtonBarHeight) / 3);
    int pointSize = m_options.calFont.size > 0 ? m_options.calFont.size : 8;
    MonthCalendar::LabelStyle labels = MonthCalendar::LabelStyle::Raised;
    if (h < 50) {
        pointSize = 4;
        labels = MonthCalendar::LabelStyle::Flat;
    } else if (h <= 74) {
        pointSize = 6;
        labels = MonthCalendar::LabelStyle::Flat;
    }
    QFont font = toQFont(m_options.calFont);
    font.setPointSize(pointSize);
    // The rule's size is an upper bound: a two-digit day must fit its seventh of the width, or
    // neighbouring numbers run together into one unreadable row.
    const int cellWidth = w / 7 - 1;
    // At a width of 400, w is 101 and a cell has 13 pixels for the "28". The loop ends at 4 points
    // even if the number is still too wide.
    while (font.pointSize() > 4
           && QFontMetrics(font).horizontalAdvance(QStringLiteral("28")) > cellWidth)
        font.setPointSize(font.pointSize() - 1);
    for (int m = 0; m < 12; ++m) {
        MonthCalendar *cal = m_cal[m];
        // Columns overlap by one pixel and rows stand one apart. With w 101 and h 93, July, index
        // 6, lands at 200, 94.
        cal->setGeometry((m % 4) * (w - 1), (m / 4) * (h + 1), w, h);
        cal->setHeaderVisible(h > 106);
        cal->setLabelsVisible(h > 50);
        cal->setLabelStyle(labels);
        if (cal->cellFont() != font) {
            cal->setCellFont(font);
            cal->setSelectedCellFont(font);
            cal->setMonthLabelFont(font);
            cal->setYearLabelFont(font);
        }
    }
    const int barTop = 2 * (h + 1) + h + 1;
    m_buttonBar->setGeometry(0, barTop, width(), kButtonBarHeight);
    m_status->setGeometry(0, height() - statusHeight, width(), statusHeight);
    m_layingOut = false;
}

// Runs for accept and reject alike. The place is saved before the base class hides the window, and
// a failed save does not stop it from closing.
void TfrmYear::done(int result)
{
    if (!placement().save(this, m_context.settings))
        m_context.prompts.error(
            QStringLiteral("The place of the yearly calendar could not be saved in ")
            + m_context.settings.location());
    QDialog::done(result);
}
