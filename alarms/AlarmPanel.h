#pragma once

#include <QFrame>

class QComboBox;
class QLabel;
class QPushButton;

// The alarm panel, pnlAlarm: covers the main window's client area while an alarm is on
// screen, names the alarm, blinks, and asks whether to repeat it.
class AlarmPanel : public QFrame
{
    Q_OBJECT
public:
    explicit AlarmPanel(QWidget *parent = nullptr);

    QLabel *lblAlarm() const { return m_lblAlarm; }
    QLabel *lblSnooze() const { return m_lblSnooze; }
    QComboBox *cbSnooze() const { return m_cbSnooze; }
    QPushButton *btSnooze() const { return m_btSnooze; }
    QPushButton *btCancelSnooze() const { return m_btCancelSnooze; }

    void setTitle(const QString &title);
    // An index outside the delay table leaves no item selected.
    void setSnoozeIndex(int index);
    int snoozeIndex() const;

    // The panel colour in the desktop encoding (red in the low byte).
    int colour() const { return m_colour; }
    void setColour(int colour);
    // tmPanelColorTimer: one step of the blink cycle.
    void tmPanelColorTimer();

    // Places the children; returns the client height the window needs to show them all.
    int AdjustAlarmScreenComponents(int statusBarHeight);

Q_SIGNALS:
    // "Repeat" with the selected delay choice.
    void repeatChosen(int delayIndex);
    // "Do not repeat" or Escape.
    void dismissed();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void btSnoozeClick(QObject *sender);

    QLabel *m_lblAlarm;
    QLabel *m_lblSnooze;
    QComboBox *m_cbSnooze;
    QPushButton *m_btSnooze;
    QPushButton *m_btCancelSnooze;
    int m_colour = 0;
    int m_statusBarHeight = 0;
};
