#pragma once

#include "output/PrintSelection.h"
#include "platform/Prompts.h"

#include <QColor>
#include <QDialog>

class Clock;
class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class ShadowLabel;

// "Print Tasks": the selection dialog of printing, exporting and clearing. Made once at
// start-up; the caller sets the mode before each showing, and the choices stay between them.
class TfrmPrint : public QDialog
{
    Q_OBJECT
public:
    using Mode = PrintSelection::Mode;

    TfrmPrint(Prompts &prompts, const Clock &clock, QWidget *parent = nullptr);

    // The texts follow the mode and whether a filter is in force.
    void setMode(Mode mode, bool filtersOn);
    Mode mode() const { return m_mode; }
    PrintChoice choice() const;
    void setChoice(const PrintChoice &choice);

    // The heading looks like the main window's "To-do Tasks" heading.
    void setHeadingLook(const QColor &colour, int shadowDepth);
    // The font the "Font" button starts from and changes.
    void setPrintFont(const FontChoice &font) { m_font = font; }
    const FontChoice &printFont() const { return m_font; }

    void btOKClick();
    void btFontClick();

    QRadioButton *rbAll = nullptr;
    QRadioButton *rbDate = nullptr;
    QDateEdit *dt1 = nullptr;
    QDateEdit *dt2 = nullptr;
    QCheckBox *cbNonDate = nullptr;
    QPushButton *btFont = nullptr;
    QPushButton *btOK = nullptr;
    QPushButton *btCancel = nullptr;

private:
    void showDates();

    Prompts &m_prompts;
    Mode m_mode = Mode::Print;
    FontChoice m_font {QStringLiteral("Arial"), 10};
    ShadowLabel *m_heading = nullptr;
    QWidget *m_dates = nullptr;
};
