/*
 * Shows the log of completed tasks in a grid, with two memos for the full text of the selected
 * entry, and prints, exports, sorts, deletes and saves it. Selecting a row fills the memos through
 * showSelectedEntry; writeBackNotes takes their text back into the log when a memo loses focus and
 * before the log is sorted, printed, exported or saved. Both work on the selected row, so the
 * memos and the selection have to stay in step whenever rows move. The log is loaded once and
 * written by AddToCompleteGrid and on closing.
 */
#include "editing/TfrmComplete.h"

#include "output/PrintedTable.h"
#include "output/TableExport.h"
#include "platform/Clock.h"
#include "platform/DesktopColour.h"
#include "platform/Printer.h"
#include "platform/Prompts.h"
#include "settings/Options.h"
#include "store/AtomicFile.h"
#include "store/DateFormat.h"
#include "store/GridFile.h"
#include "store/GridTableModel.h"
#include "store/LineEndings.h"
#include "store/Utility.h"
#include "widgets/ShadowLabel.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Shared by printing and both exports. Print1Click uses a position in this list as the grid column
// too, which holds only while the list runs from 0 without gaps.
const std::vector<int> kAllColumns {0, 1, 2, 3, 4, 5};

QString title()
{
    return QStringLiteral("Completed Tasks");
}

// Only a name without a suffix gets one: "log" becomes "log.htm", while "log.txt" is kept even for
// an HTML export.
QString withExtension(const QString &file, const QString &extension)
{
    return QFileInfo(file).suffix().isEmpty() ? file + extension : file;
}

} // namespace

// The options are kept by reference and read again on each show, so they must outlive this window.
TfrmComplete::TfrmComplete(const AppContext &context, const Options &options, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_options(options)
{
    setObjectName(QStringLiteral("frmComplete"));
    setWindowTitle(title());
    try {
        m_log.load(logPath());
    } catch (const GridFileError &e) {
        m_context.prompts.error(e.message());
    }
    // Comes after loading, so the titles are set whatever the file held and also when it could not
    // be read.
    m_log.setTitles();
    buildLayout();
    // Makes the first selection, which fills the memos, so it must wait until buildLayout has
    // created them.
    refresh();
}

TfrmComplete::~TfrmComplete()
{
    // The view and model read the log, a member that goes before the base class's children.
    delete m_gridComp;
    delete m_model;
}

QString TfrmComplete::logPath() const
{
    return CompletedLog::path(m_context.dataFolder);
}

void TfrmComplete::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    // The menu comes first because it creates m_deleteRow, which the grid below takes for its
    // context menu.
    buildMenu(layout);

    m_lblTitle = new ShadowLabel(title(), this);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblTitle->setAlignment(Qt::AlignCenter);
    QFont titleFont = m_lblTitle->font();
    titleFont.setPointSize(16);
    titleFont.setBold(true);
    m_lblTitle->setFont(titleFont);
    layout->addWidget(m_lblTitle);

    m_model = new GridTableModel(&m_log.table(), -1, this);
    m_gridComp = new QTableView(this);
    m_gridComp->setObjectName(QStringLiteral("gridComp"));
    m_gridComp->setModel(m_model);
    m_gridComp->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_gridComp->setSelectionMode(QAbstractItemView::SingleSelection);
    m_gridComp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_gridComp->setWordWrap(false);
    m_gridComp->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_gridComp->horizontalHeader()->setStretchLastSection(true);
    m_gridComp->horizontalHeader()->setSectionsClickable(true);
    m_gridComp->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_gridComp->verticalHeader()->setDefaultSectionSize(m_gridComp->fontMetrics().height() + 6);
    // Together narrow enough for the window's first size on an 800x600 screen; the last
    // column takes up whatever room a wider window has.
    const int widths[] = {86, 70, 86, 112, 190, 100};
    for (int c = 0; c < CompletedLog::kColumns; ++c)
        m_gridComp->setColumnWidth(c, widths[c]);
    // The grid's context menu is made of the actions added to it, so "Delete row" there and in the
    // File menu are one action.
    m_gridComp->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_gridComp->addAction(m_deleteRow);
    connect(m_gridComp->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TfrmComplete::gridCompHeaderClick);
    // Must follow setModel, which gives the view a new selection model; a connection to an earlier
    // one would no longer report anything.
    connect(m_gridComp->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmComplete::showSelectedEntry);

    const auto memo = [this](const char *name, const QString &caption, QWidget *box) {
        auto *boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        auto *label = new QLabel(caption, box);
        auto *edit = new QPlainTextEdit(box);
        edit->setObjectName(QLatin1String(name));
        // Lets eventFilter see the memo lose focus, which is when its text is taken into the log.
        edit->installEventFilter(this);
        label->setBuddy(edit);
        boxLayout->addWidget(label);
        boxLayout->addWidget(edit);
        return edit;
    };
    auto *memos = new QWidget(this);
    auto *memoLayout = new QHBoxLayout(memos);
    memoLayout->setContentsMargins(0, 0, 0, 0);
    auto *whatBox = new QWidget(memos);
    auto *purposeBox = new QWidget(memos);
    m_memWhat = memo("memWhat", QStringLiteral("WHAT"), whatBox);
    m_memPurpose = memo("memPurpose", QStringLiteral("COMPLETION NOTES"), purposeBox);
    memoLayout->addWidget(whatBox);
    memoLayout->addWidget(purposeBox);

    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_gridComp);
    splitter->addWidget(memos);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    layout->addWidget(splitter, 1);
    // A wide log, but never wider or taller than the screen it opens on (800x600 included,
    // where the frame would otherwise run off both sides).
    const QRect room = screen() ? screen()->availableGeometry() : QRect(0, 0, 800, 500);
    // At most nine tenths of the screen: 800 pixels of width give 720, which still holds the 644
    // of the columns above, and a width of 1920 gives the full 800.
    resize(std::min(800, room.width() * 9 / 10), std::min(500, room.height() * 9 / 10));
}

