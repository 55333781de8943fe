#pragma once

#include "editing/DateTimeTyping.h"

#include <QTimeEdit>

// A time field that takes times as users type them: "a" or "p" (or the first letter of the
// locale's AM and PM texts) anywhere sets the half of the day, so "0230p" is 2:30 PM, and a
// time typed over the whole selected text starts in the hour.
class TimeEdit : public QTimeEdit
{
    Q_OBJECT
public:
    explicit TimeEdit(QWidget *parent = nullptr);

    // The half of the day a typed text asks for: 1 for PM, 0 for AM, -1 for neither.
    static int halfOfDay(const QString &typed);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    DateTimeTyping m_typing;
};
