#pragma once

#include <QString>

class QPlainTextEdit;
class QWidget;

// The notes memos of the task dialog. This is the one place that decides their class.
QPlainTextEdit *createNotesMemo(const QString &dataFolder, QWidget *parent);

// A memo's full text with CR LF line breaks, as the task store keeps notes, and back.
QString memoText(const QPlainTextEdit *memo);
void setMemoText(QPlainTextEdit *memo, const QString &crLfText);

// Characters in the memo, a line break counting one.
int memoLength(const QPlainTextEdit *memo);
// Keeps typing and pasting from making the text longer than maximum.
void limitMemoLength(QPlainTextEdit *memo, int maximum);
