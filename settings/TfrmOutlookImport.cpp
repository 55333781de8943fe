/*
 * Collects a calendar source, a category and what to take from it, then runs one import into the
 * task store and the to-do grid. The constructor builds the form and fills it with starting
 * values, and the browse slots only rewrite the source field. Nothing is imported until Start,
 * whose slot copies the controls into a Choices value, remembers the source and hands both to
 * OutlookImport. That call runs to its end inside the slot, reporting progress to the two status
 * labels. Totals, errors and the saving of the to-do list follow in the same slot.
 */
#include "TfrmOutlookImport.h"

#include "editing/Categories.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "settings/OutlookImport.h"
#include "settings/SettingsStore.h"
#include "store/DateFormat.h"
#include "store/GridFile.h"
#include "store/Utility.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// One section and key serve both the read in defaultSource() and the write in btStartClick(); if
// they differed, the last source would not be found again.
const QString kSection = QStringLiteral("Import");
const QString kSource = QStringLiteral("Source");

} // namespace

QString TfrmOutlookImport::defaultSource(const SettingsStore &settings)
{
    // A stored empty text counts the same as no entry, so starting an import with a blank source
    // brings the Evolution lookup back next time.
    const QString remembered = settings.readText(kSection, kSource, QString());
    if (!remembered.isEmpty())
        return remembered;
    // locate() returns an empty string when no such file exists; the source field then starts
    // blank and shows its placeholder.
    const QString evolution
        = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                 QStringLiteral("evolution/calendar/system/calendar.ics"));
    return evolution;
}

