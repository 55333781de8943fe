#pragma once

#include "app/CommandLine.h"

class TfrmMain;

// What the desktop entry's actions ask of the window: show it, then the command named.
namespace DesktopRequests {

void perform(TfrmMain &window, CommandLine::Request request);

} // namespace DesktopRequests
