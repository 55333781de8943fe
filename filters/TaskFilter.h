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

private:
    bool m_done = true;
    bool m_notDone = true;
    std::vector<Entry> m_entries;
};
