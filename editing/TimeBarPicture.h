#pragma once

#include <QLabel>
#include <QPixmap>

// One picture of the 24-hour bar of the time picker, in AM/PM or 24-hour labels, that reports
// what the mouse does on it in bar coordinates.
class TimeBarPicture : public QLabel
{
    Q_OBJECT
public:
    enum class Labels { AmPm, Hours24 };
    explicit TimeBarPicture(Labels labels, QWidget *parent = nullptr);

    Labels labels() const { return m_labels; }
    // The picture itself, 495 by 42.
    static QPixmap paint(Labels labels);

Q_SIGNALS:
    void pressed(int x);
    void dragged(int x);
    void released();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    Labels m_labels;
};
