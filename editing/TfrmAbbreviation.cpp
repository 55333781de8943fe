/*
 * Shows the abbreviations in a grid and lets the user add, edit, delete, clone and sort them. The
 * commands follow one path: take the current table row, ask the user where needed, change
 * m_abbreviations, then call refreshGrid so that the model and the selection follow. The table is
 * loaded in the constructor and saved in the destructor, so edits reach the file when the window
 * is destroyed; cloning also saves at once. The model reads the table in place, so a change to the
 * table has to be followed by a refresh.
 */
#include "editing/TfrmAbbreviation.h"

#include "editing/TfrmEditAbbreviation.h"
#include "platform/Prompts.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "store/GridFile.h"
#include "store/GridTableModel.h"
#include "store/Utility.h"
#include "widgets/ListWindowKeys.h"
#include "widgets/WindowPlacement.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

TfrmAbbreviation::TfrmAbbreviation(const AppContext &context, const Options &options,
                                   QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_options(options)
{
    setObjectName(QStringLiteral("frmAbbreviation"));
    setWindowTitle(QStringLiteral("Abbreviations"));
    // A file that cannot be loaded is reported, and the window still opens with whatever the table
    // then holds.
    try {
        m_abbreviations.load(m_context.dataFolder);
    } catch (const GridFileError &e) {
        m_context.prompts.error(e.message());
    }
    buildLayout();
    restorePlacement();
    // Needs the model and grid that buildLayout creates.
    refreshGrid(1);
}

TfrmAbbreviation::~TfrmAbbreviation()
{
    // Both saves come before the deletes: they still need the window, its members and the prompts.
    saveTable();
    savePlacement();
    // The view and model read the table, a member that goes before the base class's children.
    delete m_grid;
    delete m_model;
}

void TfrmAbbreviation::showAbbreviations(const AppContext &context, const Options &options,
                                         QWidget *parent)
{
    // The window lives on the stack, so its destructor has saved the list and the placement by the
    // time this returns. The result of exec() does not matter: there is no way to leave that
    // discards the edits.
    TfrmAbbreviation window(context, options, parent);
    window.exec();
}

void TfrmAbbreviation::buildLayout()
{
    m_model = new GridTableModel(&m_abbreviations.table(), -1, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("gridAbbrev"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(false);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->horizontalHeader()->setSectionsClickable(true);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->setColumnWidth(Abbreviations::Code, 110);
    ListWindowKeys::install(
        this, m_grid, [this] { btAddClick(); }, [this] { btDelClick(); });
    connect(m_grid, &QTableView::doubleClicked, this, &TfrmAbbreviation::btEditClick);
    // Sorting moves the pairs to other rows, so the old row number no longer means the same pair
    // and the selection goes to the top. When sortByColumn returns false the selection stays where
    // it is.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (m_abbreviations.sortByColumn(column))
            refreshGrid(1);
    });

    const auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter in the grid
        // would then press one of them.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton *btAdd = button("btAdd", QStringLiteral("Add"));
    QPushButton *btEdit = button("btEdit", QStringLiteral("&Edit"));
    QPushButton *btDel = button("btDel", QStringLiteral("Del"));
    QPushButton *btClone = button("btClone", QStringLiteral("&Clone"));
    QPushButton *btClose = button("btClose", QStringLiteral("Close"));
    connect(btAdd, &QPushButton::clicked, this, &TfrmAbbreviation::btAddClick);
    connect(btEdit, &QPushButton::clicked, this, &TfrmAbbreviation::btEditClick);
    connect(btDel, &QPushButton::clicked, this, &TfrmAbbreviation::btDelClick);
    connect(btClone, &QPushButton::clicked, this, &TfrmAbbreviation::btCloneClick);
    // Rejecting only ends the modal loop; the list is saved all the same.
    connect(btClose, &QPushButton::clicked, this, &QDialog::reject);

    auto *note = new QLabel(
        QStringLiteral("Note: Use abbreviations to quickly enter data into the note portion of the "
                       "task.  To use abbreviations, press Space, Enter or punctuation while "
                       "editing the note."),
        this);
    note->setObjectName(QStringLiteral("lblNote"));
    note->setWordWrap(true);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {btAdd, btEdit, btDel, btClone})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(note);
    layout->addLayout(buttons);
}

