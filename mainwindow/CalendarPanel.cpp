/*
 * Keeps four month calendars one month apart around a selected one and reports each settled change
 * of its date. A command sets the selected calendar's date; that calendar's signals then line up
 * the neighbours and emit dateChanged. Clicks, drops and the Today command first change which
 * calendar is selected, so they set the date silently and report once at the end. m_ready and
 * m_rearranging stop the neighbours' own signals from starting another round, and m_dateGuard
 * stops nested reports. Cell colours are worked out at paint time, and a timer drives the popup
 * summary through m_tracker.
 */
#include "mainwindow/CalendarPanel.h"

#include "holidays/HolidayQuery.h"
#include "mainwindow/CalendarMarks.h"
#include "mainwindow/PopupSummary.h"
#include "mainwindow/PopupSummaryText.h"
#include "platform/Clock.h"
#include "platform/DesktopColour.h"
#include "settings/Options.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr int kPopupTickMs = 120;
constexpr int kNavButton = 24;

// The pictures of the navigation buttons: arrows pointing the way the command goes.
QIcon navigationIcon(CalendarPanel::Command command, const QColor &ink)
{
    using Command = CalendarPanel::Command;
    // Drawn at twice the size so that the arrows stay sharp on high-density screens.
    QPixmap pixmap(32, 32);
    // The ratio has to be set before the painter opens: it makes the 32 pixel pixmap a 16 by 16
    // drawing area, and all coordinates below are in those units.
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // x is the left edge of an arrow 6 wide and 10 high. A single arrow at 5 spans 5 to 11 and so
    // sits in the middle of 16; a pair at 2 and 8 spans 2 to 14.
    const auto triangle = [&](qreal x, bool right) {
        QPainterPath path;
        if (right) {
            path.moveTo(x, 3);
            path.lineTo(x + 6, 8);
            path.lineTo(x, 13);
        } else {
            path.moveTo(x + 6, 3);
            path.lineTo(x, 8);
            path.lineTo(x + 6, 13);
        }
        path.closeSubpath();
        p.drawPath(path);
    };
    const QColor mark(220, 0, 0);
    switch (command) {
    case Command::NextMonth:
        triangle(5, true);
        break;
    case Command::PriorMonth:
        triangle(5, false);
        break;
    case Command::NextYear:
        triangle(2, true);
        triangle(8, true);
        break;
    case Command::PriorYear:
        triangle(2, false);
        triangle(8, false);
        break;
    case Command::NextHighlighted:
        triangle(2, true);
        p.setBrush(mark);
        p.drawRect(QRectF(9.5, 4.5, 5, 7));
        break;
    case Command::PriorHighlighted:
        // triangle fills with whatever brush is current, so the bar's red must be replaced by ink
        // again before the arrow is drawn.
        p.setBrush(mark);
        p.drawRect(QRectF(1.5, 4.5, 5, 7));
        p.setBrush(ink);
        triangle(8, false);
        break;
    case Command::Today:
        p.setPen(QPen(ink, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 3.5, 11, 10));
        p.setBrush(ink);
        p.drawRect(QRectF(2.5, 3.5, 11, 3));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 200, 0));
        p.drawRect(QRectF(6, 8, 4, 4));
        break;
    }
    return QIcon(pixmap);
}

// The hint spells out the shortcut by hand, so a change to keys needs the same change in the hint
// text.
struct CommandText
{
    const char *menu;
    const char *hint;
    QKeySequence keys;
};

CommandText commandText(CalendarPanel::Command command)
{
    using Command = CalendarPanel::Command;
    switch (command) {
    case Command::NextHighlighted:
        return {"Next Highlighted Task", "Next highlighted date - Ctrl-N",
                QKeySequence(Qt::CTRL | Qt::Key_N)};
    case Command::PriorHighlighted:
        return {"Prior Highlighted Task", "Prior highlighted date - Ctrl-P",
                QKeySequence(Qt::CTRL | Qt::Key_P)};
    case Command::NextMonth:
        return {"Next Month", "Next month - PgDn", QKeySequence(Qt::Key_PageDown)};
    case Command::PriorMonth:
        return {"Prior Month", "Prior month - PgUp", QKeySequence(Qt::Key_PageUp)};
    case Command::NextYear:
        return {"Next Year", "Next year - Ctrl-PgDn", QKeySequence(Qt::CTRL | Qt::Key_PageDown)};
    case Command::PriorYear:
        return {"Prior Year", "Prior year - Ctrl-PgUp", QKeySequence(Qt::CTRL | Qt::Key_PageUp)};
    case Command::Today:
        return {"Today", "Today - Ctrl-Home", QKeySequence(Qt::CTRL | Qt::Key_Home)};
    }
    // Reached only by a value outside the enum; the switch covers every command.
    return {"", "", {}};
}

} // namespace

