/*
 * Checks that settings survive on disk exactly as written: typed reads with a fallback, immediate
 * writes, and all-or-nothing replacement of the file. Several tests open a second store on the
 * same path, which can only know what the first one has really put into the file. Failure is
 * provoked with a file size limit, and the file's bytes are compared before and after. Batches
 * change the timing: values are readable through the writing store at once, but reach the file
 * only on commit.
 */
#include "settings/SettingsStore.h"
#include "FileSizeLimit.h"
#include "TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

TEST(SettingsStore, MissingValuesGiveTheCallersDefault)
{
    TempFolder dir;
    const SettingsStore s(dir.file(u"Task.ini"_s));
    EXPECT_EQ(s.readText(u"Options"_s, u"Category"_s, u"Home"_s), u"Home"_s);
    EXPECT_EQ(s.readNumber(u"Options"_s, u"Days"_s, -1), -1);
    EXPECT_TRUE(s.readFlag(u"Options"_s, u"Confirm"_s, true));
}

TEST(SettingsStore, WritesAreOnDiskAtOnceAndTyped)
{
    TempFolder dir;
    SettingsStore s(dir.file(u"Task.ini"_s));
    EXPECT_TRUE(s.writeText(u"WebCal"_s, u"Title"_s, u"My, \"calendar\""_s));
    EXPECT_TRUE(s.writeNumber(u"Options"_s, u"Days"_s, 38353));
    EXPECT_TRUE(s.writeFlag(u"Filter"_s, u"Done"_s, false));
    // A null group name is valid too; the value is read back below with the same null group.
    EXPECT_TRUE(s.writeText(QString(), u"FilterTop11"_s, u"120"_s));

    // A second store on the same file sees everything: nothing was held back.
    const SettingsStore other(dir.file(u"Task.ini"_s));
    EXPECT_EQ(other.readText(u"WebCal"_s, u"Title"_s, {}), u"My, \"calendar\""_s);
    EXPECT_EQ(other.readNumber(u"Options"_s, u"Days"_s, -1), 38353);
    EXPECT_FALSE(other.readFlag(u"Filter"_s, u"Done"_s, true));
    EXPECT_EQ(other.readText(QString(), u"FilterTop11"_s, u"100"_s), u"120"_s);
    // The title is text that does not parse as a number, so the caller's fallback of 7 comes back.
    EXPECT_EQ(other.readNumber(u"WebCal"_s, u"Title"_s, 7), 7); // not a number
    const QByteArray ini = dir.read(u"Task.ini"_s);
    EXPECT_TRUE(ini.contains("[Filter]"));
    EXPECT_TRUE(ini.contains("[Options]"));

    EXPECT_TRUE(s.remove(u"Options"_s, u"Days"_s));
    // This store was opened before the removal, so a store must notice later changes to its file
    // and not answer from what it read first.
    EXPECT_FALSE(other.contains(u"Options"_s, u"Days"_s));
}

TEST(SettingsStore, UserStoreLivesUnderTheConfigurationFolder)
{
    const SettingsStore s;
    EXPECT_TRUE(s.location().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
    EXPECT_TRUE(s.location().endsWith(u"Quillon Corporation/Task.ini"_s));
}

TEST(SettingsStore, AWriteThatDoesNotFitLeavesTheFileAndSaysSo)
{
    TempFolder dir;
    SettingsStore s(dir.file(u"Task.ini"_s));
    // 3000 characters fit under the 4096-byte limit used below, so this first write gives a valid
    // file to protect.
    ASSERT_TRUE(s.writeText(u"Options"_s, u"Category"_s, QString(3000, u'c')));
    const QByteArray before = dir.read(u"Task.ini"_s);

    // A file size limit stands in for a full disk: the longer file cannot be written.
    bool written = true;
    {
        const FileSizeLimit limit(4096);
        // The old 3000 characters plus 2000 new ones need more than 5000 bytes, which is over the
        // limit.
        written = s.writeText(u"WebCal"_s, u"Title"_s, QString(2000, u't'));
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(dir.read(u"Task.ini"_s), before);
    // Task.ini must be the only file left: a failed write may not leave a partial or temporary
    // file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {u"Task.ini"_s});
    EXPECT_EQ(s.readText(u"Options"_s, u"Category"_s, {}).size(), 3000);
}

TEST(SettingsStore, QuickChangesOfTheSameSizeAreAllSeen)
{
    TempFolder dir;
    SettingsStore s(dir.file(u"Task.ini"_s));
    // The values 10 to 39 all have two digits, so the file keeps its length from one write to the
    // next. A store that detected changes by size, or by a coarse time stamp, would return an old
    // number here.
    for (int i = 10; i < 40; ++i) {
        ASSERT_TRUE(s.writeNumber(u"Memorize"_s, u"Top"_s, i));
        ASSERT_EQ(s.readNumber(u"Memorize"_s, u"Top"_s, -1), i);
    }
}

TEST(SettingsStore, ABatchWritesItsValuesTogetherInOneReplacement)
{
    TempFolder dir;
    SettingsStore s(dir.file(u"Task.ini"_s));
    ASSERT_TRUE(s.writeNumber(u"Memorize"_s, u"Top"_s, 5));
    const SettingsStore other(dir.file(u"Task.ini"_s));
    // Replacing a file by a new one changes its inode number, while writing into it keeps the
    // number. That makes the moment of replacement visible from outside.
    const auto inode = [&] {
        struct stat st
        {
        };
        ::stat(QFile::encodeName(dir.file(u"Task.ini"_s)).constData(), &st);
        return st.st_ino;
    };
    const auto before = inode();
    {
        SettingsStore::Batch batch(s);
        EXPECT_TRUE(s.writeNumber(u"Memorize"_s, u"Top"_s, 40));
        EXPECT_TRUE(s.writeFlag(u"Memorize"_s, u"Done"_s, true));
        {
            // This one ends without a commit of its own, yet its value must be saved by the outer
            // commit.
            SettingsStore::Batch inner(s); // joins the outer one
            EXPECT_TRUE(s.writeText(u"Memorize"_s, u"Note"_s, u"x"_s));
        }
        // Read back as written, while the file still holds the old values.
        EXPECT_EQ(s.readNumber(u"Memorize"_s, u"Top"_s, 0), 40);
        EXPECT_TRUE(s.contains(u"Memorize"_s, u"Note"_s));
        // The second store reads the file and therefore still gets 5, not the pending 40.
        EXPECT_EQ(other.readNumber(u"Memorize"_s, u"Top"_s, 0), 5);
        EXPECT_EQ(inode(), before);
        EXPECT_TRUE(batch.commit());
    }
    EXPECT_NE(inode(), before); // replaced, once, by the commit
    EXPECT_EQ(other.readNumber(u"Memorize"_s, u"Top"_s, 0), 40);
    EXPECT_TRUE(other.readFlag(u"Memorize"_s, u"Done"_s, false));
    EXPECT_EQ(other.readText(u"Memorize"_s, u"Note"_s, {}), u"x"_s);

    // A batch that cannot be written says so and leaves the file whole.
    const QByteArray whole = dir.read(u"Task.ini"_s);
    bool written = true;
    {
        const FileSizeLimit limit(4096);
        SettingsStore::Batch batch(s);
        // The result is not looked at here, because inside a batch the outcome is known only from
        // commit().
        s.writeText(u"WebCal"_s, u"Title"_s, QString(5000, u't'));
        written = batch.commit();
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(dir.read(u"Task.ini"_s), whole);
}