// Child widgets are created without a parent and become the dialog's when their layouts are
// attached to it. Signals are connected last, so setting the initial values runs none of the
// slots.
TfrmOutlookImport::TfrmOutlookImport(const AppContext &context, TaskStore &store,
                                     GridTable &todoList, int todoRow, Saves saves, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_store(store)
    , m_todo(todoList)
    , m_todoRow(todoRow)
    , m_saves(std::move(saves))
{
    setObjectName(QStringLiteral("frmOutlookImport"));
    setWindowTitle(QStringLiteral("Outlook Import"));

    auto *title = new QLabel(QStringLiteral("Import from Outlook"));
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    title->setFont(titleFont);
    auto *intro = new QLabel(
        QStringLiteral("Import the calendar and task list into Oriel from Outlook.  The following "
                       "fields are imported: subject, date, time, description, alarms.  "
                       "Repeating events are not transferred."));
    intro->setObjectName(QStringLiteral("lblIntro"));
    intro->setWordWrap(true);

    edSource = new QLineEdit(defaultSource(context.settings));
    edSource->setObjectName(QStringLiteral("edSource"));
    edSource->setPlaceholderText(QStringLiteral("An .ics file or a folder of them"));
    edSource->setToolTip(QStringLiteral(
        "A calendar exported as iCalendar (.ics) by Outlook, Outlook.com, Google Calendar, "
        "Thunderbird or Evolution, or a folder of such files"));
    auto *btFile = new QPushButton(QStringLiteral("&File..."));
    btFile->setObjectName(QStringLiteral("btSourceFile"));
    auto *btFolder = new QPushButton(QStringLiteral("F&older..."));
    btFolder->setObjectName(QStringLiteral("btSourceFolder"));
    auto *sourceLabel = new QLabel(QStringLiteral("&Source"));
    sourceLabel->setBuddy(edSource);

    cbCategory = new QComboBox;
    cbCategory->setObjectName(QStringLiteral("cbCategory"));
    cbCategory->setEditable(true);
    // Typed text is not added to the list, but currentText() still returns it, so a category
    // outside the loaded ones can be used for the import.
    cbCategory->setInsertPolicy(QComboBox::NoInsert);
    // lineEdit() is null until the box is editable, so setEditable(true) has to come first.
    cbCategory->lineEdit()->setMaxLength(20);
    cbCategory->addItems(Categories::load(context.dataFolder));
    if (cbCategory->count() > 0)
        cbCategory->setCurrentIndex(0);
    auto *categoryLabel = new QLabel(QStringLiteral("&Category"));
    categoryLabel->setBuddy(cbCategory);

    cbTodo = new QCheckBox(QStringLiteral("Include &To-do's"));
    cbTodo->setObjectName(QStringLiteral("cbTodo"));
    cbTodo->setChecked(true);
    cbTasks = new QCheckBox(QStringLiteral("Include Daily Calendar &Events"));
    cbTasks->setObjectName(QStringLiteral("cbTasks"));
    cbTasks->setChecked(true);
    lblAfter = new QLabel(QStringLiteral("On or &after this date:"));
    lblAfter->setObjectName(QStringLiteral("lblAfter"));
    dtAfter = new QDateEdit(context.clock.today());
    dtAfter->setObjectName(QStringLiteral("dtAfter"));
    dtAfter->setCalendarPopup(true);
    dtAfter->setDisplayFormat(DateFormat::current().shortDate);
    lblAfter->setBuddy(dtAfter);

    lblStatusTodo = new QLabel;
    lblStatusTodo->setObjectName(QStringLiteral("lblStatusTodo"));
    lblStatus = new QLabel;
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);

    btStart = new QPushButton(QStringLiteral("&Start"));
    btStart->setObjectName(QStringLiteral("btStart"));
    // Enter in the source field presses Start.
    btStart->setDefault(true);
    btCancel = new QPushButton(QStringLiteral("Cancel"));
    btCancel->setObjectName(QStringLiteral("btCancel"));

    auto *grid = new QGridLayout;
    grid->addWidget(sourceLabel, 0, 0);
    auto *sourceRow = new QHBoxLayout;
    sourceRow->addWidget(edSource, 1);
    sourceRow->addWidget(btFile);
    sourceRow->addWidget(btFolder);
    grid->addLayout(sourceRow, 0, 1);
    grid->addWidget(categoryLabel, 1, 0);
    grid->addWidget(cbCategory, 1, 1, Qt::AlignLeft);
    grid->addWidget(cbTodo, 2, 0, 1, 2);
    grid->addWidget(cbTasks, 3, 0, 1, 2);
    auto *afterRow = new QHBoxLayout;
    afterRow->addSpacing(20);
    afterRow->addWidget(lblAfter);
    afterRow->addWidget(dtAfter);
    afterRow->addStretch(1);
    grid->addLayout(afterRow, 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    cbCategory->setMinimumContentsLength(20);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btStart);
    buttons->addWidget(btCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(intro);
    layout->addSpacing(6);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addWidget(lblStatusTodo);
    layout->addWidget(lblStatus);
    layout->addStretch(1);
    layout->addLayout(buttons);
    // Widens to at least 480 but never shrinks the layout's own wish: a hint of 400 by 300 becomes
    // 480 by 300, while 600 by 300 stays as it is.
    resize(sizeHint().expandedTo(QSize(480, 0)));

    connect(btStart, &QPushButton::clicked, this, &TfrmOutlookImport::btStartClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btFile, &QPushButton::clicked, this, &TfrmOutlookImport::browseFile);
    connect(btFolder, &QPushButton::clicked, this, &TfrmOutlookImport::browseFolder);
    // Both start out visible and ticked, so the date row matches the box without a first call to
    // the slot.
    connect(cbTasks, &QCheckBox::toggled, this, &TfrmOutlookImport::cbTasksClick);
}

// Only hides the date row. The date itself is kept, and btStartClick() passes it on even when the
// box is off.
void TfrmOutlookImport::cbTasksClick()
{
    lblAfter->setVisible(cbTasks->isChecked());
    dtAfter->setVisible(cbTasks->isChecked());
}

void TfrmOutlookImport::browseFile()
{
    // path() drops the last part, so "/data/cal.ics" opens the chooser in "/data"; a folder
    // "/data/cals" also opens in "/data", its parent.
    const QString start
        = edSource->text().isEmpty() ? QDir::homePath() : QFileInfo(edSource->text()).path();
    const QString file = m_context.prompts.openFile(
        QStringLiteral("Calendar to import"), start,
        QStringLiteral("iCalendar files (*.ics *.ICS);;All files (*)"));
    // An empty answer leaves the current source untouched.
    if (!file.isEmpty())
        edSource->setText(file);
}

void TfrmOutlookImport::browseFolder()
{
    const QString folder = m_context.prompts.chooseFolder(
        QStringLiteral("Folder of calendars to import"),
        edSource->text().isEmpty() ? QDir::homePath() : edSource->text());
    if (!folder.isEmpty())
        edSource->setText(folder);
}

void TfrmOutlookImport::btStartClick()
{
    OutlookImport::Choices choices;
    choices.todos = cbTodo->isChecked();
    choices.calendar = cbTasks->isChecked();
    choices.after = dtAfter->date();
    choices.category = cbCategory->currentText();
    // Checked before the buttons are disabled, so the user can tick a box and press Start again.
    if (!choices.todos && !choices.calendar) {
        m_context.prompts.error(OutlookImport::nothingChosenMessage());
        return;
    }
    // One run per opening; pressing again while it runs would import twice.
    btStart->setEnabled(false);
    btCancel->setEnabled(false);
    QString source = edSource->text().trimmed();
    // Expands only the user's own home: with home "/home/u", "~/cal.ics" becomes "/home/u/cal.ics"
    // and "~" becomes "/home/u". A form such as "~other/cal.ics" passes unchanged.
    if (source == u"~" || source.startsWith(QLatin1String("~/")))
        source = QDir::homePath() + source.mid(1);
    // Stores the trimmed, expanded path before the import, so it is remembered even if the import
    // fails. A failed write is reported and the import still goes ahead.
    if (!m_context.settings.writeText(kSection, kSource, source))
        m_context.prompts.error(QStringLiteral("The source of the import could not be saved in ")
                                + m_context.settings.location());

    // The progress callback captures locals by reference, so this object must not outlive the
    // slot.
    OutlookImport import(m_store, m_saves.store, m_todo, m_todoRow);
    QElapsedTimer sincePaint;
    sincePaint.start();
    import.setProgress([&](OutlookImport::Line line, int index, int count) {
        (line == OutlookImport::Line::Todo ? lblStatusTodo : lblStatus)
            ->setText(OutlookImport::workingText(index, count));
    // Painting after every item would cost more than the import; a few times a second
    // keeps the window alive. Input waits, so nothing can start a second run meanwhile.
    if (sincePaint.elapsed() >= 40) {
        // setText() only schedules a repaint; this call draws it, at most 25 times a second at 40
        // ms. Timers and other non-input events are delivered here too, so their handlers can run
        // in mid-import.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        sincePaint.restart();
    }
});
// Override cursors stack, so this needs its matching restore before any return below.
QApplication::setOverrideCursor(Qt::WaitCursor);
const OutlookImport::Result result = import.StartImport(source, choices);
QApplication::restoreOverrideCursor();
// Enabled before the outcome is examined, so the dialog can be closed after a failure as well.
// Start stays disabled.
btCancel->setEnabled(true);

// Returns before m_imported is assigned, leaving it as it was.
if (result.outcome == OutlookImport::Outcome::ConnectFailed) {
    lblStatus->setText(result.connectDetail);
    m_context.prompts.error(OutlookImport::connectMessage());
    return;
}
// Either count is enough: 0 calendar items and 3 to-do's still give true. A save error below does
// not reset it.
m_imported = result.itemsAdded > 0 || result.todosAdded > 0;
// Replaces the last progress text with the total; a kind that was not chosen gets no "added" line.
if (choices.calendar)
    lblStatus->setText(OutlookImport::itemsAddedText(result.itemsAdded));
if (choices.todos)
    lblStatusTodo->setText(OutlookImport::todosAddedText(result.todosAdded));
// Does not end the slot: added to-do's are still saved below.
if (!result.saveError.isEmpty())
    m_context.prompts.error(result.saveError);
if (result.todosAdded > 0) {
    // Saved now, with the store, so that the two stay alike if the program ends abruptly.
    try {
        // Caught here because an exception must not leave a slot and pass through Qt's event loop.
        // The new rows stay in the grid after a failure.
        m_saves.todo();
    } catch (const GridFileError &e) {
        m_context.prompts.error(e.message());
    }
}
}
