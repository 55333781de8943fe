#include "TempFolder.h"
#include "store/GridFile.h"
#include "store/GridTable.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <sys/resource.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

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
    const Case cases[] = {
        {u"first\r\nsecond"_s, "0,1,first\t\bsecond", u"first\r\nsecond"_s},
        {u"a\tb"_s, "0,1,a\tb", u"a\tb"_s},
        // A tab in a multi-line text comes back as CR: the format cannot tell them apart.
        {u"a\tb\r\nc"_s, "0,1,a\tb\t\bc", u"a\rb\r\nc"_s},
        {u"one, two, three"_s, "0,1,one, two, three", u"one, two, three"_s},
        // A lone LF is encoded as well, so that it cannot end the file line early.
        {u"up\ndown"_s, "0,1,up\bdown", u"up\ndown"_s},
        {u"caf\u00e9 \u20ac"_s, "0,1,caf\xc3\xa9 \xe2\x82\xac", u"caf\u00e9 \u20ac"_s},
    };
    for (const Case &c : cases) {
        GridTable t(1, 2);
        t.setCell(0, 1, c.text);
        const QByteArray bytes = GridFile::serialize(t);
        EXPECT_TRUE(bytes.contains(c.line + "\r\n")) << bytes.toStdString();
        EXPECT_EQ(parsed(bytes).cell(0, 1), c.readBack) << c.text.toStdString();
    }
}

TEST(GridFile, ReadingFollowsTheLineRules)
{
    const GridTable t = parsed("3,4\r\n"
                               "cw 0,40\r\ncw 1,50\r\ncw 9,70\r\n"
                               "1,1,inside\r\n"
                               "1,7,row out of range\r\n"
                               "-1,2,negative column\r\n"
                               "2,3,still read after the bad ones\r\n"
                               "no comma at all\r\n");
    EXPECT_EQ(t.columnCount(), 3);
    EXPECT_EQ(t.rowCount(), 4);
    EXPECT_EQ(t.columnWidth(0), 40);
    EXPECT_EQ(t.columnWidth(1), 50);
    EXPECT_EQ(t.cell(1, 1), u"inside"_s);
    EXPECT_EQ(t.cell(2, 3), u"still read after the bad ones"_s);
    EXPECT_EQ(t.cell(0, 0), u"no comma at all"_s);
    EXPECT_TRUE(t.cell(1, 2).isEmpty());
}

TEST(GridFile, CountsBelowOneAreOneAndLfAloneEndsALine)
{
    const GridTable t = parsed("0,5\n0,4,last\n");
    EXPECT_EQ(t.columnCount(), 1);
    EXPECT_EQ(t.rowCount(), 5);
    EXPECT_EQ(t.cell(0, 4), u"last"_s);
    EXPECT_EQ(parsed("-3,-3\r\n").rowCount(), 1);
    EXPECT_EQ(parsed("  +2,  3x\r\n").columnCount(), 2);
}

TEST(GridFile, LoadLeavesNoOldTextAndEmptyFileKeepsCounts)
{
    GridTable t(2, 3);
    t.setCell(0, 1, u"old"_s);
    t.setCell(1, 2, u"old too"_s);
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
    const GridTable t = parsed("1,2\r\n0,1,caf\xe9 \x80 \x93quoted\x94\r\n");
    EXPECT_EQ(t.cell(0, 1), u"caf\u00e9 \u20ac \u201cquoted\u201d"_s);
}

TEST(GridFile, ByteOrderMarkDoesNotCostTheSize)
{
    const GridTable t = parsed("\xEF\xBB\xBF" "2,2\r\n1,1,x\r\n");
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
    QByteArray lines = "6,20000\r\n";
    for (int r = 1; r < 20000; ++r)
        lines += QByteArray::number(3) + ',' + QByteArray::number(r) + ",x\r\n";
    EXPECT_EQ(parsed(lines).rowCount(), 20000);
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
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    bool failed = false;
    try {
        GridFile::save(t, path);
    } catch (const GridFileError &e) {
        failed = e.message().section(u'\n', 0, 0) == u"Cannot Create "_s + path
            && !e.message().section(u'\n', 1).isEmpty();
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(failed);
    EXPECT_EQ(dir.read(u"grid.grd"_s), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"grid.grd"_s});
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
            big.setCell(c, r, c == 3 ? u"note %1\r\nsecond line, caf\u00e9"_s.arg(r) : u"%1.%2"_s.arg(r).arg(c));
    const QByteArray bytes = GridFile::serialize(big);
    ASSERT_GT(bytes.size(), 1 << 20);
    EXPECT_EQ(parsed(bytes), big);

    // A later line for a cell wins, as in a file read line by line, even when the two lines
    // lie far apart.
    const QByteArray overridden = bytes + "3,5,last word\r\n";
    EXPECT_EQ(parsed(overridden).cell(3, 5), u"last word"_s);
    EXPECT_EQ(parsed(overridden).cell(3, 40000), big.cell(3, 40000));
}
