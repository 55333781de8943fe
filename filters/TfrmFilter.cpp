/*
 * Lets the user choose which categories and done states are shown, putting each choice into the
 * TaskFilter at once, so leaving with Escape does not undo it there. The constructor builds the
 * widgets and loads the category files and saved flags; each later showing passes through
 * FormShow. Rows of the list match the filter's entries by index, so a change made to the filter
 * is followed by fillList to redraw the rows and cbWhatClickCheck to refresh the title. Ticks
 * reach the disk on OK, on Filters off and in UpdateFilterList, the two flags whenever done runs.
 */
#include "TfrmFilter.h"

#include "filters/CategoryFiles.h"
#include "filters/TaskFilter.h"
#include "platform/DesktopColour.h"
#include "settings/ColourPanel.h"
#include "settings/SettingsStore.h"
#include "store/Utility.h"
#include "widgets/ShadowTitle.h"
#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString kFilterSection = QStringLiteral("Filter");

// Uses full Unicode case folding, wider than the ASCII folding of TaskFilter::indexOf: "É" and "é"
// are the same here but different there. Duplicate lines collapse into one member.
QSet<QString> foldedSet(const QStringList &lines)
{
    QSet<QString> set;
    set.reserve(lines.size());
    for (const QString &line : lines)
        set.insert(line.toCaseFolded());
    return set;
}

} // namespace

TfrmFilter::TfrmFilter(TaskFilter &filter, const AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_filter(filter)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmFilter"));
    setWindowTitle(QStringLiteral("Task Filters"));
    // The widgets must exist before the steps below, which fill the list, set the title and size
    // the window from its layout.
    buildLayout();
    restorePlacement();
    LoadUpFilterLists();
    // The filter is set directly because the check boxes start unchecked and emit toggled only on
    // a change: a saved "false" would otherwise never reach the filter, whose flags start as true.
    m_filter.setShowDone(m_context.settings.readFlag(kFilterSection, QStringLiteral("Done"), true));
    m_filter.setShowNotDone(
        m_context.settings.readFlag(kFilterSection, QStringLiteral("NotDone"), true));
    m_cbDone->setChecked(m_filter.showDone());
    m_cbNotDone->setChecked(m_filter.showNotDone());
    cbWhatClickCheck();
}

TfrmFilter::~TfrmFilter()
{
    // Placement is saved once, when the dialog is destroyed, and not at each close; the widget is
    // still whole at this point because the base destructors run after this body.
    savePlacement();
}