// Decides every cell's colours at paint time, in the order the marks override each other.
class CalendarPanel::Colouring : public MonthCalendar::Colouring
{
public:
    explicit Colouring(CalendarPanel &panel)
        : m_panel(panel)
    {
    }

    // Stores today and whether this is the selected calendar for cellColours to use, so it has to
    // run for a calendar before its cells are coloured. The month colour needs both year and month
    // to match: with today in May 2024, a calendar showing May 2023 keeps its normal background.
    void calendarColours(const MonthCalendar &calendar, QColor &background,
                         QColor &headerBackground) override
    {
        m_today = m_panel.m_clock.today();
        m_selectedCalendar = &calendar == m_panel.m_calendars[m_panel.m_selected];
        if (m_panel.m_ready && m_panel.m_options.monthColor
            && calendar.date().year() == m_today.year()
            && calendar.date().month() == m_today.month()) {
            background = headerBackground = fromDesktopColour(m_panel.m_options.monthColorBG);
        }
    }

    std::optional<MonthCalendar::CellColours> cellColours(const MonthCalendar &calendar, QDate date,
                                                          bool selected) override
    {
        // While the months are being moved no colours are given; rearrangeMonths repaints all four
        // calendars once m_ready is true again.
        if (!m_panel.m_ready)
            return std::nullopt;
        const QPalette &palette = calendar.palette();
        // Only the selected calendar shows its date in highlight colours. The chosen dates of the
        // other three fall through and are coloured by their marks like other days.
        if (selected && m_selectedCalendar)
            return MonthCalendar::CellColours {palette.color(QPalette::Highlight),
                                               palette.color(QPalette::HighlightedText)};
        return markColours(m_panel.m_store, m_panel.m_options, m_panel.m_holidays, date, m_today,
                           palette);
    }

private:
    CalendarPanel &m_panel;
    QDate m_today;
    bool m_selectedCalendar = false;
};

// Static, so that it can colour cells without a panel. A date that is both a holiday and has a
// shown not-done task gets the not-done colours, and today gets its fixed green whatever the
// options say.
MonthCalendar::CellColours CalendarPanel::markColours(const TaskStore &store, const Options &o,
                                                      const HolidayQuery &holidays, QDate date,
                                                      QDate today, const QPalette &palette)
{
    // The option is tested first, so the holiday rules are not searched for each cell when
    // holidays are not coloured.
    const bool holiday = o.holidayColor && !holidays.HolidayNamesFor(date).isEmpty();
    const auto mark
        = CalendarMarks::dateMark(store, dayNumber(date), {o.doneColor, o.notDoneColor});
    switch (CalendarMarks::cellKind(mark, holiday, date == today)) {
    case CalendarMarks::CellKind::Today:
        return {QColor(0, 255, 0), QColor(Qt::black)};
    case CalendarMarks::CellKind::NotDone:
        return {fromDesktopColour(o.notDoneColorBG), fromDesktopColour(o.notDoneColorFG)};
    case CalendarMarks::CellKind::Done:
        return {fromDesktopColour(o.doneColorBG), fromDesktopColour(o.doneColorFG)};
    case CalendarMarks::CellKind::Holiday:
        return {fromDesktopColour(o.holidayColorBG), fromDesktopColour(o.holidayColorFG)};
    case CalendarMarks::CellKind::Plain:
        break;
    }
    return {palette.color(QPalette::Button), palette.color(QPalette::WindowText)};
}

