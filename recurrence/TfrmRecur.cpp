/*
 * Builds the dialog that collects a pattern and a date range, lists the resulting dates and adds
 * them to the store as events. The constructor assembles the controls; choices gathers their
 * state, goforit feeds it to a RecurrenceGenerator and hands the dates to the preview model. From
 * then on the model is the single source: Delete, Reset, the count label and OK all work on its
 * rows, and later changes to the controls have no effect until the next preview. The ticked month
 * days are kept in m_monthDays, which the grid's delegate reads directly.
 */
#include "TfrmRecur.h"

#include "editing/DateEdit.h"
#include "mainwindow/TaskLists.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "recurrence/RecurPreviewModel.h"
#include "store/DateFormat.h"
#include "store/GridFile.h"
#include "store/TaskStore.h"
#include "store/Utility.h"
#include "widgets/TabStopDelegate.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextOption>
#include <QVBoxLayout>

namespace {

// Five rows of seven give 35 cells, so the last four, 32 to 35, are not days.
constexpr int kGridColumns = 7;
constexpr int kGridRows = 5;

// Numbers the cells row by row from 1: row 4, column 2 is 4 * 7 + 2 + 1 = 31. Painting, item flags
// and toggling share this mapping, so they agree on which cell is which day.
int gridDay(int row, int column)
{
    return row * kGridColumns + column + 1;
}

// The preview lines are three tab-separated fields; the list sets its tab stops every 25
// dialog units, as list boxes do, and is wide enough for two stops and the last field.
class TabbedTextDelegate : public TabStopDelegate
{
public:
    explicit TabbedTextDelegate(QObject *parent)
        : TabStopDelegate(dialogUnits(25), parent)
    {
    }

    // The height comes from the style, but the width is fixed by the font alone and not by the
    // entry's text. Each row thus has the same size, which the list's uniform item sizes rely on.
    // buildPreview computes the list's minimum width from the same stops and sample text, so
    // change both together.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setWidth(static_cast<int>(tabWidth(option.fontMetrics) * 2)
                      + option.fontMetrics.horizontalAdvance(QStringLiteral("10 mons ago")) + 8);
        return size;
    }
};

// The day grid: a flagged day white on black, the others black on white, the number 2
// pixels in from the cell's top left corner; cells past 31 stay empty.
class MonthDayDelegate : public QStyledItemDelegate
{
public:
    // Keeps a reference to the flags, not a copy, so a toggled day shows at the next repaint
    // without a call to the delegate. The array must stay in place as long as cells are painted.
    MonthDayDelegate(const MonthDayFlags &flags, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_flags(flags)
    {
    }

    // Draws the whole cell itself and never calls the base class, so no selection or hover look of
    // the style appears.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const int day = gridDay(index.row(), index.column());
        painter->save();
        painter->fillRect(option.rect, Qt::white);
        if (day <= 31) {
            const bool flagged = m_flags[day - 1];
            if (flagged)
                painter->fillRect(option.rect, Qt::black);
            painter->setPen(flagged ? Qt::white : Qt::black);
            painter->setFont(option.font);
            const QRect text = option.rect.adjusted(2, 2, 0, 0);
            painter->drawText(text, Qt::AlignLeft | Qt::AlignTop, QString::number(day));
            // The focus frame takes the text colour to stay visible on both backgrounds. It marks
            // the cell that the Space key toggles.
            if (option.state & QStyle::State_HasFocus) {
                painter->setPen(QPen(flagged ? Qt::white : Qt::black, 1, Qt::DotLine));
                painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
            }
        }
        painter->restore();
    }

private:
    const MonthDayFlags &m_flags;
};

} // namespace

TfrmRecur::TfrmRecur(TaskLists &lists, const AppContext &context, const EventTemplate &event,
                     QDate startDate, QWidget *parent)
    : QDialog(parent)
    , m_lists(lists)
    , m_store(lists.store())
    , m_context(context)
    , m_event(event)
    , m_startDate(startDate)
    , m_previewDateFormat(previewDateFormat(DateFormat::current().shortDate))
{
    setObjectName(QStringLiteral("frmRecur"));
    // Must exist before buildPreview runs, which gives it to the list view and then connects to
    // the selection model made for it.
    m_preview = new RecurPreviewModel(m_context.clock.today(), m_previewDateFormat, this);

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(buildPatterns(), 3);
    auto *right = new QVBoxLayout;
    right->addWidget(buildRange());
    right->addWidget(buildPreview(), 1);
    top->addLayout(right, 2);
    layout->addLayout(top, 1);
    layout->addWidget(buildButtons());

    rbWofMClick();
    date1->setDate(m_startDate);
    // Both ends belong to the range, so the label shows 30 while a daily series without avoided
    // days has 31 dates.
    date2->setDate(m_startDate.addDays(30));
    // dateChanged fires only when a date really changes, so the label is filled here in any case.
    updateNdays();
    setWindowTitle(QStringLiteral("Repeating event for ") + m_event.eventText.left(35)
                   + QStringLiteral("..."));
}

