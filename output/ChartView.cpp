/*
 * Replaces the chart view's own rubber band with drag gestures for zooming, moving and resetting.
 * A press picks the gesture, moves update the band or scroll the chart, and the release of the
 * same button ends it. A reset returns to the axis ranges last saved by rememberRanges, so that
 * must be called once the chart is drawn and again after its axes change. Listeners hear of a
 * changed view through rangesChanged.
 */
#include "ChartView.h"

#include <QAbstractAxis>
#include <QBarCategoryAxis>
#include <QMouseEvent>
#include <QRubberBand>
#include <QValueAxis>

ChartView::ChartView(QChart *chart, QWidget *parent)
    : QChartView(chart, parent)
    , m_band(new QRubberBand(QRubberBand::Rectangle, viewport()))
{
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::NoRubberBand); // the gestures below replace the built-in ones
    setMouseTracking(false);
}

// Value axes also save their tick interval; axes of other kinds than the two handled here are left
// out, and a reset does not set their ranges.
void ChartView::rememberRanges()
{
    m_home.clear();
    for (QAbstractAxis *axis : chart()->axes()) {
        if (auto *values = qobject_cast<QValueAxis *>(axis))
            m_home.append({axis, values->min(), values->max(), values->tickInterval()});
        else if (auto *categories = qobject_cast<QBarCategoryAxis *>(axis))
            m_home.append({axis, categories->min(), categories->max()});
    }
}

void ChartView::resetRanges()
{
    // Marks spaced for a zoomed-in range would be far too many over the whole one.
    for (const SavedRange &saved : m_home) {
        // The saved pointer turns null when its axis is deleted, and the cast of null is null, so
        // such an entry is passed over.
        auto *values = qobject_cast<QValueAxis *>(saved.axis.data());
        if (values && values->tickType() == QValueAxis::TicksDynamic)
            values->setTickInterval(std::max(values->tickInterval(), saved.tickInterval));
    }
    // This undoes zooming but does nothing if the chart was only scrolled, so the saved ranges are
    // put back one by one afterwards.
    chart()->zoomReset();
    for (const SavedRange &saved : m_home) {
        if (!saved.axis)
            continue;
        // An axis lays itself out again on every range it is given, even its own.
        if (auto *values = qobject_cast<QValueAxis *>(saved.axis.data())) {
            if (values->min() != saved.min.toReal() || values->max() != saved.max.toReal())
                values->setRange(saved.min.toReal(), saved.max.toReal());
        } else if (auto *categories = qobject_cast<QBarCategoryAxis *>(saved.axis.data())) {
            if (categories->min() != saved.min.toString()
                || categories->max() != saved.max.toString())
                categories->setRange(saved.min.toString(), saved.max.toString());
        }
    }
    Q_EMIT rangesChanged();
}

// Goes from viewport pixels through the scene to the chart's own coordinates, which are those of
// plotArea and zoomIn.
QRectF ChartView::chartRect(const QRect &viewRect) const
{
    const QPolygonF scene = mapToScene(viewRect);
    return chart()->mapFromScene(scene).boundingRect();
}

void ChartView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_drag = Drag::Zoom;
        m_origin = event->position().toPoint();
        // The band is a child of the viewport, so the mouse position can be used for it without
        // conversion.
        m_band->setGeometry(QRect(m_origin, QSize()));
        m_band->show();
        event->accept();
        return;
    }
    if (event->button() == Qt::RightButton) {
        m_drag = Drag::Move;
        m_last = event->position().toPoint();
        setCursor(Qt::ClosedHandCursor);
        event->accept();
        return;
    }
    QChartView::mousePressEvent(event);
}

void ChartView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (m_drag == Drag::Zoom) {
        // Dragging up or left gives a negative width or height, which the band could not show;
        // m_origin itself stays as pressed, since the release reads the direction from it.
        m_band->setGeometry(QRect(m_origin, at).normalized());
        event->accept();
        return;
    }
    if (m_drag == Drag::Move) {
        // The step is measured from the previous move event, not from the press, because scroll
        // adds to what was scrolled before.
        const QPoint delta = at - m_last;
        m_last = at;
        // The graph follows the mouse.
        chart()->scroll(-delta.x(), delta.y());
        Q_EMIT rangesChanged();
        event->accept();
        return;
    }
    QChartView::mouseMoveEvent(event);
}

void ChartView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_drag == Drag::Zoom && event->button() == Qt::LeftButton) {
        m_drag = Drag::None;
        m_band->hide();
        const QPoint end = event->position().toPoint();
        const QRect dragged(m_origin, end);
        // From (50, 50), a release at (200, 150) zooms and one at (20, 30) resets. A mixed
        // direction such as (200, 30) does neither.
        if (end.x() > m_origin.x() && end.y() > m_origin.y()) {
            // Only the part inside the plot zooms; a mere click changes nothing.
            const QRectF rect = chartRect(dragged).intersected(chart()->plotArea());
            // The size is tested after clipping, so a drag that barely touches the plot does not
            // zoom into a sliver.
            if (rect.width() >= 2 && rect.height() >= 2) {
                chart()->zoomIn(rect);
                Q_EMIT rangesChanged();
            }
        } else if (end.x() < m_origin.x() && end.y() < m_origin.y()) {
            resetRanges();
        }
        event->accept();
        return;
    }
    if (m_drag == Drag::Move && event->button() == Qt::RightButton) {
        m_drag = Drag::None;
        unsetCursor();
        event->accept();
        return;
    }
    QChartView::mouseReleaseEvent(event);
}
