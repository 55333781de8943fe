/*
 * Steps through the misspelt words of a text editor and corrects them in its document. findNext()
 * asks the checker for the next word from m_position, stores its place in m_start, m_length and
 * m_word, and shows it. Each action button moves m_position past that word and calls advance(),
 * which searches again or closes the dialog. The constructor finds no word itself, so findNext()
 * has to succeed before the buttons have anything to act on.
 */
#include "TfrmSpell.h"

#include "SpellChecker.h"
#include "platform/Prompts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

TfrmSpell::TfrmSpell(SpellChecker &checker, Prompts &prompts, QPlainTextEdit *memo, QWidget *parent)
    : QDialog(parent)
    , m_checker(checker)
    , m_prompts(prompts)
    , m_memo(memo)
{
    setObjectName(QStringLiteral("frmSpell"));
    setWindowTitle(QStringLiteral("Spelling"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    lblContext = new QLabel;
    lblContext->setObjectName(QStringLiteral("lblContext"));
    lblContext->setTextFormat(Qt::RichText);
    lblContext->setWordWrap(true);
    lblContext->setFrameShape(QFrame::StyledPanel);
    lblContext->setMinimumHeight(44);
    lblContext->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    edWord = new QLineEdit;
    edWord->setObjectName(QStringLiteral("edWord"));
    lbSuggest = new QListWidget;
    lbSuggest->setObjectName(QStringLiteral("lbSuggest"));
    // edWord follows the current suggestion, and btReplaceClick() reads only edWord. Typed
    // corrections and picked suggestions thus take the same path.
    connect(lbSuggest, &QListWidget::currentTextChanged, edWord, &QLineEdit::setText);
    connect(lbSuggest, &QListWidget::itemDoubleClicked, this, &TfrmSpell::btReplaceClick);

    btReplace = new QPushButton(QStringLiteral("&Replace"));
    btReplace->setObjectName(QStringLiteral("btReplace"));
    btReplace->setDefault(true);
    btIgnore = new QPushButton(QStringLiteral("&Ignore"));
    btIgnore->setObjectName(QStringLiteral("btIgnore"));
    btIgnoreAll = new QPushButton(QStringLiteral("I&gnore All"));
    btIgnoreAll->setObjectName(QStringLiteral("btIgnoreAll"));
    btAdd = new QPushButton(QStringLiteral("&Add"));
    btAdd->setObjectName(QStringLiteral("btAdd"));
    btAdd->setToolTip(QStringLiteral("Add the word to your own dictionary"));
    btClose = new QPushButton(QStringLiteral("Close"));
    btClose->setObjectName(QStringLiteral("btClose"));
    connect(btReplace, &QPushButton::clicked, this, &TfrmSpell::btReplaceClick);
    connect(btIgnore, &QPushButton::clicked, this, &TfrmSpell::btIgnoreClick);
    connect(btIgnoreAll, &QPushButton::clicked, this, &TfrmSpell::btIgnoreAllClick);
    connect(btAdd, &QPushButton::clicked, this, &TfrmSpell::btAddClick);
    connect(btClose, &QPushButton::clicked, this, &QDialog::reject);

    auto *notFound = new QLabel(QStringLiteral("Not in dictionary:"));
    auto *changeTo = new QLabel(QStringLiteral("C&hange to:"));
    changeTo->setBuddy(edWord);
    auto *suggestions = new QLabel(QStringLiteral("&Suggestions:"));
    suggestions->setBuddy(lbSuggest);

    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {btReplace, btIgnore, btIgnoreAll, btAdd})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btClose);

    auto *grid = new QGridLayout(this);
    grid->addWidget(notFound, 0, 0);
    grid->addWidget(lblContext, 1, 0);
    grid->addWidget(changeTo, 2, 0);
    grid->addWidget(edWord, 3, 0);
    grid->addWidget(suggestions, 4, 0);
    grid->addWidget(lbSuggest, 5, 0);
    grid->addLayout(buttons, 0, 1, 6, 1);
    grid->setColumnStretch(0, 1);
    resize(420, 320);
}

