#pragma once

#include <QDialog>

#include <optional>

class Prompts;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class SpellChecker;

// "Spelling": walks a memo's misspelt words one at a time, with suggestions.
class TfrmSpell : public QDialog
{
    Q_OBJECT
public:
    TfrmSpell(SpellChecker &checker, Prompts &prompts, QPlainTextEdit *memo,
              QWidget *parent = nullptr);

    // Moves to the next misspelt word from the last position; false when there is none left
    // (then the check is complete).
    bool findNext();
    bool isComplete() const { return m_complete; }
    QString currentWord() const { return m_word; }

    QLabel *lblContext = nullptr;
    QLineEdit *edWord = nullptr;
    QListWidget *lbSuggest = nullptr;
    QPushButton *btReplace = nullptr;
    QPushButton *btIgnore = nullptr;
    QPushButton *btIgnoreAll = nullptr;
    QPushButton *btAdd = nullptr;
    QPushButton *btClose = nullptr;

private:
    void btReplaceClick();
    void btIgnoreClick();
    void btIgnoreAllClick();
    void btAddClick();
    void advance();
    void showWord();

    SpellChecker &m_checker;
    Prompts &m_prompts;
    QPlainTextEdit *m_memo;
    int m_position = 0;
    int m_start = 0;
    int m_length = 0;
    QString m_word;
    bool m_complete = false;
};
