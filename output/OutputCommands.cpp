/*
 * Runs the printing, export, archive and clearing commands, each as a chain of asking the user,
 * gathering rows and then writing or replacing. Commands on selected tasks go through the shared
 * selection window, whose choice PrintSelection turns into a row test or into the rows of
 * m_gridPrint; the list commands read the window's own tables directly. A cancelled dialog ends
 * the command before any output or replacement. The print font is kept both in the settings and in
 * the window's FontChoice, and savePrintFont sets the two together. Manual backup and restore
 * first wait for the background archive, since they may touch the same files.
 */
#include "output/OutputCommands.h"

#include "editing/CompletedLog.h"
#include "output/PrintSelection.h"
#include "output/PrintedTable.h"
#include "output/TableExport.h"
#include "output/TfrmPrint.h"
#include "platform/Clock.h"
#include "platform/DesktopServices.h"
#include "platform/Printer.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "store/Archive.h"
#include "store/AtomicFileSet.h"
#include "store/ClearTasks.h"
#include "store/GridFile.h"
#include "store/RowFilter.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kOptions = QStringLiteral("Options");

QString withExtension(const QString &path, const QString &extension)
{
    // The suffix is what follows the last dot: "tasks.csv" is kept as typed, while "tasks" with
    // ".txt" becomes "tasks.txt".
    return QFileInfo(path).suffix().isEmpty() ? path + extension : path;
}

} // namespace

// The store, both grids and the font are held by reference, so they must outlive this object, and
// changes made here are seen by the window at once. m_gridPrint starts with its titles so that
// gridPrint() is usable before the first print.
OutputCommands::OutputCommands(const AppContext &context, TaskStore &store, GridTable &gridDay,
                               GridTable &gridNonday, FontChoice &printFont, Host host)
    : m_context(context)
    , m_store(store)
    , m_gridDay(gridDay)
    , m_gridNonday(gridNonday)
    , m_printFont(printFont)
    , m_host(std::move(host))
    , m_gridPrint(PrintSelection::emptyPrintTable())
{
}

// Reads the settings, not m_printFont, and returns the size as stored; the limits are applied in
// readPrintFontSetting.
FontChoice OutputCommands::readPrintFont() const
{
    const SettingsStore &s = m_context.settings;
    FontChoice f;
    f.name = s.readText(kOptions, QStringLiteral("PrintFontName"), QStringLiteral("Arial"));
    f.size = s.readNumber(kOptions, QStringLiteral("PrintFontSize"), 10);
    f.bold = s.readFlag(kOptions, QStringLiteral("PrintFontBold"), false);
    f.italic = s.readFlag(kOptions, QStringLiteral("PrintFontItalic"), false);
    f.underline = s.readFlag(kOptions, QStringLiteral("PrintFontUnder"), false);
    f.strikeOut = s.readFlag(kOptions, QStringLiteral("PrintFontStrike"), false);
    return f;
}

// Called once a dialog is accepted and before the table is printed, because the printing code
// takes its font from m_printFont.
void OutputCommands::savePrintFont(const FontChoice &font)
{
    // The window writes its copy again when it closes: both must agree.
    m_printFont = font;
    SettingsStore &s = m_context.settings;
    s.writeText(kOptions, QStringLiteral("PrintFontName"), font.name);
    s.writeNumber(kOptions, QStringLiteral("PrintFontSize"), font.size);
    s.writeFlag(kOptions, QStringLiteral("PrintFontBold"), font.bold);
    s.writeFlag(kOptions, QStringLiteral("PrintFontItalic"), font.italic);
    s.writeFlag(kOptions, QStringLiteral("PrintFontUnder"), font.underline);
    s.writeFlag(kOptions, QStringLiteral("PrintFontStrike"), font.strikeOut);
}

// Limits only the copy in memory: a stored size of 0 becomes 1, and one above kMaxFontSize becomes
// kMaxFontSize. The settings keep the old number until the font is next written.
void OutputCommands::readPrintFontSetting()
{
    m_printFont = readPrintFont();
    m_printFont.size = std::clamp(m_printFont.size, 1, Options::kMaxFontSize);
}

