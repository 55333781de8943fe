#include "mainwindow/TfrmMain.h"

#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "store/DateFormat.h"
#include "store/GridFile.h"
#include "store/GridTableModel.h"
#include "store/Utility.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kGrid = QStringLiteral("grid.grd");
const QString kGridNon = QStringLiteral("gridNon.grd");

} // namespace

TfrmMain::TfrmMain(const AppContext &context, QWidget *parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_gridDay(TaskStore::kDayColumns, 2)
    , m_gridNonday(3, 2)
{
    setWindowTitle(QStringLiteral("Oriel"));
    m_gridDay.setTitles({QStringLiteral("Time"), QStringLiteral("Category"), QStringLiteral("What"),
                         QStringLiteral("Done?"), QStringLiteral("Alarm?")});
    m_gridNonday.setTitles({QStringLiteral("Category"), QStringLiteral("What"),
                            QStringLiteral("Done?")});
    m_dayModel = new GridTableModel(&m_gridDay, 3, this);
    m_todoModel = new GridTableModel(&m_gridNonday, 2, this);
    buildLayout();
}

TfrmMain::~TfrmMain()
{
    // The store is written once more as the window goes; nothing can be reported now.
    if (!m_loaded)
        return;
    try {
        m_store.SortGridStore(dataPath(kGrid));
    } catch (const GridFileError &) {
    }
}

QString TfrmMain::dataPath(const QString &fileName) const
{
    return pathJoin(m_context.dataFolder, fileName);
}

bool TfrmMain::loadData()
{
    if (!QFileInfo::exists(dataPath(kGrid))) {
        m_context.prompts.error(QStringLiteral("Grid.grd file not found!"));
        return false;
    }
    if (!QFileInfo::exists(dataPath(kGridNon))) {
        m_context.prompts.error(QStringLiteral("GridNon.grd file not found!"));
        return false;
    }
    try {
        m_store.load(dataPath(kGrid));
        GridTable todo(3, 2);
        GridFile::load(todo, dataPath(kGridNon));
        if (todo.columnCount() < 3)
            todo.setSize(3, todo.rowCount());
        if (todo.rowCount() < 2)
            todo.setRowCount(2);
        m_gridNonday = std::move(todo);
    } catch (const GridFileError &e) {
        // A damaged file must not be replaced by an empty one at close: end here.
        m_context.prompts.error(e.message());
        return false;
    }
    m_loaded = true;
    m_todoModel->refresh();
    selectDate(m_context.clock.today());
    return true;
}

void TfrmMain::selectDate(QDate date)
{
    m_selectedDate = date;
    m_store.readFromStore(dayNumber(date), m_gridDay);
    m_dayModel->refresh();
    updateLabels();
}

void TfrmMain::updateLabels()
{
    const int todos = m_gridNonday.rowCount() - 1;
    m_esLabel1->setText(todos < 2 ? QStringLiteral("To-do Tasks")
                                  : QStringLiteral("%1 To-do Tasks").arg(todos));
    m_lblDate->setText(QStringLiteral("Tasks for ")
                       + DateFormat::format(QStringLiteral("dddd ddddd"), m_selectedDate) + QStringLiteral("  ")
                       + relativeDay(m_selectedDate, m_context.clock.today()));
}

void TfrmMain::saveAll()
{
    if (!m_loaded)
        return;
    m_store.SortGridStore(dataPath(kGrid));
    GridFile::save(m_gridNonday, dataPath(kGridNon));
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // Failed saves at close are not reported; the program still ends.
    try {
        saveAll();
    } catch (const GridFileError &) {
    }
    event->accept();
}

void TfrmMain::keyPressEvent(QKeyEvent *event)
{
    // Escape closes nothing here.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

QTableView *TfrmMain::makeList(GridTableModel *model)
{
    auto *view = new QTableView;
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(false);
    view->setWordWrap(false);
    return view;
}

void TfrmMain::buildLayout()
{
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);

    auto *dayArea = new QWidget;
    auto *dayLayout = new QVBoxLayout(dayArea);
    dayLayout->setContentsMargins(0, 0, 0, 0);
    m_lblDate = new QLabel;
    m_lblDate->setObjectName(QStringLiteral("lblDate"));
    m_dayView = makeList(m_dayModel);
    m_dayView->setObjectName(QStringLiteral("gridDay"));
    dayLayout->addWidget(m_lblDate);
    dayLayout->addWidget(m_dayView, 1);

    auto *todoArea = new QWidget;
    auto *todoLayout = new QVBoxLayout(todoArea);
    todoLayout->setContentsMargins(0, 0, 0, 0);
    m_esLabel1 = new QLabel;
    m_esLabel1->setObjectName(QStringLiteral("EsLabel1"));
    m_todoView = makeList(m_todoModel);
    m_todoView->setObjectName(QStringLiteral("gridNonday"));
    todoLayout->addWidget(m_esLabel1);
    todoLayout->addWidget(m_todoView, 1);

    m_pnlTasks = new QSplitter(Qt::Vertical);
    m_pnlTasks->addWidget(dayArea);
    m_pnlTasks->addWidget(todoArea);
    m_pnlTasks->setStretchFactor(0, 3);
    m_pnlTasks->setStretchFactor(1, 1);
    layout->addWidget(m_pnlTasks);
    setCentralWidget(central);
    m_dayView->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_todoView->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    resize(900, 600);
}
