/*
 * Builds the window's nested areas around four widgets the caller has made and returns plain
 * pointers to them. The inner areas come first, because each splitter needs its two panes: the day
 * list and notes form the day area, the calendars join it, and the to-do area goes below both.
 * Layouts and splitters make the widgets children of the central widget, which itself has no
 * parent and is the caller's to place.
 */
#include "mainwindow/MainPanels.h"

#include "mainwindow/TitleRow.h"
#include "widgets/ShadowLabel.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QBoxLayout *tight(QBoxLayout *layout)
{
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

ShadowLabel *title(const char *name)
{
    auto *label = new ShadowLabel;
    label->setObjectName(QString::fromLatin1(name));
    // The ignored width keeps a long title from setting a minimum width for the window; the height
    // is fixed by the label.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    label->setContentsMargins(6, 0, 0, 0);
    return label;
}

QToolBar *toolBar(const char *name, int iconSize, int dpi)
{
    auto *bar = new QToolBar;
    bar->setObjectName(QString::fromLatin1(name));
    // Icon sizes are given for 96 dpi: 24 becomes 36 at 144 dpi, and 20 becomes 30.
    bar->setIconSize(QSize(iconSize, iconSize) * dpi / 96);
    return bar;
}

// firstStretch is 1 or 0 and names the pane that takes the extra room when the window grows: 1 for
// the first, 0 for the second. Neither pane can be dragged shut, so both stop at their minimum
// size.
QSplitter *splitter(const char *name, Qt::Orientation orientation, QWidget *first, QWidget *second,
                    int firstStretch)
{
    auto *s = new QSplitter(orientation);
    s->setObjectName(QString::fromLatin1(name));
    s->addWidget(first);
    s->addWidget(second);
    s->setChildrenCollapsible(false);
    s->setStretchFactor(0, firstStretch);
    s->setStretchFactor(1, 1 - firstStretch);
    return s;
}

} // namespace

MainPanels MainPanels::build(QWidget *calendars, QWidget *dayList, QWidget *todoList, QWidget *memo,
                             int dpi)
{
    MainPanels p;
    p.central = new QWidget;
    p.central->setObjectName(QStringLiteral("central"));
    auto *layout = tight(new QVBoxLayout(p.central));

    p.pnlTop = new QWidget;
    p.pnlTop->setObjectName(QStringLiteral("pnlTop"));
    auto *topLayout = new QHBoxLayout(p.pnlTop);
    topLayout->setContentsMargins(2, 0, 2, 0);
    p.toolBar1 = toolBar("ToolBar1", 24, dpi);
    topLayout->addWidget(p.toolBar1);
    topLayout->addStretch();
    layout->addWidget(p.pnlTop);

    // The day area: title panel with the day tool bar, the day list, the notes.
    p.dayArea = new QWidget;
    p.dayArea->setObjectName(QStringLiteral("pnlDay"));
    auto *dayLayout = tight(new QVBoxLayout(p.dayArea));
    // A title row keeps the date readable: the tool bar gives way below it when both do not fit.
    auto *dayTitle = new TitleRow;
    // panel2 and dayTitle are the same widget; the TitleRow type is needed only for setContents.
    p.panel2 = dayTitle;
    p.panel2->setObjectName(QStringLiteral("Panel2"));
    p.panel2->setAutoFillBackground(true);
    p.lblDate = title("lblDate");
    p.dayBar = toolBar("ToolBarDay", 20, dpi);
    dayTitle->setContents(p.lblDate, p.dayBar);
    dayLayout->addWidget(p.panel2);

    p.pnlMemo = new QWidget;
    p.pnlMemo->setObjectName(QStringLiteral("pnlMemo"));
    auto *memoLayout = new QVBoxLayout(p.pnlMemo);
    memoLayout->setContentsMargins(0, 0, 0, 0);
    memoLayout->addWidget(memo);
    p.splitMemo = splitter("SplitDay", Qt::Vertical, dayList, p.pnlMemo, 1);
    dayLayout->addWidget(p.splitMemo, 1);

    // With stretch 0 the calendars keep their width and the day area takes the change.
    p.pnlTasks = splitter("pnlTasks", Qt::Horizontal, calendars, p.dayArea, 0);
    // An explicit minimum replaces the larger one that the contents would ask for, so the size bar
    // can squeeze this area down to 8 pixels. The to-do area below has the same limit.
    p.pnlTasks->setMinimumHeight(8);

    // The to-do area: its title, its tool bar on the right, its list.
    p.pnlTodo = new QWidget;
    p.pnlTodo->setObjectName(QStringLiteral("pnlTodo"));
    p.pnlTodo->setMinimumHeight(8);
    auto *todoLayout = tight(new QVBoxLayout(p.pnlTodo));
    auto *todoTitle = new TitleRow;
    p.esLabel1 = title("EsLabel1");
    p.todoBar = toolBar("ToolBarTodo", 20, dpi);
    todoTitle->setContents(p.esLabel1, p.todoBar);
    todoLayout->addWidget(todoTitle);
    todoLayout->addWidget(todoList, 1);

    // The upper part takes the extra height, so the to-do area keeps its own when the window is
    // resized.
    p.splitTodo = splitter("SplitTodo", Qt::Vertical, p.pnlTasks, p.pnlTodo, 1);
    layout->addWidget(p.splitTodo, 1);
    return p;
}
