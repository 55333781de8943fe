#include "editing/AbbreviationExpander.h"
#include "editing/Abbreviations.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

GridTable pairs()
{
    GridTable t = Abbreviations::emptyTable();
    t.setRowCount(4);
    t.setCell(0, 1, u"asap"_s);
    t.setCell(1, 1, u"as soon as possible"_s);
    t.setCell(0, 2, u"empty"_s);
    t.setCell(0, 3, u"tel"_s);
    t.setCell(1, 3, u"\u00e9lan telephone"_s);
    return t;
}

// The text with the caret at '|', and what expanding there leaves (caret again at '|').
struct Case
{
    const char16_t *before;
    const char16_t *after; // nullptr: no expansion
};

QString applyCase(const QString &withCaret, bool *expanded)
{
    const int caret = int(withCaret.indexOf(u'|'));
    QString text = withCaret;
    text.remove(caret, 1);
    const auto r = AbbreviationExpander::expansionAt(text, caret, pairs());
    *expanded = r.has_value();
    if (!r)
        return withCaret;
    text.replace(r->start, r->length, r->text);
    text.insert(r->start + int(r->text.size()), u'|');
    return text;
}

} // namespace

TEST(AbbreviationExpander, ExpandsTheCodeBeforeTheCaret)
{
    const Case cases[] = {
        {u"asap|", u"As soon as possible|"}, // start of the notes
        {u"call asap|", u"call as soon as possible|"}, // inside a sentence
        {u"Done. asap|", u"Done. As soon as possible|"}, // after a full stop
        {u"Done.  asap|", u"Done.  As soon as possible|"}, // full stop two back
        {u"Done.   asap|", u"Done.   As soon as possible|"}, // full stop three back
        {u"Done.    asap|", u"Done.    as soon as possible|"}, // four back: no capital
        {u"a. asap|", u"a. as soon as possible|"}, // p < 4: no capital
        {u" asap|", u" as soon as possible|"}, // a space at position 1
        {u"call ASAP|", nullptr}, // letter case counts
        {u"call asa|", nullptr},
        {u"call asap| later", u"call as soon as possible| later"},
        {u"call empty|", nullptr}, // empty expansion
        {u"call  |", nullptr}, // no code at all
        {u"asap|x", u"As soon as possible|x"},
        {u"x\tasap|", nullptr}, // a tab does not end the code
        {u"call\tasap|", nullptr},
        {u"tel|", u"\u00e9lan telephone|"}, // only ASCII is capitalised
    };
    for (const Case &c : cases) {
        const QString before = QString::fromUtf16(c.before);
        bool expanded = false;
        const QString after = applyCase(before, &expanded);
        SCOPED_TRACE(before.toStdString());
        if (c.after) {
            EXPECT_TRUE(expanded);
            EXPECT_EQ(after, QString::fromUtf16(c.after));
        } else {
            EXPECT_FALSE(expanded);
        }
    }
}

TEST(AbbreviationExpander, LineBreaksCountAsTwoCharactersForTheCapitalRule)
{
    const Case cases[] = {
        // The line break itself is within three characters before the code.
        {u"call me\nasap|", u"call me\nAs soon as possible|"},
        {u"end.\nasap|", u"end.\nAs soon as possible|"},
        // A first line too short to reach position 4 gives no capital.
        {u"\nasap|", u"\nas soon as possible|"},
        {u"ab\nasap|", u"ab\nAs soon as possible|"},
        // Positions after several breaks land on the right characters.
        {u"one\ntwo\nthree call asap|", u"one\ntwo\nthree call as soon as possible|"},
        {u"one\ntwo\n\ncall asap| now\nmore", u"one\ntwo\n\ncall as soon as possible| now\nmore"},
        {u"one\ntwo\nx. asap|", u"one\ntwo\nx. As soon as possible|"},
    };
    for (const Case &c : cases) {
        const QString before = QString::fromUtf16(c.before);
        SCOPED_TRACE(before.toStdString());
        bool expanded = false;
        EXPECT_EQ(applyCase(before, &expanded), QString::fromUtf16(c.after));
        EXPECT_TRUE(expanded);
    }
}

TEST(AbbreviationExpander, TriggerCharacters)
{
    for (QChar c : {QChar(u' '), QChar(u'\r'), QChar(u'\t'), QChar(u','), QChar(u'.'), QChar(u'!'),
                    QChar(u'?'), QChar(u';'), QChar(u'-'), QChar(u'\u00e9'), QChar(u'_')})
        EXPECT_TRUE(AbbreviationExpander::triggers(c)) << int(c.unicode());
    for (QChar c :
         {QChar(8), QChar(u'a'), QChar(u'z'), QChar(u'A'), QChar(u'Z'), QChar(u'0'), QChar(u'9')})
        EXPECT_FALSE(AbbreviationExpander::triggers(c)) << int(c.unicode());
}

TEST(AbbreviationExpander, FirstMatchingRowWins)
{
    GridTable t = pairs();
    t.insertRows(t.rowCount(), 1);
    t.setCell(0, t.lastRow(), u"asap"_s);
    t.setCell(1, t.lastRow(), u"later text"_s);
    EXPECT_EQ(AbbreviationExpander::lookup(t, u"asap"_s), u"as soon as possible"_s);
}
