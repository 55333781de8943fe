#pragma once

#include "store/RowFilter.h"

#include <QHash>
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

    // Lower-cases the ASCII letters A to Z only, as the category comparison does; returns the
    // text itself (no copy) when it has none.
    static QString asciiLower(const QString &text);

private:
    void reindex();

    bool m_done = true;
    bool m_notDone = true;
    std::vector<Entry> m_entries;
    // Lower-cased category -> first entry with it; rebuilt when the list changes, so that
    // the test of a row costs one hash lookup.
    QHash<QString, int> m_index;
    int m_tickedCount = 0;
};
