/*
 * Types into TpopDBRichEdit memos and checks that an abbreviation is replaced by its long form
 * when a space, comma, Tab or Return ends the word. The tests hand over a table directly or let
 * the memo read abbrev.grd from a folder when it is created.
 */
#include "editing/TpopDBRichEdit.h"

#include "TempFolder.h"
#include "editing/Abbreviations.h"
#include "store/GridFile.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

GridTable asap()
{
    // Cell (0, 1) holds the short form and cell (1, 1) the text that replaces it.
    GridTable t = Abbreviations::emptyTable();
    t.setCell(0, 1, u"asap"_s);
    t.setCell(1, 1, u"as soon as possible"_s);
    return t;
}

} // namespace

TEST(TpopDBRichEdit, TypingExpandsAndThenTypesTheCharacter)
{
    struct Case
    {
        QString typed;
        QString shown;
    };
    // The long form gets a capital at the start of the text and after a full stop. A match needs
    // the same letter case and the whole word, so ASAP and asapx stay.
    const Case cases[] = {
        {u"call asap "_s, u"call as soon as possible "_s},
        {u"asap "_s, u"As soon as possible "_s},
        {u"Done. asap,"_s, u"Done. As soon as possible,"_s},
        {u"call ASAP "_s, u"call ASAP "_s},
        {u"asapx "_s, u"asapx "_s},
    };
    for (const Case &c : cases) {
        TpopDBRichEdit memo(asap());
        memo.show();
        QTest::keyClicks(&memo, c.typed);
        EXPECT_EQ(memo.toPlainText(), c.shown) << c.typed.toStdString();
    }
}

TEST(TpopDBRichEdit, EnterAndLineBreaksExpand)
{
    TpopDBRichEdit memo(asap());
    memo.show();
    QTest::keyClicks(&memo, u"call me"_s);
    QTest::keyClick(&memo, Qt::Key_Return);
    QTest::keyClicks(&memo, u"asap"_s);
    QTest::keyClick(&memo, Qt::Key_Return);
    QTest::keyClicks(&memo, u"then asap"_s);
    QTest::keyClick(&memo, Qt::Key_Tab);
    EXPECT_EQ(memo.toPlainText(), u"call me\nAs soon as possible\nthen as soon as possible\t"_s);
    // The caret stays after what was typed.
    EXPECT_EQ(memo.textCursor().position(), memo.toPlainText().size());
}

TEST(TpopDBRichEdit, ShortcutsAndCaretKeysDoNotExpand)
{
    TpopDBRichEdit memo(asap());
    memo.show();
    QTest::keyClicks(&memo, u"call asap"_s);
    // End drops the selection made by Ctrl+A, so Backspace after Left removes just the second a of
    // asap.
    QTest::keyClick(&memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&memo, Qt::Key_End);
    QTest::keyClick(&memo, Qt::Key_Left);
    QTest::keyClick(&memo, Qt::Key_Backspace);
    EXPECT_EQ(memo.toPlainText(), u"call asp"_s);
}

TEST(TpopDBRichEdit, EachMemoKeepsTheTableOfItsCreation)
{
    TempFolder folder;
    GridFile::save(asap(), folder.file(u"abbrev.grd"_s));
    TpopDBRichEdit before(folder.path());
    GridTable changed = asap();
    changed.setCell(1, 1, u"right now"_s);
    GridFile::save(changed, folder.file(u"abbrev.grd"_s));
    TpopDBRichEdit after(folder.path());
    // Both memos get their text only now, after the file has changed, so the difference comes from
    // the table each one read when created.
    for (TpopDBRichEdit *memo : {&before, &after}) {
        memo->show();
        QTest::keyClicks(memo, u"do asap "_s);
    }
    EXPECT_EQ(before.toPlainText(), u"do as soon as possible "_s);
    EXPECT_EQ(after.toPlainText(), u"do right now "_s);

    TempFolder empty;
    TpopDBRichEdit none(empty.path());
    none.show();
    QTest::keyClicks(&none, u"asap "_s);
    EXPECT_EQ(none.toPlainText(), u"asap "_s);
}
