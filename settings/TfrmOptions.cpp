/*
 * Builds the three-page options dialog and ties its controls to the fields of an Options object.
 * Controls write into m_options as soon as they change, and signals tell the rest of the program
 * to redraw at once, before OK is pressed. ReadSettings loads the stored options and pushes them
 * into the controls through updateControls; SaveSettings stores them and creates or removes the
 * sign-in entry. While m_loading is set, the handlers still update the fields but hold back their
 * signals. Each show refreshes the enabled states, the category list and the sample icon.
 */
#include "TfrmOptions.h"

#include "filters/CategoryFiles.h"
#include "filters/TfrmFilter.h"
#include "platform/Clock.h"
#include "platform/DesktopColour.h"
#include "settings/Autostart.h"
#include "settings/ColourPanel.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "settings/TfrmColor.h"
#include "store/Utility.h"
#include "widgets/ShadowTitle.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

void setGroup(QWidget *w, int group)
{
    // A dynamic property serves as a tag that soundChoiceRule and alarmRule look for when they
    // enable or disable widgets. A widget without the tag reads as 0.
    w->setProperty("group", group);
}

QGroupBox *groupBox(QWidget *parent, const char *name, const QString &title)
{
    auto *g = new QGroupBox(title, parent);
    g->setObjectName(QLatin1String(name));
    return g;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, QWidget *buddy = nullptr)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    // With a buddy, the label's shortcut letter moves the focus to that control.
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

// The button's own font shows the choice, at most a little larger than the dialog's text
// so that a large choice does not swell the dialog.
QFont buttonFont(const FontChoice &choice, const QFont &base)
{
    QFont f = toQFont(choice);
    // With a dialog font of 9 points the limit is 13, so a choice of 24 is shown at 13 and one of
    // 11 stays 11. The lower bound of 1 is there because Qt does not accept a point size of 0 or
    // less.
    f.setPointSize(std::min(std::max(1, choice.size), base.pointSize() + 4));
    return f;
}

} // namespace

TfrmOptions::TfrmOptions(Options &options, const AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_options(options)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Program Options"));
    // The order matters. The controls must exist before they are connected, and connected before
    // ReadSettings fills them. The size is fixed last, because the loaded fonts and the tightened
    // margins both change the size hint.
    buildLayout();
    connectReactions();
    m_pages->setCurrentIndex(0);
    ReadSettings();
    compactLayouts();
    setFixedSize(sizeHint());
}

// The style's roomy default margins make the tallest page higher than an 800x600 screen;
// tighter group margins keep the whole dialog, its title bar and its buttons on such a screen.
void TfrmOptions::compactLayouts()
{
    // Found by type across all pages, so a group box added later is tightened as well, provided
    // that its layout is set by then.
    for (QGroupBox *group : findChildren<QGroupBox *>()) {
        if (QLayout *inner = group->layout()) {
            inner->setContentsMargins(8, 2, 8, 4);
            inner->setSpacing(2);
        }
    }
    // The pages are plain widgets rather than group boxes, so the loop above does not reach their
    // own layouts.
    for (int i = 0; i < m_pages->count(); ++i) {
        if (QLayout *page = m_pages->widget(i)->layout()) {
            page->setContentsMargins(8, 4, 8, 4);
            page->setSpacing(4);
        }
    }
    layout()->setSpacing(4);
}

// ---- layout ----------------------------------------------------------------------------

QCheckBox *TfrmOptions::checkBox(const char *name, const QString &text, bool Options::*field)
{
    auto *box = new QCheckBox(text, this);
    box->setObjectName(QLatin1String(name));
    // Ties the box to its option in both directions: the stored pair lets updateControls set the
    // box from the field, and the connection writes the field when the box is toggled. As Qt calls
    // slots in the order they were connected, the handlers added later in connectReactions already
    // find the new value in m_options. With a null field the box is tied to nothing.
    if (field) {
        m_flagBoxes.emplace_back(box, field);
        connect(box, &QCheckBox::toggled, this, [this, field](bool on) { m_options.*field = on; });
    }
    return box;
}

QRadioButton *TfrmOptions::radio(const char *name, const QString &text)
{
    // Unlike checkBox, this does not link an option; the radio buttons that matter are connected
    // in connectReactions.
    auto *rb = new QRadioButton(text, this);
    rb->setObjectName(QLatin1String(name));
    return rb;
}

ColourPanel *TfrmOptions::panel(const char *name, const QString &text)
{
    auto *p = new ColourPanel(text, this);
    p->setObjectName(QLatin1String(name));
    // Lets the panel be reached with the Tab key as well as by mouse.
    p->setFocusPolicy(Qt::StrongFocus);
    p->setMinimumSize(110, 24);
    p->setToolTip(QStringLiteral("Click on a color to change"));
    return p;
}

QPushButton *TfrmOptions::button(const char *name, const QString &text)
{
    auto *b = new QPushButton(text, this);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a dialog are auto-default unless told otherwise, and such a button takes
    // over the Enter key while it has the focus. Turning this off keeps Enter with OK.
    b->setAutoDefault(false);
    return b;
}

