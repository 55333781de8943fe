/*
 * Runs the task dialog as two panels stacked in one grid cell, one for the task itself and one for
 * its completion notes. The constructor builds every control, FormCreate puts in defaults,
 * applyRequest lays the request over them, and the first showEvent runs FormShow, which settles
 * what is visible and where focus goes. From then on the controls themselves hold the task's
 * values, and editResult reads them together with two flags set by the handlers. Which panel is
 * hidden decides which memo the shared popup menu acts on, so panels are switched through
 * showMainPanel and btCompleteClick.
 */
#include "TfrmEdit.h"

#include "editing/AnnualRepeat.h"
#include "editing/Categories.h"
#include "editing/CompletedLog.h"
#include "editing/DateEdit.h"
#include "editing/NotesMemo.h"
#include "editing/TfrmAbbreviation.h"
#include "editing/TfrmListBox.h"
#include "editing/TfrmReschedule.h"
#include "editing/TfrmSpell.h"
#include "editing/TfrmTimePopup.h"
#include "editing/TimeBar.h"
#include "editing/TimeEdit.h"
#include "mainwindow/TaskLists.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "recurrence/InsertEvent.h"
#include "recurrence/TfrmRecur.h"
#include "settings/Options.h"
#include "store/DateFormat.h"
#include "store/GridFile.h"
#include "store/TaskStore.h"
#include "store/Utility.h"
#include "widgets/ShadowLabel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

#include <memory>

namespace {

// The category limit is compared with QString::size(), so it counts UTF-16 code units.
constexpr int kCategoryLength = 20;
constexpr int kNotesLength = 2048;
constexpr int kCompletionNotesLength = 255;

// Shared by OK, Mark complete and both repeat commands, which all refuse to go on while the notes
// are blank.
QString blankNotesMessage()
{
    return QStringLiteral("The Notes are blank!");
}

// The button has no parent yet; the layout that later takes it in gives it one, and with that an
// owner.
QPushButton *makeButton(const QString &name, const QString &text)
{
    auto *b = new QPushButton(text);
    b->setObjectName(name);
    // With auto-default on, a focused button would take over Enter. Off, Enter goes to the button
    // set as default, btOK or btOK2, even while Repeat has the focus.
    b->setAutoDefault(false);
    return b;
}

// The buddy makes the label's mnemonic work: Alt plus the letter after the ampersand moves the
// focus to that control.
QLabel *makeLabel(const QString &name, const QString &text, QWidget *buddy)
{
    auto *l = new QLabel(text);
    l->setObjectName(name);
    l->setBuddy(buddy);
    return l;
}

// Typing and pasting stop at the limit; a longer category of an existing task is kept whole
// (a length limit on the field itself would cut it) and may be edited within its length.
class LengthValidator : public QValidator
{
public:
    LengthValidator(int maximum, QObject *parent)
        : QValidator(parent)
        , m_maximum(maximum)
        , m_allowed(maximum)
    {
    }
    // The allowance never falls below the maximum. With a maximum of 20, a 27-character text
    // allows 27 and a 5-character text still allows 20. Each call replaces the previous allowance.
    void allowText(const QString &text) { m_allowed = std::max<qsizetype>(m_maximum, text.size()); }
    State validate(QString &input, int &) const override
    {
        // Invalid, unlike Intermediate, makes the line edit refuse the keystroke or paste
        // outright. The text itself is never altered here.
        return input.size() <= m_allowed ? Acceptable : Invalid;
    }

private:
    qsizetype m_maximum;
    qsizetype m_allowed;
};

} // namespace

// The lists, store, log and options are kept as references, so they must outlive the dialog, while
// the look is copied. The store is taken from the lists, so both refer to the same data. A request
// without a valid date falls back to today.
TfrmEdit::TfrmEdit(const AppContext &context, const Options &options, TaskLists &lists,
                   CompletedLog &log, const EditRequest &request, const EditLook &look,
                   QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_lists(lists)
    , m_store(lists.store())
    , m_log(log)
    , m_options(options)
    , m_look(look)
    , m_selectedDate(request.selectedDate.isValid() ? request.selectedDate : context.clock.today())
{
    // While this equals m_selectedDate the task is not being rescheduled; btRescheduleClick relies
    // on that comparison.
    rescheduleDate = m_selectedDate;
    setObjectName(QStringLiteral("frmEdit"));
    setWindowTitle(QStringLiteral("Edit Task"));
    // A close box and nothing else in the title bar.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    lblTitle = new ShadowLabel(QStringLiteral("To-do Tasks"));
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    buildMainPanel();
    buildCompletePanel();
    buildButtons();
    buildMenus();

    auto *panels = new QGridLayout;
    panels->setContentsMargins(0, 0, 0, 0);
    // Both panels occupy cell 0,0, so one must be hidden whenever the other is shown.
    panels->addWidget(pnlMain, 0, 0);
    panels->addWidget(pnlComplete, 0, 0);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btReschedule);
    buttons->addWidget(btRepeat);
    buttons->addWidget(btComplete);
    buttons->addStretch();
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addLayout(panels, 1);
    layout->addLayout(buttons);

    // Watched only once every control exists.
    for (QObject *o :
         {static_cast<QObject *>(dtTime), static_cast<QObject *>(memMain),
          static_cast<QObject *>(memMain->viewport()), static_cast<QObject *>(memComplete),
          static_cast<QObject *>(memComplete->viewport())})
        o->installEventFilter(this);

    // The order matters: FormCreate sets the category, time, title colour and isExisting without
    // looking at the request, so running it second would wipe out what applyRequest had filled in.
    FormCreate(options);
    applyRequest(request);
    resize(600, 440);
}

