/*
 * Checks the import of iCalendar files into the task store and the to-do list. Test calendars are
 * assembled from text and written to a temporary folder; StartImport() then reads them through a
 * model of folders and items, adds rows to both tables, and saves the store through a callback.
 * The tests cover time zones, which items are skipped, where rows land, and that a source which
 * cannot be read leaves everything as it was. Further tests call the parser directly and send
 * exported tasks back through the import.
 */
#include "settings/OutlookImport.h"
#include "TempFolder.h"
#include "output/ICalendarExport.h"
#include "settings/ICalendar.h"
#include "settings/OutlookModel.h"
#include "store/GridFile.h"
#include "store/GridTable.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Wraps components in the calendar header and footer. Lines end in CRLF, as the iCalendar format
// requires.
QByteArray calendar(const QByteArray &body)
{
    QByteArray text
        = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n" + body + "END:VCALENDAR\r\n";
    return text;
}

// The uid doubles as the summary, so an expected row names the event it came from. The start is
// passed as a whole property line, because the tests vary its parameters as well as its value.
QByteArray event(const QByteArray &uid, const QByteArray &start, const QByteArray &extra = {})
{
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\n" + start + "\r\nSUMMARY:" + uid + "\r\n" + extra
        + "END:VEVENT\r\n";
}

// Events in every way a file can give a time; the zone of the tests is Europe/Berlin.
const QByteArray kEvents = calendar(
    "BEGIN:VTIMEZONE\r\nTZID:Custom Zone\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
    "TZOFFSETFROM:-0500\r\nTZOFFSETTO:-0500\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
    + event("utc", "DTSTART:20240310T120000Z",
            "LOCATION:Room 4\r\nDESCRIPTION:first line\\nsecond <b>line</b>\r\n")
    + event("vtimezone", "DTSTART;TZID=Custom Zone:20240310T080000")
    + event("system-zone", "DTSTART;TZID=America/New_York:20240701T090000")
    + event("windows-zone", "DTSTART;TZID=W. Europe Standard Time:20240701T090000")
    + event("floating", "DTSTART:20240311T073000") + event("all-day", "DTSTART;VALUE=DATE:20240312")
    + event("after-midnight-here", "DTSTART:20240312T233000Z")
    + event("cancelled", "DTSTART:20240313T100000Z", "STATUS:CANCELLED\r\n")
    + event("alarm", "DTSTART:20240313T110000Z",
            "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nDESCRIPTION:x\r\nEND:VALARM\r\n")
    + event("weekly", "DTSTART:20240314T090000Z", "RRULE:FREQ=WEEKLY;COUNT=10\r\n")
    + event("weekly", "DTSTART:20240321T100000Z", "RECURRENCE-ID:20240321T090000Z\r\n")
    + event("no-start", "DTEND:20240315T090000Z") + event("bad-start", "DTSTART:2024xx15T0900")
    + event("day-before", "DTSTART;VALUE=DATE:20240309"));

// Three ways to state progress: open, completed by STATUS, and completed only by a COMPLETED time.
// The third must count as done too.
const QByteArray kTodos = calendar(
    "BEGIN:VTODO\r\nUID:t1\r\nSUMMARY:open task\r\nSTATUS:NEEDS-ACTION\r\nEND:VTODO\r\n"
    "BEGIN:VTODO\r\nUID:t2\r\nSUMMARY:done task\r\nLOCATION:home\r\nDESCRIPTION:a\\nb\r\n"
    "STATUS:COMPLETED\r\nEND:VTODO\r\n"
    "BEGIN:VTODO\r\nUID:t3\r\nSUMMARY:done without status\r\nCOMPLETED:20240301T100000Z\r\n"
    "END:VTODO\r\n");