// The order of the steps matters: the popup menu is attached to calendars that must already exist,
// and setPopupEnabled uses the menu actions, the popup and the timer. m_ready stays false until
// rearrangeMonths, so setting the first date does not rearrange the months early.
CalendarPanel::CalendarPanel(TaskStore &store, const Options &options, const HolidayQuery &holidays,
                             const Clock &clock, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_options(options)
    , m_holidays(holidays)
    , m_clock(clock)
    , m_colouring(std::make_unique<Colouring>(*this))
    , m_calendarFont(toQFont(options.calFont))
{
    setObjectName(QStringLiteral("pnlCalendars"));
    setAutoFillBackground(true);
    buildNavigation();
    for (int i = 0; i < kCalendars; ++i) {
        auto *cal = new MonthCalendar(this);
        cal->setObjectName(QStringLiteral("cal%1").arg(i + 1));
        // All four calendars share one colouring object, which the panel owns; it tells them apart
        // by their address.
        cal->setColouring(m_colouring.get());
        cal->setDropFormat(RowDrag::mimeType());
        cal->setFirstDayOfWeek(options.sunday ? Qt::Sunday : Qt::Monday);
        // The index is captured by value, as i is gone by the time a signal arrives.
        connect(cal, &MonthCalendar::cellClicked, this,
                [this, i](int c) { calendarClicked(i, c); });
        connect(cal, &MonthCalendar::cellDoubleClicked, this,
                [this, i](int c) { calendarDoubleClicked(i, c); });
        connect(cal, &MonthCalendar::monthChanged, this, [this] { calendarMonthChanged(); });
        connect(cal, &MonthCalendar::dateChanged, this, [this, i] { calendarDateChanged(i); });
        connect(cal, &MonthCalendar::mouseMoved, this,
                [this, i](QPoint pos) { calendarMouseMoved(i, pos); });
        // A date the mouse has left is not summed up.
        connect(cal, &MonthCalendar::mouseLeft, this, [this] { m_tracker.left(); });
        connect(cal, &MonthCalendar::dropped, this,
                [this, i](int c, const QMimeData *mime) { calendarDropped(i, c, mime); });
        m_calendars[i] = cal;
    }
    buildPopupMenu();

    m_popup = new PopupSummary(this);
    connect(m_popup, &PopupSummary::hovered, this, &CalendarPanel::hidePopup);
    m_popupTimer = new QTimer(this);
    m_popupTimer->setInterval(kPopupTickMs);
    connect(m_popupTimer, &QTimer::timeout, this, &CalendarPanel::popupTick);

    // Start-up shows today on cal2.
    m_selected = 1;
    m_dateGuard = true;
    m_calendars[1]->setDate(m_clock.today());
    m_dateGuard = false;
    rearrangeMonths();
    applySelectionLook();
    setPopupEnabled(options.qPopup);
    resize(480, 500);
}

// Members are destroyed before the QWidget base deletes its children, so m_colouring goes before
// the calendars do. Clearing their pointers first keeps them from calling a dead object.
CalendarPanel::~CalendarPanel()
{
    // The calendars ask the colouring while they go; it must outlive them.
    for (MonthCalendar *cal : m_calendars)
        cal->setColouring(nullptr);
    // placePopup may have given the popup another parent, which would then keep it after the panel
    // is gone. If that parent went first, the QPointer is already null.
    if (m_popup && m_popup->parent() != this)
        delete m_popup;
}

void CalendarPanel::buildNavigation()
{
    m_nav = new QWidget(this);
    m_nav->setObjectName(QStringLiteral("pnlNav"));
    const QColor ink = palette().color(QPalette::ButtonText);
    // handlers and order are parallel arrays in the left-to-right order of the bar, so an entry
    // moved in one must move in the other. m_buttons keeps this bar order, whereas m_actions is
    // indexed by the Command value: Today is button 3 but action 6.
    const std::array<void (CalendarPanel::*)(), kCommands> handlers
        = {&CalendarPanel::priorHighlighted, &CalendarPanel::priorYear,
           &CalendarPanel::priorMonth,       &CalendarPanel::today,
           &CalendarPanel::nextMonth,        &CalendarPanel::nextYear,
           &CalendarPanel::nextHighlighted};
    const std::array<Command, kCommands> order
        = {Command::PriorHighlighted, Command::PriorYear, Command::PriorMonth,     Command::Today,
           Command::NextMonth,        Command::NextYear,  Command::NextHighlighted};
    for (int i = 0; i < kCommands; ++i) {
        const Command command = order[i];
        const CommandText text = commandText(command);
        auto *action
            = new QAction(navigationIcon(command, ink), QString::fromLatin1(text.menu), this);
        action->setToolTip(QString::fromLatin1(text.hint));
        action->setShortcut(text.keys);
        // The window context lets a shortcut work wherever the focus is in the panel's window, not
        // just inside the panel.
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handlers[i]);
        // The shortcuts work while the navigation bar is hidden too.
        addAction(action);
        m_actions[static_cast<int>(command)] = action;

        auto *button = new QToolButton(m_nav);
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIconSize(QSize(16, 16));
        button->setFixedSize(kNavButton, kNavButton);
        button->setObjectName(QStringLiteral("tbNav%1").arg(i + 1));
        m_buttons[i] = button;
    }
}

