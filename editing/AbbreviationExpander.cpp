/*
 * Finds the code that ends at the caret, looks it up in a table and returns the span to replace
 * with its text; the caller makes the change. The search runs on a copy with CR LF breaks and
 * positions from 1, and the result is turned back by taking off the line breaks before the caret.
 */
#include "editing/AbbreviationExpander.h"

#include "store/GridTable.h"

namespace AbbreviationExpander {

namespace {

bool isAsciiLetterOrDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
}

bool isSpaceOrControl(QChar c)
{
    return c.unicode() <= 32;
}

QString capitaliseAscii(QString text)
{
    if (!text.isEmpty()) {
        const char16_t u = text[0].unicode();
        if (u >= u'a' && u <= u'z')
            text[0] = QChar(u - u'a' + u'A');
    }
    return text;
}

} // namespace

bool triggers(QChar typed)
{
    return typed != QChar(8) && !isAsciiLetterOrDigit(typed);
}

QString lookup(const GridTable &table, const QString &code)
{
    if (table.columnCount() < 2)
        return {};
    for (int r = 1; r < table.rowCount(); ++r)
        if (table.cell(0, r) == code)
            return table.cell(1, r);
    return {};
}

std::optional<Replacement> expansionAt(const QString &text, int caret, const GridTable &table)
{
    caret = std::clamp(caret, 0, int(text.size()));
    // The text before the caret with CR LF breaks: t[i - 1] is position i.
    const QString before = text.left(caret);
    const int line = int(before.count(u'\n'));
    QString t = before;
    t.replace(u'\n', QLatin1String("\r\n"));
    // For "Hi\nbtw" with the caret at 6, line is 1 and a is 7. The scan stops at the line feed, p
    // = 4, the code is "btw", and the result starts at 4 - 1 = 3 with length 3.
    const int a = caret + line;
    const auto at = [&t](int position) { return t[position - 1]; };

    int p = 0;
    for (int i = a; i >= 1; --i) {
        if (at(i) == u'\n' || at(i) == u' ') {
            p = i;
            break;
        }
    }

    const QString candidate = t.mid(p, a - p);
    qsizetype first = 0, last = candidate.size();
    while (first < last && isSpaceOrControl(candidate[first]))
        ++first;
    while (last > first && isSpaceOrControl(candidate[last - 1]))
        --last;
    const QString code = candidate.mid(first, last - first);
    // An empty code would expand a row whose code was left empty at every second space.
    if (code.isEmpty())
        return std::nullopt;
    QString expansion = lookup(table, code);
    if (expansion.isEmpty())
        return std::nullopt;

    bool capitalise = p == 0;
    if (p >= 4) {
        // The three characters before the separator are checked, so a full stop followed by two
        // spaces still counts.
        for (int i = p - 3; i <= p - 1; ++i)
            if (at(i) == u'\r' || at(i) == u'.')
                capitalise = true;
    }
    if (capitalise)
        expansion = capitaliseAscii(expansion);
    // The length covers the text before trimming, so a tab beside the code is replaced with it.
    return Replacement {p - line, a - p, expansion};
}

} // namespace AbbreviationExpander