// Holds a store with one task on 10 March 2024 and a to-do list with one empty row. Tests compare
// both after an import, and look for grid.grd in the folder to learn whether the store was saved.
class OutlookImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        todo.setTitles({u"Category"_s, u"What"_s, u"Done?"_s});
        store.addDatedTask(dayNumber(QDate(2024, 3, 10)), 101,
                           {u"8:00 AM"_s, u"Home"_s, u"already here"_s, u"No"_s, u"No"_s});
        store.tidyAndSort();
    }
    // The import does not know the file's name; it calls this function when the store is to be
    // sorted and written. If grid.grd does not exist, the call was not made.
    OutlookImport::SaveStore saveStore()
    {
        return [this] { store.SortGridStore(data.file(u"grid.grd"_s)); };
    }
    // Imports with 10 March 2024 as the earliest date, "Imported" as the category and row 1 as the
    // current to-do row. Tests that need other values build their own OutlookImport.
    OutlookImport::Result run(const QString &source, bool calendar = true, bool todos = true)
    {
        OutlookImport import(store, saveStore(), todo, 1);
        import.setProgress([this](OutlookImport::Line line, int index, int count) {
            // The prefix records which of the two progress lines was addressed, so the order of
            // the reports can be checked as plain text.
            progress << (line == OutlookImport::Line::Todo ? u"todo "_s : u"cal "_s)
                    + OutlookImport::workingText(index, count);
    });
    // The options take to-dos first and calendar second, the reverse of this function's
    // parameters.
    return import.StartImport(source, {todos, calendar, QDate(2024, 3, 10), u"Imported"_s});
}
// Time, Done, Alarm and the first line of What of every row of the day.
QStringList
day(QDate date) const
{
    // Row 0 holds the titles, so the search starts at 1. Only the first line of What is taken,
    // because the location and description follow it on further lines.
    QStringList rows;
    for (int r = 1; r < store.rowCount(); ++r)
        if (store.rowDay(r) == dayNumber(date))
            rows << store.cell(TaskStore::Time, r) + u' ' + store.cell(TaskStore::Done, r) + u' '
                    + store.cell(TaskStore::Alarm, r) + u' '
                    + firstLine(store.cell(TaskStore::What, r));
    // Sorted as text, not by time: "1:00 PM" comes before "8:00 AM" in the expected lists.
    rows.sort();
    return rows;
}

TempFolder data;
TaskStore store;
// Three columns and two rows: the titles and one empty row.
GridTable todo {3, 2};
QStringList progress;
}; // namespace

} // namespace