void CalendarPanel::buildPopupMenu()
{
    m_popupGroup = new QActionGroup(this);
    m_popupGroup->setExclusive(true);
    m_enablePopup = new QAction(QStringLiteral("Enable popup summary"), m_popupGroup);
    m_disablePopup = new QAction(QStringLiteral("Disable popup summary"), m_popupGroup);
    for (QAction *a : {m_enablePopup, m_disablePopup})
        a->setCheckable(true);
    connect(m_enablePopup, &QAction::triggered, this, [this] { popupMenuChosen(true); });
    connect(m_disablePopup, &QAction::triggered, this, [this] { popupMenuChosen(false); });
    for (MonthCalendar *cal : m_calendars) {
        // With this policy Qt builds the context menu from the widget's own actions, so the same
        // two actions serve all four calendars and their check marks agree.
        cal->setContextMenuPolicy(Qt::ActionsContextMenu);
        cal->addAction(m_enablePopup);
        cal->addAction(m_disablePopup);
    }
}

PopupSummary *CalendarPanel::popup() const
{
    return m_popup.data();
}

QDate CalendarPanel::selectedDate() const
{
    return m_calendars[m_selected]->date();
}

void CalendarPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOutCalendars();
}

void CalendarPanel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange) {
        const QColor ink = palette().color(QPalette::ButtonText);
        // The icons are painted in the palette's text colour and do not follow it by themselves.
        // Here c is a Command value, which is how m_actions is indexed.
        for (int c = 0; c < kCommands; ++c)
            m_actions[c]->setIcon(navigationIcon(static_cast<Command>(c), ink));
        applySelectionLook();
    }
    QWidget::changeEvent(event);
}

// Fits the bar and the calendars to the panel's size and drops detail as they shrink. At 480 by
// 500 each calendar is (480 - 8) / 2 = 236 wide and (500 - 26 - 1) / 2 = 236 high, below a bar 26
// high.
void CalendarPanel::layOutCalendars()
{
    const int areaWidth = width(), areaHeight = height();
    const int calWidth = std::max(1, (areaWidth - 8) / 2);
    const int navHeight = kNavButton + 2;
    const int buttonsWidth = kCommands * kNavButton;
    const int heightWithNav = (areaHeight - navHeight - 1) / 2;
    // The bar is given up when the calendars would be at most 100 in both directions, or when its
    // seven buttons, 7 * 24 = 168 wide, do not fit. Its height then goes to the calendars.
    const bool navShown = (heightWithNav > 100 || calWidth > 100) && buttonsWidth <= areaWidth;
    const int calHeight = std::max(1, navShown ? heightWithNav : areaHeight / 2);
    const int top = navShown ? navHeight : 0;

    m_nav->setVisible(navShown);
    if (navShown) {
        m_nav->setGeometry(0, 0, areaWidth, navHeight);
        int x = (areaWidth - buttonsWidth) / 2;
        for (QToolButton *button : m_buttons) {
            button->move(x, 1);
            x += kNavButton;
        }
    }

    // The minus ones make neighbouring calendars overlap by one pixel. With a width of 236 the
    // left one covers 1 to 236 and the right one starts at 236.
    const int left = 1, right = left + calWidth - 1, lower = top + calHeight - 1;
    const std::array<QPoint, kCalendars> origins
        = {QPoint(left, top), QPoint(right, top), QPoint(left, lower), QPoint(right, lower)};

    // pointSize() is -1 for a font sized in pixels, so 8 stands in for it. The small sizes below
    // replace the user's choice only in the local copy, and the chosen size returns when the panel
    // grows.
    int pointSize = m_calendarFont.pointSize() > 0 ? m_calendarFont.pointSize() : 8;
    MonthCalendar::LabelStyle labels = MonthCalendar::LabelStyle::Raised;
    if (calHeight < 50 || calWidth < 70) {
        pointSize = 4;
        labels = MonthCalendar::LabelStyle::Flat;
    } else if (calHeight < 100 || calWidth < 120) {
        pointSize = 6;
        labels = MonthCalendar::LabelStyle::Flat;
    }
    QFont font = m_calendarFont;
    font.setPointSize(pointSize);
    for (int i = 0; i < kCalendars; ++i) {
        MonthCalendar *cal = m_calendars[i];
        cal->setGeometry(QRect(origins[i], QSize(calWidth, calHeight)));
        cal->setHeaderVisible(calHeight > 106);
        cal->setLabelsVisible(calHeight > 50);
        cal->setLabelStyle(labels);
        cal->setCellBevel(calHeight >= 110 && calWidth >= 140);
        // Fonts are set only when they differ, which spares the calendars the work on every step
        // of a resize.
        if (cal->cellFont() != font) {
            cal->setCellFont(font);
            cal->setSelectedCellFont(font);
            cal->setMonthLabelFont(font);
            cal->setYearLabelFont(font);
        }
    }
}

