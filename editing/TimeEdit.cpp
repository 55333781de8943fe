#include "editing/TimeEdit.h"

#include "editing/DateTimeTyping.h"

#include <QKeyEvent>
#include <QLocale>

TimeEdit::TimeEdit(QWidget *parent)
    : QTimeEdit(parent)
{
}

int TimeEdit::halfOfDay(const QString &typed)
{
    if (typed.size() != 1 || !typed.front().isLetter())
        return -1;
    const QChar c = typed.front().toLower();
    const QLocale locale;
    const auto starts
        = [&](const QString &text) { return !text.isEmpty() && text.front().toLower() == c; };
    const bool am = c == u'a' || starts(locale.amText());
    const bool pm = c == u'p' || starts(locale.pmText());
    if (am == pm)
        return -1; // not one of them, or a locale whose two texts begin alike
    return pm ? 1 : 0;
}

void TimeEdit::keyPressEvent(QKeyEvent *event)
{
    const int half = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)
        ? -1
        : halfOfDay(event->text());
    if (half >= 0) {
        // The AM/PM section would take only its own full texts, and silently keep AM.
        const QTime t = time();
        const bool isPm = t.hour() >= 12;
        if (half == 1 && !isPm)
            setTime(t.addSecs(12 * 3600));
        else if (half == 0 && isPm)
            setTime(t.addSecs(-12 * 3600));
        event->accept();
        return;
    }
    if (m_typing.before(this, event)) {
        event->accept();
        return;
    }
    QTimeEdit::keyPressEvent(event);
    m_typing.after(this, event);
}