// The keys must stay the same as in readPrintFont and savePrintFont; a new font attribute has to
// be added in all three.
void OutputCommands::writePrintFontSetting()
{
    SettingsStore &s = m_context.settings;
    SettingsStore::Batch batch(s); // the six values in one replacement of the settings file
    s.writeText(kOptions, QStringLiteral("PrintFontName"), m_printFont.name);
    s.writeNumber(kOptions, QStringLiteral("PrintFontSize"), m_printFont.size);
    s.writeFlag(kOptions, QStringLiteral("PrintFontBold"), m_printFont.bold);
    s.writeFlag(kOptions, QStringLiteral("PrintFontItalic"), m_printFont.italic);
    s.writeFlag(kOptions, QStringLiteral("PrintFontUnder"), m_printFont.underline);
    s.writeFlag(kOptions, QStringLiteral("PrintFontStrike"), m_printFont.strikeOut);
}

// The store may have no filter at all, which counts as filters off.
bool OutputCommands::filtersOn() const
{
    return m_store.filter() && m_store.filter()->FiltersOn();
}

// The mode travels as an int because the header only forward-declares TfrmPrint and so cannot name
// its nested enum. After true, the caller reads the choice from the same window.
bool OutputCommands::runSelection(int mode)
{
    TfrmPrint *dialog = m_host.printWindow();
    dialog->setMode(static_cast<TfrmPrint::Mode>(mode), filtersOn());
    // This callback, columnWidths and logReplaced may be left empty in Host. The others are called
    // without a test, and an empty std::function would throw.
    if (m_host.headingLook) {
        const auto [colour, depth] = m_host.headingLook();
        dialog->setHeadingLook(colour, depth);
    }
    return dialog->exec() == QDialog::Accepted;
}

void OutputCommands::Print1Click()
{
    m_host.commitMemo();
    TfrmPrint *dialog = m_host.printWindow();
    // The dialog starts from the saved font and gives back the user's one only after acceptance,
    // so cancelling leaves the font as it was.
    dialog->setPrintFont(readPrintFont());
    if (!runSelection(static_cast<int>(TfrmPrint::Mode::Print)))
        return;
    savePrintFont(dialog->printFont());

    const PrintChoice choice = dialog->choice();
    const PrintSelection selection(choice, m_store.filter());
    // With false for "all", the range and the filter decide the rows. This call replaces the whole
    // table, so the to-do tasks can only be added after it.
    selection.TransfertoGridPrint(m_store, m_gridPrint, false);
    if (choice.todo)
        selection.appendTodoTasks(m_gridNonday, m_gridPrint);

    PrintedTable table = PrintedTable::fromGrid(selection.printTitle(), m_gridPrint,
                                                TableExport::allColumns(m_gridPrint),
                                                PrintedTable::Header::EveryPage);
    table.font = m_printFont;
    table.printedAt = m_context.clock.now();
    printTable(m_context.printer, m_context.prompts, table);
    // Drops the printed rows again; gridPrint() then shows just the titled empty table.
    m_gridPrint = PrintSelection::emptyPrintTable();
}

// The list decides two things here: whether the header repeats on each page, and which column
// widths are asked of the window.
void OutputCommands::printGrid(const GridTable &grid, const QString &title, List list)
{
    PrintedTable table = PrintedTable::fromGrid(
        title, grid, TableExport::allColumns(grid),
        list == List::Day ? PrintedTable::Header::EveryPage : PrintedTable::Header::FirstPageOnly);
    if (m_host.columnWidths) {
        // The window may report more or fewer widths than the table has columns. Extra ones are
        // ignored and missing ones leave fromGrid's width, so {0, 80} on three columns gives 1, 80
        // and the third unchanged; the minimum of 1 rules out zero and negative widths.
        const std::vector<int> widths = m_host.columnWidths(list);
        for (size_t c = 0; c < widths.size() && c < table.columnWidths.size(); ++c)
            table.columnWidths[c] = std::max(1, widths[c]);
    }
    table.font = m_printFont;
    table.printedAt = m_context.clock.now();
    printTable(m_context.printer, m_context.prompts, table);
}

