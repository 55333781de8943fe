/*
 * Checks how category lists are read from and written to text files: mixed encodings and line
 * endings on the way in, UTF-8 with CR LF on the way out.
 */
#include "filters/CategoryFiles.h"
#include "FileSizeLimit.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(CategoryFiles, ReadsLinesOfEitherEndingAndWritesCrLf)
{
    TempFolder dir;
    // A missing file gives no value, unlike the empty file below, which gives an empty list.
    EXPECT_FALSE(CategoryFiles::read(dir.file(u"category.xxx"_s)).has_value());

    dir.write(u"a.txt"_s, "Home\r\n\r\nWork\nGolf");
    EXPECT_EQ(*CategoryFiles::read(dir.file(u"a.txt"_s)),
              (QStringList {u"Home"_s, QString(), u"Work"_s, u"Golf"_s}));
    dir.write(u"b.txt"_s, "Caf\xe9\r\n"); // an older file in the Western code page
    EXPECT_EQ(*CategoryFiles::read(dir.file(u"b.txt"_s)), QStringList {u"Café"_s});
    dir.write(u"c.txt"_s, "");
    EXPECT_TRUE(CategoryFiles::read(dir.file(u"c.txt"_s))->isEmpty());

    ASSERT_TRUE(CategoryFiles::write(dir.file(u"d.txt"_s), {u"Café"_s, u"Work"_s}));
    EXPECT_EQ(dir.read(u"d.txt"_s), "Caf\xc3\xa9\r\nWork\r\n");
    EXPECT_FALSE(CategoryFiles::write(dir.file(u"missing/d.txt"_s), {u"x"_s}));
}

TEST(CategoryFiles, OneLineInAnotherEncodingGarblesNothingElse)
{
    TempFolder dir;
    // Each line is decoded by itself: the second is not valid UTF-8 and is read in the Western
    // code page, the others as UTF-8.
    dir.write(u"a.txt"_s, "Caf\xc3\xa9\r\nGar\xe7on\r\n\xe6\x97\xa5\xe6\x9c\xac\r\n");
    EXPECT_EQ(*CategoryFiles::read(dir.file(u"a.txt"_s)),
              (QStringList {u"Café"_s, u"Garçon"_s, u"\u65e5\u672c"_s}));
    // The length is given because the UTF-16 text holds zero bytes: two bytes of byte order mark
    // and twelve for six characters.
    dir.write(u"b.txt"_s, QByteArray("\xff\xfeH\0o\0m\0e\0\r\0\n\0", 14));
    EXPECT_EQ(*CategoryFiles::read(dir.file(u"b.txt"_s)), QStringList {u"Home"_s});
}

TEST(CategoryFiles, AWriteThatDoesNotFitLeavesTheFile)
{
    TempFolder dir;
    const QString path = dir.file(u"category.xxx"_s);
    ASSERT_TRUE(CategoryFiles::write(path, {u"Home"_s, u"Work"_s}));
    const FileSizeLimit limit(1024);
    // The 3000 letters exceed the limit of 1024, and the old text must survive whole.
    EXPECT_FALSE(CategoryFiles::write(path, {u"Home"_s, QString(3000, u'w')}));
    EXPECT_EQ(dir.read(u"category.xxx"_s), "Home\r\nWork\r\n");
}
