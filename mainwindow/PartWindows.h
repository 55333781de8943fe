#pragma once

#include "platform/AppContext.h"

struct Options;
class QWidget;
class TfrmComplete;
class TfrmPasswords;
class TfrmPrint;

// The windows of other parts that the main window's commands open: the completed-tasks log, the
// password list and the print selection. The program makes them after the main window and
// hands them over; a main window on its own makes each when it is first needed.
class PartWindows
{
public:
    PartWindows(const AppContext &context, const Options &options, QWidget &owner);

    void setComplete(TfrmComplete *window) { m_complete = window; }
    TfrmComplete *complete();
    void setPasswords(TfrmPasswords *window) { m_passwords = window; }
    TfrmPasswords *passwords();
    void setPrint(TfrmPrint *window) { m_print = window; }
    TfrmPrint *print();

private:
    const AppContext &m_context;
    const Options &m_options;
    QWidget &m_owner;
    TfrmComplete *m_complete = nullptr;
    TfrmPasswords *m_passwords = nullptr;
    TfrmPrint *m_print = nullptr;
};
