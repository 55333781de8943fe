/*
 * Checks how the delegate prepares a row for drawing: done rows are struck out while the option
 * asks for it, and a selected row keeps its highlight only when its list has the focus. The style
 * option is read in place of painted pixels.
 */
#include "mainwindow/TaskListDelegate.h"
#include "mainwindow/TaskListView.h"
#include "store/GridTable.h"
#include "store/GridTableModel.h"

#include <QApplication>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class OpenDelegate : public TaskListDelegate
{
public:
    using TaskListDelegate::TaskListDelegate;
    QStyleOptionViewItem optionFor(QWidget *view, const QModelIndex &index, bool selected) const
    {
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.widget = view;
        // Set before initStyleOption runs, so the delegate has the chance to take the highlight
        // away again.
        if (selected)
            option.state |= QStyle::State_Selected;
        initStyleOption(&option, index);
        return option;
    }
};

} // namespace

TEST(TaskListDelegateTest, StrikesOutDoneRowsAndHighlightsOnlyInTheFocusedList)
{
    GridTable table(3, 3);
    table.setTitles({u"Category"_s, u"What"_s, u"Done?"_s});
    table.setRowCells(1, std::vector<QString> {u"Home"_s, u"done one"_s, u"Yes"_s});
    table.setRowCells(2, std::vector<QString> {u"Home"_s, u"open one"_s, u"No"_s});
    GridTableModel model(&table, 2);
    TaskListView view(RowDrag::Source::TodoList);
    view.setModel(&model);
    bool strikeOut = true;
    OpenDelegate delegate([&] { return strikeOut; });

    // The model leaves out the table's title row: model row 0 is table row 1, the done one.
    EXPECT_TRUE(delegate.optionFor(&view, model.index(0, 1), false).font.strikeOut());
    EXPECT_FALSE(delegate.optionFor(&view, model.index(1, 1), false).font.strikeOut());
    strikeOut = false;
    EXPECT_FALSE(delegate.optionFor(&view, model.index(0, 1), false).font.strikeOut());

    // Without the focus the selected row is drawn like the others.
    EXPECT_FALSE(delegate.optionFor(&view, model.index(0, 1), true).state & QStyle::State_Selected);
    view.show();
    // A widget has the keyboard focus only while its window is the active one, so setFocus alone
    // is not enough.
    QApplication::setActiveWindow(&view);
    view.setFocus();
    ASSERT_TRUE(view.hasFocus());
    EXPECT_TRUE(delegate.optionFor(&view, model.index(0, 1), true).state & QStyle::State_Selected);
}
