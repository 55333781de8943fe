/*
 * Keeps a title and its tool bar in one row, or in two when the width is too small, and picks the
 * title's font size. fit() stores the chosen font, settles the direction, then sets the size that
 * pointSizeFor finds; each resize repeats this with the stored font. Before setContents, fit()
 * only stores the font.
 */
#include "mainwindow/TitleRow.h"

#include "widgets/ShadowLabel.h"

#include <QBoxLayout>
#include <QToolBar>

#include <algorithm>

TitleRow::TitleRow(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
{
    m_layout->setContentsMargins(0, 0, 2, 0);
    m_layout->setSpacing(0);
}

void TitleRow::setContents(ShadowLabel *title, QToolBar *bar)
{
    m_title = title;
    m_bar = bar;
    m_layout->addWidget(title, 1);
    m_layout->addWidget(bar, 0, Qt::AlignRight | Qt::AlignVCenter);
}

bool TitleRow::stacked() const
{
    return m_layout->direction() == QBoxLayout::TopToBottom;
}

int TitleRow::textWidth(int pointSize) const
{
    QFont font = m_chosen;
    font.setPointSize(pointSize);
    const QMargins margins = m_title->contentsMargins();
    return QFontMetrics(font).horizontalAdvance(m_title->text()) + m_title->shadowDepth() + 2
        + margins.left() + margins.right();
}

int TitleRow::pointSizeFor(int room) const
{
    int size = std::max(m_chosen.pointSize(), kLeastPointSize);
    const int wanted = textWidth(size);
    if (wanted <= room)
        return size;
    // Straight to about the right size, then a step or two: a large font must not cost a
    // measure per point.
    size = std::max(kLeastPointSize, int(qint64(size) * room / std::max(wanted, 1)));
    // A 20 point title 300 pixels wide in a room of 200 starts at 20 * 200 / 300 = 13, then
    // shrinks while still too wide, down to 9 at the least.
    while (size > kLeastPointSize && textWidth(size) > room)
        --size;
    return size;
}

void TitleRow::fit(const QFont &chosen)
{
    m_chosen = chosen;
    m_hasFont = true;
    if (!m_title || !m_bar || m_fitting || width() <= 0)
        return;
    // The changes below can cause a resize that calls fit() again; the flag stops that inner call.
    m_fitting = true;
    const QMargins margins = m_layout->contentsMargins();
    const int room = width() - margins.left() - margins.right();
    const int beside = room - m_bar->sizeHint().width();
    const bool stack = textWidth(kLeastPointSize) > beside;
    if (stack != stacked()) {
        m_layout->setDirection(stack ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        m_layout->setAlignment(m_bar, stack ? Qt::AlignRight : Qt::AlignRight | Qt::AlignVCenter);
        updateGeometry(); // a row of two lines asks for more height
    }
    // A font set in pixels reports a point size of -1 and is used unchanged.
    QFont font = m_chosen;
    if (m_chosen.pointSize() > 0)
        font.setPointSize(pointSizeFor(stack ? room : beside));
    if (m_title->font() != font)
        m_title->setFont(font);
    m_fitting = false;
}

void TitleRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_hasFont)
        fit(m_chosen);
}
