/*
 * Shows the holiday rules in a table and lets the user add, edit, delete, clone, sort, drag, print
 * and import them. All of this works on m_grid, a private copy loaded from the file; the model
 * reads it by pointer, so a change must be followed by refresh() to appear. saveFile() writes the
 * copy to disk and then passes it to the shared HolidayTable. That happens on closing, after a
 * clone and before an import, so other changes wait in m_grid until then. Table rows count from 1,
 * while model rows count from 0.
 */
#include "TfrmHoliday.h"

#include "holidays/HolidayRules.h"
#include "holidays/HolidayTable.h"
#include "holidays/HolidayTableModel.h"
#include "holidays/TfrmEditHoliday.h"
#include "holidays/TfrmImport.h"
#include "mainwindow/ListSort.h"
#include "output/PrintedTable.h"
#include "output/TableExport.h"
#include "platform/Clock.h"
#include "platform/Printer.h"
#include "platform/Prompts.h"
#include "store/GridFile.h"
#include "store/Utility.h"
#include "widgets/ListWindowKeys.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kHelpTopic = 300;
const QString kFileName = QStringLiteral("holiday.grd");
} // namespace

// The model keeps the address of m_grid, so later loads assign into that member and do not replace
// the object. The view must exist before refresh(), which sets its column widths and selects a
// row.
TfrmHoliday::TfrmHoliday(HolidayTable &table, const AppContext &context, bool confirmDeletes,
                         QWidget *parent)
    : QDialog(parent)
    , m_table(table)
    , m_context(context)
    , m_confirmDeletes(confirmDeletes)
    , m_grid(emptyHolidayTable())
{
    setObjectName(QStringLiteral("frmHoliday"));
    setWindowTitle(QStringLiteral("Holidays"));
    m_model = new HolidayTableModel(&m_grid, this);
    buildLayout();
    loadFile();
    refresh(1);
}

TfrmHoliday::~TfrmHoliday()
{
    // The view reads m_grid through the model: it goes before the members do.
    m_view->viewport()->removeEventFilter(this);
    hide();
    delete m_view;
    m_view = nullptr;
}

QString TfrmHoliday::holidayPath() const
{
    return pathJoin(m_context.dataFolder, kFileName);
}

// The button is created without a parent and gets one when its layout joins the window.
QPushButton *TfrmHoliday::addButton(const QString &name, const QString &text,
                                    void (TfrmHoliday::*slot)())
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    // Push buttons in a QDialog are auto-default, so Enter in the table would otherwise press one
    // of them.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, slot);
    return button;
}

void TfrmHoliday::buildLayout()
{
    auto *layout = new QHBoxLayout(this);
    m_view = new QTableView;
    m_view->setObjectName(QStringLiteral("gridHoliday"));
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_view->horizontalHeader()->setSectionsClickable(true);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->horizontalHeader()->setStretchLastSection(true);
    // Mouse events of an item view arrive at its viewport, so the filter for row dragging has to
    // sit there and not on the view.
    m_view->viewport()->installEventFilter(this);
    ListWindowKeys::install(
        this, m_view, [this] { btAddClick(); }, [this] { btDelClick(); });
    // The index that comes with the signal is dropped. The first press has already made the
    // clicked row current, and btEditClick() works on the current row.
    connect(m_view, &QTableView::doubleClicked, this, &TfrmHoliday::btEditClick);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TfrmHoliday::sortByColumn);
    layout->addWidget(m_view, 1);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(
        addButton(QStringLiteral("btAdd"), QStringLiteral("Add"), &TfrmHoliday::btAddClick));
    buttons->addWidget(
        addButton(QStringLiteral("btEdit"), QStringLiteral("&Edit"), &TfrmHoliday::btEditClick));
    buttons->addWidget(
        addButton(QStringLiteral("btDel"), QStringLiteral("Del"), &TfrmHoliday::btDelClick));
    buttons->addWidget(
        addButton(QStringLiteral("btClone"), QStringLiteral("&Clone"), &TfrmHoliday::btCloneClick));
    auto *international
        = addButton(QStringLiteral("btInternational"), QStringLiteral("&International"),
                    &TfrmHoliday::btInternationalClick);
    international->setToolTip(QStringLiteral("Import International holidays"));
    buttons->addWidget(international);
    buttons->addWidget(
        addButton(QStringLiteral("btPrint"), QStringLiteral("&Print"), &TfrmHoliday::btPrintClick));
    buttons->addWidget(
        addButton(QStringLiteral("btHelp"), QStringLiteral("&Help"), &TfrmHoliday::btHelpClick));
    buttons->addStretch();
    buttons->addWidget(
        addButton(QStringLiteral("btClose"), QStringLiteral("Close"), &TfrmHoliday::btCloseClick));
    layout->addLayout(buttons);

    resize(620, 380);
}

