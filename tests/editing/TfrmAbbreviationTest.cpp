/*
 * Drives the abbreviations window through its buttons, keys and title clicks, and compares its
 * table, its prompts and the saved file. The fixture supplies test doubles for the window's
 * surroundings, and a scripted pair editor answers in place of the edit dialog except where that
 * dialog is tested. Destroying the window saves the table and the placement, so the disk is
 * checked after the window has gone, or straight after a clone, which saves by itself.
 */
#include "editing/TfrmAbbreviation.h"
#include "DialogDriver.h"

#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "TestDoubles.h"
#include "editing/TfrmEditAbbreviation.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "store/GridFile.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Owns everything a window works with. The options and prompts are shared with the open window, so
// a test can change them between two clicks.
class TfrmAbbreviationTest : public ::testing::Test
{
protected:
    AppContext context()
    {
        return AppContext {prompts,  sound,   clock,       desktop,
                           settings, printer, data.path(), data.path()};
    }
    // Makes a shown window with the scripted editor. Each call notes the fields it was given as
    // "code=text" in editorSaw, then hands back the first pair of edits through its reference
    // parameters. With no edits left it returns false, which the window takes as Cancel. The
    // lambda captures the fixture, so the window must not outlive it.
    std::unique_ptr<TfrmAbbreviation> makeWindow()
    {
        auto w = std::make_unique<TfrmAbbreviation>(context(), options);
        w->setPairEditor([this](QString &code, QString &text) {
            editorSaw << code + u'=' + text;
            if (edits.empty())
                return false;
            code = edits.front().first;
            text = edits.front().second;
            edits.erase(edits.begin());
            return true;
        });
        w->show();
        return w;
    }
    // Writes the file a window will load, so it has to be called before the window is made. Row 0
    // holds the titles, hence one row more than there are pairs.
    void savePairs(const std::vector<std::pair<QString, QString>> &pairs)
    {
        GridTable t(2, int(pairs.size()) + 1);
        t.setTitles({u"Abbreviation"_s, u"Text"_s});
        for (size_t i = 0; i < pairs.size(); ++i) {
            t.setCell(0, int(i) + 1, pairs[i].first);
            t.setCell(1, int(i) + 1, pairs[i].second);
        }
        GridFile::save(t, data.file(u"abbrev.grd"_s));
    }
    // Reads from row 1 to leave out the titles. A table with just its blank row gives one empty
    // string, not an empty list.
    QStringList codes(TfrmAbbreviation &w)
    {
        QStringList out;
        const GridTable &t = w.abbreviations().table();
        for (int r = 1; r < t.rowCount(); ++r)
            out << t.cell(0, r);
        return out;
    }
    // Loads the file afresh, so a test sees what is on disk and not the window's own table.
    GridTable saved()
    {
        GridTable t;
        GridFile::load(t, data.file(u"abbrev.grd"_s));
        return t;
    }

    // Must stay declared before settings, whose initialiser asks it for a path.
    TempFolder data;
    ScriptedPrompts prompts;
    RecordingSound sound;
    FixedClock clock;
    RecordingDesktop desktop;
    RecordingPrinter printer;
    SettingsStore settings {data.file(u"Task.ini"_s)};
    Options options;
    // Answers for the pair editor, used up from the front.
    std::vector<std::pair<QString, QString>> edits;
    QStringList editorSaw;
};

} // namespace

TEST_F(TfrmAbbreviationTest, AddFillsTheEmptyRowThenInsertsAtTheCurrentRow)
{
    {
        auto w = makeWindow();
        EXPECT_EQ(w->windowTitle(), u"Abbreviations"_s);
        EXPECT_EQ(w->grid()->model()->headerData(1, Qt::Horizontal).toString(), u"Text"_s);
        edits = {{u"asap"_s, u"as soon as possible"_s}, {u"btw"_s, u"by the way"_s}};
        w->btAddClick();
        EXPECT_EQ(codes(*w), QStringList {u"asap"_s});
        // The new pair takes the current row 1 and pushes "asap" down to row 2.
        QTest::keyClick(w->grid(), Qt::Key_Insert);
        EXPECT_EQ(codes(*w), (QStringList {u"btw"_s, u"asap"_s}));
        EXPECT_EQ(editorSaw, (QStringList {u"="_s, u"="_s})); // empty fields each time
        // Cancel changes nothing.
        w->btAddClick();
        EXPECT_EQ(codes(*w).size(), 2);
    }
    // Saved when the window goes.
    EXPECT_EQ(saved().cell(1, 2), u"as soon as possible"_s);
    EXPECT_EQ(saved().cell(0, 0), u"Abbreviation"_s);
}

