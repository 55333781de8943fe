/*
 * Checks the text format of a grid file in both directions, mostly in memory and partly through
 * files in a temporary folder. serialize gives a size line, the column widths and a line for each
 * filled cell, and parse reads these back into a table the caller already holds. That table is
 * input as well as output: its counts stand when the bytes are empty, and it stays as it was when
 * GridFileError is thrown. The last tests repeat the round trip with several workers, whose number
 * must not change the result.
 */
#include "store/GridFile.h"
#include "TempFolder.h"
#include "store/GridTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sys/resource.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Takes the table by value, so the caller's own stays untouched and a test can pass in old
// contents to see what survives.
GridTable parsed(const QByteArray &bytes, GridTable table = GridTable(1, 1))
{
    GridFile::parse(bytes, table, u"test.grd"_s);
    return table;
}

} // namespace

TEST(GridFile, WritesTheDocumentedLines)
{
    GridTable todo(3, 2);
    todo.setTitles({u"Category"_s, u"What"_s, u"Done?"_s});
    todo.setColumnWidth(0, 84);
    todo.setColumnWidth(1, 300);
    todo.setColumnWidth(2, 54);
    todo.setCell(0, 1, u"Home"_s);
    todo.setCell(1, 1, u"Buy milk"_s);
    todo.setCell(2, 1, u"No"_s);
    // A cell line is column, row, text, so 1,0,What is column 1 of the title row. Cells go out row
    // by row, after the widths.
    EXPECT_EQ(GridFile::serialize(todo),
              "3,2\r\ncw 0,84\r\ncw 1,300\r\ncw 2,54\r\n0,0,Category\r\n1,0,What\r\n2,0,Done?\r\n"
              "0,1,Home\r\n1,1,Buy milk\r\n2,1,No\r\n");
}

TEST(GridFile, EmptyCellsWriteNoLine)
{
    GridTable t(2, 3);
    EXPECT_EQ(GridFile::serialize(t), "2,3\r\ncw 0,64\r\ncw 1,64\r\n");
    t.setCell(1, 2, u"x"_s);
    EXPECT_EQ(GridFile::serialize(t), "2,3\r\ncw 0,64\r\ncw 1,64\r\n1,2,x\r\n");
}

TEST(GridFile, CellEncodingRoundTrips)
{
    struct Case
    {
        QString text;
        QByteArray line; // as written
        QString readBack;
    };
    // Inside a cell CR is written as a tab and LF as a backspace, which keeps a text of two lines
    // on one file line. On reading, a tab turns into CR where the cell also holds a backspace; "a,
    // tab, b" has none and keeps its tab.
    const Case cases[] = {
        {u"first\r\nsecond"_s, "0,1,first\t\bsecond", u"first\r\nsecond"_s},
        {u"a\tb"_s, "0,1,a\tb", u"a\tb"_s},
        // A tab in a multi-line text comes back as CR: the format cannot tell them apart.
        {u"a\tb\r\nc"_s, "0,1,a\tb\t\bc", u"a\rb\r\nc"_s},
        {u"one, two, three"_s, "0,1,one, two, three", u"one, two, three"_s},
        // A lone LF is encoded as well, so that it cannot end the file line early.
        {u"up\ndown"_s, "0,1,up\bdown", u"up\ndown"_s},
        {u"caf\u00e9 \u20ac"_s, "0,1,caf\xc3\xa9 \xe2\x82\xac", u"caf\u00e9 \u20ac"_s},
        // Characters of two, three and four bytes (a surrogate pair), and a line break among them.
        {u"\u00fc \u65e5\u672c \U0001F600!\r\n\U0001F389"_s,
         "0,1,\xc3\xbc \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80!\t\b\xf0\x9f\x8e\x89",
         u"\u00fc \u65e5\u672c \U0001F600!\r\n\U0001F389"_s},
    };
    for (const Case &c : cases) {
        GridTable t(1, 2);
        t.setCell(0, 1, c.text);
        const QByteArray bytes = GridFile::serialize(t);
        EXPECT_TRUE(bytes.contains(c.line + "\r\n")) << bytes.toStdString();
        const QString read = parsed(bytes).cell(0, 1);
        EXPECT_EQ(read, c.readBack) << c.text.toStdString();
        // A large store keeps no room beyond its texts.
        EXPECT_EQ(read.capacity(), read.size()) << c.text.toStdString();
    }
}

