/*
 * Loads the holiday rules from the data folder, passes date questions to the current query and
 * signals after each load or switch.
 */
#include "holidays/HolidaySource.h"

#include "platform/Prompts.h"
#include "store/FileWatch.h"
#include "store/GridFile.h"
#include "store/Utility.h"

HolidaySource::HolidaySource(const QString &dataFolder, Prompts &prompts, QObject *parent)
    : QObject(parent)
    , m_path(pathJoin(dataFolder, QStringLiteral("holiday.grd")))
    , m_prompts(prompts)
{
}

void HolidaySource::load()
{
    try {
        m_table.loadIfExists(m_path);
    } catch (const GridFileError &e) {
        m_prompts.error(e.message());
    }
    m_query = &m_table;
    Q_EMIT changed();
}

void HolidaySource::watch()
{
    // Keeps a repeated call from connecting load() twice.
    if (m_watch)
        return;
    m_watch = new FileWatch(m_path, this);
    connect(m_watch, &FileWatch::changed, this, &HolidaySource::load);
}

void HolidaySource::setQuery(const HolidayQuery *query)
{
    m_query = query;
    Q_EMIT changed();
}

QString HolidaySource::HolidayNamesFor(QDate date) const
{
    return m_query ? m_query->HolidayNamesFor(date) : QString();
}
