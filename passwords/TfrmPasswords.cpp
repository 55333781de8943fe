/*
 * Shows the password list in an editable grid and loads, saves, prints and exports it. Each
 * showing reads the file into m_list, which the model and delegate present; edits set m_changed,
 * Save writes the list and closes, and Cancel asks first and then reloads it. Table rows count
 * from 1 for entries while model rows count from 0, so the code converts between them. Clicking a
 * website opens it and may leave text on the clipboard for a limited time.
 */
#include "passwords/TfrmPasswords.h"

#include "output/PrintedTable.h"
#include "passwords/MasterPassword.h"
#include "passwords/PasswordDelegate.h"
#include "passwords/PasswordListModel.h"
#include "passwords/SecretFile.h"
#include "platform/Clock.h"
#include "platform/DesktopColour.h"
#include "platform/DesktopServices.h"
#include "platform/Printer.h"
#include "platform/Prompts.h"
#include "settings/SettingsStore.h"
#include "store/Utility.h"
#include "widgets/ShadowTitle.h"
#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace {

const QString kMemPass = QStringLiteral("MemPass");
const QString kPwGrid = QStringLiteral("PwGrid");
const QString kOptions = QStringLiteral("Options");
constexpr int kClipboardSeconds = 30;

QString title()
{
    return QStringLiteral("Passwords");
}

} // namespace

// Without a master the window creates and owns one over the same settings; a master passed in is
// only borrowed and has to outlive the window's use of it.
TfrmPasswords::TfrmPasswords(const AppContext &context, MasterPassword *master, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_ownMaster(master ? nullptr : std::make_unique<MasterPassword>(context.settings))
    , m_master(master ? master : m_ownMaster.get())
{
    setObjectName(QStringLiteral("frmPasswords"));
    setWindowTitle(title());
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    // Has to come first: the lines below use the check box it creates, and the saved placement is
    // applied to the finished layout.
    buildLayout();
    m_cbMask->setChecked(m_context.settings.readFlag(kOptions, QStringLiteral("MaskPass"), true));
    placement().restore(this, m_context.settings, QSize(200, 150));
    m_clipboardTimer = new QTimer(this);
    m_clipboardTimer->setSingleShot(true);
    m_clipboardTimer->setInterval(kClipboardSeconds * 1000);
    connect(m_clipboardTimer, &QTimer::timeout, this, &TfrmPasswords::clearClipboard);
}

TfrmPasswords::~TfrmPasswords()
{
    // Closing the window for good doesn't wait for the timer: text still on the clipboard from a
    // link click goes now.
    clearClipboard();
    // The filter has to come off before the grid is deleted, because eventFilter itself uses
    // m_grid and could be called during the deletion.
    m_grid->removeEventFilter(this);
    m_grid->viewport()->removeEventFilter(this);
    // The view reads the list, a member that goes before the base class's children.
    delete m_grid;
    delete m_model;
}

QString TfrmPasswords::listPath() const
{
    return pathJoin(m_context.dataFolder, PasswordList::fileName());
}

void TfrmPasswords::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    m_lblTitle = new ShadowTitle(title(), this);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = m_lblTitle->font();
    titleFont.setPointSize(16);
    titleFont.setBold(true);
    m_lblTitle->setFont(titleFont);
    layout->addWidget(m_lblTitle);

    m_model = new PasswordListModel(m_list, this);
    connect(m_model, &PasswordListModel::edited, this, [this] { m_changed = true; });
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setModel(m_model);
    // The check box doesn't exist yet at this point. The lambda captures the window and looks the
    // box up when called, so it must not be called before m_cbMask is set further down.
    m_delegate = new PasswordDelegate(
        m_list, [this] { return m_cbMask->isChecked(); }, this);
    m_grid->setItemDelegate(m_delegate);
    m_grid->setWordWrap(true);
    m_grid->setTabKeyNavigation(true);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    QHeaderView *header = m_grid->horizontalHeader();
    header->setSectionsMovable(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(1); // "User ID" starts one pixel wide
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grid->verticalHeader()->hide();
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    m_grid->viewport()->setMouseTracking(true);
    // The list's widths come first and a saved header state then overrides them. FormShow applies
    // the list's widths once more after loading, so what lasts of the saved state is mainly the
    // column order.
    applyWidths();
    // The header state is binary; Base64 lets it be kept as a text setting.
    const QByteArray state = QByteArray::fromBase64(
        m_context.settings.readText(kPwGrid, QStringLiteral("Columns"), QString()).toLatin1());
    if (!state.isEmpty())
        header->restoreState(state);

    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *insert = new QAction(QStringLiteral("Insert"), m_grid);
    insert->setShortcut(QKeySequence(Qt::Key_Insert));
    // Limits the key to the grid's own focus, so that Insert, and likewise Ctrl+Delete below,
    // doesn't change rows while a cell editor has the focus.
    insert->setShortcutContext(Qt::WidgetShortcut);
    connect(insert, &QAction::triggered, this, &TfrmPasswords::btAddClick);
    auto *remove = new QAction(QStringLiteral("Delete"), m_grid);
    remove->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    remove->setShortcutContext(Qt::WidgetShortcut);
    connect(remove, &QAction::triggered, this, &TfrmPasswords::btDeleteClick);
    m_grid->addAction(insert);
    m_grid->addAction(remove);
    layout->addWidget(m_grid, 1);

    auto *bottom = new QHBoxLayout;
    m_cbMask = new QCheckBox(QStringLiteral("Mask passwords?"), this);
    m_cbMask->setObjectName(QStringLiteral("cbMask"));
    // Masking happens when a cell is drawn, so a repaint is enough and the list isn't touched.
    connect(m_cbMask, &QCheckBox::toggled, m_grid->viewport(), qOverload<>(&QWidget::update));
    bottom->addWidget(m_cbMask);
    bottom->addStretch(1);
    const auto button = [this, bottom](const char *name, const QString &text, auto slot) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a QDialog are automatic defaults unless told otherwise; left so, Enter
        // pressed in the grid could trigger one of them.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        bottom->addWidget(b);
        return b;
    };
    button("btAdd", QStringLiteral("&Add"), &TfrmPasswords::btAddClick);
    button("btDelete", QStringLiteral("&Delete"), &TfrmPasswords::btDeleteClick);
    button("btHtml", QStringLiteral("&Html"), &TfrmPasswords::btHtmlClick);
    button("btPrint", QStringLiteral("&Print"), &TfrmPasswords::btPrintClick);
    button("btSave", QStringLiteral("&Save"), &TfrmPasswords::btSaveClick);
    button("btCancel", QStringLiteral("Cancel"), &TfrmPasswords::btCancelClick);
    layout->addLayout(bottom);
}

