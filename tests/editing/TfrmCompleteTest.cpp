/*
 * Drives the completed-tasks window through its slots, key presses and mouse clicks, and checks
 * what reaches the grid, the two memos, the prompts and the file gridComp.grd. The fixture
 * supplies recording doubles and a temporary folder, so a test can read the saved table back
 * independently of the window. Answers to prompts are queued before the action that asks for them.
 * Row 0 of a table holds the titles, so entries start at row 1 and an expected row count is one
 * more than the number of entries.
 */
#include "editing/TfrmComplete.h"

#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "TestDoubles.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "store/GridFile.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class TfrmCompleteTest : public ::testing::Test
{
protected:
    // Both folder arguments are the same temporary folder, so whichever one the window writes to,
    // the test finds the file through data.
    AppContext context()
    {
        return AppContext {prompts,  sound,   clock,       desktop,
                           settings, printer, data.path(), data.path()};
    }
    std::unique_ptr<TfrmComplete> makeWindow()
    {
        auto w = std::make_unique<TfrmComplete>(context(), options);
        w->show();
        return w;
    }
    // Everything but the day and the two texts is fixed: entry(10, ...) appears as 1/10/2005,
    // while its original date stays Sun 1/2/2005.
    static CompletedLog::Entry entry(int day, const QString &what, const QString &notes = {})
    {
        return {QDate(2005, 1, day), QTime(8, 15), u"Work"_s, u"Sun 1/2/2005"_s, what, notes};
    }
    // Loads from disk instead of asking the window, so a matching cell proves that a save has
    // already happened.
    GridTable savedLog()
    {
        GridTable t;
        GridFile::load(t, data.file(u"gridComp.grd"_s));
        return t;
    }
    // findChild gives null for an unknown object name and the callers dereference the result
    // directly, so a renamed memo crashes the test.
    QPlainTextEdit *memo(TfrmComplete &w, const char *name)
    {
        return w.findChild<QPlainTextEdit *>(QLatin1String(name));
    }

    // Members are built in this order and destroyed in reverse. The folder must precede settings,
    // whose initializer takes a path from it.
    TempFolder data;
    ScriptedPrompts prompts;
    RecordingSound sound;
    FixedClock clock;
    RecordingDesktop desktop;
    RecordingPrinter printer;
    SettingsStore settings {data.file(u"Task.ini"_s)};
    Options options;
};

} // namespace

TEST_F(TfrmCompleteTest, CompletionsAreSavedAtOnceAndTheMemosFollowTheSelection)
{
    auto w = makeWindow();
    EXPECT_EQ(w->windowTitle(), u"Completed Tasks"_s);
    QStringList menu;
    for (const QAction *a : w->findChildren<QAction *>())
        if (!a->text().isEmpty())
            menu << a->text() + u'|' + a->shortcut().toString();
    for (const QString &item :
         {u"Print|"_s, u"HTML Format|"_s, u"Comma-Delimited|"_s, u"Delete row|Ctrl+Del"_s,
          u"Clear all rows|Ctrl+Shift+Del"_s, u"Close|"_s})
        EXPECT_TRUE(menu.contains(item)) << item.toStdString();
    w->AddToCompleteGrid(entry(2, u"first"_s, u"ok"_s));
    w->AddToCompleteGrid(entry(3, u"second\r\nline two"_s, u"fine"_s));
    // Titles plus two entries. The newer entry went in above the older one, which is why row 1 now
    // holds the second text.
    EXPECT_EQ(savedLog().rowCount(), 3);
    EXPECT_EQ(savedLog().cell(CompletedLog::What, 1), u"second\r\nline two"_s);

    QTableView *grid = w->gridComp();
    EXPECT_EQ(grid->model()->headerData(3, Qt::Horizontal).toString(), u"Orig Date"_s);
    // The stored cell keeps \r\n, but QPlainTextEdit hands its text back with \n alone.
    EXPECT_EQ(memo(*w, "memWhat")->toPlainText(), u"second\nline two"_s);
    w->selectRow(2);
    EXPECT_EQ(memo(*w, "memWhat")->toPlainText(), u"first"_s);
    EXPECT_EQ(memo(*w, "memPurpose")->toPlainText(), u"ok"_s);
}