void TfrmOptions::buildLayout()
{
    m_lblTitle = new ShadowTitle(QStringLiteral("Program Options"), this);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pgOptions"));
    // The page builders also create the member controls that connectReactions and updateControls
    // use, so all three must run before either of those.
    m_pages->addTab(buildScreenPage(), QStringLiteral("Screen Appearance"));
    m_pages->addTab(buildAlarmPage(), QStringLiteral("Alarm settings"));
    m_pages->addTab(buildMiscPage(), QStringLiteral("Miscellaneous"));

    m_btOK = new QPushButton(QStringLiteral("OK"), this);
    m_btOK->setObjectName(QStringLiteral("btOK"));
    m_btOK->setDefault(true);
    m_btCancel = button("btCancel", QStringLiteral("Cancel"));
    m_btHelp = button("btHelp", QStringLiteral("&Help"));
    connect(m_btOK, &QPushButton::clicked, this, [this] {
        // The result is not looked at: SaveSettings has shown its own error messages by then, and
        // the dialog closes either way.
        SaveSettings();
        accept();
    });
    // Cancel stores nothing, but it does not undo what the controls have already written into
    // m_options; that takes a new ReadSettings.
    connect(m_btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btHelp, &QPushButton::clicked, this, [this] { Q_EMIT helpRequested(kHelpTopic); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btOK);
    buttons->addWidget(m_btCancel);
    buttons->addWidget(m_btHelp);

    auto *root = new QVBoxLayout(this);
    root->addWidget(m_lblTitle);
    root->addWidget(m_pages, 1);
    root->addLayout(buttons);
}

QWidget *TfrmOptions::buildScreenPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsScreen"));

    auto *grpScreen = groupBox(page, "grpScreen", QStringLiteral("Screen Appearance"));
    m_cbShadow = checkBox("cbShadow", QStringLiteral("Use Sh&adows on Title captions?"),
                          &Options::shadows);
    m_cbStrikeout
        = checkBox("cbStrikeout", QStringLiteral("&Strike-out done events?"), &Options::strikeOut);
    auto *lblLikeThis = label(page, "lblLikeThis", QStringLiteral("Like this"));
    // The sample label is permanently struck out, to show what the box next to it does to a done
    // event.
    QFont struck = lblLikeThis->font();
    struck.setStrikeOut(true);
    lblLikeThis->setFont(struck);
    m_cbFlyBy = checkBox("cbFlyBy", QStringLiteral("Show fly-by hints?"), &Options::flyBy);
    m_pnlHint = panel("pnlHint", QStringLiteral("Fly-by Hint Color"));
    auto *screen = new QGridLayout(grpScreen);
    screen->addWidget(m_cbShadow, 0, 0, 1, 2);
    screen->addWidget(m_cbStrikeout, 1, 0);
    screen->addWidget(lblLikeThis, 1, 1);
    screen->addWidget(m_cbFlyBy, 2, 0);
    screen->addWidget(m_pnlHint, 2, 1);
    screen->setColumnStretch(0, 1);

    auto *grpColors = groupBox(page, "grpColors", QStringLiteral("Color calendar dates"));
    m_cbColorDone = checkBox("cbColorDone", QStringLiteral("&Done Items"), &Options::doneColor);
    m_cbColorNotDone
        = checkBox("cbColorNotDone", QStringLiteral("&Not-done items"), &Options::notDoneColor);
    m_cbHoliday = checkBox("cbHoliday", QStringLiteral("&Holidays"), &Options::holidayColor);
    m_cbCurrentMonth
        = checkBox("cbCurrentMonth", QStringLiteral("Current month"), &Options::monthColor);
    m_pnlDone = panel("pnlDone", QStringLiteral("Done"));
    m_pnlNotDone = panel("pnlNotDone", QStringLiteral("Not Done"));
    m_pnlHoliday = panel("pnlHoliday", QStringLiteral("Holiday"));
    m_pnlMonth = panel("pnlMonth", QStringLiteral("Current month"));
    auto *colors = new QGridLayout(grpColors);
    colors->addWidget(m_cbColorDone, 0, 0);
    colors->addWidget(m_pnlDone, 0, 1);
    colors->addWidget(m_cbColorNotDone, 1, 0);
    colors->addWidget(m_pnlNotDone, 1, 1);
    colors->addWidget(m_cbHoliday, 2, 0);
    colors->addWidget(m_pnlHoliday, 2, 1);
    colors->addWidget(m_cbCurrentMonth, 3, 0);
    colors->addWidget(m_pnlMonth, 3, 1);
    colors->addWidget(label(page, "lblClickColor", QStringLiteral("Click on a color to change")), 4,
                      0, 1, 2, Qt::AlignHCenter);
    colors->setColumnStretch(0, 1);

    auto *grpWeek = groupBox(page, "grpWeek", QStringLiteral("Week starts on which day? "));
    m_rbSun = radio("rbSun", QStringLiteral("S&unday"));
    m_rbMon = radio("rbMon", QStringLiteral("&Monday"));
    // The group makes the two days exclude each other, and the same is done for the exit choice.
    // The handler for one button is then enough to follow both.
    auto *weekGroup = new QButtonGroup(this);
    weekGroup->addButton(m_rbSun);
    weekGroup->addButton(m_rbMon);
    auto *week = new QHBoxLayout(grpWeek);
    week->addWidget(m_rbSun);
    week->addWidget(m_rbMon);
    week->addStretch(1);

    m_btGridFont = button("btGridFont", QStringLiteral("Grid Font"));
    m_btCalFont = button("btCalFont", QStringLiteral("Calendar Font"));
    m_btHeader = button("btHeader", QStringLiteral("Header font"));
    m_edRowHeight = new QSpinBox(page);
    m_edRowHeight->setObjectName(QStringLiteral("edRowHeight"));
    // The limits come from Options, so the spin box does not keep a second copy of them.
    m_edRowHeight->setRange(Options::kMinRowHeight, Options::kMaxRowHeight);
    auto *fonts = new QHBoxLayout;
    fonts->addWidget(m_btGridFont);
    fonts->addWidget(m_btCalFont);
    fonts->addWidget(m_btHeader);
    auto *rows = new QHBoxLayout;
    rows->addWidget(
        label(page, "lblRowHeight", QStringLiteral("Height of grid row:"), m_edRowHeight));
    rows->addWidget(m_edRowHeight);
    rows->addStretch(1);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(grpScreen);
    layout->addWidget(grpColors);
    layout->addWidget(grpWeek);
    layout->addLayout(fonts);
    layout->addLayout(rows);
    layout->addStretch(1);
    return page;
}

