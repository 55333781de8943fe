#include "TextSearch.h"

#include "store/GridTable.h"
#include "store/TaskStore.h"

#include <algorithm>
#include <bitset>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The cheap first look at a What text: can the word occur in it at all? Texts are compared
// on a key per character, the character itself, or with the ASCII case bit set when case
// does not matter, so every real occurrence passes and most texts are turned down after a
// vector compare of the word's first and last characters.
class QuickFilter
{
public:
    QuickFilter(QStringView word, bool foldCase)
        : m_word(word)
        , m_fold(foldCase ? 0x20 : 0)
    {
    }

    bool mayContain(QStringView text) const
    {
        const char16_t *t = text.utf16();
        const qsizetype n = text.size(), m = m_word.size();
        if (m == 0 || n < m)
            return false;
        const char16_t first = key(m_word[0].unicode()), last = key(m_word[m - 1].unicode());
        qsizetype i = 0;
#if defined(__SSE2__)
        const __m128i fold = _mm_set1_epi16(static_cast<short>(m_fold));
        const __m128i vFirst = _mm_set1_epi16(static_cast<short>(first));
        const __m128i vLast = _mm_set1_epi16(static_cast<short>(last));
        for (; i + m - 1 + 8 <= n; i += 8) {
            const __m128i a
                = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(t + i)), fold);
            const __m128i b = _mm_or_si128(
                _mm_loadu_si128(reinterpret_cast<const __m128i *>(t + i + m - 1)), fold);
            unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(
                _mm_and_si128(_mm_cmpeq_epi16(a, vFirst), _mm_cmpeq_epi16(b, vLast))));
            while (mask) {
                const int bit = __builtin_ctz(mask);
                if (matchesAt(t + i + bit / 2))
                    return true;
                mask &= ~(3u << bit);
            }
        }
#endif
        for (; i + m <= n; ++i)
            if (key(t[i]) == first && key(t[i + m - 1]) == last && matchesAt(t + i))
                return true;
        return false;
    }

private:
    char16_t key(char16_t c) const
    {
        return c | m_fold;
    }
    bool matchesAt(const char16_t *t) const
    {
        for (qsizetype j = 0; j < m_word.size(); ++j)
            if (key(t[j]) != key(m_word[j].unicode()))
                return false;
        return true;
    }

    QStringView m_word;
    char16_t m_fold;
};

// The characters beyond ASCII whose upper case holds an ASCII character (the sharp s gives
// "SS", the dotless i "I", the ligature fi "FI", ...), taken once from Qt's own case mapping of
// every character of the Basic Multilingual Plane. Surrogates are counted in: what their pairs
// turn into is not looked at.
const std::bitset<0x10000> &upperCasesToAscii()
{
    static const std::bitset<0x10000> table = [] {
        std::bitset<0x10000> t;
        for (char32_t c = 0x80; c < 0x10000; ++c) {
            const QChar ch(static_cast<char16_t>(c));
            if (ch.isSurrogate()) {
                t.set(c);
            } else if (ch.isLower() || ch.isTitleCase()) {
                // Only these have upper cases of more than one character.
                const QString upper = QString(ch).toUpper();
                t.set(c, std::any_of(upper.begin(), upper.end(), [](QChar u) {
                          return u.unicode() < 0x80;
                      }));
            } else {
                t.set(c, QChar::toUpper(c) < 0x80);
            }
        }
        return t;
    }();
    return table;
}

// Whether upper-casing the text can make ASCII out of what was not. Typographic quotes, dashes,
// accented letters and other scripts cannot; every character beyond ASCII is looked up.
bool mayUpperCaseToAscii(QStringView text)
{
    const std::bitset<0x10000> &toAscii = upperCasesToAscii();
    const char16_t *t = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i ascii = _mm_set1_epi16(0x7F), zero = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(t + i));
        unsigned beyond = ~static_cast<unsigned>(
                              _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_subs_epu16(c, ascii), zero)))
            & 0xFFFFu;
        while (beyond) {
            const int bit = __builtin_ctz(beyond);
            if (toAscii[t[i + bit / 2]])
                return true;
            beyond &= ~(3u << bit);
        }
    }