void CalendarPanel::applyCalendarFont(const FontChoice &font)
{
    m_calendarFont = toQFont(font);
    layOutCalendars();
}

void CalendarPanel::setFirstDayOfWeek(Qt::DayOfWeek day)
{
    for (MonthCalendar *cal : m_calendars)
        cal->setFirstDayOfWeek(day);
}

void CalendarPanel::applySelectionLook()
{
    const QPalette &pal = palette();
    for (int i = 0; i < kCalendars; ++i) {
        MonthCalendar *cal = m_calendars[i];
        if (i == m_selected) {
            cal->setSelectedCellColour(pal.color(QPalette::Light));
            cal->setBevel(MonthCalendar::Bevel::Raised, 3);
        } else {
            cal->setSelectedCellColour(pal.color(QPalette::Button));
            cal->setBevel(MonthCalendar::Bevel::Lowered, 3);
        }
        cal->update();
    }
}

// Sets the three neighbours around the selected calendar, which itself is not touched. Their
// setDate calls can signal a month change; with m_ready false and m_rearranging true those signals
// are ignored, and a nested call returns at once.
void CalendarPanel::rearrangeMonths()
{
    if (m_rearranging)
        return;
    m_ready = false;
    m_rearranging = true;
    const auto dates = CalendarMarks::monthsAround(m_selected, selectedDate());
    for (int i = 0; i < kCalendars; ++i)
        if (i != m_selected)
            m_calendars[i]->setDate(dates[i]);
    m_rearranging = false;
    m_ready = true;
    // Needed for all four, since a calendar painted while m_ready was false got no colours.
    refreshMarks(Refresh::All);
}

void CalendarPanel::refreshMarks(Refresh which)
{
    if (which == Refresh::Selected) {
        m_calendars[m_selected]->update();
        return;
    }
    for (MonthCalendar *cal : m_calendars)
        cal->update();
}

void CalendarPanel::calendarMonthChanged()
{
    // A neighbour that moved on its own snaps back around the selected calendar.
    if (m_ready && !m_rearranging)
        rearrangeMonths();
}

// Only the selected calendar's date counts as the panel's date, so moves of the neighbours are not
// reported.
void CalendarPanel::calendarDateChanged(int index)
{
    if (index == m_selected && !m_rearranging)
        runDateChange();
}

// The guard is held while listeners run. If one of them moves the date again, the calendar follows
// but no second dateChanged is sent from inside the first.
void CalendarPanel::runDateChange()
{
    if (m_dateGuard)
        return;
    m_dateGuard = true;
    Q_EMIT dateChanged(selectedDate());
    m_dateGuard = false;
}

// The date moves without reporting it; the caller reports once when all is in place.
void CalendarPanel::setCalendarDate(int index, QDate date)
{
    // The old value is restored rather than cleared, so a call made during a report leaves that
    // report's guard in place. The guard silences only dateChanged; a change of month still
    // rearranges the neighbours.
    const bool guard = m_dateGuard;
    m_dateGuard = true;
    m_calendars[index]->setDate(date);
    m_dateGuard = guard;
}

// The common path of the navigation commands other than Today. It neither reports nor rearranges
// by itself; both follow from the signals of the selected calendar.
void CalendarPanel::moveSelectedDate(QDate date)
{
    if (!date.isValid())
        return;
    hidePopup();
    m_calendars[m_selected]->setDate(date);
}

