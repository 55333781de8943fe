#pragma once

#include <QWidget>

// The marker of the time bar: pointers above and below the bar and a 1-pixel line through
// it. The mouse passes through to the bar beneath.
class TimeMarker : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPointerWidth = 11;
    static constexpr int kPointerHeight = 8;

    explicit TimeMarker(int barHeight, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