const WindowPlacement &TfrmPasswords::placement()
{
    static const WindowPlacement place {
        .section = kMemPass, .maximizedKey = "Maximized", .defaultMargin = 200};
    return place;
}

void TfrmPasswords::saveWindowMemory()
{
    SettingsStore &s = m_context.settings;
    SettingsStore::Batch batch(s); // the mask, the placement and the columns in one replacement
    bool ok = s.writeFlag(kOptions, QStringLiteral("MaskPass"), m_cbMask->isChecked());
    // The save call stands before "&& ok" so that it runs even after an earlier write failed; the
    // other way round it would be skipped. The columns below follow the same order.
    ok = placement().save(this, s) && ok;
    ok = s.writeText(kPwGrid, QStringLiteral("Columns"),
                     QString::fromLatin1(m_grid->horizontalHeader()->saveState().toBase64()))
        && ok;
    // commit is tested first, so it runs in every case, and a failure in either the writes or the
    // commit gives a single message.
    if (!batch.commit() || !ok)
        m_context.prompts.error(
            QStringLiteral("The password list settings could not be saved in %1.")
                .arg(s.location()));
}

void TfrmPasswords::applyWidths()
{
    const GridTable &t = m_list.table();
    // Keeps a stored width usable: 0 becomes 1, so the column can still be dragged wider, and 5000
    // becomes 2000.
    for (int c = 0; c < t.columnCount(); ++c)
        m_grid->setColumnWidth(c, std::clamp(t.columnWidth(c), 1, 2000));
}

void TfrmPasswords::takeWidths()
{
    // Called only when saving, so widths dragged before a Cancel don't reach the list.
    GridTable &t = m_list.table();
    for (int c = 0; c < t.columnCount(); ++c)
        t.setColumnWidth(c, m_grid->columnWidth(c));
}

void TfrmPasswords::applyTitleFont(const FontChoice &font, bool shadows)
{
    m_lblTitle->setFont(toQFont(font));
    m_lblTitle->applyShadowRule(shadows);
}

int TfrmPasswords::currentRow() const
{
    const QModelIndex current = m_grid->currentIndex();
    // With no current cell the first entry stands in, so adding and deleting then act on row 1.
    return current.isValid() ? PasswordListModel::tableRow(current) : 1;
}

void TfrmPasswords::selectRow(int row)
{
    // Callers may pass a row that has just gone: after deleting row 5 of 5 the selection falls on
    // row 4. std::clamp needs its upper bound to be no less than the lower, so the table must hold
    // at least one entry row.
    row = std::clamp(row, 1, m_list.table().lastRow());
    const int column = std::max(0, m_grid->currentIndex().column());
    m_grid->setCurrentIndex(m_model->index(row - 1, column));
}

