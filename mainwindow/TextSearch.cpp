#include "TextSearch.h"

#include "store/GridTable.h"
#include "store/TaskStore.h"

namespace {

// Decides a case-blind search quickly where upper-casing cannot change the answer: with an
// ASCII word, a text whose characters are ASCII or Latin-1 (except the sharp s, which
// upper-cases to "SS") can only match on ASCII letters compared without case.
class Matcher
{
public:
    explicit Matcher(const SearchRequest &request)
        : m_request(request)
        , m_blank(isBlank(request.text))
    {
        m_asciiWord = true;
        for (QChar c : request.text)
            if (c.unicode() >= 0x80)
                m_asciiWord = false;
        if (m_asciiWord) {
            m_lowerWord.reserve(request.text.size());
            for (QChar c : request.text)
                m_lowerWord.push_back(lower(c.unicode()));
        }
    }

    bool matches(const QString &what) const
    {
        if (m_blank)
            return false;
        if (m_request.matchCase == MatchCase::Yes) {
            if (!QStringView(what).contains(m_request.text, Qt::CaseSensitive))
                return false;
        } else if (m_asciiWord) {
            const int quick = quickContains(what);
            if (quick == 0)
                return false;
        }
        return findText(what, m_request.text, m_request.wholeWord, m_request.matchCase);
    }

private:
    static char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? c + 32 : c; }

    // 1: contains, 0: does not, -1: cannot tell without upper-casing.
    int quickContains(const QString &what) const
    {
        const char16_t *t = reinterpret_cast<const char16_t *>(what.constData());
        const qsizetype n = what.size(), m = static_cast<qsizetype>(m_lowerWord.size());
        const char16_t first = m_lowerWord[0];
        bool found = false;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = t[i];
            if (c >= 0xDF && (c == 0xDF || c >= 0x100))
                return -1;
            if (found || lower(c) != first || i + m > n)
                continue;
            qsizetype j = 1;
            while (j < m && lower(t[i + j]) == m_lowerWord[j])
                ++j;
            found = j == m;
        }
        return found ? 1 : 0;
    }

    const SearchRequest &m_request;
    bool m_blank;
    bool m_asciiWord = false;
    std::u16string m_lowerWord;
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
    const auto hit = [&](int row) {
        return matcher.matches(store.cell(TaskStore::What, row)) && store.isShown(row);
    };
    if (down) {
        for (int r = std::max(m_position, 1); r <= last; ++r)
            if (hit(r)) {
                m_foundRow = r;
                m_position = r + 1;
                return {r, dateOfDay(store.rowDay(r)), {}};
            }
    } else {
        for (int r = std::min(m_position, last); r >= 1; --r)
            if (hit(r)) {
                m_foundRow = r;
                m_position = r - 1;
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

int TextSearch::dayListRow(const TaskStore &store, const GridTable &dayList) const
{
    if (m_foundRow < 1 || m_foundRow > store.lastRow() || dayList.columnCount() < 3)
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
