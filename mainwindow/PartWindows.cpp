/*
 * Makes a window on the first request when no setter has supplied one, and returns the kept
 * pointer on later requests.
 */
#include "mainwindow/PartWindows.h"

#include "editing/TfrmComplete.h"
#include "output/TfrmPrint.h"
#include "passwords/TfrmPasswords.h"

PartWindows::PartWindows(const AppContext &context, const Options &options, QWidget &owner)
    : m_context(context)
    , m_options(options)
    , m_owner(owner)
{
}

// A setter belongs before the first request, or callers holding the earlier pointer go on using a
// different window.
TfrmComplete *PartWindows::complete()
{
    if (!m_complete)
        m_complete = new TfrmComplete(m_context, m_options, &m_owner);
    return m_complete;
}

TfrmPasswords *PartWindows::passwords()
{
    if (!m_passwords)
        m_passwords = new TfrmPasswords(m_context, nullptr, &m_owner);
    return m_passwords;
}

TfrmPrint *PartWindows::print()
{
    if (!m_print)
        m_print = new TfrmPrint(m_context.prompts, m_context.clock, &m_owner);
    return m_print;
}
