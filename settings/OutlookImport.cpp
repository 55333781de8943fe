/*
 * Copies appointments into the dated task store and tasks into the to-do grid. StartImport opens
 * the source, takes its MAPI namespace and counts the subfolders, then hands both to
 * importCalendar and importTodos, which pick folders by item type. The calendar pass comes first
 * and is followed by a save; the to-do pass changes the grid alone. A failed connection or save
 * comes back in the Result, not as an exception.
 */
#include "OutlookImport.h"

#include "settings/OutlookModel.h"
#include "store/DateFormat.h"
#include "store/GridFile.h"
#include "store/GridTable.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int kImportSequence = 100;
// Column numbers in the to-do grid, in the same order as the three strings importTodos gathers for
// each row.
constexpr int TodoCategory = 0, TodoWhat = 1, TodoDone = 2;

// Empty parts keep their line breaks, so a subject "Lunch" with no location or body gives
// "Lunch\r\n\r\n".
QString whatOf(const QString &subject, const QString &location, const QString &body)
{
    return subject + QLatin1String("\r\n") + location + QLatin1String("\r\n") + body;
}

// A file this program wrote gives each task back as it was: its text whole (the description
// when there is one), no time for an all-day event, its own done mark and category.
QString orielWhat(const ICalendarComponent &c)
{
    return c.description.isEmpty() ? c.summary : c.description;
}

// A chosen category wins for every item. With none chosen, an item this program wrote falls back
// on the file's own categories, and an item from elsewhere gets an empty category.
QString categoryOf(const ICalendarComponent &c, const QString &chosen)
{
    return chosen.isEmpty() && c.fromOriel ? c.categories : chosen;
}

} // namespace

// The store and the grid are held by reference and must outlive this object. The row is copied, so
// later moves of the current row are not followed.
OutlookImport::OutlookImport(TaskStore &store, SaveStore saveStore, GridTable &todoList,
                             int todoRow)
    : m_store(store)
    , m_saveStore(std::move(saveStore))
    , m_todo(todoList)
    , m_todoRow(todoRow)
{
}

QString OutlookImport::nothingChosenMessage()
{
    return QStringLiteral("You must check one of the options");
}

QString OutlookImport::connectMessage()
{
    return QStringLiteral("Unable to connect to Outlook via OLE.  Are you sure you have Outlook "
                          "(not Outlook Express) installed as your default MAPI client?");
}

QString OutlookImport::workingText(int index, int count)
{
    return QStringLiteral("Working on ") + QString::number(index) + QStringLiteral(" of ")
        + QString::number(count);
}

QString OutlookImport::itemsAddedText(int count)
{
    return QStringLiteral("Items added %1").arg(count);
}

QString OutlookImport::todosAddedText(int count)
{
    return QStringLiteral("Todos added %1").arg(count);
}

void OutlookImport::report(Line line, int index, int count) const
{
    // Calling an empty std::function throws, so an import with no progress callback set must skip
    // the call.
    if (m_progress)
        m_progress(line, index, count);
}

OutlookImport::Result OutlookImport::StartImport(const QString &source, const Choices &choices)
{
    Result result;
    if (!choices.todos && !choices.calendar) {
        result.outcome = Outcome::NothingChosen;
        return result;
    }
    // The namespace lives inside the application, so the application is declared out here to
    // outlive the try block; otherwise mapi would dangle during both passes.
    std::unique_ptr<OutlookApplication> application;
    int folderCount = 0;
    OutlookNamespace *mapi = nullptr;
    try {
        application = std::make_unique<OutlookApplication>(source);
        mapi = &application->GetNamespace(QStringLiteral("MAPI"));
        folderCount = mapi->Folders().GetFirst().Folders().Count();
    } catch (const OutlookError &e) {
        result.outcome = Outcome::ConnectFailed;
        result.connectDetail = e.message();
        return result;
    }
    if (choices.calendar) {
        result.itemsAdded = importCalendar(*mapi, folderCount, choices);
        // The save runs even when no appointment was added. Its failure is only recorded: the
        // outcome stays Imported, itemsAdded keeps its count and the to-dos are still imported.
        try {
            m_saveStore();
        } catch (const GridFileError &e) {
            result.saveError = e.message();
        }
    }
    if (choices.todos)
        result.todosAdded = importTodos(*mapi, folderCount, choices);
    return result;
}

