#pragma once

#include "platform/AppContext.h"
#include "platform/Prompts.h"

#include <memory>

class OutputCommands;
class TfrmFilter;
class TfrmMain;
class TfrmOptions;

// The main window's commands of the other parts that need nothing of the window but its
// public face: the password list, the import, version check and About, the countdown timer,
// the year view and the web calendar publisher, printing, exports and archives, and the
// filter and options dialogs.
namespace PartCommands {

void wirePasswords(TfrmMain &main);
// Import, version check and About.
void wireSettings(TfrmMain &main);
// The year view and the web calendar publisher.
void wireOutputViews(TfrmMain &main);
// Printing, exports and archives; the weekday's archive joins the night's housekeeping.
std::unique_ptr<OutputCommands> wireOutput(TfrmMain &main, FontChoice &printFont);
void startCountdown(const AppContext &context);
// The long-lived filter and options dialogs, made after the window: their commands join the
// menus and their changes reach the window.
void wireFilterWindow(TfrmMain &main, TfrmFilter &filter);
void wireOptionsWindow(TfrmMain &main, TfrmOptions &options);

} // namespace PartCommands