void TfrmFilter::buildLayout()
{
    m_lblTitle = new ShadowTitle(QStringLiteral("Task Filters : Off"), this);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    applyTitleFont(FontChoice {QStringLiteral("Times New Roman"), 20}, true);

    m_cbWhat = new QListWidget(this);
    m_cbWhat->setObjectName(QStringLiteral("cbWhat"));
    m_cbWhat->setAccessibleName(QStringLiteral("Categories"));
    m_cbWhat->setViewMode(QListView::ListMode);
    // Items run across and then wrap, so with the grid from layoutColumns, about half the width
    // each, they form two columns filled row by row.
    m_cbWhat->setFlow(QListView::LeftToRight);
    m_cbWhat->setWrapping(true);
    m_cbWhat->setResizeMode(QListView::Adjust);
    m_cbWhat->setSelectionMode(QAbstractItemView::SingleSelection);
    m_cbWhat->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport is watched rather than the list, because its width is what the columns have to
    // fit and it also changes when a scroll bar comes or goes.
    m_cbWhat->viewport()->installEventFilter(this);
    connect(m_cbWhat, &QListWidget::itemChanged, this, &TfrmFilter::cbWhatItemChanged);

    m_cbDone = new QCheckBox(QStringLiteral("     &Done "), this);
    m_cbDone->setObjectName(QStringLiteral("cbDone"));
    m_cbNotDone = new QCheckBox(QStringLiteral("       &Not done items"), this);
    m_cbNotDone->setObjectName(QStringLiteral("cbNotDone"));
    connect(m_cbDone, &QCheckBox::toggled, this, [this](bool on) {
        m_filter.setShowDone(on);
        cbWhatClickCheck();
    });
    connect(m_cbNotDone, &QCheckBox::toggled, this, [this](bool on) {
        m_filter.setShowNotDone(on);
        cbWhatClickCheck();
    });
    // Both check boxes have to exist by now, since makeDonePanel moves each one into its panel.
    m_pnlNotDone = makeDonePanel(QStringLiteral("pnlNotDone"), QStringLiteral("Not Done Items"),
                                 m_cbNotDone);
    m_pnlDone = makeDonePanel(QStringLiteral("pnlDone"), QStringLiteral("Done Items"), m_cbDone);
    // Red and aqua until the options hand over their colours.
    setNotDoneColours(16777215, 255);
    setDoneColours(0, 16776960);

    auto button = [this](const char *name, const QString &text, const QString &hint) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // Buttons in a dialog are auto-default unless told otherwise, and the focused one would
        // then take Enter; this leaves Enter to OK.
        b->setAutoDefault(false);
        if (!hint.isEmpty())
            b->setToolTip(hint);
        return b;
    };
    m_btSelect
        = button("btSelect", QStringLiteral("&All"), QStringLiteral("Select all categories"));
    m_btDeselect
        = button("btDeselect", QStringLiteral("&None"), QStringLiteral("Clear all categories"));
    m_btOff = button("btOff", QStringLiteral("&Filters off"), QString());
    m_btOK = button("btOK", QStringLiteral("OK"), QString());
    m_btOK->setDefault(true);
    m_btHelp = button("btHelp", QStringLiteral("&Help"), QString());
    connect(m_btSelect, &QPushButton::clicked, this, &TfrmFilter::btSelectClick);
    connect(m_btDeselect, &QPushButton::clicked, this, &TfrmFilter::btDeselectClick);
    connect(m_btOff, &QPushButton::clicked, this, &TfrmFilter::btOffClick);
    connect(m_btOK, &QPushButton::clicked, this, &TfrmFilter::btOKClick);
    connect(m_btHelp, &QPushButton::clicked, this, [this] { Q_EMIT helpRequested(kHelpTopic); });

    auto *side = new QVBoxLayout;
    side->addWidget(m_btSelect);
    side->addWidget(m_btDeselect);
    side->addSpacing(12);
    side->addWidget(m_btOff);
    side->addStretch(1);

    auto *lists = new QHBoxLayout;
    lists->addWidget(m_cbWhat, 1);
    lists->addLayout(side);

    auto *panels = new QHBoxLayout;
    panels->addWidget(m_pnlNotDone, 1);
    panels->addWidget(m_pnlDone, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btOK);
    buttons->addWidget(m_btHelp);

    auto *root = new QVBoxLayout(this);
    root->addWidget(m_lblTitle);
    root->addLayout(lists, 1);
    root->addLayout(panels);
    root->addLayout(buttons);

    // The order is spelled out because it differs from the order of creation: Not done comes
    // before Done, as the panels stand on screen.
    setTabOrder(m_cbWhat, m_btSelect);
    setTabOrder(m_btSelect, m_btDeselect);
    setTabOrder(m_btDeselect, m_btOff);
    setTabOrder(m_btOff, m_cbNotDone);
    setTabOrder(m_cbNotDone, m_cbDone);
    setTabOrder(m_cbDone, m_btOK);
    setTabOrder(m_btOK, m_btHelp);
}

