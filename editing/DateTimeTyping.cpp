/*
 * Corrects key handling around a date or time field: before runs ahead of the field's own key
 * handler and after behind it. before notes the current section, and after compares it to see
 * whether a digit moved the field on.
 */
#include "editing/DateTimeTyping.h"

#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>

#include <utility>

namespace {

bool isDigit(const QKeyEvent *event)
{
    return event->text().size() == 1 && event->text().front().isDigit();
}

bool isSeparator(const QKeyEvent *event)
{
    if (event->text().size() != 1)
        return false;
    const QChar c = event->text().front();
    return c.isPunct() || c == u' ';
}

} // namespace

bool DateTimeTyping::before(QDateTimeEdit *edit, const QKeyEvent *event)
{
    // The flag lasts for one key: a separator typed later than the very next key reaches the
    // field.
    const bool movedOn = std::exchange(m_movedOn, false);
    if (movedOn && isSeparator(event))
        return true;
    m_section = edit->currentSectionIndex();
    if (!isDigit(event) || edit->sectionCount() < 1)
        return false;
    const QLineEdit *line = edit->findChild<QLineEdit *>();
    if (line && line->hasSelectedText() && line->selectedText() == line->text()) {
        edit->setCurrentSectionIndex(0);
        edit->setSelectedSection(edit->sectionAt(0));
        m_section = 0;
    }
    return false;
}

void DateTimeTyping::after(const QDateTimeEdit *edit, const QKeyEvent *event)
{
    m_movedOn = isDigit(event) && edit->currentSectionIndex() != m_section;
}
