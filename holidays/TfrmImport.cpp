/*
 * Copies chosen holidays of a country into the holiday file. The constructor fills the country
 * list and reads the existing rules from the file; picking a country rebuilds the preview, and OK
 * adds the selected entries to the rules and writes the file back. The window that opens this
 * dialog shares no table with it: the file carries the rules both ways, so it has to be saved
 * before and read again after.
 */
#include "TfrmImport.h"

#include "holidays/HolidayRules.h"
#include "holidays/HolidayTable.h"
#include "holidays/InternationalHolidays.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "store/GridFile.h"
#include "widgets/TabStopDelegate.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

TfrmImport::TfrmImport(const QString &holidayPath, const AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_path(holidayPath)
    , m_context(context)
    , m_grid(emptyHolidayTable())
{
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Import International Holidays"));
    buildLayout();
    // FormShow: the first country, its holidays, and the rules the holiday window saved.
    lbCountries->setCurrentRow(0);
    // Fills the preview even if setCurrentRow() changed nothing. Filling twice does no harm, as
    // the list is cleared first.
    FillHolidays();
    // A missing file is no error: the import then starts from the empty table and creates the
    // file.
    if (QFile::exists(m_path)) {
        try {
            GridFile::load(m_grid, m_path);
        } catch (const GridFileError &e) {
            // Importing would write over rules that could not be read.
            m_gridReadable = false;
            m_context.prompts.error(e.message());
        }
    }
    HolidayTable::normalise(m_grid);
}

void TfrmImport::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    auto *lists = new QGridLayout;
    lbCountries = new QListWidget;
    lbCountries->setObjectName(QStringLiteral("lbCountries"));
    lbCountries->addItems(InternationalHolidays::countries());
    lbCountries->setSelectionMode(QAbstractItemView::SingleSelection);
    lbCountries->setMaximumWidth(
        lbCountries->fontMetrics().horizontalAdvance(QStringLiteral("Canada - English")) + 40);
    // Captions say which list is which and give each a keyboard jump.
    auto *lblCountries = new QLabel(QStringLiteral("&Country:"));
    lblCountries->setBuddy(lbCountries);
    lists->addWidget(lblCountries, 0, 0);
    lists->addWidget(lbCountries, 1, 0);
    lbDays = new QListWidget;
    lbDays->setObjectName(QStringLiteral("lbDays"));
    lbDays->setSelectionMode(QAbstractItemView::ExtendedSelection);
    const int tabStop
        = lbDays->fontMetrics().horizontalAdvance(QStringLiteral("00 Mmm 0000:")) + 16;
    // The preview shows its "date<TAB>name" entries in two columns.
    lbDays->setItemDelegate(
        new TabStopDelegate([tabStop](const QFontMetrics &) { return qreal(tabStop); }, lbDays));
    auto *lblDays = new QLabel(QStringLiteral("&Holidays:"));
    lblDays->setBuddy(lbDays);
    lists->addWidget(lblDays, 0, 1);
    lists->addWidget(lbDays, 1, 1);
    lists->setColumnStretch(1, 1);
    lists->setRowStretch(1, 1);
    layout->addLayout(lists, 1);
    layout->addWidget(new QLabel(QStringLiteral("Hint: Drag mouse or Ctrl-Click to select "
                                                "multiple entries")));

    auto *buttons = new QDialogButtonBox;
    btOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btOK->setObjectName(QStringLiteral("btOK"));
    btOK->setDefault(true);
    btClose = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    btClose->setObjectName(QStringLiteral("btClose"));
    layout->addWidget(buttons);

    // The button is connected directly and not through the box's accepted signal, so OK closes the
    // dialog only when btOKClick() reaches accept().
    connect(btOK, &QPushButton::clicked, this, &TfrmImport::btOKClick);
    connect(btClose, &QPushButton::clicked, this, &TfrmImport::reject);
    connect(lbCountries, &QListWidget::itemClicked, this, &TfrmImport::FillHolidays);
    // Covers the arrow keys, which itemClicked does not report. A click on a new country triggers
    // both signals and fills the list twice with the same entries.
    connect(lbCountries, &QListWidget::currentRowChanged, this, &TfrmImport::FillHolidays);
    resize(560, 420);
}

// Rebuilding the list drops any selection made in it, so one import takes entries from one country
// only.
void TfrmImport::FillHolidays()
{
    lbDays->clear();
    // The row is -1 when no country is current; the first one is used then.
    const int country = std::max(lbCountries->currentRow(), 0);
    // The preview is asked for up to ten years ahead: in 2024 the last year is 2034.
    const int lastYear = m_context.clock.today().year() + 10;
    lbDays->addItems(InternationalHolidays::previewEntries(country, lastYear));
}

// Both checks come before the table is touched, so a refused import leaves it as it was. The
// dialog closes only after the file has been written; on an error it stays open.
void TfrmImport::btOKClick()
{
    QList<int> selected;
    // Walking the rows from the top gives the entries in list order, whatever order they were
    // clicked in.
    for (int i = 0; i < lbDays->count(); ++i)
        if (lbDays->item(i)->isSelected())
            selected << i;
    if (selected.isEmpty()) {
        m_context.prompts.error(
            QStringLiteral("Nothing selected!  Click on holiday(s) above to select."));
        return;
    }
    if (!m_gridReadable) {
        m_context.prompts.error(
            QStringLiteral("The holiday list could not be read, so nothing was imported."));
        return;
    }
    for (int i : selected)
        InternationalHolidays::addToGrid(m_grid, 1, lbDays->item(i)->text());
    try {
        GridFile::save(m_grid, m_path);
    } catch (const GridFileError &e) {
        m_context.prompts.error(e.message());
        return;
    }
    accept();
}