QWidget *TfrmOptions::buildAlarmPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsAlarm"));

    auto *grpAlarm = groupBox(page, "grpAlarm", QStringLiteral("Alarm settings"));
    m_cbAlarm = checkBox("cbAlarm", QStringLiteral("&Enable alarms?"), &Options::playAlarm);
    m_cbDoubleClick = checkBox("cbDoubleClick",
                               QStringLiteral("Double click required to clear alarm popup screen?"),
                               &Options::doubleClick);
    // Kept and written back, never shown.
    m_cbDoubleClick->setVisible(false);
    m_edMin = new QSpinBox(page);
    m_edMin->setObjectName(QStringLiteral("edMin"));
    m_edMin->setRange(Options::kMinAlarmMin, Options::kMaxAlarmMin);
    auto *lblSound = label(page, "lblSound", QStringLiteral("S&ound alarm"), m_edMin);
    auto *lblMinutes
        = label(page, "lblMinutes", QStringLiteral("minutes ahead of scheduled event"));
    m_rbSystemSound = radio("rbSystemSound", QStringLiteral("Use system sound?"));
    m_rbPlayAlarmSound
        = radio("rbPlayAlarmSound", QStringLiteral("Play sound file (requires speakers)?"));
    // Kept as a member, unlike the other two button groups, because updateControls has to lift its
    // exclusiveness for a moment.
    m_soundGroup = new QButtonGroup(this);
    m_soundGroup->addButton(m_rbSystemSound);
    m_soundGroup->addButton(m_rbPlayAlarmSound);
    m_edPath = new QLineEdit(page);
    m_edPath->setObjectName(QStringLiteral("edPath"));
    m_edPath->setMinimumWidth(260);
    auto *lblPath = label(page, "lblPath", QStringLiteral("MP3 or &Wav File:"), m_edPath);
    m_btAlarmBrowse = button("btAlarmBrowse", QStringLiteral("&Browse"));
    m_btTest = button("btTest", QStringLiteral("&Test"));
    m_cbRepeat = checkBox("cbRepeat", QStringLiteral("&Repeat alarm?"), &Options::repeatAlarm);

    // Widgets that depend on alarms being enabled. The "Enable alarms" box is left out of both
    // lists, as it would otherwise disable itself and could not be ticked again. The test button
    // is here and not with the sound file controls, so choosing the system sound does not disable
    // it.
    for (QWidget *w :
         std::initializer_list<QWidget *> {lblSound, lblMinutes, m_edMin, m_btTest, m_rbSystemSound,
                                           m_rbPlayAlarmSound, m_cbDoubleClick})
        setGroup(w, kAlarmGroup);
    // Widgets that have a use only when a sound file is played; soundChoiceRule switches exactly
    // these.
    for (QWidget *w :
         std::initializer_list<QWidget *> {lblPath, m_edPath, m_btAlarmBrowse, m_cbRepeat})
        setGroup(w, kSoundFileGroup);

    auto *minutes = new QHBoxLayout;
    minutes->addWidget(lblSound);
    minutes->addWidget(m_edMin);
    minutes->addWidget(lblMinutes);
    minutes->addStretch(1);
    auto *path = new QHBoxLayout;
    path->addWidget(m_edPath, 1);
    path->addWidget(m_btAlarmBrowse);
    path->addWidget(m_btTest);
    auto *alarm = new QVBoxLayout(grpAlarm);
    alarm->addWidget(m_cbAlarm);
    alarm->addLayout(minutes);
    alarm->addWidget(m_rbSystemSound);
    alarm->addWidget(m_rbPlayAlarmSound);
    alarm->addWidget(lblPath);
    alarm->addLayout(path);
    alarm->addWidget(m_cbRepeat);
    alarm->addWidget(m_cbDoubleClick);

    // The chimes carry no group tag, so they stay usable when alarms are turned off.
    m_cbHourChime = checkBox("cbHourChime", QStringLiteral("Play chime at the top of the hour?"),
                             &Options::hourChime);
    m_cbHalfChime = checkBox("cbHalfChime", QStringLiteral("Play chime on the half hour?"),
                             &Options::halfChime);
    m_btTestHour = button("btTestHour", QStringLiteral("Test hour chime"));
    m_btTestHalf = button("btTestHalf", QStringLiteral("Test half hour chime"));
    auto *chimes = new QGridLayout;
    chimes->addWidget(m_cbHourChime, 0, 0);
    chimes->addWidget(m_btTestHour, 0, 1);
    chimes->addWidget(m_cbHalfChime, 1, 0);
    chimes->addWidget(m_btTestHalf, 1, 1);
    chimes->setColumnStretch(0, 1);

    auto *note = label(page, "lblNote",
                       QStringLiteral("Note: A sound card and speakers are necessary in order to "
                                      "hear the chimes and alarm wav file."));
    note->setWordWrap(true);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(grpAlarm);
    layout->addSpacing(8);
    layout->addLayout(chimes);
    layout->addSpacing(8);
    layout->addWidget(note);
    layout->addStretch(1);
    return page;
}

