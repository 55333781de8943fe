#pragma once

#include <QStyledItemDelegate>

#include <functional>

class QFontMetrics;

// A list item drawn on one line with its tab characters as tab stops, as list boxes with tab
// stops show "field<TAB>field" entries in columns.
class TabStopDelegate : public QStyledItemDelegate
{
public:
    // The distance between tab stops, in pixels, for the item's font.
    using TabWidth = std::function<qreal(const QFontMetrics &)>;

    TabStopDelegate(TabWidth tabWidth, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    qreal tabWidth(const QFontMetrics &metrics) const { return m_tabWidth(metrics); }

    // Tab stops every so many dialog units (a quarter of the average character width each).
    static TabWidth dialogUnits(int units);

private:
    TabWidth m_tabWidth;
};