TEST_F(TfrmCompleteTest, EditedNotesAreWrittenBackAndSavedOnClose)
{
    {
        auto w = makeWindow();
        w->AddToCompleteGrid(entry(2, u"first"_s, u"ok"_s));
        QPlainTextEdit *notes = memo(*w, "memPurpose");
        // Focus changes are delivered only in an active window; without this the memo would not
        // lose the focus below and nothing would be written back.
        QApplication::setActiveWindow(w.get());
        notes->setFocus();
        notes->selectAll();
        QTest::keyClicks(notes, u"all done"_s);
        QTest::keyClick(notes, Qt::Key_Return);
        QTest::keyClicks(notes, u"really"_s);
        w->gridComp()->setFocus(); // the memo loses the focus
        EXPECT_EQ(w->log().table().cell(CompletedLog::CompNotes, 1), u"all done\r\nreally"_s);
        notes->setFocus();
        QTest::keyClicks(notes, u"!"_s);
        w->close(); // still focused: closing writes it back too
    }
    // The window is already destroyed here, so the added exclamation mark can only come from the
    // file.
    EXPECT_EQ(savedLog().cell(CompletedLog::CompNotes, 1), u"all done\r\nreally!"_s);
}

TEST_F(TfrmCompleteTest, ReopenedLogKeepsEntriesAndReplacesOldTitles)
{
    // Six columns and two rows: a title row with foreign titles and one entry. Loading must
    // replace row 0 and leave row 1 alone.
    GridTable old(6, 2);
    old.setTitles({u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s});
    old.setCell(0, 1, u"1/2/2005"_s);
    old.setCell(4, 1, u"kept"_s);
    GridFile::save(old, data.file(u"gridComp.grd"_s));
    auto w = makeWindow();
    EXPECT_EQ(w->gridComp()->model()->headerData(0, Qt::Horizontal).toString(), u"Comp Date"_s);
    EXPECT_EQ(memo(*w, "memWhat")->toPlainText(), u"kept"_s);
}