QWidget *TfrmOptions::buildMiscPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsMisc"));

    auto *grpCategory = groupBox(page, "grpCategory", QStringLiteral("On New Tasks "));
    m_cbCategory = new QComboBox(page);
    m_cbCategory->setObjectName(QStringLiteral("cbCategory"));
    m_cbCategory->setEditable(true);
    // A typed category becomes the default without being added to the list, whose entries come
    // from the category file in fillCategories.
    m_cbCategory->setInsertPolicy(QComboBox::NoInsert);
    m_cbCategory->setMinimumWidth(200);
    auto *category = new QHBoxLayout(grpCategory);
    category->addWidget(
        label(page, "lblCategory", QStringLiteral("&Default category"), m_cbCategory));
    category->addWidget(m_cbCategory, 1);

    auto *grpConfirm = groupBox(page, "grpConfirm", QStringLiteral("Ask for confirmation when "));
    m_cbConfirm
        = checkBox("cbConfirm", QStringLiteral("D&eleting tasks/holidays"), &Options::confirm);
    m_cbDragConfirm
        = checkBox("cbDragConfirm", QStringLiteral("D&rag/dropping from grids to grid or calendar"),
                   &Options::dragConfirm);
    auto *confirm = new QVBoxLayout(grpConfirm);
    confirm->addWidget(m_cbConfirm);
    confirm->addWidget(m_cbDragConfirm);

    auto *grpStart = groupBox(page, "grpStart", QStringLiteral("When Oriel starts up "));
    // This box and the next are separate settings: autoStart is an option like the others, while
    // startAtSignIn also decides whether SaveSettings creates or removes the sign-in entry.
    m_cbStartInTray = checkBox("cbStartInTray",
                               QStringLiteral("&Start in system tray, main screen is bypassed"),
                               &Options::autoStart);
    m_cbStartup = checkBox("cbStartup", QStringLiteral("&Oriel placed in system tray on reboot"),
                           &Options::startAtSignIn);
    auto *start = new QVBoxLayout(grpStart);
    start->addWidget(m_cbStartInTray);
    start->addWidget(m_cbStartup);

    auto *grpPopup
        = groupBox(page, "grpPopup", QStringLiteral("When mouse is moved over the calendars "));
    m_cbPopup = checkBox("cbPopup", QStringLiteral("Display a &popup summary of events "),
                         &Options::qPopup);
    auto *popup = new QVBoxLayout(grpPopup);
    popup->addWidget(m_cbPopup);

    auto *grpExit = groupBox(page, "grpExit",
                             QStringLiteral("When ALT+F4 or close window button is pressed "));
    m_rbExit = radio("rbExit", QStringLiteral("Exit Oriel"));
    m_rbMinimize = radio("rbMinimize", QStringLiteral("Minimize Oriel"));
    auto *exitGroup = new QButtonGroup(this);
    exitGroup->addButton(m_rbExit);
    exitGroup->addButton(m_rbMinimize);
    auto *exit = new QHBoxLayout(grpExit);
    exit->addWidget(m_rbExit);
    exit->addWidget(m_rbMinimize);
    exit->addStretch(1);

    auto *grpIcon = groupBox(page, "grpIcon", QStringLiteral("Icon appearance in system tray"));
    m_cbIconDay = checkBox("cbIconDay", QStringLiteral("Change icon to match day of month?"),
                           &Options::qIcons);
    m_imgIconDay = label(page, "imgIconDay", QString());
    // Matches the 32 by 32 pixmap that updateIconSample draws, and keeps the space reserved until
    // the first show fills it.
    m_imgIconDay->setFixedSize(32, 32);
    m_imgIconDay->setAccessibleName(QStringLiteral("Day-of-month icon sample"));
    auto *icon = new QHBoxLayout(grpIcon);
    icon->addWidget(m_cbIconDay, 1);
    icon->addWidget(m_imgIconDay);

    auto *grpIcsCopy = groupBox(page, "grpIcsCopy", QStringLiteral("For other calendars "));
    m_cbIcsCopy = checkBox("cbIcsCopy", QStringLiteral("&Keep an iCalendar copy up to date"),
                           &Options::icalCopy);
    m_edIcsCopy = new QLineEdit(page);
    m_edIcsCopy->setObjectName(QStringLiteral("edIcsCopy"));
    m_edIcsCopy->setAccessibleName(QStringLiteral("iCalendar copy file"));
    auto *btIcsCopy = new QPushButton(QStringLiteral("Bro&wse..."), page);
    btIcsCopy->setObjectName(QStringLiteral("btIcsCopy"));
    // This signal comes for typed text and for setText alike, so a path picked with the browse
    // button reaches the option through the same connection.
    connect(m_edIcsCopy, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_options.icalCopyPath = text; });
    connect(btIcsCopy, &QPushButton::clicked, this, [this] {
        const QString path
            = m_context.prompts.saveFile(QStringLiteral("iCalendar copy"), m_edIcsCopy->text(),
                                         QStringLiteral("iCalendar files (*.ics);;All files (*)"));
        // An empty answer leaves the present path alone.
        if (!path.isEmpty())
            m_edIcsCopy->setText(path);
    });
    auto *icsCopy = new QGridLayout(grpIcsCopy);
    icsCopy->addWidget(m_cbIcsCopy, 0, 0, 1, 2);
    icsCopy->addWidget(m_edIcsCopy, 1, 0);
    icsCopy->addWidget(btIcsCopy, 1, 1);

    auto *layout = new QVBoxLayout(page);
    for (QWidget *g : std::initializer_list<QWidget *> {grpCategory, grpConfirm, grpStart, grpPopup,
                                                        grpExit, grpIcon, grpIcsCopy})
        layout->addWidget(g);
    layout->addStretch(1);
    return page;
}

