/*
 * Creates the notes memo and carries its text between the memo's form and the stored CR LF form.
 * limitMemoLength attaches a handler that watches the text for as long as the memo lives.
 */
#include "NotesMemo.h"

#include "TpopDBRichEdit.h"
#include "store/LineEndings.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

QPlainTextEdit *createNotesMemo(const QString &dataFolder, QWidget *parent)
{
    return new TpopDBRichEdit(dataFolder, parent);
}

QString memoText(const QPlainTextEdit *memo)
{
    return LineEndings::toStored(memo->toPlainText());
}

void setMemoText(QPlainTextEdit *memo, const QString &crLfText)
{
    memo->setPlainText(LineEndings::toMemo(crLfText));
}

// characterCount includes the final paragraph separator, so an empty memo counts 1 there and 0
// here.
int memoLength(const QPlainTextEdit *memo)
{
    return memo->document()->characterCount() - 1;
}

void limitMemoLength(QPlainTextEdit *memo, int maximum)
{
    // What the user types or pastes beyond the limit is taken back at once, as part of the
    // same undo step; a longer text that was loaded stays whole.
    auto last = std::make_shared<int>(memoLength(memo));
    // Set while the handler edits the text itself, since the removal emits textChanged again.
    // Shared pointers let the state outlive this call.
    auto busy = std::make_shared<bool>(false);
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, maximum, last, busy] {
        if (*busy)
            return;
        const int length = memoLength(memo);
        if (length > maximum && length > *last) {
            // With a maximum of 100 and 98 before, pasting 5 gives 103 and an excess of 3, cut
            // just before the cursor. If the text already had 120, one more character gives an
            // excess of 1.
            const int excess = length - std::max(*last, maximum);
            QTextCursor cursor = memo->textCursor();
            const int end = cursor.position();
            const int start = std::max(0, end - excess);
            *busy = true;
            cursor.joinPreviousEditBlock();
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            cursor.endEditBlock();
            memo->setTextCursor(cursor);
            *busy = false;
        }
        *last = memoLength(memo);
    });
}
