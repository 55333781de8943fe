#pragma once

#include "mainwindow/TextSearch.h"

#include <QDate>
#include <QPointer>

class QWidget;
class TfrmFind;
class TfrmMain;

// The main window's "Find": the search dialog opened beside the calendars, and the task it
// finds selected in the day list of its date.
class FindCommand
{
public:
    // dayArea is the part of the window the dialog keeps clear of.
    FindCommand(TfrmMain &main, const QWidget &dayArea);
    // The dialog reads the search held here: it goes first.
    ~FindCommand();

    void open();

private:
    void found(QDate date);

    TfrmMain &m_main;
    const QWidget &m_dayArea;
    TextSearch m_search;
    QPointer<TfrmFind> m_dialog;
};
