#pragma once

#include <QChartView>

#include <QList>
#include <QPair>
#include <QPointer>

class QRubberBand;

// A chart view with the charts' mouse rules: drag with the left button from upper left to lower
// right to zoom into the rectangle, drag it the other way to go back to the drawn ranges, drag
// with the right button to move the graph.
class ChartView : public QChartView
{
    Q_OBJECT
public:
    explicit ChartView(QChart *chart, QWidget *parent = nullptr);

    // The ranges that a reset returns to: those the axes have now.
    void rememberRanges();
    void resetRanges();

Q_SIGNALS:
    // After a zoom, a move or a reset.
    void rangesChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QRectF chartRect(const QRect &viewRect) const;

    QRubberBand *m_band = nullptr;
    QPoint m_origin;
    QPoint m_last;
    enum class Drag { None, Zoom, Move } m_drag = Drag::None;
    struct SavedRange
    {
        QPointer<QAbstractAxis> axis;
        QVariant min, max;
        double tickInterval = 0;
    };
    QList<SavedRange> m_home;
};
