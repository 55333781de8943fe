#pragma once

#include "store/RowFilter.h"

#include <QString>
#include <QStringList>

#include <vector>

class SettingsStore;

// The filter state: which categories are shown (a ticked entry) and whether done and not-done
// tasks are shown. TfrmFilter holds one and edits it; every lookup of dated tasks asks it.
class TaskFilter : public RowFilter
{
public:
    struct Entry
    {
        QString category;
        bool ticked = true;
        bool operator==(const Entry &) const = default;
    };

    bool PassesFilter(const QString &done, const QString &category) const override;
    bool FiltersOn() const override;

    bool showDone() const { return m_done; }
    bool showNotDone() const { return m_notDone; }
    void setShowDone(bool on);
    void setShowNotDone(bool on);

    const std::vector<Entry> &entries() const { return m_entries; }
    void setEntries(std::vector<Entry> entries);
    void setTicked(int index, bool ticked);
    void tickAll(bool ticked);

    // Entries appended or removed one at a time, for the category editor's merge.
    void append(const QString &category, bool ticked);
    void removeAt(int index);
    // The first entry equal to the category, letter case of ASCII letters ignored; -1 if none.
    int indexOf(const QString &category) const;
    QStringList categories() const;
    QStringList tickedCategories() const;

private:
    void reindex();

    bool m_done = true;
    bool m_notDone = true;
    std::vector<Entry> m_entries;
    int find(const QString &category) const;
    void insertIndex(int entry);

    // Category -> first entry with it: an open-addressed table of (hash, entry) pairs hashed
    // with ASCII letters folded, so that a row's category is looked up as it is, without a
    // lower-cased copy. Rebuilt when the list changes; at most half full.
    struct Slot
    {
        size_t hash = 0;
        int entry = -1;
    };
    std::vector<Slot> m_slots;
    int m_tickedCount = 0;
};
