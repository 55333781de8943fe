#include "editing/TpopDBRichEdit.h"

#include "editing/AbbreviationExpander.h"
#include "editing/Abbreviations.h"
#include "store/GridFile.h"

#include <QKeyEvent>
#include <QTextCursor>

namespace {

GridTable loadAbbreviations(const QString &dataFolder)
{
    Abbreviations abbreviations;
    try {
        abbreviations.load(dataFolder);
    } catch (const GridFileError &) {
        return Abbreviations::emptyTable();
    }
    return abbreviations.table();
}

// The character a key press types, or a null character for keys that type none: shortcuts
// (Ctrl, Alt, Meta) and control keys other than Tab and Enter.
QChar typedCharacter(const QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    const QString text = event->text();
    // A character outside the basic plane arrives as a surrogate pair; it ends a word too.
    if (text.size() == 2 && text[0].isHighSurrogate())
        return text[0];
    if (text.size() != 1)
        return {};
    const QChar c = text[0];
    if (c == u'\r' || c == u'\n' || c == u'\t' || c == QChar(8))
        return c;
    return c.isPrint() || c == QChar::Nbsp ? c : QChar();
}

} // namespace

TpopDBRichEdit::TpopDBRichEdit(const QString &dataFolder, QWidget *parent)
    : TpopDBRichEdit(loadAbbreviations(dataFolder), parent)
{
}

TpopDBRichEdit::TpopDBRichEdit(GridTable abbreviations, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_abbreviations(std::move(abbreviations))
{
}

bool TpopDBRichEdit::expandBeforeCaret(QChar typed)
{
    if (!AbbreviationExpander::triggers(typed) || isReadOnly())
        return false;
    const QTextCursor caret = textCursor();
    const auto replacement = AbbreviationExpander::expansionAt(
        document()->toPlainText(), caret.selectionEnd(), m_abbreviations);
    if (!replacement)
        return false;
    QTextCursor cursor(document());
    cursor.setPosition(replacement->start);
    cursor.setPosition(replacement->start + replacement->length, QTextCursor::KeepAnchor);
    cursor.insertText(replacement->text);
    setTextCursor(cursor);
    return true;
}

void TpopDBRichEdit::keyPressEvent(QKeyEvent *event)
{
    const QChar typed = typedCharacter(event);
    if (!typed.isNull())
        expandBeforeCaret(typed);
    QPlainTextEdit::keyPressEvent(event);
}