void OutputCommands::printList(List list)
{
    m_host.commitMemo();
    const std::optional<FontChoice> font = m_context.prompts.chooseFont(readPrintFont());
    if (!font)
        return;
    // Must come before printGrid, which prints with m_printFont.
    savePrintFont(*font);
    if (list == List::Day)
        printGrid(m_gridDay, m_host.dayTitle(), List::Day);
    else
        printGrid(m_gridNonday, QStringLiteral("To-do Tasks"), List::Todo);
}

QString OutputCommands::askExportFile(Format format)
{
    const bool html = format == Format::Html;
    const QString chosen = m_context.prompts.saveFile(
        html ? QStringLiteral("Save as an HTML file") : QStringLiteral("Save as comma-delimited"),
        pathJoin(QDir::homePath(),
                 html ? QStringLiteral("tasks.htm") : QStringLiteral("tasks.txt")),
        html ? QStringLiteral("HTM files (*.htm);;All files (*.*)")
             : QStringLiteral("Text files (*.txt);;Comma Separated (*.csv);;All files (*.*)"));
    // Tested before the extension is added; otherwise a cancelled dialog would return ".htm" or
    // ".txt" and the callers would take it for a file name.
    if (chosen.isEmpty())
        return {};
    // The extension does not change the format: "tasks.csv" keeps its name and gets the same
    // comma-delimited text as "tasks.txt".
    return withExtension(chosen, html ? QStringLiteral(".htm") : QStringLiteral(".txt"));
}

// Shows the error itself, so callers need the result only to decide whether to go on and open the
// file.
bool OutputCommands::writeExport(const QString &path, const GridTable &table, Format format)
{
    const std::vector<int> columns = TableExport::allColumns(table);
    const QString text = format == Format::Html ? TableExport::toHtmlTable(table, columns)
                                                : TableExport::toCommaDelimited(table, columns);
    try {
        writeFileAtomically(path, text.toUtf8());
        return true;
    } catch (const GridFileError &e) {
        m_context.prompts.error(e.message());
        return false;
    }
}

// The result is ignored: a failure has already been shown, and this export opens nothing
// afterwards.
void OutputCommands::exportList(List list, Format format)
{
    m_host.commitMemo();
    const QString path = askExportFile(format);
    if (!path.isEmpty())
        writeExport(path, list == List::Day ? m_gridDay : m_gridNonday, format);
}

void OutputCommands::exportDailyTasks(Format format)
{
    m_host.commitMemo();
    if (!runSelection(static_cast<int>(TfrmPrint::Mode::Export)))
        return;
    // Asked before the table is filled, so cancelling here leaves m_gridPrint untouched.
    const QString path = askExportFile(format);
    if (path.isEmpty())
        return;
    // The choice is still in the window after it closed. To-do tasks are not appended, as
    // PrintSelection::texts hides that option for exports.
    const PrintSelection selection(m_host.printWindow()->choice(), m_store.filter());
    selection.TransfertoGridPrint(m_store, m_gridPrint, false);
    if (writeExport(path, m_gridPrint, format) && format == Format::Html)
        m_context.desktop.openFile(path);
}

// Writes the to-do list as it stands, with no selection window and no filter.
void OutputCommands::exportTodoTasks(Format format)
{
    const QString path = askExportFile(format);
    if (!path.isEmpty() && writeExport(path, m_gridNonday, format) && format == Format::Html)
        m_context.desktop.openFile(path);
}

void OutputCommands::Backupcurrentdata1Click()
{
    m_host.commitMemo();
    QString name
        = m_context.prompts.saveFile(QStringLiteral("Save Archive"),
                                     pathJoin(m_context.dataFolder, QStringLiteral("backup.arb")),
                                     QStringLiteral("Archive Backup (*.arb);;All Files (*.*)"));
    if (name.isEmpty())
        return;
    // Completed before the archive is made, so that the closing message names the file really
    // written.
    name = withExtension(name, QStringLiteral(".arb"));
    // The chosen name may be the automatic archive's own.
    m_archive.wait();
    try {
        // The same five parts as in automaticArchive; a table added to one belongs in the other
        // too.
        Archive::make(name,
                      {m_store.table(), m_gridNonday, m_host.log().table(), m_host.holidays(),
                       m_context.dataFolder});
    } catch (const GridFileError &e) {
        m_context.prompts.error(e.message());
        return;
    }
    m_context.prompts.information(QStringLiteral("Archive stored in the files - ") + name);
}

