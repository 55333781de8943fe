#pragma once

#include <QDialog>

class Prompts;
class QCalendarWidget;
class QComboBox;
class QLabel;
class QPushButton;

// The small colour dialog of the options: a text colour and a background colour, with a
// sample month painted in them. Colours are in the desktop encoding.
class TfrmColor : public QDialog
{
    Q_OBJECT
public:
    enum class Mode {
        TaskColours, // both pickers; every day of the sample month in the chosen colours
        Month, // background only; the sample calendar takes it as its background
        Hint, // both pickers, no sample calendar
    };

    TfrmColor(Mode mode, const QString &caption, Prompts &prompts, QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }
    int foreground() const;
    int background() const;
    void setForeground(int colour);
    void setBackground(int colour);

private:
    void buildLayout();
    void placeControls();
    void fillPicker(QComboBox *picker);
    void selectColour(QComboBox *picker, int colour);
    void pickerActivated(QComboBox *picker, int index);
    void paintSample();

    Mode m_mode;
    Prompts &m_prompts;
    QCalendarWidget *m_calendar = nullptr;
    QLabel *m_lblFG = nullptr;
    QLabel *m_lblBG = nullptr;
    QComboBox *m_cbFG = nullptr;
    QComboBox *m_cbBG = nullptr;
    QPushButton *m_btOK = nullptr;
    QPushButton *m_btCancel = nullptr;
};
