#pragma once

#include <QString>

// The question every lookup of dated tasks asks of each row: is it shown? The task filter
// answers it; without one every row is shown.
class RowFilter
{
public:
    virtual ~RowFilter() = default;
    virtual bool PassesFilter(const QString &done, const QString &category) const = 0;
    virtual bool FiltersOn() const = 0;
};