// ---- reactions --------------------------------------------------------------------------

void TfrmOptions::connectReactions()
{
    connect(m_cbShadow, &QCheckBox::toggled, this, [this](bool on) {
        // During loading updateControls styles the title itself once the box is set, so nothing is
        // lost by leaving here.
        if (m_loading)
            return;
        applyTitleStyle();
        Q_EMIT shadowsChanged(on);
    });
    connect(m_cbStrikeout, &QCheckBox::toggled, this, [this] {
        // The visibility test also keeps the signal back when the box is changed from code while
        // the dialog is closed.
        if (!m_loading && isVisible())
            Q_EMIT strikeOutChanged();
    });
    for (QCheckBox *box : {m_cbColorDone, m_cbColorNotDone, m_cbHoliday}) {
        connect(box, &QCheckBox::toggled, this, [this] {
            if (!m_loading)
                Q_EMIT recolourCalendars();
        });
    }
    connect(m_cbCurrentMonth, &QCheckBox::toggled, this, [this](bool on) {
        if (m_loading)
            return;
        // Turning the box off sends two signals, and their order is fixed: the pass with false
        // first, then the one that takes the background off.
        Q_EMIT monthColourPass(on);
        if (!on)
            Q_EMIT monthBackgroundOff();
    });

    connect(m_pnlDone, &ColourPanel::clicked, this, [this] {
        taskColourClick(m_pnlDone, QStringLiteral("Set color for DONE tasks"),
                        &Options::doneColorFG, &Options::doneColorBG);
    });
    connect(m_pnlNotDone, &ColourPanel::clicked, this, [this] {
        taskColourClick(m_pnlNotDone, QStringLiteral("Set color for NOT DONE tasks"),
                        &Options::notDoneColorFG, &Options::notDoneColorBG);
    });
    connect(m_pnlHoliday, &ColourPanel::clicked, this, [this] {
        taskColourClick(m_pnlHoliday, QStringLiteral("Set color for Holidays"),
                        &Options::holidayColorFG, &Options::holidayColorBG);
    });
    connect(m_pnlMonth, &ColourPanel::clicked, this, &TfrmOptions::pnlMonthClick);
    connect(m_pnlHint, &ColourPanel::clicked, this, &TfrmOptions::pnlHintClick);

    // Only one button of each pair needs a handler. Choosing Monday unchecks Sunday, which arrives
    // here as false, and the exit choice on the next line works the same way.
    connect(m_rbSun, &QRadioButton::toggled, this, [this](bool on) { m_options.sunday = on; });
    connect(m_rbExit, &QRadioButton::toggled, this, [this](bool on) { m_options.exitF4 = on; });

    connect(m_btCalFont, &QPushButton::clicked, this,
            [this] { fontClick(m_btCalFont, &Options::calFont); });
    connect(m_btGridFont, &QPushButton::clicked, this,
            [this] { fontClick(m_btGridFont, &Options::gridFont); });
    connect(m_btHeader, &QPushButton::clicked, this, &TfrmOptions::btHeaderClick);
    connect(m_edRowHeight, &QSpinBox::valueChanged, this, [this](int v) {
        // The option is written even during loading; only the signal waits, and ReadSettings sends
        // it once when it has finished.
        m_options.rowHeight = v;
        if (!m_loading)
            Q_EMIT rowHeightChanged(v);
    });

    connect(m_cbAlarm, &QCheckBox::toggled, this, [this] {
        if (!m_loading)
            alarmRule();
    });
    connect(m_edMin, &QSpinBox::valueChanged, this, [this](int v) { m_options.alarmMin = v; });
    for (QRadioButton *rb : {m_rbSystemSound, m_rbPlayAlarmSound}) {
        connect(rb, &QRadioButton::toggled, this, [this] {
            // Changing the choice toggles both buttons, so this runs twice. Both fields are read
            // from the buttons each time, which leaves the final state in place after the second
            // run.
            m_options.sysSound = m_rbSystemSound->isChecked();
            m_options.playAlarmSound = m_rbPlayAlarmSound->isChecked();
        });
        // The clicked signal, unlike toggled, does not come from setChecked, so the sound file
        // controls are switched when the user chooses and not while settings are being loaded.
        connect(rb, &QRadioButton::clicked, this, &TfrmOptions::soundChoiceRule);
    }
    connect(m_edPath, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_options.alarmPath = text; });
    connect(m_btAlarmBrowse, &QPushButton::clicked, this, &TfrmOptions::browseAlarmSound);
    connect(m_btTest, &QPushButton::clicked, this, &TfrmOptions::testAlarmSound);
    connect(m_btTestHour, &QPushButton::clicked, this, [this] { Q_EMIT testChime(true); });
    connect(m_btTestHalf, &QPushButton::clicked, this, [this] { Q_EMIT testChime(false); });

    // Follows the text in the edit field rather than the selected entry, so both a typed category
    // and one picked from the list are recorded.
    connect(m_cbCategory, &QComboBox::editTextChanged, this,
            [this](const QString &text) { m_options.category = text; });
}