const WindowPlacement &TfrmAbbreviation::placement()
{
    // Built on the first call and shared by restorePlacement and savePlacement, so both use the
    // same setting keys.
    static const WindowPlacement place {.leftKey = "AbbrevLeft",
                                        .topKey = "AbbrevTop",
                                        .widthKey = "AbbrevWidth",
                                        .heightKey = "AbbrevHeight",
                                        .defaultPlace = QPoint(100, 100),
                                        .defaultSize = QSize(530, 400)};
    return place;
}

void TfrmAbbreviation::restorePlacement()
{
    placement().restore(this, m_context.settings, QSize(200, 150));
}

void TfrmAbbreviation::savePlacement()
{
    if (!placement().save(this, m_context.settings))
        m_context.prompts.error(
            QStringLiteral("The place of the abbreviations window could not be saved in ")
            + m_context.settings.location());
}

void TfrmAbbreviation::saveTable()
{
    try {
        m_abbreviations.save(m_context.dataFolder);
    } catch (const GridFileError &e) {
        m_context.prompts.error(e.message());
    }
}

int TfrmAbbreviation::currentRow() const
{
    const QModelIndex current = m_grid->currentIndex();
    // With nothing selected the first pair's row stands in, so callers get a row number in any
    // case.
    return current.isValid() ? GridTableModel::tableRow(current) : 1;
}

void TfrmAbbreviation::setCurrentRow(int row)
{
    // Rows out of range are pulled in, which lets btDelClick pass the old row after deleting the
    // last one. std::clamp needs lastRow() to be at least 1.
    row = std::clamp(row, 1, m_abbreviations.table().lastRow());
    // Table rows count from 1 and model rows from 0: table row 3 is model row 2.
    m_grid->setCurrentIndex(m_model->index(row - 1, 0));
    m_grid->selectRow(row - 1);
}

void TfrmAbbreviation::refreshGrid(int row)
{
    // The model has to catch up first, as setCurrentRow asks it for an index that may lie in a new
    // row.
    m_model->refresh();
    setCurrentRow(row);
}

QString TfrmAbbreviation::currentCode() const
{
    return m_abbreviations.table().cell(Abbreviations::Code, currentRow());
}

// An editor set with setPairEditor takes the dialog's place entirely. With the dialog, code and
// text are overwritten only after it is accepted, so Cancel leaves the caller's values as they
// were.
bool TfrmAbbreviation::editPair(QString &code, QString &text)
{
    if (m_editor)
        return m_editor(code, text);
    TfrmEditAbbreviation editor(this);
    editor.setPair(code, text);
    if (editor.exec() != QDialog::Accepted)
        return false;
    code = editor.code();
    text = editor.text();
    return true;
}

void TfrmAbbreviation::btAddClick()
{
    QString code, text;
    if (!editPair(code, text))
        return;
    // The row is read after the editor closes, and the table is untouched if the user cancelled.
    const int row = currentRow();
    // A current row without a code is filled in place; otherwise an empty row is inserted first so
    // that no pair is overwritten. With a pair in current row 3, an empty row goes in at 3 and the
    // new pair is written there.
    if (!currentCode().isEmpty())
        m_abbreviations.insertEmptyRow(row);
    m_abbreviations.setPair(row, code, text);
    refreshGrid(row);
}

void TfrmAbbreviation::btEditClick()
{
    const int row = currentRow();
    if (currentCode().isEmpty()) {
        m_context.prompts.error(QStringLiteral("Nothing to edit"));
        return;
    }
    // The editor works on copies, so the table changes only through setPair below.
    QString code = currentCode();
    QString text = m_abbreviations.table().cell(Abbreviations::Text, row);
    if (!editPair(code, text))
        return;
    m_abbreviations.setPair(row, code, text);
    refreshGrid(row);
}

void TfrmAbbreviation::btDelClick()
{
    const int row = currentRow();
    // The question depends on the user's confirm option, unlike the one in btCloneClick, which is
    // asked regardless.
    if (m_options.confirm
        && !m_context.prompts.confirm(QStringLiteral("Really delete \"") + currentCode()
                                      + QStringLiteral("\"?")))
        return;
    m_abbreviations.deleteRow(row);
    // The same row number now selects the pair that moved up, or the new last row if the last one
    // went.
    refreshGrid(row);
}

void TfrmAbbreviation::btCloneClick()
{
    const int row = currentRow();
    if (currentCode().isEmpty())
        return;
    if (!m_context.prompts.confirm(QStringLiteral("Clone this abbreviation - \"") + currentCode()
                                   + QStringLiteral("\"?")))
        return;
    m_abbreviations.cloneRow(row);
    refreshGrid(row);
    // The other commands leave saving to the destructor; a clone is written straight away.
    saveTable();
}