TEST_F(OutlookImportTest, EventsLandInLocalTimeWithTheirFlags)
{
    data.write(u"cal.ics"_s, kEvents);
    const auto result = run(data.file(u"cal.ics"_s), true, false);
    ASSERT_EQ(result.outcome, OutlookImport::Outcome::Imported);
    // Not imported: the occurrence of the series, the two without a readable start and the
    // one before dtAfter.
    EXPECT_EQ(result.itemsAdded, 10);
    // Berlin is one hour ahead of UTC in early March, so 12:00 UTC is 1:00 PM. The custom zone is
    // five hours behind UTC: 8:00 there is 13:00 UTC, or 2:00 PM in Berlin.
    EXPECT_EQ(day(QDate(2024, 3, 10)),
              (QStringList {u"1:00 PM No No utc"_s, u"2:00 PM No No vtimezone"_s,
                            u"8:00 AM No No already here"_s}));
    // Summer time applies on both sides: 9:00 in New York is 13:00 UTC, which is 3:00 PM in
    // Berlin. The Windows zone name stands for Berlin's own time, so that hour stays.
    EXPECT_EQ(day(QDate(2024, 7, 1)),
              (QStringList {u"3:00 PM No No system-zone"_s, u"9:00 AM No No windows-zone"_s}));
    EXPECT_EQ(day(QDate(2024, 3, 11)), QStringList {u"7:30 AM No No floating"_s});
    EXPECT_EQ(day(QDate(2024, 3, 12)), QStringList {u"12:00 AM No No all-day"_s});
    // A cancelled event is imported as done. The last event started at 23:30 UTC on the 12th, so
    // the date has to be taken after the conversion, or it would land a day early.
    EXPECT_EQ(day(QDate(2024, 3, 13)),
              (QStringList {u"11:00 AM Yes No cancelled"_s, u"12:00 PM No Yes alarm"_s,
                            u"12:30 AM No No after-midnight-here"_s}));
    // A series gives one row, at its first start. The changed occurrence on 21 March is not
    // imported either, so that date stays empty.
    EXPECT_EQ(day(QDate(2024, 3, 14)), QStringList {u"10:00 AM No No weekly"_s});
    EXPECT_TRUE(day(QDate(2024, 3, 21)).isEmpty());
    EXPECT_TRUE(day(QDate(2024, 3, 9)).isEmpty());

    // Every imported row has the sequence 100, the chosen category and the texts as text.
    for (int r = 1; r < store.rowCount(); ++r) {
        if (store.cell(TaskStore::What, r) == u"already here"_s)
            continue;
        // Sequence 100 is given to each imported row even when several share a date, so keys can
        // repeat within a day.
        EXPECT_EQ(store.cell(TaskStore::Key, r), TaskStore::makeKey(store.rowDay(r), 100));
        EXPECT_EQ(store.cell(TaskStore::Category, r), u"Imported"_s);
        if (store.cell(TaskStore::What, r).startsWith(u"utc"_s)) {
            // Summary, location and description are joined by line breaks. The \n escape in the
            // description becomes a real break, while the markup is kept as plain characters.
            EXPECT_EQ(store.cell(TaskStore::What, r),
                      u"utc\r\nRoom 4\r\nfirst line\r\nsecond <b>line</b>"_s);
        }
    }
    // Sorted and saved.
    TaskStore saved;
    // The file is compared with the store after sorting, so it must have been written after the
    // last change.
    saved.load(data.file(u"grid.grd"_s));
    EXPECT_EQ(saved.table(), store.table());
    EXPECT_TRUE(todo.isRowEmpty(1));
    EXPECT_EQ(progress.first(), u"cal Working on 1 of 13"_s);
    // Progress counts 13 items although 10 rows were added, so items that are then skipped are
    // reported too.
    EXPECT_EQ(progress.last(), u"cal Working on 13 of 13"_s);
}

TEST_F(OutlookImportTest, TodosGoBeforeTheCurrentRowWithoutADateLimit)
{
    todo.setRowCount(3);
    todo.setCell(1, 1, u"first"_s);
    todo.setCell(1, 2, u"second"_s);
    data.write(u"tasks.ics"_s, kTodos);
    // The current row is 2, so the imported rows go between "first" and "second". The earliest
    // date is set to 2030 to show that it does not hold back to-dos.
    OutlookImport import(store, saveStore(), todo, 2);
    const auto result = import.StartImport(data.file(u"tasks.ics"_s),
                                           {true, false, QDate(2030, 1, 1), u"Work"_s});
    EXPECT_EQ(result.todosAdded, 3);
    EXPECT_EQ(result.itemsAdded, 0);
    QStringList rows;
    for (int r = 1; r < todo.rowCount(); ++r)
        rows << todo.rowCells(r)[0] + u'|' + todo.cell(1, r) + u'|' + todo.cell(2, r);
    // Location and description take their lines even when they are missing, which is why a bare
    // summary ends in two line breaks.
    EXPECT_EQ(rows,
              (QStringList {u"|first|"_s, u"Work|open task\r\n\r\n|No"_s,
                            u"Work|done task\r\nhome\r\na\r\nb|Yes"_s,
                            u"Work|done without status\r\n\r\n|Yes"_s, u"|second|"_s}));
    // The calendar was not asked for: the store is untouched and not saved.
    EXPECT_EQ(store.rowCount(), 2);
    EXPECT_FALSE(QFile::exists(data.file(u"grid.grd"_s)));
}