bool CalendarPanel::selectDate(QDate date)
{
    if (!date.isValid() || date == selectedDate())
        return false;
    moveSelectedDate(date);
    return true;
}

void CalendarPanel::calendarClicked(int index, int cell)
{
    // The cell's date has to be read before anything moves, because the same cell can stand for
    // another date once the calendar shows another month. A cell may also belong to the month
    // before or after.
    const QDate date = m_calendars[index]->dateAt(cell);
    setUpdatesEnabled(false);
    const bool calendarChanged = index != m_selected;
    const bool dateMoved = date != m_calendars[index]->date();
    // The selection moves before the date is set, so that a resulting month change lines the
    // others up around the clicked calendar and not around the old one.
    m_selected = index;
    applySelectionLook();
    setCalendarDate(index, date);
    // Clicking the date that a neighbour already holds still changes the selected date, as another
    // calendar is now the selected one. Only a click on the selected calendar's current date goes
    // unreported.
    if (calendarChanged || dateMoved)
        runDateChange();
    hidePopup();
    setUpdatesEnabled(true);
}

void CalendarPanel::calendarDoubleClicked(int index, int cell)
{
    const QDate date = m_calendars[index]->dateAt(cell);
    if (date.isValid())
        Q_EMIT dayDoubleClicked(date);
}

void CalendarPanel::calendarDropped(int index, int cell, const QMimeData *mime)
{
    // Nothing is moved here. The row, the date and the calendar index go out with the signal, and
    // the selection changes only if completeDrop is called afterwards.
    const auto row = RowDrag::decode(mime);
    const QDate target = m_calendars[index]->dateAt(cell);
    if (!row || !target.isValid())
        return;
    hidePopup();
    Q_EMIT taskDropped(target, index, *row);
}

void CalendarPanel::completeDrop(int calendarIndex, QDate target)
{
    if (calendarIndex < 0 || calendarIndex >= kCalendars || !target.isValid())
        return;
    const int previous = m_selected;
    setUpdatesEnabled(false);
    // As with a click, the calendar is selected before its date is set, so the months are arranged
    // around the drop target.
    m_selected = calendarIndex;
    applySelectionLook();
    setCalendarDate(calendarIndex, target);
    // The day list must show the target date with the moved task, even when it was shown.
    runDateChange();
    m_calendars[previous]->update();
    m_calendars[calendarIndex]->update();
    hidePopup();
    setUpdatesEnabled(true);
}

// When no later date is marked the search returns the selected date itself, so the selection stays
// where it is. The options passed are those that colour the cells, so a kind of task that is not
// coloured is not stopped at.
void CalendarPanel::nextHighlighted()
{
    moveSelectedDate(CalendarMarks::nextHighlightedDate(
        m_store, selectedDate(), {m_options.doneColor, m_options.notDoneColor}));
}

void CalendarPanel::priorHighlighted()
{
    moveSelectedDate(CalendarMarks::priorHighlightedDate(
        m_store, selectedDate(), {m_options.doneColor, m_options.notDoneColor}));
}

void CalendarPanel::nextMonth()
{
    // addMonths clamps to the end of a shorter month, and the day is not restored later: 31
    // January goes to 28 or 29 February, then to 28 or 29 March.
    moveSelectedDate(selectedDate().addMonths(1));
}

void CalendarPanel::priorMonth()
{
    moveSelectedDate(selectedDate().addMonths(-1));
}

void CalendarPanel::nextYear()
{
    moveSelectedDate(selectedDate().addYears(1));
    // The neighbours are lined up explicitly here, so they follow the new year without relying on
    // the month signal. From 29 February the date goes to 28 February of the next year.
    rearrangeMonths();
}

void CalendarPanel::priorYear()
{
    moveSelectedDate(selectedDate().addYears(-1));
    rearrangeMonths();
}

// Goes back to the start-up arrangement with cal2 selected. dateChanged is sent even if today was
// already the selected date, and only after the neighbours are in place, so a listener sees the
// finished arrangement.
void CalendarPanel::today()
{
    setUpdatesEnabled(false);
    hidePopup();
    m_selected = 1;
    applySelectionLook();
    setCalendarDate(1, m_clock.today());
    rearrangeMonths();
    runDateChange();
    setUpdatesEnabled(true);
}

void CalendarPanel::previousDay()
{
    moveSelectedDate(selectedDate().addDays(-1));
}

void CalendarPanel::nextDay()
{
    moveSelectedDate(selectedDate().addDays(1));
}

