/*
 * Drives the holiday list window and its two dialogs through clicks and keys, and compares three
 * places: the window's grid, the file on disk and the shared HolidayTable. Each test starts from a
 * file of three rules, which the window loads when it is made. Edits change only the grid until
 * something saves them, and then the file and the table follow. Modal dialogs block their caller,
 * so a test registers what to do inside one with whenModal before it triggers the opening. Prompts
 * are answered from a script and recorded.
 */
#include "holidays/TfrmHoliday.h"
#include "DialogDriver.h"
#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "TestDoubles.h"
#include "holidays/HolidayRules.h"
#include "holidays/HolidayTable.h"
#include "holidays/TfrmEditHoliday.h"
#include "holidays/TfrmImport.h"
#include "settings/SettingsStore.h"
#include "store/DateFormat.h"
#include "store/GridFile.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The order of the members matters, because they are constructed as declared: settings needs the
// folder, and context is built from the doubles above it.
class TfrmHolidayTest : public ::testing::Test
{
protected:
    // One rule of each form, in an order sorted neither by name nor by month, so that sorting and
    // moving rows can be seen. The four rows are the titles and these three.
    void SetUp() override
    {
        GridTable grid = emptyHolidayTable();
        grid.setRowCount(4);
        const QStringList rows[] = {
            {u"Launch"_s, u"03"_s, u"March"_s, u"20240331"_s},
            {u"MLK Day"_s, u"01"_s, u"January"_s, u"Third : Monday"_s},
            {u"Christmas"_s, u"12"_s, u"December"_s, u"25"_s},
        };
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                grid.setCell(c, r + 1, rows[r][c]);
        GridFile::save(grid, path());
    }
    QString path() const { return data.file(u"holiday.grd"_s); }
    std::unique_ptr<TfrmHoliday> makeWindow(bool confirm = true)
    {
        return std::make_unique<TfrmHoliday>(holidays, context, confirm);
    }
    // Reads the disk afresh, so it shows what was really saved and not what the window holds.
    GridTable saved() const
    {
        GridTable grid;
        GridFile::load(grid, path());
        return grid;
    }
    // Starts below the titles. An empty data row still counts, as an empty name.
    QStringList names(const GridTable &grid) const
    {
        QStringList out;
        for (int r = 1; r <= grid.lastRow(); ++r)
            out << grid.cell(0, r);
        return out;
    }

    TempFolder data;
    ScriptedPrompts prompts;
    RecordingSound sound;
    // Fixed because a new rule takes its starting date from the clock.
    FixedClock clock {QDateTime(QDate(2024, 3, 15), QTime(9, 0))};
    RecordingDesktop desktop;
    RecordingPrinter printer;
    SettingsStore settings {data.file(u"Task.ini"_s)};
    AppContext context {prompts,  sound,   clock,       desktop,
                        settings, printer, data.path(), data.path()};
    HolidayTable holidays;
};

} // namespace

TEST_F(TfrmHolidayTest, ShowsTheFileWithOneTimeRulesAsDates)
{
    auto w = makeWindow();
    EXPECT_EQ(names(w->grid()), (QStringList {u"Launch"_s, u"MLK Day"_s, u"Christmas"_s}));
    // The view's model leaves out the title row, so its row 0 is row 1 of the grid.
    const QModelIndex dayRule = w->gridHoliday()->model()->index(0, 3);
    // The date is formatted only for display; the cell keeps its eight digits, which is the form
    // that the rules read.
    EXPECT_EQ(dayRule.data().toString(), DateFormat::format(u"ddddd"_s, QDate(2024, 3, 31)));
    EXPECT_EQ(w->grid().cell(3, 1), u"20240331"_s);
    EXPECT_EQ(w->gridHoliday()->model()->index(1, 3).data().toString(), u"Third : Monday"_s);
    EXPECT_EQ(w->gridHoliday()->model()->headerData(0, Qt::Horizontal).toString(),
              u"Holiday name"_s);
}