TfrmRecur::~TfrmRecur() = default;

// The box is made without a parent; the layout it is added to gives it one. The same holds for
// makeCount and countRow.
QCheckBox *TfrmRecur::makeCheck(const QString &name, const QString &text)
{
    auto *box = new QCheckBox(text);
    box->setObjectName(name);
    return box;
}

QSpinBox *TfrmRecur::makeCount(const QString &name, int maximum)
{
    auto *count = new QSpinBox;
    count->setObjectName(name);
    // The minimum of 1 keeps a zero or negative step from reaching the generator through the
    // dialog.
    count->setRange(1, maximum);
    count->setValue(1);
    return count;
}

QWidget *TfrmRecur::countRow(QSpinBox *count, const QString &unit)
{
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto *every = new QLabel(QStringLiteral("E&very"));
    // The buddy lets Alt+V move the focus to the spin box. The panels can share this key because
    // the stack shows one of them at a time.
    every->setBuddy(count);
    h->addWidget(every);
    h->addWidget(count);
    h->addWidget(new QLabel(unit));
    h->addStretch(1);
    return row;
}

QWidget *TfrmRecur::buildPatterns()
{
    auto *box = new QGroupBox(QStringLiteral("Pattern"));
    auto *h = new QHBoxLayout(box);
    auto *radios = new QVBoxLayout;
    m_patterns = new QButtonGroup(this);
    const struct
    {
        const char *name;
        const char *text;
        RecurPattern pattern;
    } patterns[] = {{"rbWofM", "&Week of Month", RecurPattern::WeekOfMonth},
                    {"rbDofM", "Da&ys of Month", RecurPattern::DaysOfMonth},
                    {"rbWeekly", "W&eekly", RecurPattern::Weekly},
                    {"rbDaily", "D&aily", RecurPattern::Daily},
                    {"rbAnnual", "Annually", RecurPattern::Annual}};
    for (const auto &p : patterns) {
        auto *radio = new QRadioButton(QString::fromLatin1(p.text));
        radio->setObjectName(QString::fromLatin1(p.name));
        // The button id is the enum value. choices casts it back to RecurPattern and rbWofMClick
        // uses it as the page index, so the enum, the ids and the page order must change together.
        m_patterns->addButton(radio, static_cast<int>(p.pattern));
        radios->addWidget(radio);
    }
    radios->addStretch(1);
    // Checked before the signal is connected, because the handler uses m_panels, which is created
    // further down. The constructor calls rbWofMClick once everything is built.
    m_patterns->button(static_cast<int>(RecurPattern::WeekOfMonth))->setChecked(true);
    // A change of pattern toggles two buttons, the old one off and the new one on; only the second
    // switches the page.
    connect(m_patterns, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            rbWofMClick();
    });
    h->addLayout(radios);

    auto *line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    h->addWidget(line);

    m_panels = new QStackedWidget;
    m_panels->setObjectName(QStringLiteral("pnlPatterns"));
    // Same order as RecurPattern.
    m_panels->addWidget(buildWofMPanel());
    m_panels->addWidget(buildDofMPanel());
    m_panels->addWidget(buildWeeklyPanel());
    m_panels->addWidget(buildDailyPanel());
    m_panels->addWidget(buildAnnualPanel());
    h->addWidget(m_panels, 1);
    return box;
}