TEST(GridFile, ReadingFollowsTheLineRules)
{
    // The columns are 0 to 2, so the width for column 9 is passed over without an error, unlike a
    // cell out of range. Blank lines are skipped and do not end the reading.
    const GridTable t = parsed("3,4\r\n"
                               "cw 0,40\r\ncw 1,50\r\ncw 9,70\r\n"
                               "1,1,inside\r\n"
                               "\r\n"
                               "2,3,read after a blank line\r\n"
                               "\r\n");
    EXPECT_EQ(t.columnCount(), 3);
    EXPECT_EQ(t.rowCount(), 4);
    EXPECT_EQ(t.columnWidth(0), 40);
    EXPECT_EQ(t.columnWidth(1), 50);
    EXPECT_EQ(t.cell(1, 1), u"inside"_s);
    EXPECT_EQ(t.cell(2, 3), u"read after a blank line"_s);
    EXPECT_TRUE(t.cell(0, 0).isEmpty());
}

TEST(GridFile, CountsBelowOneAreOneAndLfAloneEndsALine)
{
    const GridTable t = parsed("0,5\n0,4,last\n");
    EXPECT_EQ(t.columnCount(), 1);
    EXPECT_EQ(t.rowCount(), 5);
    EXPECT_EQ(t.cell(0, 4), u"last"_s);
    EXPECT_EQ(parsed(" 2,3 \r\n").columnCount(), 2);
}

TEST(GridFile, CrAloneEndsTheLinesOfAFileWithoutLf)
{
    // With no LF in the file, CR takes over as the line end. The break inside a cell survives
    // this, because it is stored as tab and backspace.
    const GridTable t = parsed("3,3\rcw 1,90\r0,1,38353.101\r1,1,first\t\bsecond\r2,2,x\r");
    EXPECT_EQ(t.rowCount(), 3);
    EXPECT_EQ(t.columnWidth(1), 90);
    EXPECT_EQ(t.cell(0, 1), u"38353.101"_s);
    EXPECT_EQ(t.cell(1, 1), u"first\r\nsecond"_s);
    EXPECT_EQ(t.cell(2, 2), u"x"_s);
}

