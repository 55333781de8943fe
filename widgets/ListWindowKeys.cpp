/*
 * Turns plain Insert and Delete presses into two callbacks through one event filter, set on both
 * the window and its list. A key that ran a callback is consumed; everything else goes on to the
 * widget.
 */
#include "widgets/ListWindowKeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

ListWindowKeys::ListWindowKeys(QWidget *window, std::function<void()> add,
                               std::function<void()> remove)
    : QObject(window)
    , m_add(std::move(add))
    , m_remove(std::move(remove))
{
}

ListWindowKeys *ListWindowKeys::install(QWidget *window, QWidget *list, std::function<void()> add,
                                        std::function<void()> remove)
{
    auto *keys = new ListWindowKeys(window, std::move(add), std::move(remove));
    window->installEventFilter(keys);
    // The window sees a key only after the focused widget has ignored it, so the list needs the
    // filter itself.
    if (list && list != window)
        list->installEventFilter(keys);
    return keys;
}

bool ListWindowKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier)
        return false;
    // An empty callback leaves the key to the widget; calling it would throw.
    if (key->key() == Qt::Key_Insert && m_add) {
        m_add();
        return true;
    }
    if (key->key() == Qt::Key_Delete && m_remove) {
        m_remove();
        return true;
    }
    return false;
}
