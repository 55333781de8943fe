#pragma once

#include "holidays/HolidayQuery.h"
#include "holidays/HolidayTable.h"

#include <QObject>
#include <QString>

class FileWatch;
class Prompts;

// The holidays the main window shows: the rules of holiday.grd in the data folder, read again
// when the holiday window or another program changed the file. Views keep a reference to this
// query; it says when its answers changed.
class HolidaySource
    : public QObject
    , public HolidayQuery
{
    Q_OBJECT
public:
    HolidaySource(const QString &dataFolder, Prompts &prompts, QObject *parent = nullptr);

    HolidayTable &table() { return m_table; }
    // Reads holiday.grd when it exists; a damaged file is told and the rules stay as they were.
    void load();
    // From now on a change of the file made elsewhere is read at once.
    void watch();
    // Answers from another query instead (none: no holidays), as the rules' stand-in.
    void setQuery(const HolidayQuery *query);

    QString HolidayNamesFor(QDate date) const override;

Q_SIGNALS:
    void changed();

private:
    QString m_path;
    Prompts &m_prompts;
    HolidayTable m_table;
    const HolidayQuery *m_query = &m_table;
    FileWatch *m_watch = nullptr;
};
