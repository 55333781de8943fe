#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Insert adds and Delete removes in the windows that edit a list, wherever the focus is in
// the window: the list would take the keys for its own search. Without modifier keys only
// (the keypad's keys count), so that Ctrl, Shift and Alt combinations keep their meanings.
class ListWindowKeys : public QObject
{
    Q_OBJECT
public:
    // Watches the window and its list; owned by the window.
    static ListWindowKeys *install(QWidget *window, QWidget *list, std::function<void()> add,
                                   std::function<void()> remove);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ListWindowKeys(QWidget *window, std::function<void()> add, std::function<void()> remove);

    std::function<void()> m_add;
    std::function<void()> m_remove;
};