// Ends with a usable table in every case: a missing file gives an empty one, and so does an
// unreadable one after its message. Loading goes into a local table, so m_grid changes only at the
// end. The view is not told, so the caller has to call refresh().
void TfrmHoliday::loadFile()
{
    const QString path = holidayPath();
    GridTable grid = emptyHolidayTable();
    if (QFile::exists(path)) {
        try {
            GridFile::load(grid, path);
        } catch (const GridFileError &e) {
            // Remembered until the next save, which would otherwise overwrite the unreadable file
            // with the empty table shown in its place.
            m_keepDamagedFile = true;
            m_context.prompts.error(e.message());
            // Starts over, so that nothing a failed load may have left in the table is shown or
            // saved.
            grid = emptyHolidayTable();
        }
    }
    HolidayTable::normalise(grid);
    // Column widths come from the built-in table, whatever the file holds.
    for (int c = 0; c < HolidayColumn::Count; ++c)
        grid.setColumnWidth(c, emptyHolidayTable().columnWidth(c));
    m_grid = std::move(grid);
}

// Returns false after showing the error itself, so callers need no message of their own. The
// shared table is updated only after the file is written, so it does not run ahead of the disk.
bool TfrmHoliday::saveFile()
{
    const QString path = holidayPath();
    try {
        if (m_keepDamagedFile && QFile::exists(path))
            GridFile::keepAside(path, QStringLiteral(".damaged"));
        // Reached only when setting the file aside did not throw. If it did throw, the flag stays
        // set, nothing is overwritten and the next save tries again.
        m_keepDamagedFile = false;
        GridFile::save(m_grid, path);
    } catch (const GridFileError &e) {
        m_context.prompts.error(e.message());
        return false;
    }
    m_table.setGridHoliday(m_grid);
    return true;
}

// Takes a table row and clamps it, so callers may pass a row that has just ceased to exist.
void TfrmHoliday::refresh(int selectRow)
{
    m_model->refresh();
    // The last column is left out because the header stretches it to fill the window.
    for (int c = 0; c < HolidayColumn::Count - 1; ++c)
        m_view->setColumnWidth(c, m_grid.columnWidth(c));
    setCurrentRow(selectRow);
}

// Falls back to row 1 when nothing is current. The clamp needs lastRow() to be at least 1, here
// and in setCurrentRow().
int TfrmHoliday::currentRow() const
{
    const QModelIndex current = m_view->currentIndex();
    const int row = current.isValid() ? GridTableModel::tableRow(current) : 1;
    return std::clamp(row, 1, m_grid.lastRow());
}

void TfrmHoliday::setCurrentRow(int row)
{
    row = std::clamp(row, 1, m_grid.lastRow());
    m_view->selectRow(row - 1);
    m_view->setCurrentIndex(m_model->index(row - 1, 0));
}

// A row without a name is filled in place; otherwise a new row is inserted at the current
// position. With a named rule in row 3, the new one becomes row 3 and the old one moves to row 4.
// Cancelling leaves the table untouched.
void TfrmHoliday::btAddClick()
{
    TfrmEditHoliday editor(m_context.prompts, m_context.clock.today(), this);
    if (editor.exec() != QDialog::Accepted)
        return;
    int row = currentRow();
    if (!m_grid.cell(HolidayColumn::Name, row).isEmpty())
        m_grid.insertRows(row, 1);
    editor.rule().writeToRow(m_grid, row);
    refresh(row);
}

// The editor starts as a new rule and is then filled from the row. The result goes back to the
// same row, so the order of the list is kept.
void TfrmHoliday::btEditClick()
{
    const int row = currentRow();
    if (m_grid.cell(HolidayColumn::Name, row).isEmpty()) {
        m_context.prompts.error(QStringLiteral("Nothing to edit"));
        return;
    }
    TfrmEditHoliday editor(m_context.prompts, m_context.clock.today(), this);
    editor.setRule(HolidayRule::fromRow(m_grid, row));
    if (editor.exec() != QDialog::Accepted)
        return;
    editor.rule().writeToRow(m_grid, row);
    refresh(row);
}

void TfrmHoliday::btDelClick()
{
    const int row = currentRow();
    if (m_confirmDeletes
        && !m_context.prompts.confirm(
            QStringLiteral("Really delete \"%1\"?").arg(m_grid.cell(HolidayColumn::Name, row))))
        return;
    m_grid.removeDataRow(row);
    // After the last row is deleted, the clamp selects the one before it: deleting row 5 of 5 ends
    // on row 4.
    refresh(row);
}

void TfrmHoliday::btCloneClick()
{
    const int row = currentRow();
    const QString name = m_grid.cell(HolidayColumn::Name, row);
    if (name.isEmpty())
        return;
    if (!m_context.prompts.confirm(QStringLiteral("Clone this holiday - \"%1\"?").arg(name)))
        return;
    // The insertion pushes the original down by one, so the cells are copied from row + 1 into the
    // new row.
    m_grid.insertRows(row, 1);
    for (int c = 0; c < m_grid.columnCount(); ++c)
        m_grid.setCell(c, row, m_grid.cell(c, row + 1));
    refresh(row);
    // Writes the whole table, including earlier changes that were still unsaved. If writing fails,
    // the clone stays in the list and the next save includes it.
    saveFile();
}