TfrmEdit::~TfrmEdit() = default;

// Builds either memo with the same behaviour and its own length limit. Both share popSpell as
// their context menu.
QPlainTextEdit *TfrmEdit::makeMemo(const QString &name, int maximum)
{
    QPlainTextEdit *memo = createNotesMemo(m_context.dataFolder, nullptr);
    memo->setObjectName(name);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the memo instead of inserting a tab character, which keeps the tab order set in
    // FormShow usable.
    memo->setTabChangesFocus(true);
    memo->setContextMenuPolicy(Qt::CustomContextMenu);
    // popSpell is still null when this is connected, because buildMenus runs later; the lambda
    // reads it when the menu is asked for. The items are refreshed first, since their enabled
    // state may date from the other memo.
    connect(memo, &QWidget::customContextMenuRequested, this, [this, memo](const QPoint &at) {
        updateSelectionItems();
        updateUndoItem();
        popSpell->popup(memo->mapToGlobal(at));
    });
    limitMemoLength(memo, maximum);
    return memo;
}

// Lays out a grid with labels in column 0, fields in columns 1 and 2 and the side buttons in
// column 3. Layouts adopt the parentless controls into pnlMain.
void TfrmEdit::buildMainPanel()
{
    pnlMain = new QWidget;
    pnlMain->setObjectName(QStringLiteral("pnlMain"));

    dtTime = new TimeEdit;
    dtTime->setObjectName(QStringLiteral("dtTime"));
    dtTime->setMinimumWidth(100);
    btTime = new QToolButton;
    btTime->setObjectName(QStringLiteral("btTime"));
    btTime->setText(QStringLiteral("..."));
    btTime->setToolTip(QStringLiteral("Pick the time on the time bar (F4)"));
    // The button takes no focus and is left out of the tab order; from the keyboard the picker
    // opens through eventFilter.
    btTime->setFocusPolicy(Qt::NoFocus);
    connect(btTime, &QToolButton::clicked, this, &TfrmEdit::btTimeClick);
    lblTime = makeLabel(QStringLiteral("lblTime"), QStringLiteral("&Time:"), dtTime);

    lblComplete = new QLabel;
    lblComplete->setObjectName(QStringLiteral("lblComplete"));

    cbCategory = new QComboBox;
    cbCategory->setObjectName(QStringLiteral("cbCategory"));
    cbCategory->setEditable(true);
    // Pressing Enter must not add the text to the list. UpdateComboBox does that when the dialog
    // is confirmed, and saves the choices as well.
    cbCategory->setInsertPolicy(QComboBox::NoInsert);
    cbCategory->setMaxVisibleItems(12);
    m_categoryLimit = new LengthValidator(kCategoryLength, cbCategory);
    cbCategory->setValidator(m_categoryLimit);
    cbCategory->setMinimumWidth(180);
    lblCategory
        = makeLabel(QStringLiteral("lblCategory"), QStringLiteral("&Category:"), cbCategory);
    btCategory = makeButton(QStringLiteral("btCategory"), QStringLiteral("..."));
    btCategory->setToolTip(QStringLiteral("Edit the category choices"));
    connect(btCategory, &QPushButton::clicked, this, &TfrmEdit::btCategoryClick);

    cbAlarm = new QCheckBox(QStringLiteral("&Alarm?"));
    cbAlarm->setObjectName(QStringLiteral("cbAlarm"));
    // A new task starts with its alarm on; applyRequest overrides this for an existing dated task.
    cbAlarm->setChecked(true);
    // Never placed in a layout and kept hidden: the box just carries the done state from
    // applyRequest or btOK2Click to FormShow and editResult. It needs pnlMain as an explicit
    // parent because no layout adopts it.
    cbDone = new QCheckBox(QStringLiteral("Is this task completed?"), pnlMain);
    cbDone->setObjectName(QStringLiteral("cbDone"));
    cbDone->hide();

    memMain = makeMemo(QStringLiteral("memMain"), kNotesLength);
    auto *lblNotes = makeLabel(QStringLiteral("lblNotes"), QStringLiteral("&Notes:"), memMain);
    btAbbrev1 = makeButton(QStringLiteral("btAbbrev1"), QStringLiteral("A&bbrev"));
    btSpell1 = makeButton(QStringLiteral("btSpell1"), QStringLiteral("&Spelling"));
    connect(btAbbrev1, &QPushButton::clicked, this, &TfrmEdit::btAbbrev1Click);
    connect(btSpell1, &QPushButton::clicked, this, &TfrmEdit::btSpell1Click);

    auto *timeBox = new QHBoxLayout;
    timeBox->setSpacing(2);
    timeBox->addWidget(dtTime);
    timeBox->addWidget(btTime);
    timeBox->addStretch();
    auto *categoryBox = new QHBoxLayout;
    categoryBox->setSpacing(2);
    categoryBox->addWidget(cbCategory);
    categoryBox->addWidget(btCategory);
    categoryBox->addStretch();
    auto *side = new QVBoxLayout;
    side->addWidget(btAbbrev1);
    side->addWidget(btSpell1);
    side->addStretch();

    // Kept as a member because FormShow moves lblComplete to another cell when the time is hidden.
    m_mainGrid = new QGridLayout(pnlMain);
    m_mainGrid->setContentsMargins(0, 0, 0, 0);
    m_mainGrid->addWidget(lblTime, 0, 0);
    m_mainGrid->addLayout(timeBox, 0, 1);
    m_mainGrid->addWidget(lblComplete, 0, 2);
    m_mainGrid->addWidget(lblCategory, 1, 0);
    m_mainGrid->addLayout(categoryBox, 1, 1);
    m_mainGrid->addWidget(cbAlarm, 1, 2);
    m_mainGrid->addWidget(lblNotes, 2, 0, Qt::AlignTop);
    m_mainGrid->addWidget(memMain, 2, 1, 1, 2);
    m_mainGrid->addLayout(side, 2, 3);
    m_mainGrid->setColumnStretch(1, 1);
    m_mainGrid->setColumnStretch(2, 1);
    m_mainGrid->setRowStretch(2, 1);
}

