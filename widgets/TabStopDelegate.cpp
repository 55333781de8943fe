/*
 * Draws an item in two passes: the style paints it with the text taken out, then the text goes on
 * top with tab stops at the distance that m_tabWidth computes from the item's font.
 */
#include "widgets/TabStopDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QTextOption>

TabStopDelegate::TabStopDelegate(TabWidth tabWidth, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_tabWidth(std::move(tabWidth))
{
}

TabStopDelegate::TabWidth TabStopDelegate::dialogUnits(int units)
{
    // For 40 units and an average character width of 6 this gives 40 * 6 / 4.0 = 60 pixels; the
    // floating-point divisor keeps fractions.
    return
        [units](const QFontMetrics &metrics) { return units * metrics.averageCharWidth() / 4.0; };
}

void TabStopDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // Left in place, the text would be drawn by the style as well, beneath the tabbed copy.
    opt.text.clear();
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    QTextOption textOption(Qt::AlignLeft | Qt::AlignVCenter);
    textOption.setWrapMode(QTextOption::NoWrap);
    textOption.setTabStopDistance(m_tabWidth(opt.fontMetrics));
    // The view passes the same painter on to other items, so font and pen must not outlast this
    // one.
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(
        opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
        opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(textRect, text, textOption);
    painter->restore();
}