QWidget *TfrmRecur::buildWofMPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnlWofM"));
    auto *v = new QVBoxLayout(panel);
    cntWofM = makeCount(QStringLiteral("cntWofM"), 12);
    v->addWidget(countRow(cntWofM, QStringLiteral("Months")));

    v->addWidget(new QLabel(QStringLiteral("On the")));
    auto *ordinals = new QGridLayout;
    const char *ordinalNames[6][2] = {{"cb1st", "1st"}, {"cb2nd", "2nd"}, {"cb3rd", "3rd"},
                                      {"cb4th", "4th"}, {"cb5th", "5th"}, {"cbLast", "Last"}};
    // Index k follows OrdinalFlags, with Last at index 5, which the generator treats as k = 6. The
    // boxes fill two rows of three: 5th (k = 4) goes to row 1, column 1.
    for (int k = 0; k < 6; ++k) {
        m_ordinals[k] = makeCheck(QString::fromLatin1(ordinalNames[k][0]),
                                  QString::fromLatin1(ordinalNames[k][1]));
        ordinals->addWidget(m_ordinals[k], k / 3, k % 3);
    }
    v->addLayout(ordinals);
    // 4th and Last never go together: the one ticked second is unticked at once.
    QCheckBox *cb4th = m_ordinals[3], *cbLast = m_ordinals[5];
    // Unticking inside the handler emits toggled again, but with on false, so the nested call does
    // nothing and there is no loop.
    connect(cb4th, &QCheckBox::toggled, this, [cb4th, cbLast](bool on) {
        if (on && cbLast->isChecked())
            cb4th->setChecked(false);
    });
    connect(cbLast, &QCheckBox::toggled, this, [cb4th, cbLast](bool on) {
        if (on && cb4th->isChecked())
            cbLast->setChecked(false);
    });

    v->addWidget(new QLabel(QStringLiteral("On")));
    auto *days = new QGridLayout;
    // Sunday comes first, as in WeekdayFlags; another order here would shift the generated
    // weekdays.
    const char *dayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int w = 0; w < 7; ++w) {
        const QString text = QString::fromLatin1(dayNames[w]);
        m_wofmDays[w] = makeCheck(QStringLiteral("cb") + text, text);
        days->addWidget(m_wofmDays[w], w / 4, w % 4);
    }
    v->addLayout(days);
    v->addStretch(1);
    return panel;
}

QWidget *TfrmRecur::buildDofMPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnlDofM"));
    auto *v = new QVBoxLayout(panel);
    cntDofM = makeCount(QStringLiteral("cntDofM"), 12);
    v->addWidget(countRow(cntDofM, QStringLiteral("Months")));

    sgMonth = new QTableWidget(kGridRows, kGridColumns);
    sgMonth->setObjectName(QStringLiteral("sgMonth"));
    sgMonth->horizontalHeader()->hide();
    sgMonth->verticalHeader()->hide();
    // A ticked day is a flag in m_monthDays and not a selected cell, so selection is off and
    // clicks only toggle flags.
    sgMonth->setSelectionMode(QAbstractItemView::NoSelection);
    sgMonth->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgMonth->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgMonth->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgMonth->setToolTip(QStringLiteral("Click the days of the month to schedule"));
    const int cellWidth = fontMetrics().horizontalAdvance(QStringLiteral("000")) + 8;
    const int cellHeight = fontMetrics().height() + 6;
    // The default and the minimum section size are both the cell size, because the fixed table
    // size below is computed from it.
    sgMonth->horizontalHeader()->setDefaultSectionSize(cellWidth);
    sgMonth->horizontalHeader()->setMinimumSectionSize(cellWidth);
    sgMonth->verticalHeader()->setDefaultSectionSize(cellHeight);
    sgMonth->verticalHeader()->setMinimumSectionSize(cellHeight);
    const int frame = 2 * sgMonth->frameWidth();
    // With the scroll bars off, the table must fit its cells exactly: seven widths and five
    // heights plus the frame on both sides.
    sgMonth->setFixedSize(cellWidth * kGridColumns + frame, cellHeight * kGridRows + frame);
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridColumns; ++c) {
            auto *item = new QTableWidgetItem;
            // Cells past 31 are disabled, so they can neither be pressed nor become the current
            // cell.
            item->setFlags(gridDay(r, c) <= 31 ? Qt::ItemIsEnabled : Qt::NoItemFlags);
            sgMonth->setItem(r, c, item);
        }
    // The view does not take ownership of a delegate; the parent argument makes the table delete
    // it.
    sgMonth->setItemDelegate(new MonthDayDelegate(m_monthDays, sgMonth));
    connect(sgMonth, &QTableWidget::cellPressed, this, &TfrmRecur::toggleMonthDay);
    // Mouse presses arrive through cellPressed; the filter adds the Space key for keyboard use.
    sgMonth->installEventFilter(this);
    v->addWidget(sgMonth);

    cbLastDay = makeCheck(QStringLiteral("cbLastDay"), QStringLiteral("Last day of the month"));
    cbDofMAvoidSat
        = makeCheck(QStringLiteral("cbDofMAvoidSat"), QStringLiteral("Avoid Saturdays?"));
    cbDofMAvoidSun = makeCheck(QStringLiteral("cbDofMAvoidSun"), QStringLiteral("Avoid Sundays?"));
    v->addWidget(cbLastDay);
    v->addWidget(cbDofMAvoidSat);
    v->addWidget(cbDofMAvoidSun);
    v->addStretch(1);
    return panel;
}

