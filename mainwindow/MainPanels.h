#pragma once

class QSplitter;
class QToolBar;
class QWidget;
class ShadowLabel;

// The areas of the main window around the parts it makes itself (the calendars, the two lists
// and the notes memo): the top tool bar, the day area with its title panel and tool bar over
// the day list and the notes, the to-do area with its title and tool bar, and the size bars.
struct MainPanels
{
    QWidget *central = nullptr;
    QWidget *pnlTop = nullptr;
    QToolBar *toolBar1 = nullptr;
    QWidget *dayArea = nullptr;
    QWidget *panel2 = nullptr; // the day area's title panel
    ShadowLabel *lblDate = nullptr;
    QToolBar *dayBar = nullptr;
    QWidget *pnlMemo = nullptr;
    QSplitter *splitMemo = nullptr; // the day list over the notes
    QSplitter *pnlTasks = nullptr; // the calendars beside the day area
    QWidget *pnlTodo = nullptr;
    ShadowLabel *esLabel1 = nullptr;
    QToolBar *todoBar = nullptr;
    QSplitter *splitTodo = nullptr; // the calendars and day area over the to-do area

    // dpi: the window's logical dots per inch, for the tool bars' icon sizes.
    static MainPanels build(QWidget *calendars, QWidget *dayList, QWidget *todoList, QWidget *memo,
                            int dpi);
};