// Builds the completion panel with its own OK and Cancel. That Cancel returns to the main panel,
// whereas btCancel closes the whole dialog.
void TfrmEdit::buildCompletePanel()
{
    pnlComplete = new QGroupBox(QStringLiteral("Task Completion Notes"));
    pnlComplete->setObjectName(QStringLiteral("pnlComplete"));

    memComplete = makeMemo(QStringLiteral("memComplete"), kCompletionNotesLength);
    auto *lblNotes
        = makeLabel(QStringLiteral("lblCompNotes"), QStringLiteral("&Notes"), memComplete);
    dtComplete = new DateEdit;
    dtComplete->setObjectName(QStringLiteral("dtComplete"));
    dtComplete->setCalendarPopup(true);
    dtComplete->setDisplayFormat(DateFormat::current().shortDate);
    dtComplete->setMinimumWidth(130);
    auto *lblDate = makeLabel(QStringLiteral("lblCompDate"),
                              QStringLiteral("&Date of Task Completion"), dtComplete);
    btOrigin = makeButton(QStringLiteral("btOrigin"), QStringLiteral("Goto origin date"));
    btToday = makeButton(QStringLiteral("btToday"), QStringLiteral("Goto today"));
    // The origin date is the date the dialog was opened for, not the date last put into the field.
    connect(btOrigin, &QPushButton::clicked, this, [this] { dtComplete->setDate(m_selectedDate); });
    connect(btToday, &QPushButton::clicked, this,
            [this] { dtComplete->setDate(m_context.clock.today()); });
    btAbbrev2 = makeButton(QStringLiteral("btAbbrev2"), QStringLiteral("A&bbrev"));
    btSpell2 = makeButton(QStringLiteral("btSpell2"), QStringLiteral("&Spelling"));
    // The same handler serves both panels, since afterAbbreviations returns the focus to whichever
    // memo is visible.
    connect(btAbbrev2, &QPushButton::clicked, this, &TfrmEdit::btAbbrev1Click);
    connect(btSpell2, &QPushButton::clicked, this, &TfrmEdit::btSpell2Click);
    btOK2 = makeButton(QStringLiteral("btOK2"), QStringLiteral("&OK"));
    btCancel2 = makeButton(QStringLiteral("btCancel2"), QStringLiteral("Cancel"));
    connect(btOK2, &QPushButton::clicked, this, &TfrmEdit::btOK2Click);
    connect(btCancel2, &QPushButton::clicked, this, &TfrmEdit::btCancel2Click);

    auto *side = new QVBoxLayout;
    side->addWidget(btAbbrev2);
    side->addWidget(btSpell2);
    side->addStretch();
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(dtComplete);
    dateRow->addWidget(btOrigin);
    dateRow->addWidget(btToday);
    dateRow->addStretch();
    auto *okRow = new QHBoxLayout;
    okRow->addStretch();
    okRow->addWidget(btOK2);
    okRow->addWidget(btCancel2);

    auto *grid = new QGridLayout(pnlComplete);
    grid->addWidget(lblNotes, 0, 0, Qt::AlignTop);
    grid->addWidget(memComplete, 0, 1);
    grid->addLayout(side, 0, 2);
    grid->addWidget(lblDate, 1, 0);
    grid->addLayout(dateRow, 1, 1, 1, 2);
    grid->addLayout(okRow, 2, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);
}