QWidget *TfrmRecur::buildWeeklyPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnlWeekly"));
    auto *v = new QVBoxLayout(panel);
    cntWeekly = makeCount(QStringLiteral("cntWeekly"), 52);
    v->addWidget(countRow(cntWeekly, QStringLiteral("Weeks")));
    auto *days = new QGridLayout;
    const char *dayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int w = 0; w < 7; ++w) {
        const QString text = QString::fromLatin1(dayNames[w]);
        // The prefix cbW keeps these object names apart from the cbSun to cbSat of the month
        // panel, so a lookup by name finds the right box.
        m_weeklyDays[w] = makeCheck(QStringLiteral("cbW") + text, text);
        days->addWidget(m_weeklyDays[w], w / 4, w % 4);
    }
    v->addLayout(days);
    v->addStretch(1);
    return panel;
}

QWidget *TfrmRecur::buildDailyPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnlDaily"));
    auto *v = new QVBoxLayout(panel);
    cntDaily = makeCount(QStringLiteral("cntDaily"), 364);
    v->addWidget(countRow(cntDaily, QStringLiteral("Days")));
    cbDailyAvoidSat
        = makeCheck(QStringLiteral("cbDailyAvoidSat"), QStringLiteral("Avoid Saturdays?"));
    cbDailyAvoidSun
        = makeCheck(QStringLiteral("cbDailyAvoidSun"), QStringLiteral("Avoid Sundays?"));
    v->addWidget(cbDailyAvoidSat);
    v->addWidget(cbDailyAvoidSun);
    v->addStretch(1);
    return panel;
}

// Has no controls, as the annual pattern takes its month and day from the start date of the range.
QWidget *TfrmRecur::buildAnnualPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnlAnnual"));
    auto *v = new QVBoxLayout(panel);
    auto *text
        = new QLabel(QStringLiteral("Events are scheduled annually on the starting date above"));
    text->setWordWrap(true);
    v->addWidget(text);
    v->addStretch(1);
    return panel;
}

QWidget *TfrmRecur::buildRange()
{
    auto *box = new QGroupBox(QStringLiteral("Range"));
    auto *grid = new QGridLayout(box);
    const auto makeDate = [](const QString &name) {
        auto *edit = new DateEdit;
        edit->setObjectName(name);
        edit->setCalendarPopup(true);
        // The edits use the plain short date format, while the preview lines use
        // m_previewDateFormat with its four-digit year.
        edit->setDisplayFormat(DateFormat::current().shortDate);
        return edit;
    };
    date1 = makeDate(QStringLiteral("date1"));
    date2 = makeDate(QStringLiteral("date2"));
    auto *start = new QLabel(QStringLiteral("&Start Date"));
    start->setBuddy(date1);
    auto *end = new QLabel(QStringLiteral("E&nd Date"));
    end->setBuddy(date2);
    grid->addWidget(start, 0, 0);
    grid->addWidget(date1, 0, 1);
    grid->addWidget(end, 1, 0);
    grid->addWidget(date2, 1, 1);
    lblNdays = new QLabel;
    lblNdays->setObjectName(QStringLiteral("lblNdays"));
    lblNdays->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(lblNdays, 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("days")), 2, 1);
    // updateNdays only reads the two edits and rewrites the label, so it does no harm that one
    // edit can trigger it through both signals.
    connect(date1, &QDateEdit::dateChanged, this, &TfrmRecur::updateNdays);
    connect(date2, &QDateEdit::dateChanged, this, &TfrmRecur::updateNdays);
    connect(date1, &QDateEdit::editingFinished, this, &TfrmRecur::updateNdays);
    connect(date2, &QDateEdit::editingFinished, this, &TfrmRecur::updateNdays);
    return box;
}