ColourPanel *TfrmFilter::makeDonePanel(const QString &name, const QString &caption, QCheckBox *box)
{
    // The caption's first letter is shown underlined but has no shortcut of its own: the
    // check box on the panel carries it.
    auto *panel
        = new ColourPanel(QStringLiteral("<u>%1</u>%2").arg(caption.left(1), caption.mid(1)), this);
    panel->setObjectName(name);
    panel->setTextFormat(Qt::RichText);
    // The check box sits on the upper half, the caption below it.
    panel->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    panel->setMargin(4);
    panel->setFocusPolicy(Qt::NoFocus);
    auto *inner = new QVBoxLayout(panel);
    // The bottom margin keeps one line of text plus 8 pixels free, so the check box does not cover
    // the caption that the panel draws itself.
    inner->setContentsMargins(6, 4, 6, panel->fontMetrics().height() + 8);
    box->setParent(panel);
    inner->addWidget(box);
    panel->setMinimumHeight(box->sizeHint().height() + panel->fontMetrics().height() + 16);
    // The click only toggles the box; the box's own toggled handler then updates the filter and
    // the title.
    connect(panel, &ColourPanel::clicked, box, &QCheckBox::toggle);
    return panel;
}

void TfrmFilter::applyTitleFont(const FontChoice &font, bool shadows)
{
    m_lblTitle->setFont(toQFont(font));
    m_lblTitle->applyShadowRule(shadows);
}

namespace {

// The box's caption takes the panel's text colour; its tick box keeps the usual colours so
// that the tick stays visible on any panel colour.
void colourCaption(QCheckBox *box, int foreground)
{
    // This is the application's palette for check boxes, not the box's current one, so colours set
    // by an earlier call do not carry over.
    const QPalette app = QApplication::palette(box);
    QPalette pal = app;
    // Named one by one: roles left unset would follow the coloured panel.
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Text, QPalette::Button,
                                           QPalette::ButtonText, QPalette::Highlight}) {
        pal.setColor(QPalette::Active, role, app.color(QPalette::Active, role));
        pal.setColor(QPalette::Inactive, role, app.color(QPalette::Inactive, role));
        pal.setColor(QPalette::Disabled, role, app.color(QPalette::Disabled, role));
    }
    // With no colour group named, the colour applies to the active, inactive and disabled states
    // alike.
    pal.setColor(QPalette::WindowText, fromDesktopColour(foreground));
    box->setPalette(pal);
}

} // namespace

void TfrmFilter::setDoneColours(int foreground, int background)
{
    m_pnlDone->setColours(foreground, background);
    colourCaption(m_cbDone, foreground);
}

void TfrmFilter::setNotDoneColours(int foreground, int background)
{
    m_pnlNotDone->setColours(foreground, background);
    colourCaption(m_cbNotDone, foreground);
}

QString TfrmFilter::dataPath(const char *name) const
{
    return pathJoin(m_context.dataFolder, QLatin1String(name));
}

const WindowPlacement &TfrmFilter::placement()
{
    // Restoring and saving share this one object, so they cannot drift apart in their keys; being
    // static, it outlives the reference returned.
    static const WindowPlacement place {.leftKey = "FilterLeft11",
                                        .topKey = "FilterTop11",
                                        .widthKey = "FilterWidth11",
                                        .heightKey = "FilterHeight11",
                                        .defaultPlace = QPoint(100, 100),
                                        .defaultSize = QSize(500, 400)};
    return place;
}

void TfrmFilter::restorePlacement()
{
    // The minimum size comes from the layout, so this has to run after buildLayout.
    placement().restore(this, m_context.settings, minimumSizeHint());
}

void TfrmFilter::savePlacement()
{
    if (!placement().save(this, m_context.settings))
        m_context.prompts.error(
            QStringLiteral("The place of the task filters could not be saved in ")
            + m_context.settings.location());
}

