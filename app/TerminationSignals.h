#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP (a session ending, a system shutdown, Ctrl+C in a terminal)
// into a Qt signal on the event loop, so the program can save and end as after Exit instead of
// being cut off. While it lives, a write past a file size limit fails instead of ending the
// program.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

Q_SIGNALS:
    void terminationRequested();

private:
    QSocketNotifier *m_notifier = nullptr;
};
