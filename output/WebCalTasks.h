#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class HolidayQuery;
class TaskStore;

// The main window's copies of the publishing choices, set by the publisher before each run
// and read by the two writers of task text below.
struct WebCalDayChoices
{
    bool detailsIncluded = false;
    bool withinDay = false;
    bool truncate = false;
    int truncateLength = 50;
    bool categoryWithinDay = false;
    bool includeTime = false;
};

// The task text of the published pages: what goes inside a date's cell, the detail lines of a
// date, and addresses turned into links. Every text taken from the store or the holiday rules
// is escaped before it joins the page, so a page shows what the user typed and runs nothing.
namespace WebCalTasks {

// & < > and " as character references.
QString escapeHtml(const QString &text);

// http:, https: and mailto: addresses as links, CR LF pairs as <br>. The text is taken as
// HTML already (escape user text first).
QString ConvertToHref(const QString &text);

QString HTMLDumpEventDay(const TaskStore &store, const HolidayQuery &holidays,
                         const WebCalDayChoices &choices, QDate date);

// One plain line per shown task of the date: day, time, category, alarm, done and what,
// separated by TABs.
void HTMLDumpEventDetails(const TaskStore &store, const WebCalDayChoices &choices, QDate date,
                          QStringList &list);

} // namespace WebCalTasks
