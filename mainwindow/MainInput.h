#pragma once

#include <QObject>

class QKeyEvent;
class QLabel;
class ShadowLabel;
class TaskListView;
class TfrmMain;

// What the mouse and keys do on the main window's parts beyond the parts' own handling: the
// arrow keys move the date, Insert adds to a list, a double-click on the date title or the
// status line goes to today, the popup summary goes when the pointer or a key comes to the
// lists, and resized lists and titles fit their columns and fonts again.
class MainInput : public QObject
{
public:
    struct Parts
    {
        TaskListView *dayView;
        TaskListView *todoView;
        ShadowLabel *dateTitle;
        ShadowLabel *todoTitle;
        QLabel *status;
    };
    // Watches the parts (and the central area, which takes the keys no part took).
    MainInput(TfrmMain &main, const Parts &parts, QWidget *central);

    // A key the window itself got: true when it moved the date.
    bool windowKey(QKeyEvent &event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool arrowKey(QObject *watched, QKeyEvent &event);
    bool isList(QObject *watched) const;

    TfrmMain &m_main;
    Parts m_parts;
};