void OutputCommands::automaticArchive()
{
    m_archive.start(m_context.clock.today(),
                    {m_store.table(), m_gridNonday, m_host.log().table(), m_host.holidays(),
                     m_context.dataFolder});
}

// Everything that can fail or be cancelled comes before the first replacement, so an early return
// leaves the tables in memory as they were. "No" is the default answer.
void OutputCommands::Restoreolddata1Click()
{
    m_host.commitMemo();
    if (!m_context.prompts.confirmQuestion(
            QStringLiteral("Restore entire system?"),
            QStringLiteral("Really restore ENTIRE system?  This will overwrite any current "
                           "information. Note you may want to make an archive first!"),
            Prompts::DefaultButton::No))
        return;
    const QString name
        = m_context.prompts.openFile(QStringLiteral("Restore Archive"),
                                     pathJoin(m_context.dataFolder, QStringLiteral("backup*.arb")),
                                     QStringLiteral("Archive Backup (*.arb);;All Files (*.*)"));
    if (name.isEmpty())
        return;

    // A set half renamed by the automatic archive must not be read.
    m_archive.wait();
    // Declared outside the try block because the checks and moves below still need it. Reading can
    // fail in three ways: by exception, by a missing file, or by damaged ones.
    Archive::ReadResult read;
    try {
        read = Archive::restore(name, m_context.dataFolder);
    } catch (const GridFileError &e) {
        m_context.prompts.error(e.message());
        return;
    }
    if (read.status == Archive::ReadResult::Status::MissingFile) {
        m_context.prompts.error(QStringLiteral("Could not restore ... there seems to be a missing "
                                               "file. Looking for ARB, AR2 and AR3 file "
                                               "extensions"));
        return;
    }
    // One message is shown for each entry in read.damaged, so two entries show it twice.
    if (read.status == Archive::ReadResult::Status::Damaged) {
        // Nothing is replaced: a half-restored set would be written over the good files.
        for (qsizetype i = 0; i < read.damaged.size(); ++i)
            m_context.prompts.error(
                QStringLiteral("Could not load up the archive ... must be corrupt"));
        return;
    }
    // grid.grd and gridNon.grd follow at the next save, as after any change.
    m_store.replaceTable(std::move(read.contents.store));
    // Assigns into the window's own to-do table through the reference.
    m_gridNonday = std::move(read.contents.todo);
    CompletedLog &log = m_host.log();
    log.table() = std::move(read.contents.log);
    // The loaded table has just replaced the old one, titles included, so they are set again
    // before the log's window is told.
    log.setTitles();
    if (m_host.logReplaced)
        m_host.logReplaced();
    // The holidays are not moved out of read.contents; the window reloads them itself.
    // dataReplaced comes last because it redraws from all the new data.
    m_host.reloadHolidays();
    m_host.dataReplaced();
}

// Needs two agreements, the selection window and then a question whose default is "No", before a
// row is removed.
void OutputCommands::Clearalldata1Click()
{
    m_host.commitMemo();
    if (!runSelection(static_cast<int>(TfrmPrint::Mode::Clear)))
        return;
    if (!m_context.prompts.confirmQuestion(QStringLiteral("Clear tasks?"),
                                           QStringLiteral("Really clear all tasks?"),
                                           Prompts::DefaultButton::No))
        return;
    const PrintChoice choice = m_host.printWindow()->choice();
    const PrintSelection selection(choice, m_store.filter());
    // Uses the same row test as printing, so a given choice and filter clear the dated tasks that
    // they would print.
    ClearTasks::clearDated(m_store,
                           [&](int row) { return selection.okToPrintDateTask(m_store, row); });
    if (choice.todo)
        ClearTasks::clearTodo(m_gridNonday, [&](int row) {
            return selection.okToPrintNonDateTask(m_gridNonday, row);
        });
    // A failed save is reported but does not bring the rows back; the refresh below runs either
    // way, so the window shows the tables as they now are.
    try {
        m_host.saveCleared();
    } catch (const GridFileError &e) {
        m_context.prompts.error(e.message());
    }
    m_host.dataReplaced();
}
