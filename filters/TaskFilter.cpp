#include "TaskFilter.h"

namespace {

bool isAsciiUpper(char16_t c)
{
    return c >= u'A' && c <= u'Z';
}

} // namespace

QString TaskFilter::asciiLower(const QString &text)
{
    const char16_t *begin = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    qsizetype first = 0;
    while (first < n && !isAsciiUpper(begin[first]))
        ++first;
    if (first == n)
        return text;
    QString lowered = text;
    QChar *out = lowered.data();
    for (qsizetype i = first; i < n; ++i) {
        if (isAsciiUpper(begin[i]))
            out[i] = QChar(char16_t(begin[i] + (u'a' - u'A')));
    }
    return lowered;
}

bool TaskFilter::PassesFilter(const QString &done, const QString &category) const
{
    if (!m_done && done == u"Yes")
        return false;
    if (!m_notDone && done == u"No")
        return false;
    const int count = static_cast<int>(m_entries.size());
    // Every entry ticked: listed and unlisted categories alike pass.
    if (m_tickedCount == count)
        return true;
    const auto it = m_index.constFind(asciiLower(category));
    if (it != m_index.constEnd())
        return m_entries[static_cast<size_t>(*it)].ticked;
    // An unlisted category passes when nothing is ticked; some-but-not-all hides it.
    return m_tickedCount == 0;
}

bool TaskFilter::FiltersOn() const
{
    return !m_done || !m_notDone || m_tickedCount != static_cast<int>(m_entries.size());
}

void TaskFilter::setShowDone(bool on)
{
    m_done = on;
}

void TaskFilter::setShowNotDone(bool on)
{
    m_notDone = on;
}

void TaskFilter::setEntries(std::vector<Entry> entries)
{
    m_entries = std::move(entries);
    reindex();
}

void TaskFilter::setTicked(int index, bool ticked)
{
    if (index < 0 || index >= static_cast<int>(m_entries.size()))
        return;
    Entry &e = m_entries[static_cast<size_t>(index)];
    if (e.ticked != ticked) {
        e.ticked = ticked;
        m_tickedCount += ticked ? 1 : -1;
    }
}

void TaskFilter::tickAll(bool ticked)
{
    for (Entry &e : m_entries)
        e.ticked = ticked;
    m_tickedCount = ticked ? static_cast<int>(m_entries.size()) : 0;
}

void TaskFilter::append(const QString &category, bool ticked)
{
    m_entries.push_back({category, ticked});
    const QString key = asciiLower(category);
    if (!m_index.contains(key))
        m_index.insert(key, static_cast<int>(m_entries.size()) - 1);
    if (ticked)
        ++m_tickedCount;
}

void TaskFilter::removeAt(int index)
{
    if (index < 0 || index >= static_cast<int>(m_entries.size()))
        return;
    m_entries.erase(m_entries.begin() + index);
    reindex();
}

int TaskFilter::indexOf(const QString &category) const
{
    const auto it = m_index.constFind(asciiLower(category));
    return it == m_index.constEnd() ? -1 : *it;
}

QStringList TaskFilter::categories() const
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(m_entries.size()));
    for (const Entry &e : m_entries)
        list << e.category;
    return list;
}

QStringList TaskFilter::tickedCategories() const
{
    QStringList list;
    for (const Entry &e : m_entries) {
        if (e.ticked)
            list << e.category;
    }
    return list;
}

void TaskFilter::reindex()
{
    m_index.clear();
    m_index.reserve(static_cast<qsizetype>(m_entries.size()));
    m_tickedCount = 0;
    for (int i = 0; i < static_cast<int>(m_entries.size()); ++i) {
        const Entry &e = m_entries[static_cast<size_t>(i)];
        const QString key = asciiLower(e.category);
        if (!m_index.contains(key))
            m_index.insert(key, i);
        if (e.ticked)
            ++m_tickedCount;
    }
}
