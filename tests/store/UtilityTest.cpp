/*
 * Pins down the small helpers for dates, text, numbers, files and tables, mostly by their edge
 * cases. Text positions and tab fields count from 1, and number readers return 0 for input they
 * cannot read. Most checks are independent calls; the exceptions are the default locale, which is
 * switched and put back, and the table checks, which build on one another.
 */
#include "store/Utility.h"
#include "TempFolder.h"
#include "store/GridTable.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(RelativeDay, WorkedExamplesFromSundayTheSecondOfJanuary2005)
{
    // Days serve up to at least 28, then weeks: 14 February is 43 days off, giving 6. Months are
    // calendar differences, not full months: 1 April is a day short of three yet gives "3 mons".
    // 26 months stay months, while 37 become "3 yrs 1 mon". Past dates add "ago".
    const QDate today(2005, 1, 2);
    struct Case
    {
        QDate date;
        const char *words;
    } const cases[] = {
        {{2005, 1, 2}, "Today"},
        {{2005, 1, 3}, "Tomorrow"},
        {{2005, 1, 1}, "Yesterday"},
        {{2005, 1, 4}, "2 days"},
        {{2005, 1, 30}, "28 days"},
        {{2005, 2, 14}, "6 wks"},
        {{2005, 5, 2}, "4 mons"},
        {{2009, 5, 2}, "4 yrs 4 mons"},
        {{2008, 2, 2}, "3 yrs 1 mon"},
        {{2007, 3, 2}, "26 mons"},
        {{2009, 1, 2}, "4 yrs"},
        {{2004, 12, 26}, "7 days ago"},
        {{2001, 1, 2}, "4 yrs ago"},
        {{2003, 12, 2}, "13 mons ago"},
        {{2000, 12, 2}, "4 yrs 1 mon ago"},
        // Three calendar months ahead with w above 5 is the month form; one month ahead,
        // the week form.
        {{2005, 4, 1}, "3 mons"},
        {{2005, 2, 20}, "7 wks"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(relativeDay(c.date, today), QString::fromUtf8(c.words))
            << c.date.toString(Qt::ISODate).toStdString();
}

// A whole word may be bounded by parentheses, but an underscore belongs to the word. A search word
// with a hyphen inside finds nothing as a whole word, and a blank one finds nothing at all.
TEST(FindText, WholeWordsAndCase)
{
    struct Case
    {
        QString text, word;
        WholeWord whole;
        MatchCase match;
        bool found;
    } const cases[] = {
        {u"Start meeting"_s, u"art"_s, WholeWord::No, MatchCase::No, true},
        {u"Start meeting"_s, u"art"_s, WholeWord::Yes, MatchCase::No, false},
        {u"Lunch (meeting) today"_s, u"meeting"_s, WholeWord::Yes, MatchCase::No, true},
        {u"Team MEETING"_s, u"meeting"_s, WholeWord::No, MatchCase::Yes, false},
        {u"Team MEETING"_s, u"meeting"_s, WholeWord::Yes, MatchCase::No, true},
        {u"a follow-up"_s, u"follow-up"_s, WholeWord::Yes, MatchCase::No, false},
        {u"anything"_s, u"  "_s, WholeWord::No, MatchCase::No, false},
        {u"under_score"_s, u"under"_s, WholeWord::Yes, MatchCase::No, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(findText(c.text, c.word, c.whole, c.match), c.found)
            << c.text.toStdString() << " / " << c.word.toStdString();
}

TEST(TextHelpers, FieldsAndPieces)
{
    // The field is trimmed, and a field past the last gives an empty string.
    EXPECT_EQ(tabField(u"a\t b \tc "_s, 2), u"b"_s);
    EXPECT_EQ(tabField(u"a\tb\tthird"_s, 3), u"third"_s);
    EXPECT_EQ(tabField(u"a\tb\tthird"_s, 4), QString());
    EXPECT_EQ(firstLine(u"one\r\ntwo"_s), u"one"_s);
    EXPECT_EQ(firstLine(QString()), QString());
    EXPECT_EQ(pathJoin(u"/data/"_s, u"grid.grd"_s), u"/data/grid.grd"_s);
    EXPECT_EQ(pathJoin(u"/data"_s, u"grid.grd"_s), u"/data/grid.grd"_s);
    // The end position is excluded: 2 to 4 takes the characters at 2 and 3.
    EXPECT_EQ(substring(u"abcdef"_s, 2, 4), u"bc"_s);
    EXPECT_EQ(substring(u"abcdef"_s, 3), u"cdef"_s);
    // The result counts from the start of the text, not from the starting position; 0 means not
    // found.
    EXPECT_EQ(positionFrom(u"abcabc"_s, u"bc"_s, 3), 5);
    EXPECT_EQ(positionFrom(u"abc"_s, u"x"_s, 1), 0);
    // Inserted text is not searched again, or this replacement would not end.
    EXPECT_EQ(replaceAll(u"aaa"_s, u"a"_s, u"aa"_s), u"aaaaaa"_s);
    EXPECT_EQ(yesNo(true), u"Yes"_s);
    EXPECT_EQ(pluralEnding(2), u"s"_s);
    EXPECT_EQ(pluralEnding(1), QString());
    EXPECT_EQ(countDigits(u"20a05"_s), 4);
    EXPECT_TRUE(isBlank(u" \r\n\b"_s));
    // A tab is not blank here, although a backspace is.
    EXPECT_FALSE(isBlank(u"\t"_s));
    EXPECT_TRUE(isDelimiter(u'~'));
    EXPECT_FALSE(isDelimiter(u'_'));
}

TEST(NumberReaders, NeverFail)
{
    EXPECT_EQ(wholeNumberOrZero(u"-42"_s), -42);
    EXPECT_EQ(wholeNumberOrZero(u"42x"_s), 0);
    // Too large for a 32-bit int, so it reads as 0 and is neither cut off nor clamped.
    EXPECT_EQ(wholeNumberOrZero(u"99999999999"_s), 0);
    const QLocale before;
    // German writes the decimal sign as a comma. Keys must read the same under any default locale,
    // or a stored day would change with the user's settings.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_DOUBLE_EQ(decimalNumberOrZero(u"38353.101"_s), 38353.101);
    // The default locale is shared by the whole process, so later tests would inherit the German
    // one.
    QLocale::setDefault(before);
    EXPECT_EQ(decimalNumberOrZero(u""_s), 0.0);
    EXPECT_EQ(decimalNumberOrZero(u"inf"_s), 0.0);
    // "," is no thousands separator in a hand-edited key.
    EXPECT_EQ(decimalNumberOrZero(u"38,353.101"_s), 0.0);
    EXPECT_EQ(decimalNumberOrZero(u"38353,101"_s), 0.0);
    EXPECT_EQ(wholeNumberOrZero(u"38,353"_s), 0);
    const QTime now(13, 14);
    EXPECT_EQ(timeOrNow(u"9:30 AM"_s, now), QTime(9, 30));
    EXPECT_EQ(timeOrNow(u"21:05"_s, now), QTime(21, 5));
    EXPECT_EQ(timeOrNow(u"teatime"_s, now), now);
}

// Every fourth year counts as a leap year, so 1900 gets 29 days where the Gregorian calendar has
// 28. Month names match in any case but must be written in full.
TEST(Months, LengthsWithoutTheCenturyRule)
{
    EXPECT_EQ(daysInMonth(2, 1900), 29);
    EXPECT_EQ(daysInMonth(2, 2023), 28);
    EXPECT_EQ(daysInMonth(2, 2024), 29);
    EXPECT_EQ(daysInMonth(4, 2024), 30);
    EXPECT_EQ(monthNumber(u"march"_s), 3);
    EXPECT_EQ(monthNumber(u"Mar"_s), 0);
}

TEST(Files, CopyAndEmptiness)
{
    TempFolder dir;
    EXPECT_TRUE(fileMissingOrEmpty(dir.file(u"none"_s)));
    dir.write(u"empty"_s, {});
    EXPECT_TRUE(fileMissingOrEmpty(dir.file(u"empty"_s)));
    const QByteArray big(5000, 'z'); // more than two blocks
    dir.write(u"src"_s, big);
    EXPECT_TRUE(copyFile(dir.file(u"src"_s), dir.file(u"dst"_s)));
    EXPECT_EQ(dir.read(u"dst"_s), big);
    // A missing source must fail before the destination is created, so no empty file is left
    // behind.
    EXPECT_FALSE(copyFile(dir.file(u"none"_s), dir.file(u"dst2"_s)));
    EXPECT_FALSE(QFile::exists(dir.file(u"dst2"_s)));
}

TEST(TableHelpers, FirstEmptyRowAndClearBody)
{
    GridTable t(3, 3);
    t.setTitles({u"A"_s, u"B"_s, u"C"_s});
    t.setCell(0, 1, u"x"_s);
    t.setCell(2, 2, u"only the third column"_s);
    // Row 2 counts as empty although its third column is filled: the first two columns decide.
    EXPECT_EQ(firstEmptyRow(t), 2);
    t.setCell(1, 2, u"y"_s);
    // With row 2 taken, no row is free, so the table grows from 3 rows to 4 and the new row is
    // returned.
    EXPECT_EQ(firstEmptyRow(t), 3);
    EXPECT_EQ(t.rowCount(), 4);
    // Empties the cells below the titles but keeps the number of rows.
    clearTableBody(t);
    EXPECT_EQ(t.rowCount(), 4);
    EXPECT_EQ(t.cell(0, 0), u"A"_s);
    EXPECT_TRUE(t.isRowEmpty(2));
}