TEST_F(TfrmHolidayTest, AddPutsTheNewRuleAboveTheCurrentOneAndCloseSavesIt)
{
    auto w = makeWindow();
    w->setCurrentRow(2);
    whenModal<TfrmEditHoliday>([](TfrmEditHoliday *ed) {
        // A new rule starts as a one-time rule of today.
        EXPECT_EQ(ed->typeIndex(), 0);
        EXPECT_EQ(ed->dt1->date(), QDate(2024, 3, 15));
        EXPECT_TRUE(ed->pnlOneTime->isVisibleTo(ed));
        EXPECT_FALSE(ed->pnlAnnual->isVisibleTo(ed));
        ed->edName->setText(u"Pi Day"_s);
        // Switching to an annual rule carries the month and day of the one-time date over, here
        // March and 15.
        ed->setTypeIndex(1);
        EXPECT_EQ(ed->cbMonth->currentText(), u"March"_s);
        EXPECT_EQ(ed->cbDOM->currentText(), u"15"_s);
        // The list starts at day 1, so index 13 is the 14th.
        ed->cbDOM->setCurrentIndex(13);
        ed->btOK->click();
    });
    QTest::keyClick(w->gridHoliday(), Qt::Key_Insert);
    EXPECT_EQ(names(w->grid()),
              (QStringList {u"Launch"_s, u"Pi Day"_s, u"MLK Day"_s, u"Christmas"_s}));
    // The new rule takes the place of row 2 and becomes current, while MLK Day moves down to row
    // 3.
    EXPECT_EQ(w->currentRow(), 2);
    EXPECT_EQ(w->grid().rowCells(2)[1], u"03"_s);
    EXPECT_EQ(w->grid().rowCells(2)[2], u"March"_s);
    EXPECT_EQ(w->grid().rowCells(2)[3], u"14"_s);
    EXPECT_EQ(names(saved()).size(), 3); // Add alone does not save

    // Escape closes by way of saving, unlike closing the window by its title bar, which leaves the
    // file alone.
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_EQ(names(saved()).size(), 4);
    EXPECT_EQ(holidays.HolidayNamesFor(QDate(2031, 3, 14)), u"Pi Day"_s);
}

TEST_F(TfrmHolidayTest, EditorRefusesABlankNameAndKeepsItsDayList)
{
    TfrmEditHoliday ed(prompts, QDate(2024, 1, 31));
    ed.setTypeIndex(1);
    EXPECT_EQ(ed.cbDOM->count(), 31);
    EXPECT_EQ(ed.cbDOM->currentText(), u"31"_s);
    // The list shrinks from 31 days to 29, and the selected 31 must move to the last day still
    // there instead of leaving nothing selected.
    ed.cbMonth->setCurrentIndex(1); // February of the leap year 1996
    EXPECT_EQ(ed.cbDOM->count(), 29);
    EXPECT_EQ(ed.cbDOM->currentText(), u"29"_s);
    ed.rbFloating->setChecked(true);
    EXPECT_FALSE(ed.cbDOM->isVisibleTo(&ed));
    EXPECT_TRUE(ed.cbNth->isVisibleTo(&ed));
    EXPECT_EQ(ed.cbNth->currentText(), u"First"_s);
    EXPECT_EQ(ed.cbDay->currentText(), u"Sunday"_s);

    ed.edName->setText(u"  "_s);
    ed.show();
    ed.btOK->click();
    EXPECT_EQ(prompts.texts(u"error"_s), QStringList {u"The holiday name cannot be blank"_s});
    EXPECT_TRUE(ed.isVisible());
    // Zero is the result of a dialog that was not accepted; together with the visible window it
    // shows that OK was refused.
    EXPECT_EQ(ed.result(), 0);
}

TEST_F(TfrmHolidayTest, EditFillsTheEditorFromTheRow)
{
    auto w = makeWindow();
    w->setCurrentRow(2);
    whenModal<TfrmEditHoliday>([](TfrmEditHoliday *ed) {
        EXPECT_EQ(ed->edName->text(), u"MLK Day"_s);
        EXPECT_EQ(ed->typeIndex(), 1);
        EXPECT_TRUE(ed->rbFloating->isChecked());
        EXPECT_EQ(ed->cbMonth->currentText(), u"January"_s);
        EXPECT_EQ(ed->cbNth->currentText(), u"Third"_s);
        EXPECT_EQ(ed->cbDay->currentText(), u"Monday"_s);
        // Index 3 is "Fourth", as the list begins with "First" at 0.
        ed->cbNth->setCurrentIndex(3);
        ed->btOK->click();
    });
    w->btEditClick();
    EXPECT_EQ(w->grid().cell(3, 2), u"Fourth : Monday"_s);

    // A one-time rule: the date decides the month columns.
    w->setCurrentRow(1);
    whenModal<TfrmEditHoliday>([](TfrmEditHoliday *ed) {
        EXPECT_EQ(ed->typeIndex(), 0);
        EXPECT_EQ(ed->dt1->date(), QDate(2024, 3, 31));
        ed->dt1->setDate(QDate(2025, 7, 4));
        ed->btOK->click();
    });
    w->btEditClick();
    // The row held 03 and March before, so the month columns must be rewritten along with the
    // date.
    EXPECT_EQ(w->grid().rowCells(1)[1], u"07"_s);
    EXPECT_EQ(w->grid().rowCells(1)[2], u"July"_s);
    EXPECT_EQ(w->grid().rowCells(1)[3], u"20250704"_s);
}

