#pragma once

#include "platform/AppContext.h"
#include "platform/Prompts.h"

#include <memory>

class AlarmController;
class OutputCommands;
class TfrmMain;
class TfrmOptions;

// The main window's commands of the other parts that need nothing of the window but its
// public face: the holidays, moving tasks, categories, abbreviations, the completed-tasks log,
// the charts, the alarms, the password list, the import, version check and About, the countdown
// timer, the year view and the web calendar publisher, printing, exports and archives, and the
// options dialog.
namespace PartCommands {

// Holidays, moving tasks forward, categories, abbreviations, the completed-tasks log and the
// charts.
void wireTaskParts(TfrmMain &main);
// The alarms, made for the window: their commands, timers and notification-area entries.
AlarmController *wireAlarms(TfrmMain &main);
void wirePasswords(TfrmMain &main);
// Import, version check and About.
void wireSettings(TfrmMain &main);
// The year view and the web calendar publisher.
void wireOutputViews(TfrmMain &main);
// Printing, exports and archives; the weekday's archive joins the night's housekeeping.
std::unique_ptr<OutputCommands> wireOutput(TfrmMain &main, FontChoice &printFont);
void startCountdown(const AppContext &context);
// The long-lived options dialog, made after the window: its commands join the menus and its
// changes reach the window.
void wireOptionsWindow(TfrmMain &main, TfrmOptions &options);

} // namespace PartCommands