void TfrmFilter::LoadUpFilterLists()
{
    const std::optional<QStringList> all = CategoryFiles::read(dataPath(CategoryFiles::kAllName));
    std::optional<QStringList> ticks = CategoryFiles::read(dataPath(CategoryFiles::kTickedName));
    // A missing ticks file means that every category starts ticked. An empty one is a different
    // case: it reads as a list without lines, so nothing is ticked.
    if (!ticks)
        ticks = all;
    const QSet<QString> ticked = foldedSet(ticks.value_or(QStringList()));
    std::vector<TaskFilter::Entry> entries;
    // The ticks are only looked up, never listed: without the full list there are no entries, even
    // if the ticks file could be read.
    if (all) {
        entries.reserve(static_cast<size_t>(all->size()));
        for (const QString &c : *all)
            entries.push_back({c, ticked.contains(c.toCaseFolded())});
    }
    m_filter.setEntries(std::move(entries));
    fillList();
    cbWhatClickCheck();
}

void TfrmFilter::FormShow()
{
    // When the ticks file cannot be read, the filter's own categories take its place and every
    // entry becomes ticked. Otherwise an entry that was unticked and left with Escape comes back
    // ticked if the file still names it, while one ticked but not saved stays ticked.
    const std::optional<QStringList> yyy
        = CategoryFiles::read(dataPath(CategoryFiles::kTickedName));
    // Ticks are only added here, never taken away.
    const QSet<QString> ticked = foldedSet(yyy ? *yyy : m_filter.categories());
    // The reference stays valid through the loop because setTicked changes entries in place and
    // never resizes the list.
    const auto &entries = m_filter.entries();
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        if (ticked.contains(entries[static_cast<size_t>(i)].category.toCaseFolded()))
            m_filter.setTicked(i, true);
    }
    m_cbDone->setChecked(m_filter.showDone());
    m_cbNotDone->setChecked(m_filter.showNotDone());
    fillList();
    cbWhatClickCheck();
}

void TfrmFilter::fillList()
{
    // Setting a check state on an item already in the list emits itemChanged; the flag keeps
    // cbWhatItemChanged from treating the refill as the user's ticks.
    m_filling = true;
    m_cbWhat->clear();
    for (const TaskFilter::Entry &e : m_filter.entries()) {
        auto *item = new QListWidgetItem(e.category, m_cbWhat);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // A list item shows a check box only once a state has been set, so unticked entries need
        // this call too.
        item->setCheckState(e.ticked ? Qt::Checked : Qt::Unchecked);
    }
    m_filling = false;
    layoutColumns();
}

void TfrmFilter::layoutColumns()
{
    // The list keeps room for a vertical scroll bar when it lays out its rows.
    const int room = m_cbWhat->viewport()->width()
        - m_cbWhat->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_cbWhat) - 4;
    // A room of 300 pixels gives columns of 150; the floor of 40 keeps the grid usable when the
    // viewport is very narrow or not yet laid out.
    const int width = std::max(40, room / 2);
    const int height = m_cbWhat->fontMetrics().height() + 6;
    // A new layout can show or hide the scroll bar, which resizes the viewport and leads back here
    // through eventFilter; stopping at an unchanged grid avoids needless rounds.
    if (m_cbWhat->gridSize() == QSize(width, height))
        return;
    m_cbWhat->setGridSize(QSize(width, height));
    m_cbWhat->doItemsLayout();
}

bool TfrmFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_cbWhat->viewport() && event->type() == QEvent::Resize)
        layoutColumns();
    return QDialog::eventFilter(watched, event);
}

void TfrmFilter::cbWhatItemChanged(QListWidgetItem *item)
{
    if (m_filling)
        return;
    // The row serves as the entry's index because fillList adds the items in the order of the
    // entries.
    m_filter.setTicked(m_cbWhat->row(item), item->checkState() == Qt::Checked);
    cbWhatClickCheck();
}

void TfrmFilter::cbWhatClickCheck()
{
    m_lblTitle->setText(m_filter.FiltersOn() ? QStringLiteral("Task Filters : On")
                                             : QStringLiteral("Task Filters : Off"));
}

void TfrmFilter::btSelectClick()
{
    // The filter has to change before fillList, which draws the ticks from it.
    m_filter.tickAll(true);
    fillList();
    cbWhatClickCheck();
}