void TfrmComplete::buildMenu(QLayout *layout)
{
    auto *bar = new QMenuBar(this);
    QMenu *file = bar->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Print"), this, &TfrmComplete::Print1Click);
    QMenu *exportMenu = file->addMenu(QStringLiteral("Export"));
    exportMenu->addAction(QStringLiteral("HTML Format"), this, &TfrmComplete::HTMLFormat1Click);
    exportMenu->addAction(QStringLiteral("Comma-Delimited"), this,
                          &TfrmComplete::CommaDelimited1Click);
    file->addSeparator();
    m_deleteRow
        = file->addAction(QStringLiteral("Delete row"), this, &TfrmComplete::Deleterow1Click);
    m_deleteRow->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    QAction *clear = file->addAction(QStringLiteral("Clear all rows"), this,
                                     &TfrmComplete::Clearallrows1Click);
    clear->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete));
    file->addSeparator();
    // Closing a visible dialog goes through reject() to done(), so this way out saves the log too.
    file->addAction(QStringLiteral("Close"), this, &QDialog::close);
    layout->setMenuBar(bar);
}

int TfrmComplete::selectedRow() const
{
    const QModelIndex current = m_gridComp->currentIndex();
    return current.isValid() ? GridTableModel::tableRow(current) : 1;
}

void TfrmComplete::selectRow(int row)
{
    // A row past the end, as after deleting the last entry, becomes the new last row. std::clamp
    // needs lastRow() to be at least 1.
    row = std::clamp(row, 1, m_log.table().lastRow());
    // Model rows start at 0 and table rows at 1.
    m_gridComp->setCurrentIndex(m_model->index(row - 1, 0));
    m_gridComp->selectRow(row - 1);
}

void TfrmComplete::refresh()
{
    // Read before the model is refreshed, so that the same row number can be selected again
    // afterwards.
    const int row = m_gridComp->currentIndex().isValid() ? selectedRow() : 1;
    m_model->refresh();
    selectRow(row);
    showSelectedEntry();
}

// Puts the selected entry's full text into the memos, replacing what they held. Edits that should
// survive must have gone through writeBackNotes before.
void TfrmComplete::showSelectedEntry()
{
    const int row = selectedRow();
    const GridTable &t = m_log.table();
    if (row < 1 || row >= t.rowCount())
        return;
    m_memWhat->setPlainText(LineEndings::toMemo(t.cell(CompletedLog::What, row)));
    m_memPurpose->setPlainText(LineEndings::toMemo(t.cell(CompletedLog::CompNotes, row)));
}

// Stores the memos' text in the selected row, so it must run before the selection or the order of
// the rows changes. Otherwise one entry's text would land in another.
void TfrmComplete::writeBackNotes()
{
    const int row = selectedRow();
    const GridTable &t = m_log.table();
    if (row < 1 || row >= t.rowCount())
        return;
    // Converted to the stored form of line breaks first, so that the comparison below finds real
    // edits and not just a difference in line endings.
    const QString what = LineEndings::toStored(m_memWhat->toPlainText());
    const QString notes = LineEndings::toStored(m_memPurpose->toPlainText());
    if (what == t.cell(CompletedLog::What, row) && notes == t.cell(CompletedLog::CompNotes, row))
        return;
    m_log.setNotes(row, what, notes);
    // The model reads the table itself; only the shown first lines need repainting.
    m_gridComp->viewport()->update();
}

bool TfrmComplete::eventFilter(QObject *watched, QEvent *event)
{
    // Clicking another row takes the focus from the memo before the grid moves its selection, so
    // the text still goes to the row it belongs to.
    if (event->type() == QEvent::FocusOut && (watched == m_memWhat || watched == m_memPurpose))
        writeBackNotes();
    // The event is passed on, as the memo needs it as well.
    return QDialog::eventFilter(watched, event);
}