void TfrmOptions::taskColourClick(ColourPanel *panel, const QString &caption, int Options::*fg,
                                  int Options::*bg)
{
    // The two member pointers let one method serve done, not-done and holiday colours. The dialog
    // starts from what the panel shows, and the options change only if it is accepted: for done
    // tasks, fg and bg are doneColorFG and doneColorBG.
    TfrmColor dialog(TfrmColor::Mode::TaskColours, caption, m_context.prompts, this);
    dialog.setForeground(panel->foreground());
    dialog.setBackground(panel->background());
    if (dialog.exec() == QDialog::Accepted) {
        m_options.*fg = dialog.foreground();
        m_options.*bg = dialog.background();
        panel->setColours(m_options.*fg, m_options.*bg);
        // The filter window takes the done and not-done colours, so a change of the holiday
        // colours does not concern it.
        if (panel == m_pnlDone || panel == m_pnlNotDone) {
            copyColoursToFilter();
            Q_EMIT doneColoursChanged();
        }
    }
    // Sent after a cancelled dialog too, in which case the calendars are redrawn in the unchanged
    // colours.
    Q_EMIT recolourCalendars();
}

void TfrmOptions::pnlMonthClick()
{
    TfrmColor dialog(TfrmColor::Mode::Month, QStringLiteral("Set color for Current Month"),
                     m_context.prompts, this);
    // Only the background is passed on and taken back, since month mode hides the text colour
    // picker. The panel's own foreground is kept below.
    dialog.setBackground(m_pnlMonth->background());
    if (dialog.exec() == QDialog::Accepted) {
        m_options.monthColorBG = dialog.background();
        m_pnlMonth->setColours(m_pnlMonth->foreground(), m_options.monthColorBG);
    }
    Q_EMIT recolourCalendars();
    // The recolouring signal above goes out whatever the state of the box. If the month colour is
    // switched off, the background is taken away again afterwards, so this signal has to come
    // second.
    if (!m_cbCurrentMonth->isChecked())
        Q_EMIT monthBackgroundOff();
}

void TfrmOptions::pnlHintClick()
{
    TfrmColor dialog(TfrmColor::Mode::Hint, QStringLiteral("Set color for Hints"),
                     m_context.prompts, this);
    dialog.setForeground(m_pnlHint->foreground());
    dialog.setBackground(m_pnlHint->background());
    if (dialog.exec() == QDialog::Accepted) {
        m_options.hintColorFG = dialog.foreground();
        m_options.hintColorBG = dialog.background();
        m_pnlHint->setColours(m_options.hintColorFG, m_options.hintColorBG);
    }
    // Like the calendar signal, this is sent whether the dialog was accepted or cancelled.
    Q_EMIT hintColoursChanged();
}

void TfrmOptions::fontClick(QPushButton *button, FontChoice Options::*field)
{
    // The prompt starts from the current font, and an empty result leaves the option, the button
    // and the program's display as they are.
    const std::optional<FontChoice> chosen = m_context.prompts.chooseFont(m_options.*field);
    if (!chosen)
        return;
    m_options.*field = *chosen;
    button->setFont(buttonFont(*chosen, font()));
    // The field tells which display has to follow. Anything other than calFont is reported as a
    // grid font change, so a third font passed to this method would need a branch of its own.
    if (field == &Options::calFont)
        Q_EMIT calendarFontChanged();
    else
        Q_EMIT gridFontChanged();
}

