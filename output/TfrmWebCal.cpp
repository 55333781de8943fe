/*
 * Lets the user set up and publish the monthly calendar as web pages, with the WebCalendar in
 * m_cal doing the writing. Its choices are the shared state: showChoices copies them to the
 * controls, and readControls copies them back before each publication and when the dialog closes.
 * Colours and the heading's year fields are the exception, going into the choices as soon as they
 * change. Signals from the controls lead to applyVisibility, updateHeading and updateSample, and
 * m_showing keeps these from writing to the choices while showChoices is still filling the
 * controls.
 */
#include "output/TfrmWebCal.h"

#include "platform/Clock.h"
#include "platform/DesktopServices.h"
#include "platform/Prompts.h"
#include "settings/ColourPanel.h"
#include "settings/SettingsStore.h"
#include "store/TaskStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The wait cursor for as long as a publication runs, whatever way it ends.
struct WaitCursor
{
    // Override cursors form a stack, so each one set needs exactly one restore; the destructor
    // gives it on an early return or an exception too.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Returns its argument, so a widget can be created, named and stored in one expression. Widgets
// passed in without a parent get one when a layout takes them.
template<typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

// The order matters: the choices are read first, the controls are then built, and showChoices
// needs both. The month published is the current one until setMonthDate names another.
TfrmWebCal::TfrmWebCal(const TaskStore &store, const AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_cal(store)
{
    setObjectName(QStringLiteral("frmWebCal"));
    setWindowTitle(QStringLiteral("Publish Monthly Calendar as Web Page"));
    m_cal.choices = WebCalChoices::read(context.settings, context.dataFolder);
    m_cal.today = context.clock.today();
    m_cal.monthDate = m_cal.today;
    buildControls();
    showChoices();
    tabs->setCurrentIndex(0);
}

void TfrmWebCal::buildControls()
{
    auto *top = new QVBoxLayout(this);

    lblHeading = named(new QLabel, "lblHeading");
    top->addWidget(lblHeading);

    // Radio buttons exclude only their siblings. These two become children of the dialog, while
    // rbWhole and rbTruncate belong to rgTrunc, so the pairs do not disturb each other.
    rbMonth = named(new QRadioButton(QStringLiteral("Output the &month only")), "rbMonth");
    rbYear = named(new QRadioButton(QStringLiteral("Output a &full year of monthly calendars")),
                   "rbYear");
    top->addWidget(rbMonth);
    top->addWidget(rbYear);

    const QString browseHint = QStringLiteral("Locate the output folder and html file name");
    // pnlFile and pnlFolder take turns on the screen, see applyVisibility, so both name labels can
    // use the letter N for their field.
    pnlFile = named(new QWidget, "pnlFile");
    {
        auto *l = new QGridLayout(pnlFile);
        l->setContentsMargins(0, 0, 0, 0);
        edFile = named(new QLineEdit, "edFile");
        auto *label = new QLabel(QStringLiteral("&Name of output file (*.htm or *.html)"));
        label->setBuddy(edFile);
        btBrowseFile = named(new QPushButton(QStringLiteral("...")), "btBrowseFile");
        btBrowseFile->setToolTip(browseHint);
        l->addWidget(label, 0, 0, 1, 2);
        l->addWidget(edFile, 1, 0);
        l->addWidget(btBrowseFile, 1, 1);
    }
    pnlFolder = named(new QWidget, "pnlFolder");
    {
        auto *l = new QGridLayout(pnlFolder);
        l->setContentsMargins(0, 0, 0, 0);
        edFolder = named(new QLineEdit, "edFolder");
        auto *label = new QLabel(QStringLiteral("&Name of output folder"));
        label->setBuddy(edFolder);
        btBrowseFolder = named(new QPushButton(QStringLiteral("...")), "btBrowseFolder");
        btBrowseFolder->setToolTip(browseHint);
        edStartYear = named(new QSpinBox, "edStartYear");
        edEndYear = named(new QSpinBox, "edEndYear");
        for (QSpinBox *s : {edStartYear, edEndYear})
            s->setRange(1990, 2100);
        auto *years = new QHBoxLayout;
        years->addWidget(edStartYear);
        years->addWidget(new QLabel(QStringLiteral("thru")));
        years->addWidget(edEndYear);
        years->addStretch();
        l->addWidget(label, 0, 0, 1, 2);
        l->addWidget(edFolder, 1, 0);
        l->addWidget(btBrowseFolder, 1, 1);
        l->addLayout(years, 2, 0, 1, 2);
    }
    top->addWidget(pnlFile);
    top->addWidget(pnlFolder);

    tabs = named(new QTabWidget, "PageControl1");
    {
        auto *page = new QWidget;
        auto *l = new QVBoxLayout(page);
        cbDetails = named(
            new QCheckBox(QStringLiteral("Include daily details at the bottom of the calendar?")),
            "cbDetails");
        cbIncludeDone
            = named(new QCheckBox(QStringLiteral("Include Done column?")), "cbIncludeDone");
        cbIncludeAlarm
            = named(new QCheckBox(QStringLiteral("Include Alarm column?")), "cbIncludeAlarm");
        cbIncludeCategory
            = named(new QCheckBox(QStringLiteral("Include Category column?")), "cbIncludeCategory");
        cbDateGen
            = named(new QCheckBox(QStringLiteral(
                        "Include date calendar was generated at the bottom of the calendar?")),
                    "cbDateGen");
        cbTime = named(new QCheckBox(QStringLiteral("Include time with each event?")), "cbTime");
        l->addWidget(cbDetails);
        // The columns of the details table stand indented under their check box.
        auto *columns = new QVBoxLayout;
        columns->setContentsMargins(24, 0, 0, 0);
        for (QCheckBox *c : {cbIncludeDone, cbIncludeAlarm, cbIncludeCategory})
            columns->addWidget(c);
        l->addLayout(columns);
        l->addWidget(cbDateGen);
        l->addWidget(cbTime);
        l->addStretch();
        tabs->addTab(page, QStringLiteral("Table details"));
    }
    {
        auto *page = new QWidget;
        auto *l = new QVBoxLayout(page);
        cbWithinDay
            = named(new QCheckBox(QStringLiteral(
                        "Include daily details within the day of week section of calendar?")),
                    "cbWithinDay");
        rgTrunc = named(new QGroupBox, "rgTrunc");
        auto *rg = new QVBoxLayout(rgTrunc);
        rbWhole = named(new QRadioButton(QStringLiteral("Entire message?  (no truncation)")),
                        "rbWhole");
        rbTruncate
            = named(new QRadioButton(QStringLiteral("Truncate each message? (may fit better)")),
                    "rbTruncate");
        rg->addWidget(rbWhole);
        rg->addWidget(rbTruncate);
        pnlTrunc = named(new QWidget, "pnlTrunc");
        auto *t = new QHBoxLayout(pnlTrunc);
        t->setContentsMargins(0, 0, 0, 0);
        edTrunc = named(new QSpinBox, "edTrunc");
        edTrunc->setRange(0, 500);
        auto *truncLabel = new QLabel(QStringLiteral("Truncate to"));
        truncLabel->setBuddy(edTrunc);
        t->addWidget(truncLabel);
        t->addWidget(edTrunc);
        t->addWidget(new QLabel(QStringLiteral("characters")));
        t->addStretch();
        cbCat = named(new QCheckBox(QStringLiteral(
                          "Include the category within the day of week section of calendar?")),
                      "cbCat");
        l->addWidget(cbWithinDay);
        l->addWidget(rgTrunc);
        l->addWidget(pnlTrunc);
        l->addWidget(cbCat);
        l->addStretch();
        tabs->addTab(page, QStringLiteral("Calendar details"));
    }
    {
        auto *page = new QWidget;
        auto *l = new QGridLayout(page);
        cbFont = named(new QFontComboBox, "cbFont");
        edSize = named(new QSpinBox, "edSize");
        // The lower limit also keeps the size positive, as QFont::setPointSize requires in
        // updateSample.
        edSize->setRange(6, 20);
        auto *fontLabel = new QLabel(QStringLiteral("Font:"));
        fontLabel->setBuddy(cbFont);
        auto *sizeLabel = new QLabel(QStringLiteral("Font size:"));
        sizeLabel->setBuddy(edSize);
        lblSample = named(new QLabel(QStringLiteral("This is a sample")), "lblSample");
        l->addWidget(fontLabel, 0, 0);
        l->addWidget(cbFont, 0, 1);
        l->addWidget(sizeLabel, 1, 0);
        l->addWidget(edSize, 1, 1);
        l->addWidget(lblSample, 2, 0, 1, 2);
        l->addWidget(new QLabel(QStringLiteral("Alternating background colors:")), 3, 0, 1, 2);
        auto *panels = new QHBoxLayout;
        const char *words[4] = {"Click to", "change", "background", "color"};
        // The panels show the alternation of the background: showColours gives the first and third
        // the chosen colour and the second and fourth white.
        for (int i = 0; i < 4; ++i) {
            pnlBack[i] = new ColourPanel(QLatin1String(words[i]));
            pnlBack[i]->setObjectName(QStringLiteral("pnlBack%1").arg(i + 1));
            pnlBack[i]->setMinimumSize(64, 40);
            panels->addWidget(pnlBack[i]);
        }
        l->addLayout(panels, 4, 0, 1, 2);
        pnlHeading = named(new ColourPanel(QStringLiteral("Heading")), "pnlHeading");
        pnlWeekend = named(new ColourPanel(QStringLiteral("Sat/Sun Color")), "pnlWeekend");
        auto *more = new QHBoxLayout;
        auto *weekendLabel = new QLabel(QStringLiteral("Weekend"));
        more->addWidget(pnlHeading);
        more->addWidget(weekendLabel);
        more->addWidget(pnlWeekend);
        for (ColourPanel *p : {pnlHeading, pnlWeekend})
            p->setMinimumSize(96, 40);
        l->addLayout(more, 5, 0, 1, 2);
        l->setRowStretch(6, 1);
        tabs->addTab(page, QStringLiteral("Appearance"));
    }
    {
        auto *page = new QWidget;
        auto *l = new QGridLayout(page);
        edHomePage = named(new QLineEdit, "edHomePage");
        edHomeDesc = named(new QLineEdit, "edHomeDesc");
        auto *pageLabel = new QLabel(QStringLiteral("Home page:"));
        pageLabel->setBuddy(edHomePage);
        auto *descLabel = new QLabel(QStringLiteral("Description:"));
        descLabel->setBuddy(edHomeDesc);
        auto *note = new QLabel(QStringLiteral(
            "At the bottom of the monthly calendar a link will be generated to point the user "
            "to your home page.  Both the home page and description need to be non-blank in "
            "order to appear."));
        note->setWordWrap(true);
        l->addWidget(pageLabel, 0, 0);
        l->addWidget(edHomePage, 0, 1);
        l->addWidget(descLabel, 1, 0);
        l->addWidget(edHomeDesc, 1, 1);
        l->addWidget(note, 2, 0, 1, 2);
        l->setRowStretch(3, 1);
        tabs->addTab(page, QStringLiteral("Home page"));
    }
    top->addWidget(tabs, 1);

    auto *buttons = new QHBoxLayout;
    btPublish = named(new QPushButton(QStringLiteral("&Publish")), "btPublish");
    btLaunch = named(new QPushButton(QStringLiteral("Publish then launch &browser")), "btLaunch");
    btClose = named(new QPushButton(QStringLiteral("Close")), "btClose");
    btPublish->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(btPublish);
    buttons->addWidget(btLaunch);
    buttons->addWidget(btClose);
    top->addLayout(buttons);

    // Connected only after all the controls exist, because applyVisibility reaches into several
    // tabs. Switching between month and year toggles both buttons and so runs it twice, which
    // gives the same result.
    connect(rbMonth, &QRadioButton::toggled, this, [this] { applyVisibility(); });
    connect(rbYear, &QRadioButton::toggled, this, [this] { applyVisibility(); });
    for (QSpinBox *s : {edStartYear, edEndYear})
        connect(s, &QSpinBox::valueChanged, this, [this] { updateHeading(); });
    for (QCheckBox *c : {cbDetails, cbWithinDay})
        connect(c, &QCheckBox::toggled, this, [this] { applyVisibility(); });
    // Watching one button of the pair is enough, since checking rbWhole unchecks rbTruncate.
    connect(rbTruncate, &QRadioButton::toggled, this, [this] { applyVisibility(); });
    // The signal also comes when showChoices sets the stored font. Only a change outside that
    // counts as the user's pick and lets readControls replace the stored name.
    connect(cbFont, &QFontComboBox::currentFontChanged, this, [this] {
        if (!m_showing)
            m_fontPicked = true;
        updateSample();
    });
    connect(edSize, &QSpinBox::valueChanged, this, [this] { updateSample(); });
    connect(btBrowseFile, &QPushButton::clicked, this, &TfrmWebCal::browseFile);
    connect(btBrowseFolder, &QPushButton::clicked, this, &TfrmWebCal::browseFolder);
    // All four panels change the one backColor; only the colour the chooser starts from differs,
    // as it is that of the panel clicked.
    for (int i = 0; i < 4; ++i)
        connect(pnlBack[i], &ColourPanel::clicked, this,
                [this, i] { chooseColour(pnlBack[i], m_cal.choices.backColor); });
    connect(pnlHeading, &ColourPanel::clicked, this,
            [this] { chooseColour(pnlHeading, m_cal.choices.headerColor); });
    connect(pnlWeekend, &ColourPanel::clicked, this,
            [this] { chooseColour(pnlWeekend, m_cal.choices.weekendColor); });
    connect(btPublish, &QPushButton::clicked, this, &TfrmWebCal::btPublishClick);
    connect(btLaunch, &QPushButton::clicked, this, &TfrmWebCal::btLaunchClick);
    connect(btClose, &QPushButton::clicked, this, &QDialog::reject);
}

// Setting a control raises the same signals as a click, and updateHeading would then write
// half-filled controls into the choices being read here. For example, checking rbYear while
// edStartYear still stands at its minimum, 1990, would put 1990 over a stored start year of 2020
// before that year was shown. m_showing prevents this and also keeps the stored font from counting
// as picked.
void TfrmWebCal::showChoices()
{
    const WebCalChoices &c = m_cal.choices;
    m_showing = true;
    (c.yearMode ? rbYear : rbMonth)->setChecked(true);
    edFile->setText(c.file);
    edFolder->setText(c.folder);
    edStartYear->setValue(c.startYear);
    edEndYear->setValue(c.endYear);
    cbDetails->setChecked(c.details);
    cbDateGen->setChecked(c.dateGen);
    cbTime->setChecked(c.includeTime);
    cbWithinDay->setChecked(c.withinDay);
    cbCat->setChecked(c.category);
    cbIncludeDone->setChecked(c.includeDone);
    cbIncludeAlarm->setChecked(c.includeAlarm);
    cbIncludeCategory->setChecked(c.includeCategory);
    (c.qtruncate == 1 ? rbTruncate : rbWhole)->setChecked(true);
    edTrunc->setValue(c.trunc);
    edSize->setValue(c.fontSize);
    cbFont->setCurrentFont(QFont(c.fontName));
    edHomePage->setText(c.homePage);
    edHomeDesc->setText(c.homeDesc);
    m_showing = false;
    // The flag is down again by now, so applyVisibility can refresh the heading from the controls,
    // which agree with one another at this point.
    showColours();
    applyVisibility();
    updateSample();
}

// Hidden controls are read as well, so the columns and the truncation length survive while their
// check boxes are off. The colours are not read here, since chooseColour has already stored them.
void TfrmWebCal::readControls()
{
    WebCalChoices &c = m_cal.choices;
    c.yearMode = rbYear->isChecked();
    c.file = edFile->text();
    c.folder = edFolder->text();
    c.startYear = edStartYear->value();
    c.endYear = edEndYear->value();
    c.details = cbDetails->isChecked();
    c.dateGen = cbDateGen->isChecked();
    c.includeTime = cbTime->isChecked();
    c.withinDay = cbWithinDay->isChecked();
    c.category = cbCat->isChecked();
    c.includeDone = cbIncludeDone->isChecked();
    c.includeAlarm = cbIncludeAlarm->isChecked();
    c.includeCategory = cbIncludeCategory->isChecked();
    // Only 1 means truncation. showChoices shows any other stored value as the whole message, and
    // it is stored as 0 from here on.
    c.qtruncate = rbTruncate->isChecked() ? 1 : 0;
    c.trunc = edTrunc->value();
    c.fontSize = edSize->value();
    // The name the settings hold stays unless the user picks a font: the chooser shows a
    // stand-in for a font this desktop does not have, and the reader's browser may have it.
    if (m_fontPicked)
        c.fontName = cbFont->currentFont().family();
    c.homePage = edHomePage->text();
    c.homeDesc = edHomeDesc->text();
}

// The heading text comes from m_cal, so the date has to be stored before the heading is refreshed.
void TfrmWebCal::setMonthDate(QDate date)
{
    m_cal.monthDate = date;
    updateHeading();
}

void TfrmWebCal::setHeadingFont(const QFont &font)
{
    lblHeading->setFont(font);
}

// Derives what is shown from the radio buttons and check boxes alone, so it can run after any
// change and in any order. The truncation length needs two conditions: details within the day and
// rbTruncate. It relies on buildControls having given the widgets their parents, since a widget
// without one would open as a window of its own.
void TfrmWebCal::applyVisibility()
{
    const bool year = rbYear->isChecked();
    pnlFile->setVisible(!year);
    pnlFolder->setVisible(year);
    for (QCheckBox *c : {cbIncludeDone, cbIncludeAlarm, cbIncludeCategory})
        c->setVisible(cbDetails->isChecked());
    const bool within = cbWithinDay->isChecked();
    rgTrunc->setVisible(within);
    cbCat->setVisible(within);
    pnlTrunc->setVisible(within && rbTruncate->isChecked());
    updateHeading();
}

// headingText works from the choices and not from the controls, so the three values it may depend
// on are copied over first. The rest of the choices wait for readControls.
void TfrmWebCal::updateHeading()
{
    if (m_showing)
        return;
    WebCalChoices &c = m_cal.choices;
    c.yearMode = rbYear->isChecked();
    c.startYear = edStartYear->value();
    c.endYear = edEndYear->value();
    lblHeading->setText(m_cal.headingText());
}

// Shows the chooser's font even if it stands in for a stored font that is not installed, so the
// sample can differ from the name that is published.
void TfrmWebCal::updateSample()
{
    QFont f = cbFont->currentFont();
    f.setPointSize(edSize->value());
    lblSample->setFont(f);
}

void TfrmWebCal::showColours()
{
    const WebCalChoices &c = m_cal.choices;
    for (int i = 0; i < 4; ++i)
        pnlBack[i]->setColours(0, i % 2 == 0 ? c.backColor : 0xFFFFFF);
    pnlHeading->setColours(0, c.headerColor);
    pnlWeekend->setColours(0, c.weekendColor);
}

// The reference points straight into m_cal.choices, so the colour takes effect without
// readControls. If the user cancels, there is no value and the old colour stays. All the panels
// are repainted, because one colour may show on several of them.
void TfrmWebCal::chooseColour(ColourPanel *panel, int &colour)
{
    const auto chosen = m_context.prompts.chooseColour(panel->background(), QString());
    if (!chosen)
        return;
    colour = *chosen;
    showColours();
}

// The dialog opens in the folder of the present file but proposes the name calendar.htm each time.
// An empty answer means nothing was chosen and leaves the field as it was.
void TfrmWebCal::browseFile()
{
    const QString folder = QFileInfo(edFile->text()).absolutePath();
    const QString file = m_context.prompts.saveFile(
        QStringLiteral("Name of web page"), folder + QStringLiteral("/calendar.htm"),
        QStringLiteral("HTM files (*.htm);;HTML files (*.html);;All files (*)"));
    if (!file.isEmpty())
        edFile->setText(file);
}

void TfrmWebCal::browseFolder()
{
    const QString folder
        = m_context.prompts.chooseFolder(QStringLiteral("Folder for web page"), edFolder->text());
    if (!folder.isEmpty())
        edFolder->setText(folder);
}

// The controls are read first, so the pages follow what is on the screen. The inner block takes
// the wait cursor away as soon as the publisher returns. The file name goes back into edFile
// because done reads the controls again and would otherwise put the old name over the publisher's.
bool TfrmWebCal::PublishIt(bool withDetails)
{
    readControls();
    bool published = false;
    {
        WaitCursor wait;
        published = m_cal.PublishIt(withDetails, m_context.prompts);
    }
    // The year set leaves the last index page in the file field.
    edFile->setText(m_cal.choices.file);
    return published;
}

// The dialog closes only after a successful publication; otherwise it stays open with the choices
// as they were entered.
void TfrmWebCal::btPublishClick()
{
    if (PublishIt(cbDetails->isChecked()))
        accept();
}

void TfrmWebCal::btLaunchClick()
{
    if (!PublishIt(cbDetails->isChecked()))
        return;
    // Read after PublishIt, which may have changed the field: after a year set it names the last
    // index page, and that is the page to open.
    const QString file = edFile->text();
    // A browser that does not open is reported, but the dialog still closes as accepted, since the
    // pages have been written by then.
    if (!m_context.desktop.openFile(QFileInfo(file).absoluteFilePath()))
        m_context.prompts.error(QStringLiteral("Couldn't open web browser for \"%1\"").arg(file));
    accept();
}

// Both accept and reject end here, so the Close button and Escape save the choices too, not only a
// publication. A failed save is reported and does not keep the dialog open.
void TfrmWebCal::done(int result)
{
    readControls();
    if (!m_cal.choices.write(m_context.settings))
        m_context.prompts.error(QStringLiteral("The publishing choices could not be saved in ")
                                + m_context.settings.location());
    QDialog::done(result);
}