// Each of these would lose text if read and saved again: the reader refuses them and leaves
// the table as it was.
TEST(GridFile, FilesThatCannotBeReadWholeAreDamaged)
{
    QByteArray utf16;
    for (const char ch : QByteArray("3,2\r\n0,1,x\r\n"))
        utf16 += QByteArray(1, ch) + QByteArray(1, '\0');
    // The size 3,1 declares row 0 alone, so a line for row 1 lies outside it. The case with a NUL
    // passes its length, since the bytes would otherwise stop at the NUL, and splits the literal
    // so that \0 and the 2 do not merge into one octal escape.
    const std::pair<const char *, QByteArray> cases[] = {
        {"no size line", "cw 0,64\r\ncw 1,64\r\n0,1,task\r\n1,1,text\r\n"},
        {"empty first line", "\r\n0,1,task\r\n"},
        {"truncated size line", "6\r\n0,1,task\r\n"},
        {"size line cut after the comma", "6,\r\n0,1,task\r\n"},
        {"garbage size line", "\x89PNG\r\n0,1,task\r\n"},
        {"negative size", "-3,5\r\n0,1,task\r\n"},
        {"N,1 with data rows", "3,1\r\n0,0,Key\r\n0,1,task\r\n"},
        {"NUL in the size line",
         QByteArray("6,\0"
                    "2\r\n0,1,task\r\n",
                    15)},
        {"UTF-16", "\xff\xfe" + utf16},
        {"UTF-16 without a mark", utf16},
        {"line without a comma", "2,2\r\nno comma at all\r\n"},
        {"cell outside the table", "2,2\r\n1,7,row out of range\r\n"},
        {"negative column", "2,2\r\n-1,1,x\r\n"},
        {"CR inside a line", "2,2\r\n0,1,half\rline\r\n"},
        {"two files run together", "2,2\r\n0,1,a\r\n2,2\r\n0,1,b\r\n"},
    };
    for (const auto &[what, bytes] : cases) {
        GridTable t(2, 2);
        t.setCell(1, 1, u"kept"_s);
        try {
            GridFile::parse(bytes, t, u"/data/grid.grd"_s);
            ADD_FAILURE() << what << ": read without an error";
        } catch (const GridFileError &e) {
            EXPECT_TRUE(e.message().startsWith(u"The file /data/grid.grd is damaged"_s)) << what;
        }
        // parse has to find the fault before it writes to the caller's table: the size 3,1 is
        // readable in itself, yet it must not leave three columns behind when a later line is
        // refused.
        EXPECT_EQ(t.columnCount(), 2) << what;
        EXPECT_EQ(t.cell(1, 1), u"kept"_s) << what;
    }
}

TEST(GridFile, LoadLeavesNoOldTextAndEmptyFileKeepsCounts)
{
    GridTable t(2, 3);
    t.setCell(0, 1, u"old"_s);
    t.setCell(1, 2, u"old too"_s);
    // The old table goes in as the starting value, so cells the file does not name must be
    // cleared, not just left unwritten.
    t = parsed("2,3\r\n1,1,new\r\n", t);
    EXPECT_TRUE(t.cell(0, 1).isEmpty());
    EXPECT_TRUE(t.cell(1, 2).isEmpty());
    EXPECT_EQ(t.cell(1, 1), u"new"_s);

    t.setCell(0, 1, u"gone"_s);
    t = parsed("", t);
    EXPECT_EQ(t.columnCount(), 2);
    EXPECT_EQ(t.rowCount(), 3);
    EXPECT_TRUE(t.cell(0, 1).isEmpty());
}

TEST(GridFile, NonUtf8FileIsReadAsWindows1252)
{
    // The byte e9 followed by a blank is not valid UTF-8, so it is read as a Windows-1252 letter;
    // 80 becomes the euro sign, 93 and 94 the curly quotes.
    const GridTable t = parsed("1,2\r\n0,1,caf\xe9 \x80 \x93quoted\x94\r\n");
    EXPECT_EQ(t.cell(0, 1), u"caf\u00e9 \u20ac \u201cquoted\u201d"_s);
}

TEST(GridFile, OneBadSequenceGarblesOnlyItsOwnCell)
{
    // Falling back for the whole file would turn the two bytes c3 a9 of the first cell into two
    // letters. The fallback therefore stays within the cell that holds ff.
    const GridTable t
        = parsed("1,4\r\n0,1,caf\xc3\xa9\r\n0,2,bad \xff byte\r\n0,3,\xe6\x97\xa5\xe6\x9c\xac\r\n");
    EXPECT_EQ(t.cell(0, 1), u"caf\u00e9"_s);
    EXPECT_EQ(t.cell(0, 2), u"bad \u00ff byte"_s);
    EXPECT_EQ(t.cell(0, 3), u"\u65e5\u672c"_s);
    // A file cut inside a character loses that character only.
    const GridTable cut = parsed("1,3\r\n0,1,caf\xc3\xa9\r\n0,2,\xe6\x97\xa5\xe6\x9c");
    EXPECT_EQ(cut.cell(0, 1), u"caf\u00e9"_s);
    // The bytes e6 97 a5 are a whole character; e6 9c begins another that lacks its third byte,
    // and is dropped instead of being read as Windows-1252.
    EXPECT_EQ(cut.cell(0, 2), u"\u65e5"_s);
}

