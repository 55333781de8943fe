// The main window's part of the commands: the command table's connections, the task commands
// of the two lists, search, holidays and the lazily made windows of other parts; the parts'
// own wiring is in PartCommands and ListCommands.
#include "mainwindow/TfrmMain.h"

#include "editing/TfrmComplete.h"
#include "mainwindow/CalendarPanel.h"
#include "mainwindow/CommandTable.h"
#include "mainwindow/FindCommand.h"
#include "mainwindow/ListCommands.h"
#include "mainwindow/PartCommands.h"
#include "mainwindow/TaskListView.h"
#include "output/TfrmPrint.h"
#include "passwords/TfrmPasswords.h"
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

TfrmComplete *TfrmMain::completeWindow()
{
    // The program creates the log window after this one; a window on its own makes its own.
    if (!m_completeWindow)
        m_completeWindow = new TfrmComplete(m_context, m_options, this);
    return m_completeWindow;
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

TfrmPasswords *TfrmMain::passwordsWindow()
{
    if (!m_passwordsWindow)
        m_passwordsWindow = new TfrmPasswords(m_context, nullptr, this);
    return m_passwordsWindow;
}

TfrmPrint *TfrmMain::printWindow()
{
    // The program makes the selection dialog after this window; a window on its own makes one.
    if (!m_printWindow)
        m_printWindow = new TfrmPrint(m_context.prompts, m_context.clock, this);
    return m_printWindow;
}