void TfrmOptions::btHeaderClick()
{
    const std::optional<FontChoice> chosen = m_context.prompts.chooseFont(m_options.titleFont);
    if (!chosen)
        return;
    m_options.titleFont = *chosen;
    // The dialog's title takes the chosen font at its full size, as a direct preview, while the
    // button shows only name and style. No signal is sent for this font.
    m_lblTitle->setFont(toQFont(*chosen));
    applyFontsToButtons();
}

// ---- rules ------------------------------------------------------------------------------

void TfrmOptions::applyTitleStyle()
{
    m_lblTitle->applyShadowRule(m_cbShadow->isChecked());
}

void TfrmOptions::applyFontsToButtons()
{
    m_btCalFont->setFont(buttonFont(m_options.calFont, font()));
    m_btGridFont->setFont(buttonFont(m_options.gridFont, font()));
    // The header button takes the title font's name and style, not its size.
    QFont header = toQFont(m_options.titleFont);
    // QFont reports -1 as point size when the font was set in pixels; 9 points is used in that
    // case.
    header.setPointSize(font().pointSize() > 0 ? font().pointSize() : 9);
    m_btHeader->setFont(header);
}

void TfrmOptions::copyColoursToFilter()
{
    // Without a filter window there is nothing to update. The colours are not lost, because
    // setFilterWindow copies them as soon as a window is given.
    if (!m_filterWindow)
        return;
    m_filterWindow->setDoneColours(m_options.doneColorFG, m_options.doneColorBG);
    m_filterWindow->setNotDoneColours(m_options.notDoneColorFG, m_options.notDoneColorBG);
}

void TfrmOptions::soundChoiceRule()
{
    const bool on = m_rbPlayAlarmSound->isChecked();
    for (QWidget *w : findChildren<QWidget *>()) {
        // Only the sound file group is touched, so the choice between the two sounds, the minutes
        // and the test button keep their state.
        if (w->property("group").toInt() == kSoundFileGroup)
            w->setEnabled(on);
    }
}

void TfrmOptions::alarmRule()
{
    const bool on = m_cbAlarm->isChecked();
    for (QWidget *w : findChildren<QWidget *>()) {
        // A threshold rather than one value, so that several groups can be switched together.
        // Untagged widgets read as 0 and stay below it.
        if (w->property("group").toInt() > 98)
            w->setEnabled(on);
    }
}

void TfrmOptions::fillCategories()
{
    // The wanted text is kept aside because clearing and refilling the list changes the edit
    // field; it is put back at the end. It need not be one of the entries.
    const QString text = m_options.category;
    // If the file cannot be read the list is simply empty, and the default category still appears
    // in the edit field.
    QStringList lines = CategoryFiles::read(
                            pathJoin(m_context.dataFolder, QLatin1String(CategoryFiles::kAllName)))
                            .value_or(QStringList());
    // Case is ignored, and the stable sort keeps entries that differ only in case, such as "Work"
    // and "work", in the order of the file.
    std::stable_sort(lines.begin(), lines.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    // Without the blocker the clear() below would report an empty text, and the handler in
    // connectReactions would store that as the category.
    const QSignalBlocker block(m_cbCategory);
    m_cbCategory->clear();
    m_cbCategory->addItems(lines);
    m_cbCategory->setEditText(text);
}

void TfrmOptions::updateIconSample()
{
    // Taken from the context's clock at each show, so the sample carries the current day.
    const int day = m_context.clock.now().date().day();
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    // The half-pixel offsets centre the one-pixel outline on whole pixels: the frame from 1.5 to
    // 30.5 covers pixels 1 to 30.
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 3, 3);
    p.setBrush(QColor(200, 30, 30));
    p.drawRect(QRectF(1.5, 1.5, 29, 8));
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(15);
    p.setFont(f);
    p.setPen(Qt::black);
    // The number is centred in the part below the red band, rows 9 to 30.
    p.drawText(QRect(0, 9, 32, 22), Qt::AlignCenter, QString::number(day));
    // The painter has to let go of the pixmap before the label takes it.
    p.end();
    m_imgIconDay->setPixmap(pm);
}

// ---- loading and saving -----------------------------------------------------------------