TEST(GridFile, ByteOrderMarkDoesNotCostTheSize)
{
    // The mark's three bytes stand before the first digit and must be skipped for the size to be
    // read. The literal is split because the hex escape would otherwise run on into the 2.
    const GridTable t = parsed("\xEF\xBB\xBF"
                               "2,2\r\n1,1,x\r\n");
    EXPECT_EQ(t.columnCount(), 2);
    EXPECT_EQ(t.cell(1, 1), u"x"_s);
}

TEST(GridFile, DamagedSizeLineIsAnErrorNotAnAllocation)
{
    GridTable t(2, 2);
    t.setCell(1, 1, u"kept"_s);
    try {
        GridFile::parse("2000000000,2000000000\r\n0,0,x\r\n", t, u"/data/grid.grd"_s);
        FAIL() << "no error";
    } catch (const GridFileError &e) {
        EXPECT_TRUE(e.message().contains(u"/data/grid.grd"_s));
        EXPECT_TRUE(e.message().contains(u"damaged"_s));
    }
    EXPECT_EQ(t.cell(1, 1), u"kept"_s);
    // A plausible table is accepted, also when most of it is empty.
    EXPECT_EQ(parsed("6,10000\r\n").rowCount(), 10000);
    // One line for each row from 1 on gives 19,999 lines for 120,000 cells, about one cell in six,
    // which is enough.
    QByteArray lines = "6,20000\r\n";
    for (int r = 1; r < 20000; ++r)
        lines += QByteArray::number(3) + ',' + QByteArray::number(r) + ",x\r\n";
    EXPECT_EQ(parsed(lines).rowCount(), 20000);

    // Blank lines fill no cell, so they cannot make a huge size line plausible.
    const QByteArray blanks = "8,400000\r\n" + QByteArray(60000, '\n');
    EXPECT_THROW(parsed(blanks), GridFileError);
}

TEST(GridFile, MissingAndUncreatableFilesRaiseTheOneError)
{
    TempFolder dir;
    GridTable t(1, 1);
    try {
        GridFile::load(t, dir.file(u"absent.grd"_s));
        FAIL();
    } catch (const GridFileError &e) {
        EXPECT_EQ(e.message(), u"Cannot open file "_s + dir.file(u"absent.grd"_s));
    }
    const QString bad = dir.file(u"no/such/folder/x.grd"_s);
    try {
        GridFile::save(t, bad);
        FAIL();
    } catch (const GridFileError &e) {
        // The path on the first line, the system's reason on the second.
        const QStringList lines = e.message().split(u'\n');
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], u"Cannot Create "_s + bad);
        EXPECT_FALSE(lines[1].trimmed().isEmpty());
    }
}

TEST(GridFile, FailedSaveLeavesThePreviousFileWhole)
{
    TempFolder dir;
    GridTable t(1, 2);
    t.setCell(0, 1, u"precious"_s);
    const QString path = dir.file(u"grid.grd"_s);
    GridFile::save(t, path);
    const QByteArray before = dir.read(u"grid.grd"_s);

    // A file size limit makes the write fail halfway, as a full disk would.
    t.setCell(0, 1, QString(5000, u'x'));
    rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write return an error that save can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, to 1,024 bytes for a text of 5,000 characters. The hard
    // limit stays, so the old value can be set again without privileges.
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    bool failed = false;
    try {
        GridFile::save(t, path);
    } catch (const GridFileError &e) {
        failed = e.message().section(u'\n', 0, 0) == u"Cannot Create "_s + path
            && !e.message().section(u'\n', 1).isEmpty();
    }
    // The limit holds for the whole process, so it and the handler are put back before any
    // expectation runs. Until then the outcome is only noted in failed.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(failed);
    EXPECT_EQ(dir.read(u"grid.grd"_s), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {u"grid.grd"_s});
}