QWidget *TfrmRecur::buildPreview()
{
    auto *box = new QGroupBox(QStringLiteral("Preview of dates"));
    auto *v = new QVBoxLayout(box);
    ListBox1 = new QListView;
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setModel(m_preview);
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets the view measure one row for all of them, which keeps a list of thousands of dates
    // quick to lay out.
    ListBox1->setUniformItemSizes(true);
    ListBox1->setItemDelegate(new TabbedTextDelegate(ListBox1));
    ListBox1->setToolTip(QStringLiteral("Click and drag to select multiple dates to delete"));
    ListBox1->setMinimumWidth(static_cast<int>(TabStopDelegate::dialogUnits(25)(fontMetrics()) * 2)
                              + fontMetrics().horizontalAdvance(QStringLiteral("10 mons ago"))
                              + 40);
    ListBox1->installEventFilter(this);
    // Connected after setModel, because setting a model gives the view a new selection model and
    // would leave this connection on the old one.
    connect(ListBox1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfrmRecur::updateButtons);
    v->addWidget(ListBox1, 1);
    auto *note
        = new QLabel(QStringLiteral("Highlight multiple dates then click Delete to remove dates."));
    note->setWordWrap(true);
    v->addWidget(note);
    Label12 = new QLabel;
    Label12->setObjectName(QStringLiteral("Label12"));
    v->addWidget(Label12);
    return box;
}

