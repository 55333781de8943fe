// The main window's part of the commands: the command table's connections and the task
// commands of the two lists; the parts' own wiring is in PartCommands and ListCommands.
#include "mainwindow/TfrmMain.h"

#include "mainwindow/CalendarPanel.h"
#include "mainwindow/CommandTable.h"
#include "mainwindow/FindCommand.h"
#include "mainwindow/ListCommands.h"
#include "mainwindow/PartCommands.h"
#include "mainwindow/TaskListView.h"
#include "platform/Prompts.h"
#include "store/GridFile.h"
#include "store/GridTableModel.h"

TaskListView *TfrmMain::view(List list) const
{
    return list == List::Day ? m_dayView : m_todoView;
}

int TfrmMain::currentRow(List list) const
{
    const QModelIndex index = view(list)->currentIndex();
    return index.isValid() ? GridTableModel::tableRow(index) : 1;
}

void TfrmMain::enableCommand(const QString &name, std::function<void()> slot)
{
    m_commandTable->connect(name, slot);
}

QAction *TfrmMain::action(const QString &name) const
{
    return m_commandTable->action(name);
}

void TfrmMain::taskCommand(Command command, List list, Origin origin)
{
    ListCommands::run(*this, command, list, origin);
}

void TfrmMain::wireCommands()
{
    m_commands = ListCommands::make(*this);
    ListCommands::wireDoubleClicks(*this);

    m_find = std::make_unique<FindCommand>(*this, *m_panels.dayArea);
    PartCommands::wireTaskParts(*this);
    PartCommands::wirePasswords(*this);
    PartCommands::wireSettings(*this);
    PartCommands::wireOutputViews(*this);
}