TEST_F(TfrmAbbreviationTest, EditNeedsACurrentPair)
{
    auto w = makeWindow();
    // The lone blank row does not count as a pair.
    w->btEditClick();
    EXPECT_EQ(prompts.texts(u"error"_s), QStringList {u"Nothing to edit"_s});
    edits = {{u"asap"_s, u"as soon as possible"_s}, {u"ASAP"_s, u"at once"_s}};
    w->btAddClick();
    // The added pair has become the current one, so no row needs to be chosen; the edit then
    // overwrites it in place.
    w->btEditClick();
    EXPECT_EQ(editorSaw.constLast(), u"asap=as soon as possible"_s);
    EXPECT_EQ(w->abbreviations().table().cell(1, 1), u"at once"_s);
    EXPECT_EQ(codes(*w), QStringList {u"ASAP"_s});
}

TEST_F(TfrmAbbreviationTest, DeleteAsksWhenConfirmIsOnAndClearsTheLastPair)
{
    savePairs({{u"asap"_s, u"as soon as possible"_s}, {u"btw"_s, u"by the way"_s}});
    auto w = makeWindow();
    w->setCurrentRow(2);
    // The answer is set before the key press, because the question is asked and answered while the
    // key is handled.
    prompts.answerNo();
    QTest::keyClick(w->grid(), Qt::Key_Delete);
    EXPECT_EQ(prompts.last(), u"Really delete \"btw\"?"_s);
    EXPECT_EQ(codes(*w).size(), 2);
    prompts.answerYes();
    w->btDelClick();
    EXPECT_EQ(codes(*w), QStringList {u"asap"_s});

    options.confirm = false;
    w->btDelClick();
    // Still two questions, the refused and the accepted one; the third delete did not ask.
    EXPECT_EQ(prompts.texts(u"confirm"_s).size(), 2);
    // The last pair is blanked instead of removed, which leaves the titles and one empty row.
    EXPECT_EQ(w->abbreviations().table().rowCount(), 2);
    EXPECT_TRUE(w->abbreviations().table().isRowEmpty(1));
}

TEST_F(TfrmAbbreviationTest, CloneCopiesTheRowAndSaves)
{
    savePairs({{u"asap"_s, u"as soon as possible"_s}, {u"btw"_s, u"by the way"_s}});
    auto w = makeWindow();
    w->setCurrentRow(2);
    prompts.answerNo();
    w->btCloneClick();
    EXPECT_EQ(codes(*w).size(), 2);
    prompts.answerYes();
    w->btCloneClick();
    EXPECT_EQ(prompts.last(), u"Clone this abbreviation - \"btw\"?"_s);
    // The copy keeps its code, so two rows may hold the same abbreviation.
    EXPECT_EQ(codes(*w), (QStringList {u"asap"_s, u"btw"_s, u"btw"_s}));
    // Titles and three pairs make 4 rows, read while the window is still open.
    EXPECT_EQ(saved().rowCount(), 4); // saved at once
}