void TfrmEdit::buildButtons()
{
    btReschedule = makeButton(QStringLiteral("btReschedule"), QStringLiteral("R&eschedule"));
    btRepeat = makeButton(QStringLiteral("btRepeat"), QStringLiteral("&Repeat"));
    btComplete = makeButton(QStringLiteral("btComplete"), QStringLiteral("&Mark complete"));
    btOK = makeButton(QStringLiteral("btOK"), QStringLiteral("&OK"));
    btOK->setDefault(true);
    btCancel = makeButton(QStringLiteral("btCancel"), QStringLiteral("Cancel"));
    connect(btReschedule, &QPushButton::clicked, this, &TfrmEdit::btRescheduleClick);
    connect(btRepeat, &QPushButton::clicked, this, &TfrmEdit::btRepeatClick);
    connect(btComplete, &QPushButton::clicked, this, &TfrmEdit::btCompleteClick);
    connect(btOK, &QPushButton::clicked, this, &TfrmEdit::btOKClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmEdit::buildMenus()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Repeat1 = PopupMenu1->addAction(QStringLiteral("Repeat"), this, &TfrmEdit::Repeat1Click);
    Repeat1->setObjectName(QStringLiteral("Repeat1"));
    Repeatannuallyfor10years1
        = PopupMenu1->addAction(QStringLiteral("Repeat annually for 10 years"), this,
                                &TfrmEdit::Repeatannuallyfor10years1Click);
    Repeatannuallyfor10years1->setObjectName(QStringLiteral("Repeatannuallyfor10years1"));

    popSpell = new QMenu(this);
    popSpell->setObjectName(QStringLiteral("popSpell"));
    // The slot may be a member function or a lambda, which is why its type is left open.
    const auto add = [this](const QString &name, const QString &text, auto slot) {
        QAction *a = popSpell->addAction(text, this, slot);
        a->setObjectName(name);
        return a;
    };
    Abbreviations1 = add(QStringLiteral("Abbreviations1"), QStringLiteral("Abbreviations"),
                         &TfrmEdit::btAbbrev1Click);
    // btSpell1Click checks the visible memo, so this one item works on either panel.
    SpellCheck1 = add(QStringLiteral("SpellCheck1"), QStringLiteral("Spell Check"),
                      &TfrmEdit::btSpell1Click);
    popSpell->addSeparator();
    // This and the following lambdas look up the memo when the item is chosen, not when the menu
    // is built, so they follow a change of panel.
    Undo1
        = add(QStringLiteral("Undo1"), QStringLiteral("&Undo"), [this] { visibleMemo()->undo(); });
    popSpell->addSeparator();
    Cut1 = add(QStringLiteral("Cut1"), QStringLiteral("Cu&t"), [this] { visibleMemo()->cut(); });
    Copy1
        = add(QStringLiteral("Copy1"), QStringLiteral("&Copy"), [this] { visibleMemo()->copy(); });
    Paste1 = add(QStringLiteral("Paste1"), QStringLiteral("&Paste"),
                 [this] { visibleMemo()->paste(); });
    // textCursor() returns a copy, but removing text through it still edits the document and can
    // be undone.
    Delete1 = add(QStringLiteral("Delete1"), QStringLiteral("&Delete"),
                  [this] { visibleMemo()->textCursor().removeSelectedText(); });
    popSpell->addSeparator();
    SelectAll1 = add(QStringLiteral("SelectAll1"), QStringLiteral("Select &All"), [this] {
        visibleMemo()->selectAll();
        // No key or mouse release reaches the memo after this command, so eventFilter would not
        // refresh these items.
        Cut1->setEnabled(true);
        Copy1->setEnabled(true);
    });
}

void TfrmEdit::FormCreate(const Options &options)
{
    // These fonts last until the first show, when FormShow replaces them with the look's notes
    // font.
    for (QPlainTextEdit *memo : {memMain, memComplete}) {
        QFont f = memo->font();
        f.setPointSize(10);
        memo->setFont(f);
    }
    isExisting = false;
    // The limit is raised before the text goes in, so a default category longer than 20 characters
    // counts as acceptable. The cast is needed because the header knows the validator only as a
    // QValidator.
    static_cast<LengthValidator *>(m_categoryLimit)->allowText(options.category);
    cbCategory->setEditText(options.category);
    // The clock is read once, so the date and the time cannot come from different sides of
    // midnight.
    const QDateTime now = m_context.clock.now();
    dtComplete->setDate(now.date());
    // Seconds are dropped: 14:35:48 becomes 14:35:00.
    dtTime->setTime(QTime(now.time().hour(), now.time().minute()));
    lblTitle->setShadowDepth(m_look.shadowDepth);
    lblTitle->setTextColour(m_look.titleColour);
    lblTitle->setFont(m_look.titleFont);
    pnlComplete->setFont(font());
}

// Lays the request over the defaults from FormCreate. Empty texts leave the default caption and
// title in place, and a new task keeps the current time and the default category.
void TfrmEdit::applyRequest(const EditRequest &request)
{
    if (!request.caption.isEmpty())
        setWindowTitle(request.caption);
    if (!request.titleText.isEmpty())
        lblTitle->setText(request.titleText);
    if (request.titlePast)
        lblTitle->setTextColour(QColor(255, 0, 0));
    originText = request.originText;
    isExisting = request.isExisting();
    completeOnShow = request.completeOnShow();
    isDated = request.isDated();

    // An existing dated task without a valid time gets the current one, cut to whole minutes.
    if (isExisting && isDated) {
        const QTime t = request.time.isValid() ? request.time : m_context.clock.now().time();
        dtTime->setTime(QTime(t.hour(), t.minute()));
        cbAlarm->setChecked(request.alarm);
    }
    // An undated task has neither time nor alarm. FormShow later tests whether dtTime is hidden to
    // arrange the first row.
    if (!isDated) {
        lblTime->hide();
        dtTime->hide();
        btTime->hide();
        cbAlarm->hide();
    }
    if (isExisting) {
        // The allowance now follows this task: a 26-character category may be edited up to 26
        // characters, an 8-character one up to the usual 20.
        static_cast<LengthValidator *>(m_categoryLimit)->allowText(request.category);
        cbCategory->setEditText(request.category);
        cbDone->setChecked(request.done);
        if (request.done) {
            cbAlarm->hide();
            lblTime->hide();
            dtTime->hide();
            btTime->hide();
        }
        setMemoText(memMain, request.what);
    } else {
        // A new task has no notes yet; memMainKeyPress enables the button at the first key that
        // carries text.
        btComplete->setEnabled(false);
    }
}

void TfrmEdit::setAbbreviationEditor(AbbreviationEditor editor)
{
    m_abbreviationEditor = std::move(editor);
}

// Call this before the dialog is first shown: FormShow decides then whether the spelling controls
// appear, and checkSpelling builds its checker once from these folders.
void TfrmEdit::setDictionaryFolders(const QStringList &folders)
{
    m_dictionaryFolders = folders;
}

void TfrmEdit::showEvent(QShowEvent *event)
{
    // FormShow must run once only, because it adds signal connections that a second run would
    // double. Hiding and showing the dialog again leaves its state alone.
    if (!m_shown) {
        m_shown = true;
        FormShow();
        // Centres the dialog in the free screen area. For an area of 1920 by 1040 at the origin,
        // the centres are 959,519 and, for a dialog of 600 by 440, 299,219, which puts it at
        // 660,300.
        if (QScreen *screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
    }
    QDialog::showEvent(event);
}

// The numbered steps depend on their order: the visibility tests in 9 and 11 read what earlier
// steps and applyRequest have hidden, and step 12 may switch the panel before step 14 places the
// focus.
void TfrmEdit::FormShow()
{
    // 1. Fonts of the main window's notes; Undo follows the visible memo.
    for (QPlainTextEdit *memo : {memMain, memComplete}) {
        memo->setFont(m_look.notesFont);
        // updateUndoItem reads both the modified flag and the undo stack, so it listens to both
        // signals.
        connect(memo, &QPlainTextEdit::textChanged, this, &TfrmEdit::updateUndoItem);
        connect(memo, &QPlainTextEdit::undoAvailable, this, &TfrmEdit::updateUndoItem);
    }
    // 2. A caption of one line.
    QString caption = windowTitle();
    // Line breaks are removed, not replaced by spaces: "Buy", a line break and "milk" give
    // "Buymilk".
    caption.remove(u'\r');
    caption.remove(u'\n');
    setWindowTitle(caption);
    // 3. Spelling only where there is a dictionary.
    const bool canSpell
        = SpellChecker::findDictionary(m_context.dataFolder, m_dictionaryFolders).isFound();
    btSpell1->setVisible(canSpell);
    btSpell2->setVisible(canSpell);
    SpellCheck1->setVisible(canSpell);
    // 4. The category button beside its box, as tall as it.
    btCategory->setFixedSize(btCategory->fontMetrics().horizontalAdvance(QStringLiteral("..."))
                                 + 16,
                             cbCategory->sizeHint().height());
    // 5. The time field follows the user's clock.
    dtTime->setDisplayFormat(TimeBar::usesAmPm(DateFormat::current().shortTime)
                                 ? QStringLiteral("h:mm AP")
                                 : QStringLiteral("HH:mm"));
    // 6.
    FillCombo();
    // 7.
    showMainPanel();
    // This must come before step 12, where btCompleteClick enables the button again.
    btOK2->setEnabled(false);
    lblComplete->setFont(lblTitle->font());
    // 8.
    if (cbDone->isChecked()) {
        lblComplete->setText(QStringLiteral("Completed Task"));
        btComplete->hide();
        btReschedule->hide();
        btRepeat->hide();
    } else {
        lblComplete->setText(QStringLiteral("Task is not yet completed"));
        btComplete->show();
        btRepeat->show();
    }
    // 9. Without a time the completion text takes the time's place and the notes' width.
    if (dtTime->isHidden()) {
        // Reached for an undated task and for a done one, the two cases in which applyRequest
        // hides dtTime.
        m_mainGrid->removeWidget(lblComplete);
        m_mainGrid->addWidget(lblComplete, 0, 1, 1, 2);
    }
    // 10.
    if (!isDated) {
        btRepeat->hide();
        btReschedule->hide();
    }
    // 11. Repeat and Reschedule are offered for an existing dated task that is not done.
    if (!btRepeat->isHidden()) {
        // A new task therefore loses Repeat here; memMainKeyPress brings it back once something is
        // typed.
        const bool offer = isDated && isExisting;
        btReschedule->setVisible(offer);
        btRepeat->setVisible(offer);
    }
    // 12.
    if (completeOnShow)
        btCompleteClick();
    // 13.
    rescheduleDate = m_selectedDate;
    // 14.
    setTabOrder(dtTime, cbCategory);
    // Each call places the second control right after the first, so the chain is built from front
    // to back. Tab skips the controls that are hidden.
    setTabOrder(cbCategory, btCategory);
    setTabOrder(btCategory, cbAlarm);
    setTabOrder(cbAlarm, memMain);
    setTabOrder(memMain, btAbbrev1);
    setTabOrder(btAbbrev1, btSpell1);
    setTabOrder(btSpell1, memComplete);
    setTabOrder(memComplete, btAbbrev2);
    setTabOrder(btAbbrev2, btSpell2);
    setTabOrder(btSpell2, dtComplete);
    setTabOrder(dtComplete, btOrigin);
    setTabOrder(btOrigin, btToday);
    setTabOrder(btToday, btOK2);
    setTabOrder(btOK2, btCancel2);
    setTabOrder(btCancel2, btReschedule);
    setTabOrder(btReschedule, btRepeat);
    setTabOrder(btRepeat, btComplete);
    setTabOrder(btComplete, btOK);
    setTabOrder(btOK, btCancel);
    // If step 12 opened the completion panel, the focus it gave to memComplete is left there.
    if (isMainPanelShown()) {
        if (!dtTime->isHidden())
            dtTime->setFocus();
        else
            cbCategory->setFocus();
    }
    // Long notes open at their first line.
    QTextCursor start = memMain->textCursor();
    start.movePosition(QTextCursor::Start);
    memMain->setTextCursor(start);
    Undo1->setEnabled(false);
    Cut1->setEnabled(false);
    Copy1->setEnabled(false);
}

void TfrmEdit::FillCombo()
{
    // Taken before clear(), which would empty the edit field too.
    const QString text = cbCategory->currentText();
    QStringList choices;
    // A missing or empty file is not an error; the list is simply empty.
    if (!fileMissingOrEmpty(Categories::path(m_context.dataFolder))) {
        choices = Categories::load(m_context.dataFolder);
        Categories::sortEntries(choices);
    }
    cbCategory->clear();
    cbCategory->addItems(choices);
    // MatchFixedString alone ignores case, so "errands" would select "Errands". With no exact
    // match the index is -1, which blanks the field until the next line puts the text back.
    cbCategory->setCurrentIndex(
        cbCategory->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    cbCategory->setEditText(text);
}

QStringList TfrmEdit::categoryChoices() const
{
    QStringList choices;
    for (int i = 0; i < cbCategory->count(); ++i)
        choices << cbCategory->itemText(i);
    return choices;
}

// An empty category or one already among the choices changes nothing, and the file is not
// rewritten.
void TfrmEdit::UpdateComboBox()
{
    const QString text = cbCategory->currentText();
    if (text.isEmpty() || Categories::containsEntry(categoryChoices(), text))
        return;
    // Appended at the end; the list is sorted again when FillCombo loads it for the next dialog.
    cbCategory->addItem(text);
    cbCategory->setCurrentIndex(cbCategory->count() - 1);
    SaveCombo();
}

// A failed save is reported and nothing more: the choices stay in the box and the caller carries
// on.
void TfrmEdit::SaveCombo()
{
    if (!Categories::save(m_context.dataFolder, categoryChoices()))
        m_context.prompts.error(QStringLiteral("The category choices could not be saved to ")
                                + Categories::path(m_context.dataFolder) + u'.');
}

bool TfrmEdit::IsMemoblank() const
{
    // A single space or line break already counts as text.
    return memMain->document()->isEmpty();
}

bool TfrmEdit::isMainPanelShown() const
{
    // isHidden() reads the panel's own flag, so the answer does not depend on whether the dialog
    // itself is on screen.
    return !pnlMain->isHidden();
}

QPlainTextEdit *TfrmEdit::visibleMemo() const
{
    return isMainPanelShown() ? memMain : memComplete;
}

void TfrmEdit::showMainPanel()
{
    pnlComplete->hide();
    pnlMain->show();
    pnlMain->raise();
    // A dialog has one default button, so this also takes Enter away from btOK2. Enabling the
    // buttons is left to the callers.
    btOK->setDefault(true);
}

void TfrmEdit::btOKClick()
{
    if (IsMemoblank()) {
        m_context.prompts.error(blankNotesMessage());
        memMain->setFocus();
        return;
    }
    // Runs after the blank check, so a refused OK leaves the category file untouched.
    UpdateComboBox();
    accept();
}

// Also called by FormShow for a request that opens on completion. Blank notes then bring up the
// message and the main panel stays.
void TfrmEdit::btCompleteClick()
{
    if (IsMemoblank()) {
        m_context.prompts.error(blankNotesMessage());
        memMain->setFocus();
        return;
    }
    pnlMain->hide();
    pnlComplete->show();
    // btOK remains visible below the panel and shares the Alt+O mnemonic with btOK2, so one of the
    // two has to be disabled.
    btOK->setEnabled(false);
    btOK2->setEnabled(true);
    btOK2->setDefault(true);
    pnlComplete->raise();
    memComplete->setFocus();
}

// The notes need no check here: the button is enabled by btCompleteClick, which has tested them,
// and memMain is hidden since. The completion notes may be blank.
void TfrmEdit::btOK2Click()
{
    cbAlarm->setChecked(false);
    cbDone->setChecked(true);
    AddToCompleteGrid();
    // Set even if writing the log failed, because AddToCompleteGrid reports that error and returns
    // normally.
    m_completed = true;
    accept();
}

void TfrmEdit::AddToCompleteGrid()
{
    CompletedLog::Entry entry;
    entry.completed = dtComplete->date();
    // For an undated task the hidden field still holds the time at which the dialog was created.
    entry.time = dtTime->time();
    entry.category = cbCategory->currentText();
    entry.originText = originText;
    entry.what = memoText(memMain);
    entry.notes = memoText(memComplete);
    try {
        m_log.AddToCompleteGrid(entry, CompletedLog::path(m_context.dataFolder));
    } catch (const GridFileError &e) {
        // The entry stays in the log; the log window saves it again when it closes.
        m_context.prompts.error(e.message());
    }
}

// The completion notes and date are kept, so marking the task complete again shows them as they
// were left.
void TfrmEdit::btCancel2Click()
{
    btOK->setEnabled(true);
    btOK2->setEnabled(false);
    showMainPanel();
    memMain->setFocus();
}

void TfrmEdit::btCategoryClick()
{
    TfrmListBox editor(m_context.prompts, m_store, this);
    editor.setWindowTitle(QStringLiteral("Edit Category Choices"));
    editor.setFilterMerge(m_filterMerge);
    editor.setEntries(categoryChoices(), cbCategory->currentText());
    if (editor.exec() == QDialog::Accepted) {
        // Read before the box is cleared and refilled, which would lose it.
        const QString text = cbCategory->currentText();
        const QStringList selected = editor.selectedEntries();
        cbCategory->clear();
        cbCategory->addItems(editor.entries());
        // Exactly one selected entry becomes the task's category. With none, or with three, the
        // previous text stays, even if the editor has removed it from the choices.
        const QString chosen = selected.size() == 1 ? selected.first() : text;
        cbCategory->setCurrentIndex(
            cbCategory->findText(chosen, Qt::MatchFixedString | Qt::MatchCaseSensitive));
        cbCategory->setEditText(chosen);
    }
    // Runs after a cancelled editor too, writing the choices as the box holds them.
    SaveCombo();
}

void TfrmEdit::btTimeClick()
{
    TfrmTimePopup picker(m_context.clock, this);
    picker.settime(dtTime->time()); // a zero time opens the picker at now
    if (picker.exec() == QDialog::Accepted) {
        dtTime->setTime(picker.time());
        dtTime->setFocus();
    }
}

void TfrmEdit::btRescheduleClick()
{
    TfrmReschedule dialog(m_context.clock, m_look, m_selectedDate, this);
    if (dialog.exec() == QDialog::Accepted)
        rescheduleDate = dialog.date();
    // Choosing the original date counts as no change, so the dialog stays open. Any other date
    // closes it at once, and the caller finds the new date in editResult.
    if (rescheduleDate != m_selectedDate)
        accept();
}

void TfrmEdit::btRepeatClick()
{
    // The menu opens at the button's right edge, 40 pixels above its top: for a button 80 wide at
    // 300,500 that is 380,460.
    PopupMenu1->popup(btRepeat->mapToGlobal(QPoint(btRepeat->width(), -40)));
}

// Captures the controls as they are now, so it is called when a repeat command runs. The values
// are matched to the struct's fields by position.
EventTemplate TfrmEdit::eventTemplate() const
{
    return EventTemplate {DateFormat::format(QStringLiteral("tt"), dtTime->time()),
                          cbCategory->currentText(), yesNo(cbAlarm->isChecked()),
                          memoText(memMain)};
}

// A file error is shown and goes no further, so the calling command still finishes and closes the
// dialog.
void TfrmEdit::sortAndSaveStore()
{
    try {
        m_lists.saveStore();
    } catch (const GridFileError &e) {
        m_context.prompts.error(e.message());
    }
}

// A task being added is not put into the store for the selected date here: the main window
// adds it from the day list when the dialog returns OK, and only that keeps it stored once
// whether the recurring-event dialog was confirmed or cancelled, and when a filter hides it.
void TfrmEdit::Repeat1Click()
{
    if (IsMemoblank()) {
        m_context.prompts.error(blankNotesMessage());
        memMain->setFocus();
        return;
    }
    // The recurring dialog is given the day after the selected date, since the selected day's own
    // task is left to the main window. For 28 February 2023 that is 1 March.
    TfrmRecur recur(m_lists, m_context, eventTemplate(), m_selectedDate.addDays(1), this);
    // Cancelling leaves the flag as it was, but the task dialog still closes as accepted.
    if (recur.exec() == QDialog::Accepted)
        m_storeChanged = true;
    accept();
}

void TfrmEdit::Repeatannuallyfor10years1Click()
{
    if (IsMemoblank()) {
        m_context.prompts.error(blankNotesMessage());
        memMain->setFocus();
        return;
    }
    AnnualRepeat::insertRepeats(m_store, m_selectedDate, eventTemplate());
    sortAndSaveStore();
    // Set whether or not the save succeeded, because the store in memory was handed to
    // insertRepeats before it.
    m_storeChanged = true;
    accept();
}

void TfrmEdit::afterAbbreviations()
{
    visibleMemo()->setFocus();
}

void TfrmEdit::btAbbrev1Click()
{
    // Without a replacement editor the built-in abbreviation window opens. Either way the focus
    // returns to the visible memo.
    if (m_abbreviationEditor)
        m_abbreviationEditor(this);
    else
        TfrmAbbreviation::showAbbreviations(m_context, m_options, this);
    afterAbbreviations();
}

void TfrmEdit::btSpell1Click()
{
    checkSpelling(visibleMemo());
}

void TfrmEdit::btSpell2Click()
{
    checkSpelling(memComplete);
}

void TfrmEdit::checkSpelling(QPlainTextEdit *memo)
{
    // The checker is built at the first check and kept until the dialog is destroyed, so later
    // checks do not load the dictionary again. One that is not ready is kept as well and gives the
    // same message each time.
    if (!m_speller) {
        const auto dictionary
            = SpellChecker::findDictionary(m_context.dataFolder, m_dictionaryFolders);
        m_speller = std::make_unique<SpellChecker>(
            dictionary, pathJoin(m_context.dataFolder, SpellChecker::userDictionaryName()));
    }
    if (!m_speller->isReady()) {
        m_context.prompts.error(QStringLiteral("The spelling dictionary could not be read."));
        return;
    }
    const QTextCursor before = memo->textCursor();
    TfrmSpell dialog(*m_speller, m_context.prompts, memo, this);
    // The spelling window opens only if there is a first word to ask about.
    if (dialog.findNext())
        dialog.exec();
    if (dialog.isComplete()) {
        // textCursor() returns a copy, so the cleared selection shows only after the cursor is set
        // back.
        QTextCursor c = memo->textCursor();
        c.clearSelection();
        memo->setTextCursor(c);
        m_context.prompts.information(QStringLiteral("The spelling check is complete."));
    }
    memo->setFocus();
}

// Called before the memo handles the key, so it cannot tell whether the notes will be blank; the
// button handlers check that themselves.
void TfrmEdit::memMainKeyPress()
{
    if (isDated && !cbDone->isChecked())
        btRepeat->show();
    btComplete->setEnabled(true);
    btOK->setEnabled(true);
}

// eventFilter swallows the Escape press, and the release moves the focus to the visible panel's
// Cancel button. A second Escape pressed there reaches the dialog and closes it.
void TfrmEdit::memoKeyUp(int key)
{
    if (key == Qt::Key_Escape) {
        // The memo keeps Escape; the first one leaves it for the Cancel button.
        if (isMainPanelShown())
            btCancel->setFocus();
        else
            btCancel2->setFocus();
    }
    updateSelectionItems();
}

void TfrmEdit::updateSelectionItems()
{
    const bool selected = visibleMemo()->textCursor().hasSelection();
    Cut1->setEnabled(selected);
    Copy1->setEnabled(selected);
}

void TfrmEdit::updateUndoItem()
{
    const QPlainTextEdit *memo = visibleMemo();
    Undo1->setEnabled(memo->document()->isModified() && memo->document()->isUndoAvailable());
}

bool TfrmEdit::eventFilter(QObject *watched, QEvent *event)
{
    const bool isMemo = watched == memMain || watched == memComplete;
    // A scrolling memo receives keys itself but mouse events through its viewport, so both are
    // watched.
    const bool isViewport = watched == memMain->viewport() || watched == memComplete->viewport();
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // F4 and Alt+Down open the time picker. Returning true keeps Alt+Down from also stepping
        // the time down.
        if (watched == dtTime
            && (key->key() == Qt::Key_F4
                || (key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier))) {
            btTimeClick();
            return true;
        }
        // Passed on, Escape would reach the dialog and reject it, losing the edits.
        if (isMemo && key->key() == Qt::Key_Escape)
            return true;
        // Keys without text, such as arrows and function keys, change nothing. The event is not
        // consumed, so the memo still receives it.
        if (watched == memMain && !key->text().isEmpty())
            memMainKeyPress();
        break;
    }
    case QEvent::KeyRelease:
        if (isMemo)
            memoKeyUp(static_cast<QKeyEvent *>(event)->key());
        break;
    case QEvent::MouseButtonRelease:
        // Selecting with the mouse ends with this release, so Cut and Copy are updated here.
        if (isViewport)
            updateSelectionItems();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// The fields are filled after a cancel too, from whatever the controls hold, so the caller must
// look at accepted first. Hidden controls still supply their values.
EditResult TfrmEdit::editResult() const
{
    EditResult r;
    r.accepted = QDialog::result() == QDialog::Accepted;
    r.time = dtTime->time();
    r.category = cbCategory->currentText();
    r.what = memoText(memMain);
    r.done = cbDone->isChecked();
    r.alarm = cbAlarm->isChecked();
    // Equal to the selected date unless the task was rescheduled.
    r.rescheduleDate = rescheduleDate;
    r.completed = m_completed;
    r.storeChanged = m_storeChanged;
    return r;
}
