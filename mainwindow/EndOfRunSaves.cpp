#include "mainwindow/EndOfRunSaves.h"

#include "mainwindow/FinalSave.h"
#include "mainwindow/TaskLists.h"
#include "store/GridFile.h"

#include <QCoreApplication>

EndOfRunSaves::EndOfRunSaves(TaskLists &lists, Prompts &prompts, const QString &dataFolder,
                             QObject *parent)
    : QObject(parent)
    , m_lists(lists)
    , m_prompts(prompts)
    , m_dataFolder(dataFolder)
{
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
        if (m_done)
            return;
        m_done = true;
        try {
            m_lists.saveAll();
        } catch (const GridFileError &) {
        }
    });
}

void EndOfRunSaves::closing()
{
    if (m_done)
        return;
    // Set first: a quit while the user is asked about a failed save must not save around it.
    m_done = true;
    // Files that were not read whole are never replaced.
    if (m_lists.loaded())
        FinalSave::run(m_prompts, m_dataFolder,
                       [this](const QString &folder) { m_lists.saveAll(folder); });
}

void EndOfRunSaves::windowGoes()
{
    if (m_done || !m_lists.loaded())
        return;
    m_done = true;
    try {
        m_lists.saveStore();
    } catch (const GridFileError &) {
    }
}
