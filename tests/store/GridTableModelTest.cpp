/*
 * Checks the model that shows a grid table: row 0 supplies the headers, so model row r is table
 * row r + 1, and a cell shows its first line unless the full text is asked for.
 */
#include "store/GridTableModel.h"
#include "store/GridTable.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(GridTableModel, ShowsDataRowsUnderTheTitleRow)
{
    GridTable t(3, 3);
    t.setTitles({u"Category"_s, u"What"_s, u"Done?"_s});
    t.setCell(1, 1, u"line one\r\nline two"_s);
    t.setCell(2, 1, u"Yes"_s);
    GridTableModel model(&t, 2);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), u"What"_s);
    EXPECT_EQ(model.index(0, 1).data().toString(), u"line one"_s);
    EXPECT_EQ(model.index(0, 1).data(GridTableModel::FullTextRole).toString(),
              u"line one\r\nline two"_s);
    EXPECT_TRUE(model.index(0, 0).data(GridTableModel::DoneRole).toBool());
    EXPECT_FALSE(model.index(1, 0).data(GridTableModel::DoneRole).toBool());

    t.setRowCount(5);
    // The table was resized behind the model's back; refresh makes it take up the new count.
    model.refresh();
    EXPECT_EQ(model.rowCount(), 4);
}
