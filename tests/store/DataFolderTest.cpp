/*
 * Checks how the data folder is chosen and how it is first filled. The presence of grid.grd
 * decides both: it marks the program's folder as the data folder, and it keeps prepare() from
 * seeding.
 */
#include "store/DataFolder.h"
#include "TempFolder.h"
#include "store/GridFile.h"
#include "store/GridTable.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(DataFolder, ChosenInItsOrder)
{
    TempFolder program, data;
    qputenv("ORIEL_DATA_DIR", data.path().toUtf8());
    EXPECT_EQ(DataFolder::locate(program.path()), data.path());
    // The variable comes first in the order, so it must be gone before the other choices can show.
    qunsetenv("ORIEL_DATA_DIR");
    program.write(u"grid.grd"_s, "6,1\r\n");
    EXPECT_EQ(DataFolder::locate(program.path()), program.path());
    TempFolder empty;
    EXPECT_TRUE(DataFolder::locate(empty.path()).endsWith(u"/Oriel"_s));
}

TEST(DataFolder, NewFolderIsSeededAndAnExistingOneLeftAlone)
{
    TempFolder parent;
    const QString folder = parent.file(u"new/Oriel"_s);
    QString error;
    ASSERT_TRUE(DataFolder::prepare(folder, &error)) << error.toStdString();
    // Starting at one by one, the six columns can only come from the loaded file.
    GridTable store(1, 1), todo(1, 1);
    GridFile::load(store, folder + u"/grid.grd"_s);
    GridFile::load(todo, folder + u"/gridNon.grd"_s);
    EXPECT_EQ(store.columnCount(), 6);
    EXPECT_EQ(store.rowCount(), 1);
    EXPECT_EQ(todo.cell(1, 0), u"What"_s);

    // grid.grd is still there, so the folder counts as existing and is not completed.
    QFile::remove(folder + u"/gridNon.grd"_s);
    ASSERT_TRUE(DataFolder::prepare(folder, &error));
    EXPECT_FALSE(QFile::exists(folder + u"/gridNon.grd"_s)); // missing stays missing
}

TEST(DataFolder, AnEmptyFolderMadeByHandIsSeededAndLeftoversGo)
{
    TempFolder data;
    data.write(u"notes.txt"_s, "mine");
    // Only the name with the oriel-tmp part is removed; the backup beside it stays.
    data.write(u"grid.grd.oriel-tmp.Ab12Cd"_s, "6,1\r\n"); // a save cut off by a kill
    data.write(u"grid.grd.backup"_s, "6,1\r\n");
    QString error;
    ASSERT_TRUE(DataFolder::prepare(data.path(), &error)) << error.toStdString();
    EXPECT_TRUE(QFile::exists(data.file(u"grid.grd"_s)));
    EXPECT_TRUE(QFile::exists(data.file(u"gridNon.grd"_s)));
    EXPECT_EQ(
        QDir(data.path()).entryList(QDir::Files),
        (QStringList {u"grid.grd"_s, u"grid.grd.backup"_s, u"gridNon.grd"_s, u"notes.txt"_s}));
}
