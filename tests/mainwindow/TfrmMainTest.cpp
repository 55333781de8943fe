#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "TestDoubles.h"
#include "mainwindow/TfrmMain.h"
#include "settings/SettingsStore.h"
#include "store/DataFolder.h"
#include "store/GridFile.h"

#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class TfrmMainTest : public ::testing::Test
{
protected:
    std::unique_ptr<TfrmMain> makeWindow()
    {
        return std::make_unique<TfrmMain>(AppContext{prompts, sound, clock, desktop, settings,
                                                     printer, data.path(), data.path()});
    }
    TempFolder data;
    ScriptedPrompts prompts;
    RecordingSound sound;
    FixedClock clock{QDateTime(QDate(2005, 1, 1), QTime(9, 0))};
    RecordingDesktop desktop;
    RecordingPrinter printer;
    SettingsStore settings{data.file(u"Task.ini"_s)};
};

} // namespace

TEST_F(TfrmMainTest, MissingFilesEndTheProgramWithTheirMessages)
{
    {
        auto w = makeWindow();
        EXPECT_FALSE(w->loadData());
        EXPECT_EQ(prompts.texts(u"error"_s), QStringList{u"Grid.grd file not found!"_s});
    }
    EXPECT_FALSE(QFile::exists(data.file(u"grid.grd"_s))); // nothing was written on the way out
    prompts.clear();
    data.write(u"grid.grd"_s, "6,1\r\n");
    auto w = makeWindow();
    EXPECT_FALSE(w->loadData());
    EXPECT_EQ(prompts.texts(u"error"_s), QStringList{u"GridNon.grd file not found!"_s});
}

TEST_F(TfrmMainTest, DamagedStoreIsReportedAndNeverOverwritten)
{
    DataFolder::seed(data.path());
    const QByteArray damaged = "2000000000,2000000000\r\n0,1,38353.100\r\n";
    data.write(u"grid.grd"_s, damaged);
    {
        auto w = makeWindow();
        EXPECT_FALSE(w->loadData());
        w->close();
    }
    EXPECT_EQ(prompts.texts(u"error"_s).size(), 1);
    EXPECT_EQ(data.read(u"grid.grd"_s), damaged);
}

TEST_F(TfrmMainTest, ShowsTodaysTasksAndSavesSortedOnClose)
{
    // Unsorted rows, a row without a key and a note of two lines, written by hand.
    data.write(u"grid.grd"_s, "6,5\r\n"
                              "0,1,38354.100\r\n2,1,Work\r\n3,1,tomorrow\r\n4,1,No\r\n5,1,No\r\n"
                              "3,2,orphan without a key\r\n"
                              "0,3,38353.101\r\n1,3,10:00 AM\r\n3,3,second\t\bline\r\n4,3,No\r\n"
                              "0,4,38353.100\r\n1,4,9:00 AM\r\n3,4,first\r\n4,4,Yes\r\n5,4,No\r\n");
    data.write(u"gridNon.grd"_s, "3,2\r\n0,0,Category\r\n1,0,What\r\n2,0,Done?\r\n"
                                 "0,1,Home\r\n1,1,Buy milk\r\n2,1,No\r\n");
    {
        auto w = makeWindow();
        ASSERT_TRUE(w->loadData());
        w->show();
        EXPECT_EQ(w->windowTitle(), u"Oriel"_s);
        const QAbstractItemModel *day = w->dayView()->model();
        ASSERT_EQ(day->rowCount(), 2);
        EXPECT_EQ(day->index(0, 2).data().toString(), u"first"_s);
        EXPECT_EQ(day->index(1, 2).data().toString(), u"second"_s);
        EXPECT_EQ(day->headerData(4, Qt::Horizontal).toString(), u"Alarm?"_s);
        EXPECT_EQ(w->todoView()->model()->index(0, 1).data().toString(), u"Buy milk"_s);
        EXPECT_TRUE(w->close());
    }
    GridTable saved(1, 1);
    GridFile::load(saved, data.file(u"grid.grd"_s));
    ASSERT_EQ(saved.rowCount(), 4);
    EXPECT_EQ(saved.cell(0, 1), u"38353.100"_s);
    EXPECT_EQ(saved.cell(0, 2), u"38353.101"_s);
    EXPECT_EQ(saved.cell(3, 2), u"second\r\nline"_s);
    EXPECT_EQ(saved.cell(0, 3), u"38354.100"_s);
    EXPECT_TRUE(prompts.asked().empty());
}

TEST_F(TfrmMainTest, EscapeClosesNothing)
{
    DataFolder::seed(data.path());
    auto w = makeWindow();
    ASSERT_TRUE(w->loadData());
    w->show();
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
}
