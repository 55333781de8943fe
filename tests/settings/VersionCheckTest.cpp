/*
 * Checks the parts of the version check that need neither window nor network: reading the version
 * file, comparing versions, building document addresses and converting the news. Bad input is
 * expected to come back as an empty optional, an invalid address or an error text.
 */
#include "settings/VersionCheck.h"
#include "TempFolder.h"

#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(VersionCheckTest, VersionFileIsTwoShortLinesOfText)
{
    // A missing date is accepted and stays empty, while a missing version is not. Spaces are kept:
    // "3.9.3 " must reach isLatest() unchanged and be refused there. Markup, zero bytes and a line
    // of 201 characters make the file unreadable.
    const struct
    {
        QByteArray bytes;
        bool readable;
        QString version, date;
    } cases[] = {
        {"3.9.3\r\nMarch 1, 2026\r\n", true, u"3.9.3"_s, u"March 1, 2026"_s},
        {"3.9.3 \nMarch 1, 2026", true, u"3.9.3 "_s, u"March 1, 2026"_s},
        {"4.0", true, u"4.0"_s, QString()},
        {"", false, {}, {}},
        {"\r\nno version", false, {}, {}},
        {"<b>3.9.4</b>\r\ntoday", false, {}, {}},
        {QByteArray("3.9\0.4", 6), false, {}, {}},
        {"\xff\xfe"
         "3\x00"
         ".\x00",
         false,
         {},
         {}},
        {QByteArray(201, '9'), false, {}, {}},
    };
    for (const auto &c : cases) {
        const auto file = VersionCheck::readVersionFile(c.bytes);
        ASSERT_EQ(file.has_value(), c.readable) << c.bytes.toStdString();
        if (file) {
            EXPECT_EQ(file->version, c.version);
            EXPECT_EQ(file->date, c.date);
        }
    }
    EXPECT_TRUE(VersionCheck::isLatest(u"3.9.3"_s));
    EXPECT_FALSE(VersionCheck::isLatest(u"3.9.3 "_s));
    EXPECT_FALSE(VersionCheck::isLatest(u"3.9.2"_s));
}

TEST(VersionCheckTest, DocumentsLieUnderTheSiteOnly)
{
    EXPECT_EQ(VersionCheck::documentUrl(VersionCheck::defaultSite(), u"ver.txt"_s).toString(),
              VersionCheck::defaultSite() + u"/version/oriel/ver.txt"_s);
    EXPECT_TRUE(VersionCheck::defaultSite().startsWith(u"https://"_s));
    // The slash at the end of the site must not be doubled in the path.
    EXPECT_EQ(VersionCheck::documentUrl(u"http://127.0.0.1:8080/"_s, u"note.rtf"_s).toString(),
              u"http://127.0.0.1:8080/version/oriel/note.rtf"_s);
    // A file or ftp address, text without a scheme and a null string all give an invalid address.
    for (const QString &site : {u"file:///etc"_s, u"ftp://host"_s, u"not an address"_s, QString()})
        EXPECT_FALSE(VersionCheck::documentUrl(site, u"ver.txt"_s).isValid()) << site.toStdString();
}

TEST(VersionCheckTest, NewsIsConvertedAndTheWorkFileRemoved)
{
    TempFolder work;
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Helvetica;}\\f0\\pard "
                           "New {\\b release} <script>\\par}";
    // Runs before the skip, so the error path is tested even where unrtf is not installed.
    const auto missing = VersionCheck::newsAsHtml(rtf, work.path(), u"no-such-converter"_s);
    EXPECT_TRUE(missing.html.isEmpty());
    EXPECT_FALSE(missing.error.isEmpty());
    if (QStandardPaths::findExecutable(u"unrtf"_s).isEmpty())
        GTEST_SKIP() << "unrtf is not installed";
    const auto news = VersionCheck::newsAsHtml(rtf, work.path());
    EXPECT_TRUE(news.error.isEmpty());
    EXPECT_TRUE(news.html.contains(u"<b>release</b>"_s));
    // The tag is ordinary text in the news and has to arrive escaped, not as an element.
    EXPECT_TRUE(news.html.contains(u"&lt;script&gt;"_s));
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files), QStringList());
    // What comes of damaged input is left open; only the work file must be gone.
    const auto damaged = VersionCheck::newsAsHtml("not rich text at all", work.path());
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files), QStringList());
    (void)damaged;
}
