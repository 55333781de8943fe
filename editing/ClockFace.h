#pragma once

#include <QTime>
#include <QWidget>

// An analogue clock face with hour and minute hands.
class ClockFace : public QWidget
{
    Q_OBJECT
public:
    explicit ClockFace(QWidget *parent = nullptr);

    void setTime(QTime time);
    QTime time() const { return m_time; }
    QSize sizeHint() const override { return {104, 104}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTime m_time = QTime(0, 0);
};
