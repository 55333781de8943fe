#include "editing/TfrmAbbreviation.h"

#include "editing/TfrmEditAbbreviation.h"
#include "platform/Prompts.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "settings/WindowPlacement.h"
#include "store/GridFile.h"
#include "store/GridTableModel.h"
#include "store/Utility.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace {

int placementValue(const SettingsStore &settings, const char *name, int def)
{
    bool ok = false;
    const int value = settings.readText(QString(), QLatin1String(name), QString::number(def))
                          .trimmed()
                          .toInt(&ok);
    return ok ? value : def;
}

} // namespace

TfrmAbbreviation::TfrmAbbreviation(const AppContext &context, const Options &options,
                                   QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_options(options)
{
    setObjectName(QStringLiteral("frmAbbreviation"));
    setWindowTitle(QStringLiteral("Abbreviations"));
    try {
        m_abbreviations.load(m_context.dataFolder);
    } catch (const GridFileError &e) {
        m_keepDamagedFile = true;
        m_context.prompts.error(e.message());
    }
    buildLayout();
    restorePlacement();
    refreshGrid(1);
}

TfrmAbbreviation::~TfrmAbbreviation()
{
    saveTable();
    savePlacement();
    // The view and model read the table, a member that goes before the base class's children.
    delete m_grid;
    delete m_model;
}

void TfrmAbbreviation::showAbbreviations(const AppContext &context, const Options &options,
                                         QWidget *parent)
{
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
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableView::doubleClicked, this, &TfrmAbbreviation::btEditClick);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (m_abbreviations.sortByColumn(column))
            refreshGrid(1);
    });

    const auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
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

void TfrmAbbreviation::restorePlacement()
{
    const SettingsStore &s = m_context.settings;
    const QPoint topLeft(placementValue(s, "AbbrevLeft", 100), placementValue(s, "AbbrevTop", 100));
    const QSize size(placementValue(s, "AbbrevWidth", 530), placementValue(s, "AbbrevHeight", 400));
    // A place remembered on a screen that is gone, or a size no screen has, would put the
    // window out of reach.
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    const QRect place = WindowPlacement::fitted(topLeft, size, screens, QSize(200, 150));
    resize(place.size());
    move(place.topLeft());
}

void TfrmAbbreviation::savePlacement()
{
    SettingsStore &s = m_context.settings;
    s.writeText(QString(), QStringLiteral("AbbrevLeft"), QString::number(pos().x()));
    s.writeText(QString(), QStringLiteral("AbbrevTop"), QString::number(pos().y()));
    s.writeText(QString(), QStringLiteral("AbbrevHeight"), QString::number(height()));
    s.writeText(QString(), QStringLiteral("AbbrevWidth"), QString::number(width()));
}

void TfrmAbbreviation::saveTable()
{
    try {
        if (m_keepDamagedFile) {
            const QString file = Abbreviations::path(m_context.dataFolder);
            copyFile(file, file + QStringLiteral(".bak"));
            m_keepDamagedFile = false;
        }
        m_abbreviations.save(m_context.dataFolder);
    } catch (const GridFileError &e) {
        m_context.prompts.error(e.message());
    }
}

int TfrmAbbreviation::currentRow() const
{
    const QModelIndex current = m_grid->currentIndex();
    return current.isValid() ? GridTableModel::tableRow(current) : 1;
}

void TfrmAbbreviation::setCurrentRow(int row)
{
    row = std::clamp(row, 1, m_abbreviations.table().lastRow());
    m_grid->setCurrentIndex(m_model->index(row - 1, 0));
    m_grid->selectRow(row - 1);
}

void TfrmAbbreviation::refreshGrid(int row)
{
    m_model->refresh();
    setCurrentRow(row);
}

QString TfrmAbbreviation::currentCode() const
{
    return m_abbreviations.table().cell(Abbreviations::Code, currentRow());
}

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
    const int row = currentRow();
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
    if (m_options.confirm
        && !m_context.prompts.confirm(QStringLiteral("Really delete \"") + currentCode()
                                      + QStringLiteral("\"?")))
        return;
    m_abbreviations.deleteRow(row);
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
    saveTable();
}

bool TfrmAbbreviation::eventFilter(QObject *watched, QEvent *event)
{
    // The table would take these keys for its own search; they are the window's commands.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Insert || key == Qt::Key_Delete) {
            keyPressEvent(static_cast<QKeyEvent *>(event));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmAbbreviation::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Insert:
        btAddClick();
        return;
    case Qt::Key_Delete:
        btDelClick();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