void TfrmPasswords::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TfrmPasswords::FormShow()
{
    const PasswordList::Load result = m_list.load(listPath());
    if (result == PasswordList::Load::NoFile)
        m_list = PasswordList(); // a new list, not what an earlier showing left unsaved
    if (result == PasswordList::Load::Damaged || result == PasswordList::Load::Unreadable) {
        // Remembered for btSaveClick, which then copies the file aside before it writes over it.
        m_keepDamagedFile = true;
        m_context.prompts.error(
            QStringLiteral("The password list %1 could not be read whole; the entries before "
                           "the damage are shown. The file stays as it is; saving keeps a copy "
                           "of it as %2 first.")
                .arg(listPath(), PasswordList::fileName() + QStringLiteral(".bak")));
    } else {
        m_keepDamagedFile = false;
    }
    m_model->refresh();
    applyWidths();
    selectRow(1);
    // Cleared last, so that nothing signalled while the list was loaded and selected counts as a
    // change by the user.
    m_changed = false;
}

void TfrmPasswords::btAddClick()
{
    m_changed = true;
    // insertRow returns the new entry's row. The model has to be refreshed before selectRow asks
    // it for an index there.
    const int row = m_list.insertRow(currentRow(), m_context.clock.now());
    m_model->refresh();
    m_grid->setFocus();
    selectRow(row);
}

void TfrmPasswords::btDeleteClick()
{
    const int row = currentRow();
    m_list.deleteRow(row);
    m_model->refresh();
    m_changed = true;
    m_grid->setFocus();
    selectRow(row);
}

void TfrmPasswords::btSaveClick()
{
    // Typing still open in a cell belongs to the list: the editor commits as it loses focus.
    if (QWidget *focus = QApplication::focusWidget();
        focus && focus != m_grid && m_grid->isAncestorOf(focus))
        m_grid->setFocus();
    takeWidths();
    QString error;
    // The copy has to succeed before anything is written: if it fails, the save stops and the
    // damaged file remains as the only record of what couldn't be read. If the file has vanished
    // since loading, there is nothing to keep.
    if (m_keepDamagedFile && QFileInfo::exists(listPath())) {
        const QString aside = listPath() + QStringLiteral(".bak");
        if (!SecretFile::copy(listPath(), aside, &error)) {
            m_context.prompts.error(
                QStringLiteral("The password list was not saved: the unreadable file %1 could "
                               "not be kept as %2 (%3).")
                    .arg(listPath(), aside, error));
            return;
        }
    }
    if (!m_list.save(listPath(), &error)) {
        m_context.prompts.error(
            QStringLiteral("The password list could not be saved to %1 (%2). The list is still "
                           "open; nothing in it was lost.")
                .arg(listPath(), error));
        return;
    }
    // Both flags change only after a successful save. After a failed one, a retry makes the copy
    // again and Cancel still asks about changes.
    m_keepDamagedFile = false;
    m_changed = false;
    QDialog::accept();
}

void TfrmPasswords::btCancelClick()
{
    if (m_changed) {
        if (!m_context.prompts.confirm(QStringLiteral("Really cancel changes?")))
            return;
        // The window object may be shown again or its list used while it is hidden, so the dropped
        // edits are replaced by what the file holds.
        const PasswordList::Load result = m_list.load(listPath());
        if (result == PasswordList::Load::NoFile)
            m_list = PasswordList();
        m_model->refresh();
        m_changed = false;
    }
    // Names the base class on purpose: this class's reject calls btCancelClick, so a plain
    // reject() would recurse without end.
    QDialog::reject();
}

void TfrmPasswords::reject()
{
    // Escape and the close box are "Cancel".
    btCancelClick();
}

void TfrmPasswords::btHtmlClick()
{
    const QString chosen
        = m_context.prompts.saveFile(QStringLiteral("Save as an HTML file"),
                                     pathJoin(m_context.dataFolder, QStringLiteral("passwd.html")),
                                     QStringLiteral("HTM files (*.htm);;All files (*.*)"));
    if (chosen.isEmpty())
        return;
    // Only a name without a suffix is extended: "list" becomes "list.htm", while "list.txt" stays
    // as chosen.
    const QString file
        = QFileInfo(chosen).suffix().isEmpty() ? chosen + QStringLiteral(".htm") : chosen;
    QString error;
    if (!SecretFile::write(file, m_list.toHtml().toUtf8(), &error)) {
        m_context.prompts.error(QStringLiteral("Cannot Create %1 (%2)").arg(file, error));
        return;
    }
    m_context.desktop.openFile(file);
}

void TfrmPasswords::btPrintClick()
{
    printList();
}

