#pragma once

#include "platform/AppContext.h"
#include "platform/Prompts.h"

#include <QDialog>

#include <utility>
#include <vector>

class ColourPanel;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class ShadowTitle;
class TfrmFilter;
struct Options;

// The program options dialog. Its controls edit the Options it is given, which are the live
// values the rest of the program reads; OK also writes them to the settings store, Cancel
// leaves the store alone but keeps what was changed. A few controls act on the main window
// at once, through the signals below.
class TfrmOptions : public QDialog
{
    Q_OBJECT
public:
    TfrmOptions(Options &options, const AppContext &context, QWidget *parent = nullptr);

    Options &options() { return m_options; }

    // Loads the options from the store into the Options object and every control.
    void ReadSettings();
    // Writes every option and then creates or deletes the start-at-sign-in entry. Tells the
    // user when the store could not be written; false then.
    bool SaveSettings();

    // Shows the Options object's current values in the controls (after a change made
    // elsewhere); no immediate reaction is sent.
    void updateControls();
    // The popup-summary commands of the main window: set the box, then save everything.
    void setPopupSummary(bool on);
    // The sound file chooser's answer to browseAlarmSound().
    void setAlarmPath(const QString &path);
    // The filter window takes the done and not-done colours whenever they are applied.
    void setFilterWindow(TfrmFilter *filter);
    // The alarm test button, whose caption the sound test switches between "&Test" and
    // "&Stop".
    QPushButton *testButton() const { return m_btTest; }

    static constexpr int kHelpTopic = 400;
    static constexpr int kAlarmGroup = 99;
    static constexpr int kSoundFileGroup = 199;

Q_SIGNALS:
    void shadowsChanged(bool on);
    // Redraw the calendars and the selected date's tasks with or without strike-out.
    void strikeOutChanged();
    void recolourCalendars();
    // Recolour with the current-month background applied for this pass, whatever the box.
    void monthColourPass(bool on);
    // The current-month box is off: the calendars' backgrounds go back to button-face.
    void monthBackgroundOff();
    void calendarFontChanged();
    void gridFontChanged();
    void rowHeightChanged(int height);
    void hintColoursChanged();
    void doneColoursChanged();
    void testAlarmSound();
    void testChime(bool hour);
    void browseAlarmSound();
    void helpRequested(int topic);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    QWidget *buildScreenPage();
    QWidget *buildAlarmPage();
    QWidget *buildMiscPage();
    void compactLayouts();
    QCheckBox *checkBox(const char *name, const QString &text, bool Options::*field);
    QRadioButton *radio(const char *name, const QString &text);
    ColourPanel *panel(const char *name, const QString &text);
    QPushButton *button(const char *name, const QString &text);
    void connectReactions();

    void applyTitleStyle();
    void applyFontsToButtons();
    void copyColoursToFilter();
    void fillCategories();
    void soundChoiceRule();
    void alarmRule();
    void updateIconSample();

    void taskColourClick(ColourPanel *panel, const QString &caption, int Options::*fg,
                         int Options::*bg);
    void pnlMonthClick();
    void pnlHintClick();
    void fontClick(QPushButton *button, FontChoice Options::*field);
    void btHeaderClick();

    Options &m_options;
    AppContext m_context;
    bool m_loading = false;
    bool m_centred = false;
    TfrmFilter *m_filterWindow = nullptr;
    std::vector<std::pair<QCheckBox *, bool Options::*>> m_flagBoxes;

    ShadowTitle *m_lblTitle = nullptr;
    QTabWidget *m_pages = nullptr;
    // Screen Appearance
    QCheckBox *m_cbShadow = nullptr, *m_cbStrikeout = nullptr, *m_cbFlyBy = nullptr;
    ColourPanel *m_pnlHint = nullptr;
    QCheckBox *m_cbColorDone = nullptr, *m_cbColorNotDone = nullptr, *m_cbHoliday = nullptr,
              *m_cbCurrentMonth = nullptr;
    ColourPanel *m_pnlDone = nullptr, *m_pnlNotDone = nullptr, *m_pnlHoliday = nullptr,
                *m_pnlMonth = nullptr;
    QRadioButton *m_rbSun = nullptr, *m_rbMon = nullptr;
    QPushButton *m_btGridFont = nullptr, *m_btCalFont = nullptr, *m_btHeader = nullptr;
    QSpinBox *m_edRowHeight = nullptr;
    // Alarm settings
    QCheckBox *m_cbAlarm = nullptr, *m_cbDoubleClick = nullptr, *m_cbRepeat = nullptr;
    QSpinBox *m_edMin = nullptr;
    QRadioButton *m_rbSystemSound = nullptr, *m_rbPlayAlarmSound = nullptr;
    QButtonGroup *m_soundGroup = nullptr;
    QLineEdit *m_edPath = nullptr;
    QLineEdit *m_edIcsCopy = nullptr;
    QCheckBox *m_cbIcsCopy = nullptr;
    QPushButton *m_btAlarmBrowse = nullptr, *m_btTest = nullptr;
    QCheckBox *m_cbHourChime = nullptr, *m_cbHalfChime = nullptr;
    QPushButton *m_btTestHour = nullptr, *m_btTestHalf = nullptr;
    // Miscellaneous
    QComboBox *m_cbCategory = nullptr;
    QCheckBox *m_cbConfirm = nullptr, *m_cbDragConfirm = nullptr, *m_cbStartInTray = nullptr,
              *m_cbStartup = nullptr, *m_cbPopup = nullptr, *m_cbIconDay = nullptr;
    QRadioButton *m_rbExit = nullptr, *m_rbMinimize = nullptr;
    QLabel *m_imgIconDay = nullptr;
    // Buttons
    QPushButton *m_btOK = nullptr, *m_btCancel = nullptr, *m_btHelp = nullptr;
};