int OutlookImport::importCalendar(OutlookNamespace &mapi, int folderCount, const Choices &choices)
{
    int added = 0;
    const int afterDay = dayNumber(choices.after);
    for (int f = 1; f <= folderCount; ++f) {
        const OutlookFolder &folder = mapi.Folders().GetFirst().Folders().Folders(f);
        if (folder.DefaultItemType() != OutlookFolder::olAppointmentItem)
            continue;
        const OutlookItems &items = folder.Items();
        const int count = items.Count();
        for (int i = 1; i <= count; ++i) {
            report(Line::Calendar, i, count);
            const OutlookItem &item = items.Item(i);
            const auto start = item.Start();
            const auto subject = item.Subject();
            const auto location = item.Location();
            const auto body = item.Body();
            const auto meetingStatus = item.MeetingStatus();
            const auto reminderSet = item.ReminderSet();
            // One property without a value drops the item uncounted, though progress was already
            // reported for it.
            if (!start || !subject || !location || !body || !meetingStatus || !reminderSet)
                continue;
            const int day = dayNumber(start->date());
            // The limit is inclusive: an appointment on the chosen day itself is kept and only
            // earlier days are skipped.
            if (day < afterDay)
                continue;
            const ICalendarComponent &c = item.component();
            // The fourth field is the done mark. Items this program wrote bring their own, while
            // any other item counts as done when its meeting was cancelled (status 5).
            if (c.fromOriel)
                m_store.addDatedTask(
                    day, kImportSequence,
                    TaskStore::Task {c.allDay
                                         ? QString()
                                         : DateFormat::format(QStringLiteral("t"), start->time()),
                                     categoryOf(c, choices.category), orielWhat(c),
                                     yesNo(c.orielDone), yesNo(*reminderSet)});
            else
                m_store.addDatedTask(
                    day, kImportSequence,
                    TaskStore::Task {DateFormat::format(QStringLiteral("t"), start->time()),
                                     choices.category, whatOf(*subject, *location, *body),
                                     yesNo(*meetingStatus == OutlookItem::olMeetingCanceled),
                                     yesNo(*reminderSet)});
            ++added;
        }
    }
    return added;
}

int OutlookImport::importTodos(OutlookNamespace &mapi, int folderCount, const Choices &choices)
{
    // Gathering first gives the row count needed for the insert and lets an import without tasks
    // leave the grid untouched.
    std::vector<std::array<QString, 3>> rows;
    for (int f = 1; f <= folderCount; ++f) {
        const OutlookFolder &folder = mapi.Folders().GetFirst().Folders().Folders(f);
        if (folder.DefaultItemType() != OutlookFolder::olTaskItem)
            continue;
        const OutlookItems &items = folder.Items();
        const int count = items.Count();
        for (int i = 1; i <= count; ++i) {
            report(Line::Todo, i, count);
            const OutlookItem &item = items.Item(i);
            const auto subject = item.Subject();
            const auto location = item.Location();
            const auto body = item.Body();
            const auto status = item.Status();
            if (!subject || !location || !body || !status)
                continue;
            const ICalendarComponent &c = item.component();
            rows.push_back({categoryOf(c, choices.category),
                            c.fromOriel ? orielWhat(c) : whatOf(*subject, *location, *body),
                            yesNo(*status == OutlookItem::olTaskComplete)});
        }
    }
    if (rows.empty())
        return 0;
    // The new rows go before the current row in the order they were read, in one insert. A
    // list holding only its empty row gives that row up.
    const int n = static_cast<int>(rows.size());
    // Row 0 is never a target. With five rows, a current row of 0 becomes 1 and a current row of 9
    // becomes 5, which is just past the last row and so appends. std::clamp needs its bounds in
    // order, so the grid must have at least one row.
    int at = std::clamp(m_todoRow, 1, m_todo.rowCount());
    if (m_todo.rowCount() == 2 && m_todo.isRowEmpty(1)) {
        m_todo.resizeRowRange(1, 1, n);
        at = 1;
    } else {
        m_todo.insertRows(at, n);
    }
    for (int i = 0; i < n; ++i) {
        m_todo.setCell(TodoCategory, at + i, rows[i][0]);
        m_todo.setCell(TodoWhat, at + i, rows[i][1]);
        m_todo.setCell(TodoDone, at + i, rows[i][2]);
    }
    return n;
}