void TfrmPasswords::printList()
{
    const GridTable &grid = m_list.table();
    std::vector<int> columns(grid.columnCount());
    // Numbers the columns 0, 1, 2 and so on, so paper follows the table's order and not the order
    // the user dragged the headers into.
    std::iota(columns.begin(), columns.end(), 0);
    PrintedTable table
        = PrintedTable::fromGrid(title(), grid, columns, PrintedTable::Header::EveryPage);
    // What the window shows: masked passwords stay masked on paper.
    const int password = m_list.columnOf(PasswordList::passwordTitle());
    // The column is looked up by its title, and a negative result means there is none. Empty
    // passwords stay blank, so the print still shows which entries have no password.
    if (m_cbMask->isChecked() && password >= 0)
        for (QStringList &row : table.rows)
            if (!row.value(password).isEmpty())
                row[password] = PasswordList::maskText();
    table.orientation = PrintedTable::Orientation::Landscape;
    table.printedAt = m_context.clock.now();
    printTable(m_context.printer, m_context.prompts, table);
}

void TfrmPasswords::gridAnchorClick(int row)
{
    const int websiteColumn = m_list.columnOf(PasswordList::websiteTitle());
    // Row 0 of the table is not an entry, and a row past the end can't be read, so both are
    // refused before the cell is fetched.
    if (websiteColumn < 0 || row < 1 || row >= m_list.table().rowCount())
        return;
    const QString target = PasswordList::linkTarget(m_list.table().cell(websiteColumn, row));
    if (target.isEmpty())
        return;
    m_context.desktop.openUrl(target);

    const PasswordList::LinkAction action = m_list.linkClicked(row);
    if (!action.clipboard.isEmpty()) {
        QApplication::clipboard()->setText(action.clipboard);
        // Remembered so that clearClipboard can recognise its own text. Starting a running timer
        // restarts it, so a second link click gets the full 30 seconds.
        m_clipText = action.clipboard;
        m_clipboardTimer->start();
    }
    // Taken before the helper starts, so that a different window that was active can be brought
    // back to the front afterwards.
    QWidget *noted = QApplication::activeWindow();
    const QString paste = pathJoin(m_context.programFolder, QStringLiteral("orielpaste"));
    // The helper is optional: without an executable of that name in the program folder, the
    // address has still been opened and the clipboard filled.
    if (!action.password.isEmpty() && QFileInfo(paste).isExecutable()) {
        m_context.desktop.startWithInput(paste, action.password.toUtf8() + '\n');
        if (noted && noted != this) {
            noted->raise();
            noted->activateWindow();
        }
    }
}

void TfrmPasswords::clearClipboard()
{
    m_clipboardTimer->stop();
    if (m_clipText.isEmpty())
        return;
    QClipboard *clipboard = QApplication::clipboard();
    // Clears only what this window put there; if the user has copied something else since, that is
    // left alone and just the remembered text is dropped.
    if (clipboard->text() == m_clipText)
        clipboard->clear();
    m_clipText.clear();
}

bool TfrmPasswords::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        // Tab (9), Enter (13) and Escape (27) don't count as typing, nor do keys without text; 'a'
        // (97) does. The list counts as changed from the first key, before the cell editor
        // commits, so Cancel already asks.
        if (!text.isEmpty() && text.at(0).unicode() > 27)
            m_changed = true;
    }
    if (watched == m_grid->viewport()) {
        if (event->type() == QEvent::MouseButtonDblClick)
            m_skipRelease = true; // the second click of a double click edits, it opens nothing
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // The flag is read and reset together, so a double click suppresses exactly one
            // release and the next single click works as a link again.
            const bool skip = m_skipRelease;
            m_skipRelease = false;
            const QModelIndex index = m_grid->indexAt(mouse->position().toPoint());
            if (!skip && mouse->button() == Qt::LeftButton && mouse->modifiers() == Qt::NoModifier
                && m_delegate->isLinkCell(index)) {
                // Only the address itself is the link; the rest of the cell selects it.
                const QRect cell = m_grid->visualRect(index);
                const QString first = index.data().toString().section(u'\n', 0, 0);
                QFont font = m_grid->font();
                font.setUnderline(true);
                // Measured in the underlined font. With the cell's left edge at 100 and an address
                // 80 wide the limit is 186: a click at 150 opens the link, one at 190 only selects
                // the cell. In a column narrower than the text, the cell's right edge is the
                // limit.
                const int textRight = cell.left() + 6 + QFontMetrics(font).horizontalAdvance(first);
                if (mouse->position().x() <= std::min(cell.right(), textRight))
                    gridAnchorClick(PasswordListModel::tableRow(index));
            }
        }
    }
    // Nothing is swallowed: the grid still gets each event, so selecting and editing go on as
    // usual.
    return QDialog::eventFilter(watched, event);
}

void TfrmPasswords::done(int result)
{
    // accept and reject both end in done, so the mask, placement and columns are kept after Cancel
    // as well as Save. It runs before the base call hides the window, while its geometry is still
    // that of the open window.
    saveWindowMemory();
    QDialog::done(result);
}
