/*
 * Passes each key to DateTimeTyping before and after QDateEdit handles it; a key that before uses
 * up goes no further.
 */
#include "editing/DateEdit.h"

#include "editing/DateTimeTyping.h"

#include <QKeyEvent>

DateEdit::DateEdit(QWidget *parent)
    : QDateEdit(parent)
{
}

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    if (m_typing.before(this, event)) {
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
    m_typing.after(this, event);
}
