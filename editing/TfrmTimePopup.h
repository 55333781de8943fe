#pragma once

#include <QDialog>
#include <QTime>

class ClockFace;
class Clock;
class QLabel;
class QPushButton;
class QTimeEdit;
class QTimer;
class QToolButton;
class TimeBarPicture;
class TimeMarker;

// "Time Entry": picks a time on the 24-hour bar, the clock face or with the keys.
class TfrmTimePopup : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTimePopup(const Clock &clock, QWidget *parent = nullptr);

    // The time to start from; a zero time (00:00, or none) means now.
    void settime(QTime time);
    QTime time() const;

    // Where the marker stands, in bar coordinates.
    int markerX() const { return m_markerX; }
    bool isDragging() const { return m_dragging; }
    // The bar picture shown: AM/PM when the short time format writes AM/PM.
    TimeBarPicture *shownBar() const;

    TimeBarPicture *imgAmPm = nullptr;
    TimeBarPicture *img24 = nullptr;
    TimeMarker *marker = nullptr;
    QLabel *pnlTime = nullptr;
    QTimeEdit *dtTime = nullptr;
    ClockFace *Clock1 = nullptr;
    QToolButton *sbNow = nullptr;
    QPushButton *btOK = nullptr;
    QPushButton *btCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormShow();
    bool handleKey(int key);
    void barPressed(int x);
    void barDragged(int x);
    void barReleased();
    void takeBarPosition(int x);
    void setTimeValue(QTime time);
    void placeMarker(int x);
    void followTime();
    void updateNowCaption();
    void movePointerToMarker();
    QPoint barOrigin() const;

    const Clock &m_clock;
    QWidget *m_barArea = nullptr;
    QTimer *m_nowTimer = nullptr;
    int m_markerX = 15;
    bool m_dragging = false;
    bool m_settingTime = false;
};
