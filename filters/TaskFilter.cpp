/*
 * Decides whether a task row passes, from two done flags and a list of ticked categories.
 * m_entries holds the list in order, m_slots is a hash index into it and m_tickedCount a running
 * count, so PassesFilter need not walk the list. The three must stay in step: setEntries and
 * removeAt rebuild the index and count through reindex, append extends them or rebuilds when the
 * table gets too full, and ticking touches only the count because the categories stay where they
 * are.
 */
#include "TaskFilter.h"

namespace {

bool isAsciiUpper(char16_t c)
{
    return c >= u'A' && c <= u'Z';
}

char16_t fold(char16_t c)
{
    return isAsciiUpper(c) ? char16_t(c + (u'a' - u'A')) : c;
}

// Must fold exactly as foldedEqual does; otherwise "Work" and "WORK" would start at different
// slots and never meet.
size_t foldedHash(const QString &text)
{
    // FNV-1a over the folded code units.
    uint64_t h = 14695981039346656037ull;
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        h ^= fold(p[i]);
        h *= 1099511628211ull;
    }
    // The table index comes from the low bits alone, so higher bits are mixed into them.
    return static_cast<size_t>(h ^ (h >> 29));
}

bool foldedEqual(const QString &a, const QString &b)
{
    const qsizetype n = a.size();
    if (n != b.size())
        return false;
    const char16_t *pa = reinterpret_cast<const char16_t *>(a.constData());
    const char16_t *pb = reinterpret_cast<const char16_t *>(b.constData());
    for (qsizetype i = 0; i < n; ++i) {
        if (pa[i] != pb[i] && fold(pa[i]) != fold(pb[i]))
            return false;
    }
    return true;
}

} // namespace

int TaskFilter::find(const QString &category) const
{
    // Before any entry is set there is no table, and the mask below would wrap around to a huge
    // value.
    if (m_slots.empty())
        return -1;
    const size_t mask = m_slots.size() - 1;
    const size_t h = foldedHash(category);
    // The loop ends because the table is at most half full, so a free slot turns up. Single slots
    // are never cleared, so a free slot also proves that the category is not further along.
    for (size_t i = h & mask;; i = (i + 1) & mask) {
        const Slot &slot = m_slots[i];
        if (slot.entry < 0)
            return -1;
        if (slot.hash == h
            && foldedEqual(m_entries[static_cast<size_t>(slot.entry)].category, category))
            return slot.entry;
    }
}

void TaskFilter::insertIndex(int entry)
{
    const QString &category = m_entries[static_cast<size_t>(entry)].category;
    const size_t mask = m_slots.size() - 1;
    const size_t h = foldedHash(category);
    for (size_t i = h & mask;; i = (i + 1) & mask) {
        Slot &slot = m_slots[i];
        if (slot.entry < 0) {
            slot = {h, entry};
            return;
        }
        // An equal earlier entry keeps the place: the first one decides.
        if (slot.hash == h
            && foldedEqual(m_entries[static_cast<size_t>(slot.entry)].category, category))
            return;
    }
}

bool TaskFilter::PassesFilter(const QString &done, const QString &category) const
{
    // Only the exact texts "Yes" and "No" are tested; a row with any other value passes both
    // checks.
    if (!m_done && done == u"Yes")
        return false;
    if (!m_notDone && done == u"No")
        return false;
    const int count = static_cast<int>(m_entries.size());
    // Every entry ticked: listed and unlisted categories alike pass.
    if (m_tickedCount == count)
        return true;
    const int entry = find(category);
    if (entry >= 0)
        return m_entries[static_cast<size_t>(entry)].ticked;
    // An unlisted category passes when nothing is ticked; some-but-not-all hides it.
    return m_tickedCount == 0;
}

bool TaskFilter::FiltersOn() const
{
    // An empty list gives 0 against 0, so categories alone do not turn the filter on then.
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
    // Only a real change may move the count; ticking a ticked entry twice would otherwise skew it.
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
    // With 8 slots the fifth entry gives 10 > 8 and the table grows to 16. reindex has by then
    // indexed and counted the new entry, hence the early return.
    if (m_entries.size() * 2 > m_slots.size()) {
        reindex();
        return;
    }
    insertIndex(static_cast<int>(m_entries.size()) - 1);
    if (ticked)
        ++m_tickedCount;
}

void TaskFilter::removeAt(int index)
{
    if (index < 0 || index >= static_cast<int>(m_entries.size()))
        return;
    // Later entries move down by one, so the indices in the slots are stale until the rebuild,
    // which also lets a later duplicate take the removed entry's place.
    m_entries.erase(m_entries.begin() + index);
    reindex();
}

int TaskFilter::indexOf(const QString &category) const
{
    return find(category);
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
    // Doubling from 8 keeps the size a power of two, which the masks in find and insertIndex
    // depend on.
    size_t capacity = 8;
    while (capacity < m_entries.size() * 2)
        capacity *= 2;
    m_slots.assign(capacity, Slot {});
    m_tickedCount = 0;
    for (int i = 0; i < static_cast<int>(m_entries.size()); ++i) {
        const Entry &e = m_entries[static_cast<size_t>(i)];
        insertIndex(i);
        if (e.ticked)
            ++m_tickedCount;
    }
}
