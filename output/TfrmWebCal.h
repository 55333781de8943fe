#pragma once

#include "output/WebCalendar.h"
#include "platform/AppContext.h"

#include <QDialog>

class ColourPanel;
class QCheckBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;
class TaskStore;

// "Publish Monthly Calendar as Web Page": the choices of a publication in four tabs and the
// buttons that publish the month of the main window's date, or whole years. The pages are
// written by the WebCalendar it holds; the opener sets its two callbacks.
class TfrmWebCal : public QDialog
{
    Q_OBJECT
public:
    TfrmWebCal(const TaskStore &store, const AppContext &context, QWidget *parent = nullptr);

    WebCalendar &calendar() { return m_cal; }
    // The date whose month is published and the week start of the main window's calendars.
    void setMonthDate(QDate date);
    void setMondayFirst(bool on) { m_cal.mondayFirst = on; }
    void setHeadingFont(const QFont &font);

    // The dialog's controls to the publisher's choices, and back.
    void readControls();
    void showChoices();
    bool PublishIt(bool withDetails);
    void btPublishClick();
    void btLaunchClick();

    void done(int result) override;

private:
    void buildControls();
    void applyVisibility();
    void updateHeading();
    void browseFile();
    void browseFolder();
    void chooseColour(ColourPanel *panel, int &colour);
    void showColours();
    void updateSample();

    AppContext m_context;
    WebCalendar m_cal;
    bool m_showing = false;
    bool m_fontPicked = false;

    QRadioButton *rbMonth = nullptr, *rbYear = nullptr;
    QWidget *pnlFile = nullptr, *pnlFolder = nullptr;
    QLineEdit *edFile = nullptr, *edFolder = nullptr;
    QPushButton *btBrowseFile = nullptr, *btBrowseFolder = nullptr;
    QSpinBox *edStartYear = nullptr, *edEndYear = nullptr;
    QLabel *lblHeading = nullptr;
    QTabWidget *tabs = nullptr;
    QCheckBox *cbDetails = nullptr, *cbIncludeDone = nullptr, *cbIncludeAlarm = nullptr,
              *cbIncludeCategory = nullptr, *cbDateGen = nullptr, *cbTime = nullptr;
    QCheckBox *cbWithinDay = nullptr, *cbCat = nullptr;
    QWidget *rgTrunc = nullptr;
    QRadioButton *rbWhole = nullptr, *rbTruncate = nullptr;
    QWidget *pnlTrunc = nullptr;
    QSpinBox *edTrunc = nullptr, *edSize = nullptr;
    QFontComboBox *cbFont = nullptr;
    QLabel *lblSample = nullptr;
    ColourPanel *pnlBack[4] = {};
    ColourPanel *pnlHeading = nullptr, *pnlWeekend = nullptr;
    QLineEdit *edHomePage = nullptr, *edHomeDesc = nullptr;
    QPushButton *btPublish = nullptr, *btLaunch = nullptr, *btClose = nullptr;
};