void TfrmFilter::btDeselectClick()
{
    m_filter.tickAll(false);
    fillList();
    cbWhatClickCheck();
}

void TfrmFilter::btOffClick()
{
    // Checking the boxes is enough to set the filter's flags, since their toggled handlers do so;
    // a box already checked emits nothing, but then its flag is already on.
    m_cbDone->setChecked(true);
    m_cbNotDone->setChecked(true);
    m_filter.tickAll(true);
    fillList();
    cbWhatClickCheck();
    // Only the ticks are written here; the flags follow when accept reaches done.
    SaveCategories();
    accept();
}

void TfrmFilter::btOKClick()
{
    SaveCategories();
    // This is a warning and not a veto: the ticks are already saved, and the dialog still closes
    // with both kinds of task hidden.
    if (!m_cbDone->isChecked() && !m_cbNotDone->isChecked())
        m_context.prompts.error(QStringLiteral(
            "By un-checking both DONE and NOTDONE items you have effectively eliminated ALL "
            "tasks from appearing on the calendar.  New events will seem to disappear!"));
    accept();
}

void TfrmFilter::writeCategoryFile(const QString &name, const QStringList &lines)
{
    const QString path = pathJoin(m_context.dataFolder, name);
    // A failed write is reported but not passed back, so callers carry on and the filter in memory
    // keeps the choices.
    if (!CategoryFiles::write(path, lines))
        m_context.prompts.error(
            QStringLiteral("The category choices could not be saved in \"%1\".").arg(path));
}

void TfrmFilter::SaveCategories()
{
    writeCategoryFile(QLatin1String(CategoryFiles::kTickedName), m_filter.tickedCategories());
    // Sent after the write, so that a receiver which reads the ticks file meets the new state.
    Q_EMIT choicesSaved();
}

void TfrmFilter::UpdateFilterList(const QStringList &newList, const QStringList &deletedList)
{
    // Removals come first so that a category in both lists ends up present. When "work" is renamed
    // to "Work", adding first would find the old entry, add nothing, and the removal would then
    // drop it.
    for (const QString &gone : deletedList) {
        const int i = m_filter.indexOf(gone);
        if (i >= 0)
            m_filter.removeAt(i);
    }
    for (const QString &added : newList) {
        // New categories start ticked, so their tasks show at once; one that matches an existing
        // entry leaves that entry and its tick alone.
        if (m_filter.indexOf(added) < 0)
            m_filter.append(added, true);
    }
    fillList();
    cbWhatClickCheck();
    // Both files are rewritten because a removed category has to leave the ticks as well as the
    // full list.
    writeCategoryFile(QLatin1String(CategoryFiles::kTickedName), m_filter.tickedCategories());
    writeCategoryFile(QLatin1String(CategoryFiles::kAllName), m_filter.categories());
}

void TfrmFilter::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Qt also sends a show event when a minimised window is restored, so this refresh can run more
    // than once per opening.
    FormShow();
}

void TfrmFilter::keyPressEvent(QKeyEvent *event)
{
    // The window closes when Escape is let go, not when it goes down.
    if (event->key() == Qt::Key_Escape) {
        // The press is consumed because QDialog's own handler would reject the dialog at once;
        // keyReleaseEvent does the closing.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmFilter::keyReleaseEvent(QKeyEvent *event)
{
    // A held key can send repeated releases, and only the final one counts.
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat()) {
        event->accept();
        reject();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

void TfrmFilter::done(int result)
{
    // accept and reject both end here, so the flags are stored even when the dialog is left with
    // Escape. They are taken from the boxes, which the toggled handlers keep equal to the filter's
    // flags.
    m_context.settings.writeFlag(kFilterSection, QStringLiteral("Done"), m_cbDone->isChecked());
    m_context.settings.writeFlag(kFilterSection, QStringLiteral("NotDone"),
                                 m_cbNotDone->isChecked());
    QDialog::done(result);
}