void CalendarPanel::previousWeek()
{
    moveSelectedDate(selectedDate().addDays(-7));
}

void CalendarPanel::nextWeek()
{
    moveSelectedDate(selectedDate().addDays(7));
}

// Popup summary

void CalendarPanel::setPopupEnabled(bool on)
{
    m_popupEnabled = on;
    m_enablePopup->setChecked(on);
    m_disablePopup->setChecked(!on);
    if (on) {
        m_popupTimer->start();
    } else {
        m_popupTimer->stop();
        hidePopup();
        // The tracker drops what it was following, so switching the popup on again does not
        // continue with an old cell.
        m_tracker.forget();
    }
}

void CalendarPanel::popupMenuChosen(bool enable)
{
    setPopupEnabled(enable);
    Q_EMIT popupOptionChanged(enable);
}

void CalendarPanel::setPopupArea(QWidget *host, std::function<QRect()> area)
{
    // A popup that is showing still sits in the old host; the new host and area take effect the
    // next time placePopup runs.
    hidePopup();
    m_popupHost = host;
    m_popupArea = std::move(area);
}

void CalendarPanel::hidePopup()
{
    if (m_popup)
        m_popup->hide();
}

void CalendarPanel::calendarMouseMoved(int index, QPoint pos)
{
    if (!m_popupEnabled || !m_popup)
        return;
    MonthCalendar *cal = m_calendars[index];
    // The tracker is told whether the popup is showing and decides if this movement ends it.
    // Showing is left to popupTick.
    if (m_tracker.mouseMoved(index, cal->cellAt(pos), cal->mapToGlobal(pos), m_popup->isVisible()))
        hidePopup();
}

void CalendarPanel::popupTick()
{
    // While suppressed the timer keeps running but the tracker is not advanced. A popup already on
    // screen is not hidden by this.
    if (m_suppressed || !m_popupEnabled)
        return;
    if (m_tracker.tick())
        showPopupFor(m_tracker.calendar(), m_tracker.cell());
}

void CalendarPanel::showPopupFor(int index, int cell)
{
    if (index < 0 || index >= kCalendars)
        return;
    const QDate date = m_calendars[index]->dateAt(cell);
    // The popup is gone for good if a host took it along when it was deleted; no other one is
    // created, so the request is dropped.
    if (!date.isValid() || !m_popup)
        return;
    const PopupSummaryText text
        = PopupSummaryText::build(m_store, date, m_clock.today(), m_holidays.HolidayNamesFor(date));
    // The mouse may have come from a date with a summary, so an old popup is removed rather than
    // left showing the wrong date.
    if (!text.worthShowing()) {
        hidePopup();
        return;
    }
    QColor background = palette().color(QPalette::Button);
    QColor ink = palette().color(QPalette::WindowText);
    // Holiday colours are used here even when the option to colour holidays in the calendars is
    // off.
    if (text.holiday) {
        background = fromDesktopColour(m_options.holidayColorBG);
        ink = fromDesktopColour(m_options.holidayColorFG);
    }
    m_popup->setSummary(text, background, ink);
    placePopup();
    // Must come after placePopup, because Qt hides a widget whose parent is changed.
    m_popup->show();
    m_popup->raise();
}

// Chooses the parent and the rectangle, which is in the parent's coordinates. With no host set,
// the window is used; that is the panel itself when it stands alone.
void CalendarPanel::placePopup()
{
    QWidget *host = m_popupHost ? m_popupHost.data() : window();
    if (m_popup->parentWidget() != host)
        m_popup->setParent(host);
    QRect area;
    if (m_popupArea) {
        area = m_popupArea();
    } else if (host != this) {
        // Over whatever stands to the right of the calendars, as high as they are.
        const QPoint topLeft = mapTo(host, QPoint(width(), 0));
        // With the panel's right edge at 480, a window 1000 wide leaves 520 for the popup. One 600
        // wide leaves only 120, so the minimum of 160 applies and the popup runs past the window's
        // edge.
        area = QRect(topLeft, QSize(std::max(160, host->width() - topLeft.x()), height()));
    } else {
        // A panel without a window around it has nothing to its right, so the popup covers its
        // lower right part: at 480 by 500 it starts at 160, 125.
        area = rect().adjusted(width() / 3, height() / 4, 0, 0);
    }
    m_popup->setGeometry(area);
}
