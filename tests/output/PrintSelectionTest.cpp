/*
 * Checks which dated and to-do tasks reach the print table, how their cells read, and which
 * titles, dialog texts and refusals belong to a choice. The fixture writes a grid file of four
 * tasks around one day and loads it. The selection tests then run a PrintChoice, with or without a
 * filter, over that store and read the resulting grid. The title and dialog tests need no tasks
 * and look at the choice alone.
 */
#include "output/PrintSelection.h"

#include "TempFolder.h"
#include "store/DateFormat.h"
#include "store/GridFile.h"
#include "store/GridTable.h"
#include "store/RowFilter.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Lets through only tasks not done, as the "not done" filter does.
class NotDoneFilter : public RowFilter
{
public:
    // Only the exact text Yes is held back, so a task with an empty Done cell passes.
    bool PassesFilter(const QString &done, const QString &) const override
    {
        return done != u"Yes"_s;
    }
    bool FiltersOn() const override { return true; }
};

class PrintSelectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // UK dates put the day first, which the expected titles such as 31/01/2005 show.
        DateFormat::setCurrent(
            fixFormats(DateFormats::fromLocale(QLocale(QLocale::English, QLocale::UnitedKingdom))));
        // Three days of tasks, one of them with an empty Done cell.
        QByteArray file = "6,5\r\n";
        // Writes one task as column, row, text records. The date cell joins the day and 100 + row,
        // so row 2 gives 38353.102 and two tasks on one day stay distinct. An empty done writes no
        // column 4 record, which leaves that cell empty.
        const auto add = [&](int row, int day, const char *what, const char *done) {
            file += "0," + QByteArray::number(row) + ',' + QByteArray::number(day) + '.'
                + QByteArray::number(100 + row) + "\r\n";
            file += "1," + QByteArray::number(row) + ",9:00 AM\r\n";
            file += "2," + QByteArray::number(row) + ",Work\r\n";
            file += "3," + QByteArray::number(row) + ',' + what + "\r\n";
            if (*done)
                file += "4," + QByteArray::number(row) + ',' + done + "\r\n";
            file += "5," + QByteArray::number(row) + ",No\r\n";
        };
        // One task lies just before the day, two on it and one just after, so a range that is off
        // by one at either end changes the result.
        add(1, kDay - 1, "before", "No");
        add(2, kDay, "on the day", "");
        add(3, kDay, "done on the day", "Yes");
        add(4, kDay + 1, "after", "No");
        data.write(u"grid.grd"_s, file);
        store.load(data.file(u"grid.grd"_s));
    }
    QStringList printed(const PrintChoice &choice, const RowFilter *filter) const
    {
        GridTable grid;
        PrintSelection(choice, filter).TransfertoGridPrint(store, grid, false);
        QStringList what;
        for (int r = 1; r < grid.rowCount(); ++r)
            what << grid.cell(PrintSelection::What, r);
        return what;
    }

    static constexpr int kDay = 38353; // 1 January 2005
    TempFolder data;
    TaskStore store;
};

TEST_F(PrintSelectionTest, RangeAndFilterSelectTheTasksPrinted)
{
    const QDate day = dateOfDay(kDay);
    NotDoneFilter notDone;
    // Without the range flag the dates are ignored: all four tasks come although both dates are
    // the same day.
    EXPECT_EQ(printed({false, day, day, false}, nullptr),
              (QStringList {u"before"_s, u"on the day"_s, u"done on the day"_s, u"after"_s}));
    // Both ends belong to the range, so equal dates select that whole day.
    EXPECT_EQ(printed({true, day, day, false}, nullptr),
              (QStringList {u"on the day"_s, u"done on the day"_s}));
    // Moving the end by one day lets the last task in, while the filter takes out the done one.
    EXPECT_EQ(printed({true, day, day.addDays(1), false}, &notDone),
              (QStringList {u"on the day"_s, u"after"_s}));

    // Only the header and the rows added: no empty row when nothing is selected.
    GridTable grid;
    PrintSelection({true, day.addDays(5), day.addDays(6), false}, nullptr)
        .TransfertoGridPrint(store, grid, false);
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.cell(0, 0), u"Date"_s);
}