TEST_F(OutlookImportTest, AFolderOfCalendarsIsOneFolderPerFileAndKind)
{
    QDir().mkpath(data.file(u"vdir"_s));
    data.write(u"vdir/a.ics"_s, calendar(event("a", "DTSTART:20240320T100000Z")));
    // Cutting before the second to-do leaves the header and one open task, so this file holds both
    // kinds once the event and the footer are added.
    data.write(u"vdir/b.ics"_s,
               kTodos.left(kTodos.indexOf("BEGIN:VTODO\r\nUID:t2"))
                   + event("b", "DTSTART:20240321T100000Z") + "END:VCALENDAR\r\n");
    data.write(u"vdir/notes.txt"_s, "not a calendar");
    OutlookApplication app(data.file(u"vdir"_s));
    OutlookFolder &top = app.GetNamespace(u"MAPI"_s).Folders().GetFirst();
    // a.ics gives one folder for its event and b.ics gives two, one for events and one for to-dos.
    // The text file gives none.
    ASSERT_EQ(top.Folders().Count(), 3);
    EXPECT_EQ(top.Folders().Folders(1).DefaultItemType(), OutlookFolder::olAppointmentItem);
    EXPECT_EQ(top.Folders().Folders(2).DefaultItemType(), OutlookFolder::olAppointmentItem);
    EXPECT_EQ(top.Folders().Folders(3).DefaultItemType(), OutlookFolder::olTaskItem);
    // Folders are numbered from 1, so 4 is one past the end and throws.
    EXPECT_THROW(top.Folders().Folders(4), OutlookError);
    EXPECT_THROW(app.GetNamespace(u"Other"_s), OutlookError);

    const auto result = run(data.file(u"vdir"_s));
    EXPECT_EQ(result.itemsAdded, 2);
    EXPECT_EQ(result.todosAdded, 1);
    // The to-do list's one empty row is given up for the imported ones.
    EXPECT_EQ(todo.rowCount(), 2);
    EXPECT_EQ(todo.cell(1, 1), u"open task\r\n\r\n"_s);
}

TEST_F(OutlookImportTest, AnUnreadableSourceChangesNothing)
{
    QDir().mkpath(data.file(u"vdir"_s));
    // This file is readable, but the broken one beside it makes the whole folder fail, so its
    // to-dos must not appear.
    data.write(u"vdir/a.ics"_s, kTodos);
    data.write(u"vdir/broken.ics"_s, "this is no calendar\r\n");
    // Fifty nested components are opened and not one is closed.
    data.write(u"deep.ics"_s, calendar(QByteArray("BEGIN:X\r\n").repeated(50)));
    // A complete event, but with no calendar around it.
    data.write(u"event-only.ics"_s, event("x", "DTSTART:20240320T100000Z"));
    const GridTable before = store.table();
    for (const QString &source :
         {data.file(u"missing.ics"_s), data.file(u"vdir"_s), data.file(u"deep.ics"_s),
          data.file(u"event-only.ics"_s), QString()}) {
        const auto result = run(source);
        EXPECT_EQ(result.outcome, OutlookImport::Outcome::ConnectFailed) << source.toStdString();
        EXPECT_FALSE(result.connectDetail.isEmpty());
    }
    EXPECT_EQ(store.table(), before);
    EXPECT_TRUE(todo.isRowEmpty(1));
    // No progress was reported, so the failure comes before the first item is worked on.
    EXPECT_TRUE(progress.isEmpty());
    EXPECT_FALSE(QFile::exists(data.file(u"grid.grd"_s)));
}

TEST_F(OutlookImportTest, NothingChosenImportsNothing)
{
    data.write(u"cal.ics"_s, kEvents);
    EXPECT_EQ(run(data.file(u"cal.ics"_s), false, false).outcome,
              OutlookImport::Outcome::NothingChosen);
    EXPECT_EQ(store.rowCount(), 2);
}