TEST(GridFile, SaveAndLoadRoundTripAWholeTable)
{
    TempFolder dir;
    GridTable t(4, 3);
    t.setTitles({u"a"_s, u"b"_s, u"c"_s, u"d"_s});
    t.setCell(3, 2, u"x,y\r\nz"_s);
    t.setCell(0, 1, u"  leading blanks"_s);
    t.setColumnWidth(2, 123);
    GridFile::save(t, dir.file(u"t.grd"_s));
    GridTable back(1, 1);
    GridFile::load(back, dir.file(u"t.grd"_s));
    EXPECT_EQ(back, t);
}

TEST(GridFile, LargeTablesReadAndWriteTheSameInPieces)
{
    // Big enough to be written and read by several workers.
    GridTable big(6, 40001);
    for (int r = 0; r < big.rowCount(); ++r)
        for (int c = 0; c < 6; ++c)
            big.setCell(c, r,
                        c == 3 ? u"note %1\r\nsecond line, caf\u00e9"_s.arg(r)
                               : u"%1.%2"_s.arg(r).arg(c));
    const QByteArray bytes = GridFile::serialize(big);
    ASSERT_GT(bytes.size(), 1 << 20);
    EXPECT_EQ(parsed(bytes), big);
    // Made in pieces that can be abandoned, the text is the same; abandoned, there is none.
    std::atomic<bool> abandon {false};
    QByteArray joined;
    for (const QByteArray &piece : GridFile::serializeParts(big, abandon))
        joined += piece;
    EXPECT_EQ(joined, bytes);
    abandon = true;
    EXPECT_TRUE(GridFile::serializeParts(big, abandon).empty());
    // Saved and loaded, the file is also read in pieces.
    TempFolder folder;
    GridFile::save(big, folder.file(u"big.grd"_s));
    GridTable loaded;
    GridFile::load(loaded, folder.file(u"big.grd"_s));
    EXPECT_EQ(loaded, big);

    // A later line for a cell wins, as in a file read line by line, even when the two lines
    // lie far apart.
    const QByteArray overridden = bytes + "3,5,last word\r\n";
    // The first line for 3,5 lies near the start of the text and the second at its very end, so
    // different workers may read them.
    EXPECT_EQ(parsed(overridden).cell(3, 5), u"last word"_s);
    EXPECT_EQ(parsed(overridden).cell(3, 40000), big.cell(3, 40000));
}

TEST(GridFile, ReadingInPiecesAgreesWithReadingInOrder)
{
    GridTable t(3, 200);
    for (int r = 0; r < t.rowCount(); ++r)
        for (int c = 0; c < 3; ++c)
            t.setCell(c, r, u"%1-%2 caf\u00e9"_s.arg(c).arg(r));
    const QByteArray bytes = GridFile::serialize(t);
    // The last cell in Windows-1252, the rest UTF-8: whichever piece holds the odd byte, the
    // file is not read as UTF-8 throughout.
    QByteArray mixed = bytes;
    ASSERT_TRUE(mixed.endsWith("caf\xc3\xa9\r\n"));
    // The seven bytes are caf, the two of the accented letter, CR and LF. The new ending spells
    // that letter as the single byte e9, so the text read must stay the same.
    mixed.chop(7);
    mixed += "caf\xe9\r\n";
    for (int workers : {1, 2, 4}) {
        GridTable back(1, 1);
        GridFile::parse(bytes, back, u"t.grd"_s, workers);
        EXPECT_EQ(back, t) << workers;
        GridFile::parse(mixed, back, u"t.grd"_s, workers);
        EXPECT_EQ(back, t) << workers;
        // The line without a comma is the last one, so the error has to come out of whichever
        // worker reads the end.
        EXPECT_THROW(GridFile::parse(bytes + "garbage\r\n", back, u"t.grd"_s, workers),
                     GridFileError)
            << workers;
    }
}
