#pragma once

#include <QObject>
#include <QString>

class Prompts;
class TaskLists;

// The saves that end a run, made once however it ends: the closing saves, which tell each
// failure and let the user try again or save elsewhere; a quiet save when the application
// quits some other way; and the store once more as the window goes.
class EndOfRunSaves : public QObject
{
public:
    EndOfRunSaves(TaskLists &lists, Prompts &prompts, const QString &dataFolder,
                  QObject *parent = nullptr);

    // The closing saves (of the store, then the to-do list), unless the run's saves are made.
    void closing();
    bool done() const { return m_done; }
    // The store, unless the run's saves are made; nothing can be told any more.
    void windowGoes();

private:
    TaskLists &m_lists;
    Prompts &m_prompts;
    QString m_dataFolder;
    bool m_done = false;
};