// Answers are queued before each deletion. The rows go from three to two to one, and the third yes
// clears the remaining row.
TEST_F(TfrmHolidayTest, DeleteAsksWhenConfirmIsOnAndClearsTheLastRow)
{
    auto w = makeWindow();
    w->setCurrentRow(2);
    prompts.answerNo();
    w->btDelClick();
    EXPECT_EQ(prompts.texts(u"confirm"_s), QStringList {u"Really delete \"MLK Day\"?"_s});
    EXPECT_EQ(names(w->grid()).size(), 3);

    prompts.answerYes();
    QTest::keyClick(w->gridHoliday(), Qt::Key_Delete);
    EXPECT_EQ(names(w->grid()), (QStringList {u"Launch"_s, u"Christmas"_s}));
    prompts.answerYes();
    w->btDelClick();
    prompts.answerYes();
    w->btDelClick();
    // The last rule is cleared, not removed: the table keeps one data row.
    EXPECT_EQ(w->grid().rowCount(), 2);
    EXPECT_TRUE(w->grid().isRowEmpty(1));
    // Each deletion must have asked once: an answer left over would mean that one went ahead
    // without asking.
    EXPECT_TRUE(prompts.allAnswersUsed());

    // Editing the empty row has nothing to edit.
    prompts.clear();
    w->btEditClick();
    EXPECT_EQ(prompts.texts(u"error"_s), QStringList {u"Nothing to edit"_s});

    // Closing with the title bar keeps holiday.grd as it was.
    w->close();
    EXPECT_EQ(names(saved()).size(), 3);

    // The new window loads the three rules that the discarded changes left in the file, so one
    // deletion without a question leaves two.
    auto quiet = makeWindow(false);
    prompts.clear();
    quiet->btDelClick();
    EXPECT_TRUE(prompts.asked().empty());
    EXPECT_EQ(names(quiet->grid()).size(), 2);
}

TEST_F(TfrmHolidayTest, CloneCopiesAboveAndSaves)
{
    auto w = makeWindow();
    w->setCurrentRow(3);
    prompts.answerNo();
    w->btCloneClick();
    EXPECT_EQ(names(w->grid()).size(), 3);
    prompts.answerYes();
    w->btCloneClick();
    EXPECT_EQ(prompts.texts(u"confirm"_s).last(), u"Clone this holiday - \"Christmas\"?"_s);
    // Unlike Add, Clone writes the file at once, without waiting for the window to close.
    EXPECT_EQ(names(saved()),
              (QStringList {u"Launch"_s, u"MLK Day"_s, u"Christmas"_s, u"Christmas"_s}));
    // Equal names are not merged: both rows match 25 December, so the name appears twice.
    EXPECT_EQ(holidays.HolidayNamesFor(QDate(2030, 12, 25)), u"Christmas; Christmas"_s);
}

TEST_F(TfrmHolidayTest, TitleClicksSortAndDraggingMovesRows)
{
    auto w = makeWindow();
    // The clicks below aim at positions on screen, which need a window that has been laid out.
    w->show();
    QHeaderView *header = w->gridHoliday()->horizontalHeader();
    const auto clickTitle = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, 5));
    };
    // The first click on a title sorts upwards and a second one on the same title turns the order
    // round.
    clickTitle(0);
    EXPECT_EQ(names(w->grid()), (QStringList {u"Christmas"_s, u"Launch"_s, u"MLK Day"_s}));
    clickTitle(0);
    EXPECT_EQ(names(w->grid()), (QStringList {u"MLK Day"_s, u"Launch"_s, u"Christmas"_s}));
    // By month the order is 01, 03, 12, which happens to equal the order already shown; the next
    // click turns it into 12, 03, 01.
    clickTitle(1);
    EXPECT_EQ(names(w->grid()), (QStringList {u"MLK Day"_s, u"Launch"_s, u"Christmas"_s}));
    clickTitle(1);
    EXPECT_EQ(names(w->grid()), (QStringList {u"Christmas"_s, u"Launch"_s, u"MLK Day"_s}));

    QWidget *viewport = w->gridHoliday()->viewport();
    const auto rowCentre = [&](int modelRow) {
        return w->gridHoliday()->visualRect(w->gridHoliday()->model()->index(modelRow, 0)).center();
    };
    QTest::mousePress(viewport, Qt::LeftButton, {}, rowCentre(0));
    // No button changes state during a move, hence NoButton, but the left one is still held and
    // must be among the pressed buttons for this to count as a drag.
    QMouseEvent move(QEvent::MouseMove, rowCentre(2), viewport->mapToGlobal(rowCentre(2)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, rowCentre(2));
    // The dragged row is moved, not swapped: Christmas goes from first to last and the two others
    // close up. The current row follows it to row 3.
    EXPECT_EQ(names(w->grid()), (QStringList {u"Launch"_s, u"MLK Day"_s, u"Christmas"_s}));
    EXPECT_EQ(w->currentRow(), 3);
}

