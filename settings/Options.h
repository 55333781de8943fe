#pragma once

#include "platform/Prompts.h"

#include <QString>

class SettingsStore;

// The program options: the live values behind the options dialog, read by every part that
// needs a preference. Colours are in the desktop encoding (red in the low byte).
struct Options
{
    // Screen appearance
    bool shadows = true; // "Shadows"
    bool strikeOut = true; // "StrikeOut"
    bool flyBy = true; // "FlyBy"
    int hintColorBG = 65535; // "HintColorBG"
    int hintColorFG = 0; // "HintColorFG"
    bool doneColor = true; // "DoneColor"
    bool notDoneColor = true; // "NotDoneColor"
    bool holidayColor = true; // "HolidayColor"
    bool monthColor = false; // "MonthColor"
    int doneColorFG = 0; // "DoneColorFG"
    int doneColorBG = 16776960; // "DoneColorBG"
    int notDoneColorFG = 16777215; // "NotDoneColorFG"
    int notDoneColorBG = 255; // "NotDoneColorBG"
    int holidayColorFG = 0; // "HolidayColorFG"
    int holidayColorBG = 65535; // "HolidayColorBG"
    int monthColorBG = 65280; // "MonthColorBG"
    bool sunday = true; // "Sunday": the week starts on Sunday, else Monday
    int rowHeight = 16; // "RowHeight", 8 to 50
    FontChoice calFont {QStringLiteral("Ms Sans Serif"), 8}; // "CalFont..."
    FontChoice gridFont {QStringLiteral("Ms Sans Serif"), 8}; // "GridFont..."
    FontChoice titleFont {QStringLiteral("Times New Roman"), 20}; // "TitleFont..."

    // Alarms
    bool playAlarm = true; // "PlayAlarm"
    bool doubleClick = true; // "DoubleClick" (kept, never shown)
    int alarmMin = 0; // "AlarmMin", 0 to 120
    bool sysSound = false; // "SysSound"
    bool playAlarmSound = true; // "PlayAlarmSound"
    QString alarmPath; // "AlarmPath", default the data folder joined with "alarm.wav"
    bool repeatAlarm = true; // "RepeatAlarm"
    bool hourChime = true; // "HourChime"
    bool halfChime = true; // "HalfChime"

    // Miscellaneous
    QString category; // "Category"
    bool confirm = true; // "Confirm"
    bool dragConfirm = true; // "DragConfirm"
    bool autoStart = false; // "AutoStart"
    bool qPopup = true; // "qPopup"
    bool exitF4 = true; // "ExitF4": the close button ends the program, else hides it
    bool qIcons = true; // "qIcons"
    QString firstTime = QStringLiteral("000"); // "FirstTime"
    bool startAtSignIn = false; // the autostart entry exists (cbStartup)
    // "Keep an iCalendar copy up to date": the tasks rewritten as iCalendar to this file after
    // every save, for calendars that subscribe to it.
    bool icalCopy = false; // "ICalCopy"
    QString icalCopyPath; // "ICalCopyPath"

    static constexpr int kMinRowHeight = 8, kMaxRowHeight = 50;
    // The largest font size a font choice may keep; larger ones stall every text layout.
    static constexpr int kMaxFontSize = 72;
    static constexpr int kMinAlarmMin = 0, kMaxAlarmMin = 120;

    // "FirstTime" still "000": the options were never saved.
    bool isFirstTime() const { return firstTime == u"000"; }

    // Reads every value of section "Options"; a missing value keeps its default. The start-up
    // box (startAtSignIn) starts checked on a first start; the autostart entry is the
    // caller's to add (Autostart::exists).
    static Options load(const SettingsStore &settings, const QString &dataFolder);

    struct SaveResult
    {
        bool firstTimeWritten = false; // "FirstTime" = "first" went in
        bool complete = false; // every later value went in
    };
    // Writes "FirstTime" = "first", then every value of the dialog and the three fonts in a
    // fixed order. A failed "FirstTime" does not stop the save; a later failure ends it.
    SaveResult saveAll(SettingsStore &settings) const;
    // saveAll, true when every value was written.
    bool save(SettingsStore &settings) const;
};
