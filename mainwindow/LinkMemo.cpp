/*
 * Adds clickable links and a length limit to the memo editor. One pattern serves both the
 * highlighter, which underlines addresses, and linkAt(), which finds the address under the mouse
 * for the press and move handlers. setNote() and note() go together: a note too long to show is
 * held in m_heldNote and handed back from there, otherwise the text is read from the editor.
 */
#include "mainwindow/LinkMemo.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextBlock>

namespace {

const QRegularExpression &linkPattern()
{
    // Built once and shared by all searches. A link runs up to the next white space, angle bracket
    // or quote.
    static const QRegularExpression pattern(
        QStringLiteral(R"((?:https?://|mailto:|www\.)[^\s<>"']+)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// A paragraph longer than this is laid out without link formats: formats split it into many
// text runs, each shaped on its own.
constexpr int kLongestHighlighted = 8 * 1024;

class LinkHighlighter : public QSyntaxHighlighter
{
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    // linkAt() has no length limit, so links in a longer paragraph open on Ctrl+click without
    // being underlined.
    void highlightBlock(const QString &text) override
    {
        // Links are looked for in lines of a readable length only.
        if (text.size() > kLongestHighlighted)
            return;
        QTextCharFormat link;
        link.setForeground(QColor(0, 0, 238));
        link.setFontUnderline(true);
        auto it = linkPattern().globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            setFormat(int(m.capturedStart()), int(m.capturedLength()), link);
        }
    }
};

} // namespace

LinkMemo::LinkMemo(const QString &dataFolder, QWidget *parent)
    : TpopDBRichEdit(dataFolder, parent)
{
    setFrameShape(QFrame::NoFrame);
    setContextMenuPolicy(Qt::NoContextMenu);
    setMouseTracking(true);
    setTabChangesFocus(true);
    new LinkHighlighter(document());
}

void LinkMemo::setNote(const QString &text)
{
    // A note of exactly 32768 characters is still shown whole; at 32769 the last one is cut and
    // the marker added. Both branches set m_heldNote before the text, so note() is already right
    // for anything that reacts to the change.
    if (text.size() <= kLongestShown) {
        m_heldNote = QString();
        setReadOnly(false);
        setPlainText(text);
        return;
    }
    // The held note goes back unchanged: the memo cannot edit what it does not show.
    m_heldNote = text;
    setReadOnly(true);
    setPlainText(text.left(kLongestShown) + QStringLiteral("\n[...]"));
}

QString LinkMemo::note() const
{
    return m_heldNote.isNull() ? toPlainText() : m_heldNote;
}

void LinkMemo::keyPressEvent(QKeyEvent *event)
{
    // Plain Tab moves the focus, so the character is inserted by hand. A read-only memo swallows
    // the key.
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier) {
        if (!isReadOnly())
            insertPlainText(QStringLiteral("\t"));
        event->accept();
        return;
    }
    TpopDBRichEdit::keyPressEvent(event);
}

QString LinkMemo::linkAt(const QPoint &viewportPos) const
{
    const QTextCursor cursor = cursorForPosition(viewportPos);
    const QString text = cursor.block().text();
    const int pos = cursor.positionInBlock();
    auto it = linkPattern().globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        // cursorForPosition() gives the nearest caret position, so the end is excluded: a
        // 7-character link starting at 4 is hit at 4 to 10, while a click in the blank space after
        // it gives 11 and misses.
        if (pos >= m.capturedStart() && pos < m.capturedEnd())
            return m.captured();
    }
    return {};
}

QString LinkMemo::linkTarget(const QString &address)
{
    if (address.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QStringLiteral("http://") + address;
    return address;
}

void LinkMemo::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
        const QString link = linkAt(event->position().toPoint());
        if (!link.isEmpty()) {
            // The base class does not see this press, so opening a link leaves the caret where it
            // was.
            Q_EMIT linkActivated(linkTarget(link));
            event->accept();
            return;
        }
    }
    TpopDBRichEdit::mousePressEvent(event);
}

void LinkMemo::mouseMoveEvent(QMouseEvent *event)
{
    // Testing Ctrl first spares the pattern search on ordinary moves.
    const bool onLink = (event->modifiers() & Qt::ControlModifier)
        && !linkAt(event->position().toPoint()).isEmpty();
    viewport()->setCursor(onLink ? Qt::PointingHandCursor : Qt::IBeamCursor);
    TpopDBRichEdit::mouseMoveEvent(event);
}

void LinkMemo::focusOutEvent(QFocusEvent *event)
{
    TpopDBRichEdit::focusOutEvent(event);
    Q_EMIT focusLost();
}