void TfrmComplete::gridCompHeaderClick(int column)
{
    // Has to come before sorting, while the row number still points to the entry shown in the
    // memos.
    writeBackNotes();
    if (!m_log.sortByColumn(column))
        return;
    m_model->refresh();
    selectRow(1);
    // Called directly because the selected row may have been 1 already, in which case the
    // selection need not report a change although another entry now stands there.
    showSelectedEntry();
}

void TfrmComplete::AddToCompleteGrid(const CompletedLog::Entry &entry)
{
    m_log.insertEntry(entry);
    refresh();
    // refresh() keeps the old row number, which after the insertion belongs to a different entry:
    // what was in row 2 is now in row 3. The new entry is selected instead.
    selectRow(1);
    showSelectedEntry();
    // Saving comes last, so the window already shows the new entry if this throws. Unlike saveLog,
    // it leaves the error to the caller.
    m_log.save(logPath());
}

bool TfrmComplete::saveLog()
{
    try {
        m_log.save(logPath());
        return true;
    } catch (const GridFileError &e) {
        m_context.prompts.error(e.message());
        return false;
    }
}

void TfrmComplete::Print1Click()
{
    // Text still being typed in a memo has to reach the log before the log is copied to the page.
    writeBackNotes();
    PrintedTable table = PrintedTable::fromGrid(title(), m_log.table(), kAllColumns,
                                                PrintedTable::Header::EveryPage);
    // The columns as wide as the window shows them.
    for (int c = 0; c < static_cast<int>(kAllColumns.size()); ++c)
        table.columnWidths[c] = std::max(1, m_gridComp->columnWidth(c));
    table.printedAt = m_context.clock.now();
    printTable(m_context.printer, m_context.prompts, table);
}

// Asks for a file name, starting in the data folder, and writes the finished text as UTF-8. The
// callers build the text beforehand, so it shows the log as it was before the dialog opened. An
// empty name means the user cancelled, and nothing is written or reported.
void TfrmComplete::exportTo(const QString &caption, const QString &suggested, const QString &filter,
                            const QString &extension, const QString &text)
{
    const QString chosen
        = m_context.prompts.saveFile(caption, pathJoin(m_context.dataFolder, suggested), filter);
    if (chosen.isEmpty())
        return;
    const QString file = withExtension(chosen, extension);
    QString reason;
    // The reason goes on a line of its own, and only if the writer gave one.
    if (!AtomicFile::write(file, text.toUtf8(), &reason))
        m_context.prompts.error(QStringLiteral("Cannot Create ") + file
                                + (reason.isEmpty() ? QString() : u'\n' + reason));
}

void TfrmComplete::HTMLFormat1Click()
{
    // The export text is made from the log, not from the memos, so their edits go in first.
    writeBackNotes();
    exportTo(QStringLiteral("Save as an HTML file"), QStringLiteral("output.htm"),
             QStringLiteral("HTM files (*.htm);;All files (*.*)"), QStringLiteral(".htm"),
             TableExport::toHtml(title(), m_log.table(), kAllColumns));
}

void TfrmComplete::CommaDelimited1Click()
{
    writeBackNotes();
    exportTo(QStringLiteral("Save as comma-delimited"), QStringLiteral("output.txt"),
             QStringLiteral("Text files (*.txt);;Comma Separated (*.csv);;All files (*.*)"),
             QStringLiteral(".txt"), TableExport::toCsv(m_log.table(), kAllColumns));
}

void TfrmComplete::Deleterow1Click()
{
    // The row is fixed before the question is asked, and the same number serves afterwards to
    // select the entry that moved up into the gap.
    const int row = selectedRow();
    if (m_options.confirm && !m_context.prompts.confirm(QStringLiteral("Really delete?")))
        return;
    m_log.deleteRow(row);
    m_model->refresh();
    selectRow(row);
    // The memos must drop the deleted entry's text; otherwise the next write-back would put it
    // into the entry that took over the row.
    showSelectedEntry();
}

void TfrmComplete::Clearallrows1Click()
{
    // Asked whatever the confirm option says, unlike the deletion of a single row.
    if (!m_context.prompts.confirm(QStringLiteral("Really clear out ALL completed tasks?")))
        return;
    m_log.clearAll();
    // The old row number is clamped to what is left. The file keeps its entries until the next
    // save.
    refresh();
}

// Runs on each show, so changes made to the title font and shadow options since the last time take
// effect here.
void TfrmComplete::showEvent(QShowEvent *event)
{
    // FormShow: the title looks like the main window's date title; the log may have grown.
    m_lblTitle->setFont(toQFont(m_options.titleFont));
    m_lblTitle->applyShadowRule(m_options.shadows);
    refresh();
    QDialog::showEvent(event);
}

void TfrmComplete::FormClose()
{
    // Needed even with the focus filter, as a memo may still have the focus when the window is
    // closed from the keyboard.
    writeBackNotes();
    saveLog();
}

// Accepting, rejecting and closing the visible window all come through here, which makes it the
// one place to save. A failed save is reported by saveLog but does not keep the window open.
void TfrmComplete::done(int result)
{
    FormClose();
    QDialog::done(result);
}
