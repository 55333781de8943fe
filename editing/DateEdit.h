#pragma once

#include "editing/DateTimeTyping.h"

#include <QDateEdit>

// A date field that takes a whole date typed over its selected text.
class DateEdit : public QDateEdit
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    DateTimeTyping m_typing;
};
