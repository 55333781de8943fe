#pragma once

#include "mainwindow/CommandTable.h"

#include <vector>

class CalendarPanel;
class QWidget;
class TfrmMain;

// The main window's menus, tool bars, notification-area menu and list menus, in the order
// shown. A new command is one entry here (name, text, shortcut, icon, hint) plus its handler:
// either in the entry, or connected by name where its window joins (TfrmMainCommands.cpp).
// An entry marked planned belongs to a part still to come and stays disabled.
std::vector<CommandTable::Entry> mainCommandTable(TfrmMain &window);

// The calendars' own navigation commands join the "Navigate" menu and the window, with their
// texts and shortcuts.
void adoptCalendarCommands(CommandTable &table, CalendarPanel &calendars, QWidget &window);