void TfrmOptions::updateControls()
{
    // The earlier state is restored at the end instead of false, because ReadSettings calls this
    // with loading already switched on and needs it to remain so.
    const bool wasLoading = m_loading;
    m_loading = true;
    // Setting a control writes it back into the options: work from a copy.
    const Options o = m_options;
    // Covers the boxes that checkBox tied to a field, including the hidden double-click box; a new
    // one needs no line here.
    for (const auto &[box, field] : m_flagBoxes)
        box->setChecked(o.*field);
    m_pnlHint->setColours(o.hintColorFG, o.hintColorBG);
    m_pnlDone->setColours(o.doneColorFG, o.doneColorBG);
    m_pnlNotDone->setColours(o.notDoneColorFG, o.notDoneColorBG);
    m_pnlHoliday->setColours(o.holidayColorFG, o.holidayColorBG);
    // Only a background is stored for the month, so the panel's text is set to 0, which is black.
    m_pnlMonth->setColours(0, o.monthColorBG);
    m_rbSun->setChecked(o.sunday);
    m_rbMon->setChecked(!o.sunday);
    m_edRowHeight->setValue(o.rowHeight);
    m_edMin->setValue(o.alarmMin);
    // Both stored as no leaves neither chosen; both yes, the sound file wins.
    m_soundGroup->setExclusive(false);
    // An exclusive group refuses to uncheck its checked button, which is why the rule is lifted
    // around these two lines. With sysSound and playAlarmSound both true, the first button gets
    // true && !true, which is false, and the second gets true.
    m_rbSystemSound->setChecked(o.sysSound && !o.playAlarmSound);
    m_rbPlayAlarmSound->setChecked(o.playAlarmSound);
    m_soundGroup->setExclusive(true);
    m_edPath->setText(o.alarmPath);
    // Sets just the text; the entries themselves are read when the dialog is shown.
    m_cbCategory->setEditText(o.category);
    m_edIcsCopy->setText(o.icalCopyPath);
    m_rbExit->setChecked(o.exitF4);
    m_rbMinimize->setChecked(!o.exitF4);
    m_lblTitle->setFont(toQFont(o.titleFont));
    // The buttons and the title style are set directly, as the handlers that would do it hold back
    // during loading.
    applyFontsToButtons();
    applyTitleStyle();
    m_loading = wasLoading;
}

void TfrmOptions::ReadSettings()
{
    m_loading = true;
    m_options = Options::load(m_context.settings, m_context.dataFolder);
    // The box shows whether the sign-in entry really exists, whatever the stored settings say. On
    // a first run it is ticked even without an entry, and the next SaveSettings then creates one.
    m_options.startAtSignIn = Autostart::exists() || m_options.isFirstTime();
    updateControls();
    m_loading = false;
    // The handlers were silent while loading, so the font and row height signals are sent here
    // once each, even if the values did not change. This comes after loading has ended, when
    // options and controls agree.
    Q_EMIT calendarFontChanged();
    Q_EMIT gridFontChanged();
    Q_EMIT rowHeightChanged(m_options.rowHeight);
    copyColoursToFilter();
}

bool TfrmOptions::SaveSettings()
{
    const Options::SaveResult result = m_options.saveAll(m_context.settings);
    // The field in memory is changed only once the marker has been written; after a failed write
    // it keeps its old value.
    if (result.firstTimeWritten)
        m_options.firstTime = QStringLiteral("first");
    // Both parts must have succeeded: a written marker with incomplete settings still counts as a
    // failure and brings up the message.
    const bool ok = result.firstTimeWritten && result.complete;
    if (!ok)
        m_context.prompts.error(
            QStringLiteral("Oriel is attempting to save your settings in the registry under the "
                           "key %1.  Perhaps an anti-virus program is disallowing legitimate use "
                           "of the windows registry?")
                .arg(m_context.settings.location()));

    const QString entry = Autostart::entryPath();
    // Done even if storing the settings failed, as the two do not depend on each other. The entry
    // is created or removed at each save, not just when the box has changed, so one call can show
    // two error messages.
    const bool entryOk = m_options.startAtSignIn
        ? Autostart::create(QCoreApplication::applicationFilePath(), entry)
        : Autostart::remove(entry);
    if (!entryOk)
        m_context.prompts.error(QStringLiteral("The start-at-sign-in entry \"%1\" could not be %2.")
                                    .arg(entry,
                                         m_options.startAtSignIn ? QStringLiteral("written")
                                                                 : QStringLiteral("deleted")));
    return ok && entryOk;
}

void TfrmOptions::setPopupSummary(bool on)
{
    // Ticking the box writes qPopup through the connection made in checkBox. The save that follows
    // stores the whole of m_options, so other changes held there are written as well.
    m_cbPopup->setChecked(on);
    SaveSettings();
}

void TfrmOptions::setAlarmPath(const QString &path)
{
    // Goes through the edit field, whose textChanged handler stores the path, so that field and
    // option stay the same.
    m_edPath->setText(path);
}

void TfrmOptions::setFilterWindow(TfrmFilter *filter)
{
    m_filterWindow = filter;
    // Brings a newly given window up to date at once, as it may have missed earlier colour
    // changes. A null pointer is allowed and ends the copying.
    copyColoursToFilter();
}

void TfrmOptions::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred on the first show only; later shows leave the dialog where the user has put it.
    if (!m_centred) {
        m_centred = true;
        if (const QScreen *s = screen())
            move(s->availableGeometry().center() - rect().center());
    }
    // Loading skips both rules, so the enabled states are worked out here at each show. The alarm
    // rule comes second and has the last word on widgets that both rules reach.
    soundChoiceRule();
    alarmRule();
    // Read again at each show, so changes made to the category file in the meantime appear in the
    // list.
    fillCategories();
    updateIconSample();
}