TEST_F(TfrmCompleteTest, DeleteRowAsksWhenTheOptionSaysSoAndClearsTheLastEntry)
{
    auto w = makeWindow();
    w->AddToCompleteGrid(entry(2, u"first"_s));
    w->AddToCompleteGrid(entry(3, u"second"_s));
    w->selectRow(1);
    prompts.answerNo();
    w->Deleterow1Click();
    EXPECT_EQ(w->log().entryCount(), 2);
    prompts.answerYes();
    w->Deleterow1Click();
    EXPECT_EQ(prompts.texts(u"confirm"_s).constLast(), u"Really delete?"_s);
    EXPECT_EQ(w->log().table().cell(CompletedLog::What, 1), u"first"_s);
    EXPECT_EQ(memo(*w, "memWhat")->toPlainText(), u"first"_s);

    // The window was built before this change and still obeys it, so the option is read at the
    // moment of deletion. The confirm count below stays at 2 because no third question is asked.
    options.confirm = false;
    QApplication::setActiveWindow(w.get());
    w->gridComp()->setFocus();
    QTest::keyClick(w->gridComp(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(prompts.texts(u"confirm"_s).size(), 2);
    // Deleting the last entry blanks row 1 instead of removing it, so the table keeps two rows.
    EXPECT_EQ(w->log().table().rowCount(), 2);
    EXPECT_TRUE(w->log().table().isRowEmpty(1));
    EXPECT_TRUE(memo(*w, "memWhat")->toPlainText().isEmpty());

    // The next completion fills that row.
    w->AddToCompleteGrid(entry(4, u"third"_s));
    // Two rows, not three: the blank row was reused.
    EXPECT_EQ(savedLog().rowCount(), 2);
}

TEST_F(TfrmCompleteTest, ClearAllRowsLeavesOnlyTheTitlesInTheFile)
{
    {
        auto w = makeWindow();
        for (int day = 2; day < 7; ++day)
            w->AddToCompleteGrid(entry(day, QString::number(day)));
        prompts.answerNo();
        w->Clearallrows1Click();
        EXPECT_EQ(w->log().entryCount(), 5);
        prompts.answerYes();
        w->Clearallrows1Click();
        EXPECT_EQ(prompts.last(), u"Really clear out ALL completed tasks?"_s);
        w->close();
    }
    const GridTable saved = savedLog();
    // Clearing five entries leaves the title row and one blank row, the same shape as after
    // deleting the last entry.
    EXPECT_EQ(saved.rowCount(), 2);
    EXPECT_TRUE(saved.isRowEmpty(1));
    EXPECT_EQ(saved.cell(5, 0), u"Comp Notes"_s);
}

TEST_F(TfrmCompleteTest, TitleClickSortsByCompletionDateNewestFirst)
{
    auto w = makeWindow();
    for (int day : {10, 2, 31, 9})
        w->AddToCompleteGrid(entry(day, QString::number(day)));
    w->log().sortByColumn(CompletedLog::What); // some other order first
    QHeaderView *header = w->gridComp()->horizontalHeader();
    const auto clickTitle = [&](int column) {
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    clickTitle(CompletedLog::CompDate);
    QStringList order;
    for (int r = 1; r <= 4; ++r)
        order << w->log().table().cell(CompletedLog::CompDate, r);
    // Compared as text, 1/10/2005 would come before 1/2/2005; this order shows that the column
    // sorts by real dates. The second click reverses it.
    EXPECT_EQ(order, (QStringList {u"1/2/2005"_s, u"1/9/2005"_s, u"1/10/2005"_s, u"1/31/2005"_s}));
    clickTitle(CompletedLog::CompDate);
    EXPECT_EQ(w->log().table().cell(CompletedLog::CompDate, 1), u"1/31/2005"_s);
    EXPECT_EQ(memo(*w, "memWhat")->toPlainText(), u"31"_s);
}

TEST_F(TfrmCompleteTest, FirstClickOnCompDateSortsDescending)
{
    // No sort by another column comes first here, and a single click already gives descending
    // order. After a sort by What, the first click gives ascending order instead.
    auto w = makeWindow();
    for (int day : {10, 2, 31})
        w->AddToCompleteGrid(entry(day, QString::number(day)));
    QHeaderView *header = w->gridComp()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    EXPECT_EQ(w->log().table().cell(CompletedLog::CompDate, 1), u"1/31/2005"_s);
    EXPECT_EQ(w->log().table().cell(CompletedLog::CompDate, 3), u"1/2/2005"_s);
}

TEST_F(TfrmCompleteTest, ExportsAndPrintGoThroughTheirSeams)
{
    auto w = makeWindow();
    w->AddToCompleteGrid(entry(2, u"say \"hi\", then <leave>"_s));

    prompts.answer(data.file(u"log"_s)); // no extension: the default one is added
    w->CommaDelimited1Click();
    EXPECT_EQ(prompts.texts(u"save"_s).constLast(), u"Save as comma-delimited"_s);
    const QByteArray csv = data.read(u"log.txt"_s);
    EXPECT_TRUE(csv.startsWith("\"Comp Date\",\"Time\",\"Category\",\"Orig Date\",\"What\","
                               "\"Comp Notes\"\r\n"));
    // Fields are quoted and an inner quote is doubled, so the comma inside the text does not split
    // the field.
    EXPECT_TRUE(csv.contains(",\"say \"\"hi\"\", then <leave>\",")) << csv.constData();

    prompts.answer(data.file(u"log.htm"_s));
    w->HTMLFormat1Click();
    EXPECT_EQ(prompts.texts(u"save"_s).constLast(), u"Save as an HTML file"_s);
    const QString html = QString::fromUtf8(data.read(u"log.htm"_s));
    EXPECT_TRUE(html.contains(u"&lt;leave&gt;"_s));
    EXPECT_FALSE(html.contains(u"<leave>"_s));

    prompts.answer(QString()); // cancelled: nothing written
    w->HTMLFormat1Click();

    w->Print1Click();
    // ASSERT stops the test here if nothing was printed, because the lines below index the first
    // document.
    ASSERT_EQ(printer.titles, QStringList {u"Completed Tasks"_s});
    EXPECT_TRUE(printer.documents[0].contains(u"then <leave>"_s));
    // The fixed clock stands at 2 January 2005, 12:00.
    EXPECT_TRUE(printer.documents[0].contains(u"02/01/2005"_s));
    EXPECT_TRUE(printer.documents[0].contains(u"12:00 PM"_s));
    // The cancelled export must have used up its empty answer too.
    EXPECT_TRUE(prompts.allAnswersUsed());
}

TEST_F(TfrmCompleteTest, UnreadableLogIsReportedAndKeptAside)
{
    // A size line that asks for far more cells than the file holds is refused.
    data.write(u"gridComp.grd"_s, "6,90000000\r\n");
    auto w = makeWindow();
    ASSERT_EQ(prompts.texts(u"error"_s).size(), 1);
    w->AddToCompleteGrid(entry(2, u"new"_s));
    // The unreadable bytes survive unchanged under the .bak name, while the new entry is saved
    // under the original one.
    EXPECT_EQ(data.read(u"gridComp.grd.bak"_s), QByteArray("6,90000000\r\n"));
    EXPECT_EQ(savedLog().cell(CompletedLog::What, 1), u"new"_s);
}
