#pragma once

class QDateTimeEdit;
class QKeyEvent;

// What the date and time fields do with keys their sections alone would get wrong: a digit
// typed over the whole selected text starts a new date or time in the first section (the
// field would refuse it as the whole text), and the separator typed after a digit that filled
// its section and moved on is taken as said, not as a move past the next section.
class DateTimeTyping
{
public:
    // Before the field sees the key; true when the key is used up here.
    bool before(QDateTimeEdit *edit, const QKeyEvent *event);
    // After the field has seen it.
    void after(const QDateTimeEdit *edit, const QKeyEvent *event);

private:
    int m_section = -1;
    bool m_movedOn = false;
};