QWidget *TfrmRecur::buildButtons()
{
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    const auto make = [&](const QString &name, const QString &text) {
        auto *button = new QPushButton(text);
        button->setObjectName(name);
        // Without this, a push button in a dialog becomes the default when it gets the focus.
        // Enter is meant to run the preview, so btPreview alone is made the default.
        button->setAutoDefault(false);
        return button;
    };
    btPreview = make(QStringLiteral("btPreview"), QStringLiteral("&Preview Selection"));
    btPreview->setDefault(true);
    btReset = make(QStringLiteral("btReset"), QStringLiteral("&Reset"));
    btDelete = make(QStringLiteral("btDelete"), QStringLiteral("&Delete"));
    // Delete and OK start disabled, as the list is empty; updateButtons enables them once there is
    // a selection or a date.
    btDelete->setEnabled(false);
    btOK = make(QStringLiteral("btOK"), QStringLiteral("OK"));
    btOK->setToolTip(QStringLiteral("Add multiple reminders"));
    btOK->setEnabled(false);
    btCancel = make(QStringLiteral("btCancel"), QStringLiteral("Cancel"));
    h->addWidget(btPreview);
    h->addWidget(btReset);
    h->addWidget(btDelete);
    h->addStretch(1);
    h->addWidget(btOK);
    h->addWidget(btCancel);
    connect(btPreview, &QPushButton::clicked, this, &TfrmRecur::btPreviewClick);
    connect(btReset, &QPushButton::clicked, this, &TfrmRecur::btResetClick);
    connect(btDelete, &QPushButton::clicked, this, &TfrmRecur::btDeleteClick);
    connect(btOK, &QPushButton::clicked, this, &TfrmRecur::btOKClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    return row;
}

// Reads the controls of all the panels, hidden ones included. The generator uses only the fields
// of the chosen pattern, so ticks left on another panel do not affect the series.
RecurChoices TfrmRecur::choices() const
{
    RecurChoices c;
    c.pattern = static_cast<RecurPattern>(m_patterns->checkedId());
    c.everyMonthsWofM = cntWofM->value();
    for (int k = 0; k < 6; ++k)
        c.ordinals[k] = m_ordinals[k]->isChecked();
    for (int w = 0; w < 7; ++w) {
        c.wofmDays[w] = m_wofmDays[w]->isChecked();
        c.weeklyDays[w] = m_weeklyDays[w]->isChecked();
    }
    c.everyMonthsDofM = cntDofM->value();
    c.monthDays = m_monthDays;
    c.lastDayOfMonth = cbLastDay->isChecked();
    // The values are matched by position, so they must follow the order in Avoid: Saturdays, then
    // Sundays.
    c.dofmAvoid = {cbDofMAvoidSat->isChecked(), cbDofMAvoidSun->isChecked()};
    c.everyWeeks = cntWeekly->value();
    c.everyDays = cntDaily->value();
    c.dailyAvoid = {cbDailyAvoidSat->isChecked(), cbDailyAvoidSun->isChecked()};
    return c;
}

void TfrmRecur::rbWofMClick()
{
    // checkedId is -1 when no button is checked; the first page is shown then.
    m_panels->setCurrentIndex(std::max(m_patterns->checkedId(), 0));
}

void TfrmRecur::updateNdays()
{
    // Counts the days between the dates, not the dates themselves: 1 to 31 January shows 30. The
    // number is negative when the end comes before the start.
    lblNdays->setText(QString::number(date1->date().daysTo(date2->date())));
}

void TfrmRecur::toggleMonthDay(int row, int column)
{
    const int day = gridDay(row, column);
    if (day < 1 || day > 31)
        return;
    m_monthDays[day - 1] = !m_monthDays[day - 1];
    // The flags are not part of the table's items, so the view does not notice the change and must
    // be told to repaint.
    sgMonth->viewport()->update();
}

bool TfrmRecur::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The plain Delete key does the same as the button; with a modifier such as Shift or Ctrl
        // the key goes on to the list.
        if (watched == ListBox1 && key->key() == Qt::Key_Delete
            && key->modifiers() == Qt::NoModifier) {
            btDeleteClick();
            return true;
        }
        // Space is consumed even when there is no current cell, so the table never handles it
        // itself.
        if (watched == sgMonth && key->key() == Qt::Key_Space) {
            const QModelIndex current = sgMonth->currentIndex();
            if (current.isValid())
                toggleMonthDay(current.row(), current.column());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmRecur::goforit()
{
    const QDate start = date1->date(), end = date2->date();
    // Exactly 7400 days still pass. A refused range returns before the model is touched, so an
    // earlier preview stays listed. An end before the start gives a negative number and passes
    // too, but yields no dates and ends in the last message below.
    if (rangeDays(start, end) > RecurrenceGenerator::kMaxRangeDays) {
        m_context.prompts.error(QStringLiteral("Date range exceeds 20 years!"));
        return;
    }
    RecurrenceGenerator generator(start, end, m_capacity);
    generator.generate(choices());
    // Replaces the whole list, so rows deleted from an earlier preview can come back. takeDates
    // moves only the dates out; listFull can still be asked afterwards.
    m_preview->setDates(generator.takeDates());
    if (generator.listFull())
        m_context.prompts.warning(
            QStringLiteral("Maximum capacity of listbox reached ... unable to preview all dates."));
    showCount();
    if (m_preview->rowCount() == 0)
        m_context.prompts.error(QStringLiteral(
            "No dates were generated.  Check your starting/ending dates and selections."));
}

void TfrmRecur::showCount()
{
    Label12->setText(QStringLiteral("Number of dates: %1").arg(m_preview->rowCount()));
}

void TfrmRecur::btPreviewClick()
{
    goforit();
    // goforit does not touch the buttons, so they are brought into line here, also after a refused
    // range, when the old dates may still be listed.
    updateButtons();
}

// Runs on each selection change and after the list has changed. Delete depends on the selection,
// OK on the list having at least one row.
void TfrmRecur::updateButtons()
{
    btDelete->setEnabled(ListBox1->selectionModel()->hasSelection());
    btOK->setEnabled(m_preview->rowCount() > 0);
}

void TfrmRecur::btDeleteClick()
{
    std::vector<int> rows;
    // The row numbers are copied out first, because model indexes do not stay valid while rows are
    // removed. Their order does not matter to removeRowList.
    for (const QModelIndex &index : ListBox1->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // Reached through the Delete key, which works on the list even while the button is disabled.
    if (rows.empty())
        return;
    m_preview->removeRowList(std::move(rows));
    showCount();
    updateButtons();
}

void TfrmRecur::btResetClick()
{
    // Empties only the preview; the pattern choices, the ticked days and the range stay as they
    // are for another try.
    m_preview->clear();
    Label12->clear();
    btOK->setEnabled(false);
    btDelete->setEnabled(false);
}

void TfrmRecur::btOKClick()
{
    const int count = m_preview->rowCount();
    // A declined question leaves the dialog open with its list unchanged.
    if (!m_context.prompts.confirm(
            QStringLiteral("Really add %1 events to the calendar?").arg(count)))
        return;
    // A reference to the model's own list, which nothing here changes before the dialog closes. It
    // holds what is left after deletions, in generation order, so back() is the last generated
    // date and not always the latest one.
    const std::vector<QDate> &dates = m_preview->dates();
    insertEvents(m_store, dates, m_event);
    if (!dates.empty())
        Label12->setText(QStringLiteral("Inserting : ")
                         + QLocale().toString(dates.back(), m_previewDateFormat));
    // The save follows the insertion of the whole series, so the file is written once and not for
    // each event. After a GridFileError the dialog still closes as accepted; if it stayed open, a
    // second OK would insert the same events again.
    try {
        m_lists.saveStore();
    } catch (const GridFileError &e) {
        // The events are in the store; the next save writes them.
        m_context.prompts.error(e.message());
    }
    accept();
}