TEST_F(TfrmHolidayTest, PrintHelpAndTheInternationalImport)
{
    auto w = makeWindow();
    w->btPrintClick();
    ASSERT_EQ(printer.documents.size(), 1);
    EXPECT_TRUE(printer.documents[0].contains(u"MLK Day"_s));
    EXPECT_TRUE(printer.documents[0].contains(DateFormat::format(u"ddddd"_s, QDate(2024, 3, 31))));
    QSignalSpy help(w.get(), &TfrmHoliday::helpRequested);
    w->btHelpClick();
    ASSERT_EQ(help.size(), 1);
    EXPECT_EQ(help[0][0].toInt(), 300);

    // Captures this for the recorded prompts. The first OK, with nothing selected, must report an
    // error and leave the dialog open, so that the second OK can still import.
    whenModal<TfrmImport>([this](TfrmImport *import) {
        EXPECT_EQ(import->lbCountries->currentRow(), 0);
        EXPECT_EQ(import->lbDays->item(0)->text(), u"Jan 1st\tNew Year's Day"_s);
        import->lbDays->clearSelection();
        import->btOK->click();
        EXPECT_EQ(prompts.texts(u"error"_s),
                  QStringList {u"Nothing selected!  Click on holiday(s) above to select."_s});
        EXPECT_TRUE(import->isVisible());
        import->lbCountries->setCurrentRow(22); // United States
        // The tab keeps the match to the whole name, as entries consist of a date text, a tab and
        // the name.
        const auto found = import->lbDays->findItems(u"\tThanksgiving"_s, Qt::MatchEndsWith);
        ASSERT_EQ(found.size(), 1);
        found[0]->setSelected(true);
        import->btOK->click();
    });
    w->btInternationalClick();
    // The imported rule goes above all others and is saved at once, without closing the window.
    EXPECT_EQ(names(w->grid()),
              (QStringList {u"Thanksgiving"_s, u"Launch"_s, u"MLK Day"_s, u"Christmas"_s}));
    EXPECT_EQ(w->grid().cell(3, 1), u"Fourth : Thursday"_s);
    EXPECT_EQ(names(saved()).size(), 4);
    EXPECT_EQ(holidays.HolidayNamesFor(QDate(2024, 11, 28)), u"Thanksgiving"_s);

    // Closing the import dialog imports nothing.
    whenModal<TfrmImport>([](TfrmImport *import) {
        import->lbDays->selectAll();
        import->btClose->click();
    });
    w->btInternationalClick();
    EXPECT_EQ(names(saved()).size(), 4);
}

// The unreadable file is reported once and the window shows an empty list. Closing then saves that
// list over holiday.grd, so the old bytes must first be kept under another name or the user's data
// would be lost.
TEST_F(TfrmHolidayTest, DamagedFileIsReportedAndKeptAside)
{
    data.write(u"holiday.grd"_s, "2000000000,2000000000\r\n");
    auto w = makeWindow();
    ASSERT_EQ(prompts.texts(u"error"_s).size(), 1);
    EXPECT_EQ(w->grid().rowCount(), 2);
    w->btCloseClick();
    EXPECT_EQ(data.read(u"holiday.grd.damaged"_s), QByteArray("2000000000,2000000000\r\n"));
    EXPECT_EQ(saved().rowCount(), 2);

    // A second damaged file keeps the first one's copy.
    data.write(u"holiday.grd"_s, "cw 0,64\r\n0,1,Launch\r\n");
    auto again = makeWindow();
    ASSERT_EQ(prompts.texts(u"error"_s).size(), 2);
    again->btCloseClick();
    EXPECT_EQ(data.read(u"holiday.grd.damaged"_s), QByteArray("2000000000,2000000000\r\n"));
    // The name ending in ".damaged" is already taken, so the next copy gets a number and both stay
    // readable.
    EXPECT_EQ(data.read(u"holiday.grd.damaged.2"_s), QByteArray("cw 0,64\r\n0,1,Launch\r\n"));
}