// The import window works on the file and not on m_grid, so pending changes are saved first and
// the file is read back afterwards. A failed save stops here, because the reload would discard
// those changes.
void TfrmHoliday::btInternationalClick()
{
    if (!saveFile())
        return;
    {
        TfrmImport import(holidayPath(), m_context, this);
        import.exec();
    }
    // Reloads after a cancelled import too, which brings back what was just saved. If the file has
    // gone, the rules in memory are kept instead of being replaced by an empty table.
    if (QFile::exists(holidayPath())) {
        loadFile();
        m_table.setGridHoliday(m_grid);
    }
    refresh(1);
}

void TfrmHoliday::btPrintClick()
{
    // The table as it is shown: one-time rules as dates.
    GridTable shown = m_grid;
    // The text is taken from m_grid and written to the copy, so the rules themselves keep their
    // stored form.
    for (int row = 1; row <= shown.lastRow(); ++row)
        shown.setCell(HolidayColumn::DayRule, row,
                      HolidayTableModel::displayText(m_grid, HolidayColumn::DayRule, row));
    const QString title = QStringLiteral("Holidays");
    PrintedTable table
        = PrintedTable::fromGrid(title, shown, {0, 1, 2, 3}, PrintedTable::Header::EveryPage);
    table.printedAt = m_context.clock.now();
    printTable(m_context.printer, m_context.prompts, table);
}

void TfrmHoliday::btHelpClick()
{
    Q_EMIT helpRequested(kHelpTopic);
}

void TfrmHoliday::btCloseClick()
{
    // A file that cannot be written keeps the window open, so no change is lost unseen.
    if (saveFile())
        accept();
}

// A click on another column sorts it ascending, and a further click on the same one reverses the
// order. Fewer than three rows means the heading row and at most one rule, so there is nothing to
// sort.
void TfrmHoliday::sortByColumn(int column)
{
    if (m_grid.rowCount() < 3 || column < 0 || column >= m_grid.columnCount())
        return;
    if (column == m_sortColumn) {
        m_sortAscending = !m_sortAscending;
    } else {
        m_sortColumn = column;
        m_sortAscending = true;
    }
    ListSort::sortRows(m_grid, column,
                       m_sortAscending ? ListSort::Direction::Ascending
                                       : ListSort::Direction::Descending,
                       ListSort::Rule {});
    // The selection keeps its row number and does not follow the rule that was there before the
    // sort.
    refresh(currentRow());
}

void TfrmHoliday::moveRule(int from, int to)
{
    if (from < 1 || to < 1 || from > m_grid.lastRow() || to > m_grid.lastRow() || from == to)
        return;
    m_grid.moveRow(from, to);
    refresh(to);
}

// QDialog would treat Escape as reject() and close without saving; here it takes the same path as
// the Close button.
void TfrmHoliday::keyPressEvent(QKeyEvent *event)
{
    // The table and the buttons leave these keys to the window, wherever the focus is.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_Escape:
            btCloseClick();
            return;
        default:
            break;
        }
    }
    QDialog::keyPressEvent(event);
}

// Turns press, move and release on the table into one row move. The press is noted but passed on,
// so the view still selects the row. Once the drag has begun, moves beyond the start distance and
// the release are kept from the view.
bool TfrmHoliday::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view->viewport())
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex index = m_view->indexAt(mouse->position().toPoint());
        // A press with another button or outside the rows stores -1, which keeps the move branch
        // from starting a drag.
        m_dragFrom = mouse->button() == Qt::LeftButton && index.isValid()
            ? GridTableModel::tableRow(index)
            : -1;
        m_dragStart = mouse->position().toPoint();
        m_dragging = false;
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Manhattan length adds both directions: with a start distance of 10, moving 6 across and
        // 4 down begins the drag. Shorter moves count as part of a click.
        if (m_dragFrom > 0 && (mouse->buttons() & Qt::LeftButton)
            && (mouse->position().toPoint() - m_dragStart).manhattanLength()
                >= QApplication::startDragDistance()) {
            if (!m_dragging)
                m_view->viewport()->setCursor(Qt::DragMoveCursor);
            m_dragging = true;
            return true; // the selection stays on the dragged row until it is dropped
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_dragging && mouse->button() == Qt::LeftButton) {
            m_view->viewport()->unsetCursor();
            const QModelIndex target = m_view->indexAt(mouse->position().toPoint());
            // The drag state is cleared before the move is made, so the source row is copied
            // first. Dropping outside the rows moves nothing.
            const int from = m_dragFrom;
            m_dragging = false;
            m_dragFrom = -1;
            if (target.isValid())
                moveRule(from, GridTableModel::tableRow(target));
            return true;
        }
        m_dragFrom = -1;
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
