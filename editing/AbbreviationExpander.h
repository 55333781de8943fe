#pragma once

#include <QString>

#include <optional>

class GridTable;

// The expansion of an abbreviation code typed into a notes memo. Positions follow the memo's
// text with each line break counted as the two characters CR LF, as the memo has always
// counted them; the result is given back in the editor's own positions.
namespace AbbreviationExpander {

// Backspace, ASCII letters and digits continue a word; every other typed character ends it
// and may expand the code before the caret.
bool triggers(QChar typed);

struct Replacement
{
    int start = 0; // in the editor's positions (a line break counts one)
    int length = 0; // characters replaced
    QString text; // the expansion, capitalised when it starts a sentence
};

// The code that ends at caret (the end of the selection, in the editor's positions) in
// text (line breaks as '\n'), looked up in column 0 of table from row 1; nothing when the
// code is unknown or its expansion is empty.
std::optional<Replacement> expansionAt(const QString &text, int caret, const GridTable &table);

// The first row's text for code (compared exactly), or an empty text.
QString lookup(const GridTable &table, const QString &code);

} // namespace AbbreviationExpander