TEST(ICalendarTest, ReaderKeepsTheFieldsAnExportNeeds)
{
    const auto items = ICalendar::parse(kEvents + kTodos, u"two.ics"_s);
    // Two calendars in one file are read one after the other.
    ASSERT_EQ(items.size(), 17u);
    // Items keep the order of the file: the 14 events are 0 to 13 and the three to-dos 14 to 16.
    // The parser also returns events that the import skips, such as the occurrence at 10.
    EXPECT_EQ(items[0].uid, u"utc"_s);
    EXPECT_EQ(items[0].location, u"Room 4"_s);
    // Starts are already in local time here: 12:00 UTC has become 13:00.
    EXPECT_EQ(items[0].start, QDateTime(QDate(2024, 3, 10), QTime(13, 0)));
    EXPECT_TRUE(items[5].allDay);
    EXPECT_TRUE(items[9].repeats);
    EXPECT_TRUE(items[10].isOccurrence);
    EXPECT_EQ(items[16].kind, ICalendarComponent::Kind::Todo);
    EXPECT_TRUE(items[16].completedMark);
    // The length is given because the text holds a zero byte, where a plain C string would end: 15
    // characters, the zero, CR and LF make 18.
    EXPECT_THROW(ICalendar::parse(QByteArray("BEGIN:VCALENDAR\0\r\n", 18), u"nul.ics"_s),
                 ICalendarError);
}

// What this program exports comes back as the same tasks and to-dos: texts whole, times, no
// time for all-day, done marks, alarms and categories.
TEST(ICalendarRoundTripTest, ExportedTasksImportAsTheyWere)
{
    TaskStore source;
    // The three days span the start of summer time in Berlin on 28 March 2027, so an offset taken
    // from the wrong day would shift a time by an hour.
    const int day = dayNumber(QDate(2027, 3, 27));
    source.addDatedTask(
        day, 101,
        {u"9:30 AM"_s, u"Work"_s, u"Meeting\r\nRoom 4, bring the notes"_s, u"No"_s, u"Yes"_s});
    // No time means all day, and the cell must come back empty rather than as 12:00 AM.
    source.addDatedTask(day + 1, 101, {QString(), u"Home"_s, u"All day"_s, u"Yes"_s, u"No"_s});
    source.addDatedTask(
        day + 2, 102, {u"11:15 PM"_s, QString(), u"\u2713 looks done, is not"_s, u"No"_s, u"No"_s});
    source.tidyAndSort();
    GridTable todos(3, 3);
    todos.setCell(0, 1, u"Errands"_s);
    todos.setCell(1, 1, u"Bread\r\nand milk"_s);
    todos.setCell(2, 1, u"Yes"_s);
    todos.setCell(1, 2, u"Call back"_s);
    todos.setCell(2, 2, u"No"_s);

    TempFolder data;
    ICalendarExport::Settings settings;
    settings.alarmAdvanceMinutes = 10;
    data.write(u"out.ics"_s, ICalendarExport::write(source, todos, settings));
    TaskStore back;
    GridTable backTodos(3, 2);
    const QString grid = data.file(u"grid.grd"_s);
    OutlookImport import(
        back, [&back, grid] { back.SortGridStore(grid); }, backTodos, 1);
    // No category is chosen here, so the categories in the file must come through. The early date
    // keeps the limit from dropping a row.
    const auto result
        = import.StartImport(data.file(u"out.ics"_s), {true, true, QDate(2000, 1, 1), QString()});
    ASSERT_EQ(result.outcome, OutlookImport::Outcome::Imported);
    // Fatal, because the loop below reads both stores row by row and needs them to be equally
    // long.
    ASSERT_EQ(back.rowCount(), source.rowCount());
    for (int r = 1; r < source.rowCount(); ++r) {
        EXPECT_EQ(back.rowDay(r), source.rowDay(r));
        // The key is not compared: imported rows are numbered 100, while the source uses 101 and
        // 102. The date in it is checked by rowDay() above.
        for (int c : {TaskStore::Time, TaskStore::Category, TaskStore::What, TaskStore::Done,
                      TaskStore::Alarm})
            EXPECT_EQ(back.cell(c, r), source.cell(c, r)) << "row " << r << " column " << c;
    }
    // The titles and two to-dos; the empty row that the list began with has been given up.
    ASSERT_EQ(backTodos.rowCount(), 3);
    for (int r = 1; r <= 2; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(backTodos.cell(c, r), todos.cell(c, r)) << "to-do " << r << " column " << c;
}