#endif
    for (; i < n; ++i)
        if (t[i] >= 0x80 && toAscii[t[i]])
            return true;
    return false;
}

// A row matches by the find text rule; the quick filter only turns down texts that cannot
// match, so every answer is the rule's own. Without match case the filter is exact only for
// an ASCII word in a text that upper-casing cannot turn into ASCII letters.
class Matcher
{
public:
    explicit Matcher(const SearchRequest &request)
        : m_request(request)
        , m_blank(isBlank(request.text))
        , m_filter(request.text, request.matchCase == MatchCase::No)
    {
        m_asciiWord = std::all_of(request.text.begin(), request.text.end(),
                                  [](QChar c) { return c.unicode() < 0x80; });
    }

    bool matches(const QString &what) const
    {
        if (m_blank)
            return false;
        const bool exactFilter
            = m_request.matchCase == MatchCase::Yes || (m_asciiWord && !mayUpperCaseToAscii(what));
        if (exactFilter && !m_filter.mayContain(what))
            return false;
        return findText(what, m_request.text, m_request.wholeWord, m_request.matchCase);
    }

private:
    const SearchRequest &m_request;
    bool m_blank;
    bool m_asciiWord = false;
    QuickFilter m_filter;
};

} // namespace

void TextSearch::start()
{
    m_position = 1;
    m_foundRow = -1;
}

bool TextSearch::matches(const QString &what, const SearchRequest &request)
{
    return Matcher(request).matches(what);
}

TextSearch::Step TextSearch::findNext(const TaskStore &store, const SearchRequest &request)
{
    m_direction = request.direction;
    const Matcher matcher(request);
    const int last = store.lastRow();
    const bool down = request.direction == SearchDirection::Down;
    if (down && m_forwardReset) {
        m_position = 1;
        m_forwardReset = false;
    } else if (!down && m_backwardReset) {
        m_position = last;
        m_backwardReset = false;
    }
    const auto hit
        = [&](int row, const QString &what) { return matcher.matches(what) && store.isShown(row); };
    const int from = down ? std::max(m_position, 1) : std::min(m_position, last);
    const int to = down ? last : 1;
    if (down ? from <= to : from >= to) {
        const int r = store.table().findInColumn(TaskStore::What, from, to, hit);
        if (r >= 0) {
            m_foundRow = r;
            m_position = down ? r + 1 : r - 1;
            return {r, dateOfDay(store.rowDay(r)), {}};
        }
    }
    QString message = QStringLiteral("Could not find \"") + request.text
        + QStringLiteral("\" in any calendar task. ");
    if (down) {
        message += QStringLiteral("Search reset to first task date");
        m_position = 1;
        m_backwardReset = true;
    } else {
        message += QStringLiteral("Search reset to last task date");
        m_position = last;
        m_forwardReset = true;
    }
    return {-1, {}, message};
}

int TextSearch::dayListRow(const TaskStore &store, const GridTable &dayList, QDate listDate) const
{
    if (m_foundRow < 1 || m_foundRow > store.lastRow() || dayList.columnCount() < 3
        || store.rowDay(m_foundRow) != dayNumber(listDate))
        return -1;
    const QString &time = store.cell(TaskStore::Time, m_foundRow);
    const QString &category = store.cell(TaskStore::Category, m_foundRow);
    const QString &what = store.cell(TaskStore::What, m_foundRow);
    const auto same = [&](int r) {
        return dayList.cell(0, r) == time && dayList.cell(1, r) == category
            && dayList.cell(2, r) == what;
    };
    if (m_direction == SearchDirection::Down) {
        for (int r = 1; r < dayList.rowCount(); ++r)
            if (same(r))
                return r;
    } else {
        for (int r = dayList.lastRow(); r >= 1; --r)
            if (same(r))
                return r;
    }
    return -1;
}