TEST_F(PrintSelectionTest, PrintRowsCarryTheDateAndDashesForNo)
{
    GridTable grid;
    const QDate day = dateOfDay(kDay);
    PrintSelection({true, day, day, false}, nullptr).TransfertoGridPrint(store, grid, false);
    // The titles and the two tasks of the day.
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cell(PrintSelection::Date, 1), u"01/01/2005"_s);
    EXPECT_EQ(grid.cell(PrintSelection::Time, 1), u"9:00 AM"_s);
    // An empty Done cell is not "No": it prints as "Yes".
    EXPECT_EQ(grid.cell(PrintSelection::Done, 1), u"Yes"_s);
    // The stored No of the alarm column is printed as a dash.
    EXPECT_EQ(grid.cell(PrintSelection::Alarm, 1), u"-"_s);
}

TEST_F(PrintSelectionTest, TodoTasksFollowWhenTicked)
{
    GridTable todo(3, 3);
    todo.setTitles({u"Category"_s, u"What"_s, u"Done?"_s});
    todo.setRowCells(1, std::vector<QString> {u"Home"_s, u"milk"_s, u"No"_s});
    todo.setRowCells(2, std::vector<QString> {u"Home"_s, u"bread"_s, u"Yes"_s});
    NotDoneFilter notDone;
    GridTable grid = PrintSelection::emptyPrintTable();
    // Cut down to the titles, so that the first appended task lands in row 1.
    grid.setRowCount(1);
    PrintSelection({false, {}, {}, true}, &notDone).appendTodoTasks(todo, grid);
    // The filter keeps out bread, which is done, leaving the titles and milk.
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.rowCells(1)[0], u"To-do"_s);
    EXPECT_EQ(grid.rowCells(1)[1], QString());
    EXPECT_EQ(grid.cell(PrintSelection::What, 1), u"milk"_s);
    // To-do rows keep the word No, where dated tasks print a dash.
    EXPECT_EQ(grid.cell(PrintSelection::Done, 1), u"No"_s);

    // Dropping the milk row first makes a row count of 1 prove that the unticked box added
    // nothing.
    grid.setRowCount(1);
    PrintSelection({false, {}, {}, false}, nullptr).appendTodoTasks(todo, grid);
    EXPECT_EQ(grid.rowCount(), 1);
}

TEST_F(PrintSelectionTest, TitlesAndDialogTexts)
{
    NotDoneFilter notDone;
    const QDate from(2005, 1, 1), to(2005, 1, 31);
    EXPECT_EQ(PrintSelection({false, from, to, false}, nullptr).printTitle(), u"All tasks"_s);
    // The filtered title has two spaces before the to-do part as well.
    EXPECT_EQ(PrintSelection({false, from, to, true}, &notDone).printTitle(),
              u"All tasks (filtered)  including the To-do list"_s);
    // Two spaces before "from" in a filtered range.
    EXPECT_EQ(PrintSelection({true, from, to, false}, &notDone).printTitle(),
              u"Tasks (filtered)  from 01/01/2005 through 31/01/2005"_s);
    EXPECT_EQ(PrintSelection({true, from, from, true}, nullptr).printTitle(),
              u"Tasks from 01/01/2005 through 01/01/2005 including the To-do list"_s);

    using M = PrintSelection::Mode;
    const auto print = PrintSelection::texts(M::Print, false);
    EXPECT_EQ(print.all, u"Print all tasks"_s);
    EXPECT_EQ(print.range, u"Print all tasks within a range of dates"_s);
    EXPECT_TRUE(print.todoShown && print.fontShown);
    const auto exported = PrintSelection::texts(M::Export, true);
    EXPECT_EQ(exported.all, u"Export filtered tasks"_s);
    // Fails if either one is shown: an export offers neither the to-do box nor a font.
    EXPECT_FALSE(exported.todoShown || exported.fontShown);
    const auto clear = PrintSelection::texts(M::Clear, false);
    EXPECT_EQ(clear.range, u"Clear all tasks within a range of dates"_s);
    EXPECT_TRUE(clear.todoShown);
    EXPECT_FALSE(clear.fontShown);

    EXPECT_EQ(PrintSelection::refusal({true, from, from.addDays(-1), false}),
              u"The second date must be AFTER the first date!"_s);
    // Equal dates pass in spite of the message's wording; only an earlier second date is refused,
    // and only when a range is chosen.
    EXPECT_EQ(PrintSelection::refusal({true, from, from, false}), QString());
    EXPECT_EQ(PrintSelection::refusal({false, from, from.addDays(-1), false}), QString());
}

} // namespace
