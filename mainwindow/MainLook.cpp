/*
 * Pushes the current options onto the window's existing parts in one pass, so it can run again
 * after the options change. Fonts and heights are set first; labels and column widths, which
 * follow from them, are redone last. fitTitle also stands alone, for a title whose width changed.
 */
#include "mainwindow/MainLook.h"

#include "filters/TfrmFilter.h"
#include "mainwindow/CalendarPanel.h"
#include "mainwindow/CommandTable.h"
#include "mainwindow/LinkMemo.h"
#include "mainwindow/TaskListView.h"
#include "mainwindow/TfrmMain.h"
#include "mainwindow/TitleRow.h"
#include "platform/DesktopColour.h"
#include "widgets/ShadowLabel.h"

#include <QHeaderView>

#include <algorithm>

namespace MainLook {

void fitTitle(ShadowLabel &label, const FontChoice &titleFont)
{
    // A label whose parent is not a TitleRow is left alone.
    if (auto *row = qobject_cast<TitleRow *>(label.parentWidget()))
        row->fit(toQFont(titleFont));
}

void apply(TfrmMain &main, bool shadows)
{
    const Options &options = main.options();
    const QFont title = toQFont(options.titleFont);
    // Points become pixels, plus 8 for room and 3 for a shadow: size 12 at 96 dpi gives 16 + 8 =
    // 24, or 27 with shadows.
    const int height = options.titleFont.size * main.logicalDpiY() / 72 + 8 + (shadows ? 3 : 0);
    for (ShadowLabel *label : {main.dateTitle(), main.todoHeading()}) {
        label->setFont(title);
        fitTitle(*label, options.titleFont);
        label->setFixedHeight(height);
        label->applyShadowRule(shadows);
    }
    const QFont grid = toQFont(options.gridFont);
    // The option is meant for 96 dpi: 20 becomes 30 at 144 dpi. The minimum section size is
    // lowered so that small rows are possible, but a row stays at least 2 pixels taller than the
    // grid font.
    const int rowHeight = options.rowHeight * main.logicalDpiY() / 96;
    for (QTableView *view :
         {static_cast<QTableView *>(main.dayView()), static_cast<QTableView *>(main.todoView())}) {
        view->setFont(grid);
        view->horizontalHeader()->setFont(grid);
        view->verticalHeader()->setMinimumSectionSize(1);
        view->verticalHeader()->setDefaultSectionSize(
            std::max(rowHeight, QFontMetrics(grid).height() + 2));
    }
    main.memo()->setFont(grid);
    main.calendars()->setFirstDayOfWeek(options.sunday ? Qt::Sunday : Qt::Monday);
    main.calendars()->applyCalendarFont(options.calFont);
    main.commandTable().setHints(options.flyBy);
    // The filter window may not exist yet.
    if (main.filterWindow())
        main.filterWindow()->applyTitleFont(options.titleFont, shadows);
    main.updateLabels();
    main.reDivideColumns();
}

} // namespace MainLook
