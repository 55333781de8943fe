#include "store/FileWatch.h"
#include "TempFolder.h"
#include "store/AtomicFile.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// A file replaced by a rename, then written in place, is told each time; a change noted as the
// program's own is not.
TEST(FileWatchTest, TellsReplacedAndRewrittenFilesButNotOwnWrites)
{
    TempFolder dir;
    dir.write(u"holiday.grd"_s, "first");
    FileWatch watch(dir.file(u"holiday.grd"_s));
    QSignalSpy changed(&watch, &FileWatch::changed);

    ASSERT_TRUE(AtomicFile::write(dir.file(u"holiday.grd"_s), QByteArrayView("second, longer")));
    ASSERT_TRUE(changed.wait(5000));
    dir.write(u"holiday.grd"_s, "third");
    ASSERT_TRUE(changed.wait(5000));

    dir.write(u"holiday.grd"_s, "own write, noted");
    watch.noted();
    dir.write(u"other.grd"_s, "a change beside it, then one more to wait for");
    ASSERT_TRUE(AtomicFile::write(dir.file(u"holiday.grd"_s), QByteArrayView("fourth")));
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(changed.size(), 3);
}