TEST_F(TfrmAbbreviationTest, TitleClicksSortPairs)
{
    // Codes and texts are in different orders, so each column sorts to its own result: by text 1,
    // 2, 3 the codes read c, a, b.
    savePairs({{u"b"_s, u"3"_s}, {u"c"_s, u"1"_s}, {u"a"_s, u"2"_s}});
    auto w = makeWindow();
    QHeaderView *header = w->grid()->horizontalHeader();
    // The section position is in viewport coordinates, so the click goes to the header's viewport
    // and not to the header.
    const auto clickTitle = [&](int column) {
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    // A first click on a column sorts ascending and a second one reverses it; changing the column
    // starts ascending again.
    clickTitle(0);
    EXPECT_EQ(codes(*w), (QStringList {u"a"_s, u"b"_s, u"c"_s}));
    clickTitle(0);
    EXPECT_EQ(codes(*w), (QStringList {u"c"_s, u"b"_s, u"a"_s}));
    clickTitle(1);
    EXPECT_EQ(codes(*w), (QStringList {u"c"_s, u"a"_s, u"b"_s}));
}

TEST_F(TfrmAbbreviationTest, PlacementIsRememberedDirectlyUnderTheRoot)
{
    {
        auto w = makeWindow();
        // Nothing is stored yet, so these are the default place and size.
        EXPECT_EQ(w->pos(), QPoint(100, 100));
        EXPECT_EQ(w->width(), 530);
        EXPECT_EQ(w->height(), 400);
        w->resize(600, 350);
    }
    // The empty group name addresses the root of the settings.
    EXPECT_EQ(settings.readText(QString(), u"AbbrevWidth"_s, QString()), u"600"_s);
    EXPECT_EQ(settings.readText(QString(), u"AbbrevHeight"_s, QString()), u"350"_s);
    EXPECT_TRUE(settings.contains(QString(), u"AbbrevLeft"_s));
    // A value different from the saved 600 proves that the new window reads the settings.
    settings.writeText(QString(), u"AbbrevWidth"_s, u"640"_s);
    auto w = makeWindow();
    EXPECT_EQ(w->width(), 640);
}

TEST_F(TfrmAbbreviationTest, APlaceThatCannotBeSavedIsTold)
{
    // A plain file with the folder's name keeps the folder from being created, so the settings
    // cannot be written.
    data.write(u"folder"_s, "a file where the settings folder would be");
    SettingsStore unwritable(data.file(u"folder/Task.ini"_s));
    const AppContext here {prompts,    sound,   clock,       desktop,
                           unwritable, printer, data.path(), data.path()};
    {
        // The window is never shown, yet its destruction still tries to save the place.
        TfrmAbbreviation w(here, options);
    }
    EXPECT_EQ(prompts.texts(u"error"_s),
              QStringList {u"The place of the abbreviations window could not be saved in "_s
                           + unwritable.location()});
}

TEST_F(TfrmAbbreviationTest, TheEditDialogHasItsLabelledFields)
{
    // Built without makeWindow, so no scripted editor is set and the real dialog opens.
    auto w = std::make_unique<TfrmAbbreviation>(context(), options);
    w->show();
    // Has to be arranged before btAddClick, which does not return until the dialog is closed.
    whenModal<TfrmEditAbbreviation>([](TfrmEditAbbreviation *editor) {
        EXPECT_EQ(editor->windowTitle(), u"Edit Abbreviation"_s);
        const auto labels = editor->findChildren<QLabel *>();
        // A failed ASSERT leaves just this lambda; whenModal then rejects the dialog, so
        // btAddClick still returns.
        ASSERT_EQ(labels.size(), 2);
        EXPECT_EQ(labels[0]->text(), u"Abbreviation code - use a short sequence of letters"_s);
        EXPECT_EQ(labels[1]->text(),
                  u"Abbreviation text - this will be substituted when pressing Space or Enter."_s);
        editor->edCode()->setText(u"tel"_s);
        editor->edText()->setText(u"telephone"_s);
        editor->findChild<QPushButton *>(u"btOK"_s)->click();
    });
    w->btAddClick();
    EXPECT_EQ(w->abbreviations().table().cell(0, 1), u"tel"_s);
    EXPECT_EQ(w->abbreviations().table().cell(1, 1), u"telephone"_s);
}

TEST_F(TfrmAbbreviationTest, DamagedFileIsReportedAndEachOneCopiedAside)
{
    for (const QByteArray &damaged :
         {QByteArray("2,1\r\n0,0,Abbreviation\r\n0,1,asap\r\n"), QByteArray("\r\n0,1,brb\r\n")}) {
        data.write(u"abbrev.grd"_s, damaged);
        // The returned window is destroyed at the end of this statement, so each pass loads,
        // copies and saves before the next file is written.
        makeWindow(); // closed again at once, which saves the table
    }
    EXPECT_EQ(prompts.texts(u"error"_s).size(), 2);
    EXPECT_EQ(data.read(u"abbrev.grd.bak"_s), "2,1\r\n0,0,Abbreviation\r\n0,1,asap\r\n");
    // The second copy is numbered, which keeps the first from being overwritten.
    EXPECT_EQ(data.read(u"abbrev.grd.bak.2"_s), "\r\n0,1,brb\r\n");
    // The file itself is readable again, with its titles in place.
    EXPECT_EQ(saved().cell(0, 0), u"Abbreviation"_s);
}