bool TfrmSpell::findNext()
{
    // The text is fetched anew each time, since a replacement shifts everything after it. Offsets
    // in the plain text match document positions, as each paragraph break counts as one character.
    const auto word = m_checker.nextMisspelling(m_memo->toPlainText(), m_position);
    if (!word) {
        // Lets the caller tell a finished check from one left with Close. m_start and m_length
        // keep their old values; only the word is cleared.
        m_complete = true;
        m_word.clear();
        return false;
    }
    m_start = word->start;
    m_length = word->length;
    m_word = word->text;
    showWord();
    return true;
}

void TfrmSpell::showWord()
{
    QTextCursor cursor(m_memo->document());
    cursor.setPosition(m_start);
    // KeepAnchor leaves the anchor at m_start, so the word is selected in the memo while the user
    // decides.
    cursor.setPosition(m_start + m_length, QTextCursor::KeepAnchor);
    m_memo->setTextCursor(cursor);
    m_memo->ensureCursorVisible();

    const QTextBlock block = m_memo->document()->findBlock(m_start);
    const QString line = block.text();
    // Turns a document position into an index within the paragraph: with a block starting at 20
    // and m_start 26, the word begins at index 6 of line.
    const int at = m_start - block.position();
    // The memo's text is the user's: escaped, never read as markup.
    lblContext->setText(line.left(at).toHtmlEscaped()
                        + QStringLiteral("<b><font color=\"#c00000\">")
                        + line.mid(at, m_length).toHtmlEscaped() + QStringLiteral("</font></b>")
                        + line.mid(at + m_length).toHtmlEscaped());

    // Clearing can blank edWord through the currentTextChanged connection, so the field is filled
    // afterwards: by selecting the first suggestion or, when there is none, with the misspelt word
    // itself.
    lbSuggest->clear();
    const QStringList suggestions = m_checker.suggestions(m_word);
    lbSuggest->addItems(suggestions);
    if (!suggestions.isEmpty())
        lbSuggest->setCurrentRow(0);
    else
        edWord->setText(m_word);
    btReplace->setEnabled(true);
}

// Running out of words accepts the dialog, while Close rejects it.
void TfrmSpell::advance()
{
    if (!findNext())
        accept();
}

void TfrmSpell::btReplaceClick()
{
    const QString replacement = edWord->text();
    QTextCursor cursor(m_memo->document());
    cursor.setPosition(m_start);
    cursor.setPosition(m_start + m_length, QTextCursor::KeepAnchor);
    // Inserting over a selection replaces it. An empty edWord therefore removes the word.
    cursor.insertText(replacement);
    m_memo->setTextCursor(cursor);
    // Resumes after the new text, whose length may differ: a three-letter word at 10 replaced by
    // five letters continues at 15, not 13. The replacement itself is not checked again.
    m_position = m_start + static_cast<int>(replacement.size());
    advance();
}

void TfrmSpell::btIgnoreClick()
{
    // Skips this occurrence only; the checker is told nothing, so the same word can come up again
    // further on.
    m_position = m_start + m_length;
    advance();
}

void TfrmSpell::btIgnoreAllClick()
{
    // Comes before advance(), so the next search already runs with the word ignored.
    m_checker.ignoreAll(m_word);
    m_position = m_start + m_length;
    advance();
}

void TfrmSpell::btAddClick()
{
    // A failed write is only reported; the check still moves on to the next word.
    if (!m_checker.addToUserDictionary(m_word))
        m_prompts.error(QStringLiteral("Could not write to the dictionary file ")
                        + SpellChecker::userDictionaryName()
                        + QStringLiteral(". The word is known until Oriel ends."));
    m_position = m_start + m_length;
    advance();
}
