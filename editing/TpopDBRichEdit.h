#pragma once

#include "store/GridTable.h"

#include <QPlainTextEdit>

// The notes memo: plain text that expands abbreviation codes while the user types. Each memo
// holds its own copy of the abbreviation table, read from abbrev.grd when the memo is made,
// so a list changed later reaches only memos made after the change.
class TpopDBRichEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    // Reads abbrev.grd of dataFolder when it exists; an unreadable file leaves the memo without
    // abbreviations (the list window reports the damage when it is opened).
    explicit TpopDBRichEdit(const QString &dataFolder, QWidget *parent = nullptr);
    // A memo with the given table (tests, and callers that already hold one).
    explicit TpopDBRichEdit(GridTable abbreviations, QWidget *parent = nullptr);

    const GridTable &abbreviations() const { return m_abbreviations; }
    // Expands the code before the caret as typing `typed` would; true when it did.
    bool expandBeforeCaret(QChar typed);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    GridTable m_abbreviations;
};
