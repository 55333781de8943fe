// Figure of the calendar import: an exported calendar of 10,000 events (UTC, time-zone,
// floating and all-day starts, alarms, several-line descriptions) read, imported into the
// 100,000-task store, sorted and saved.
#include "BenchSupport.h"

#include "settings/OutlookImport.h"
#include "store/GridTable.h"
#include "store/TaskStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

// Writes a synthetic calendar file once, then times its import into a fresh copy of the loaded
// store. The sort and save are handed to the importer as a callback, so they count in the same
// figure when it calls them. The generated events vary with their index alone, which gives every
// run the same input.
constexpr int kRuns = 15;
constexpr int kEvents = 10000;

// Loaded once and const: each round takes its own copy, so no round sees the events imported by
// another.
const TaskStore &loadedStore()
{
    static const TaskStore store = [] {
        TaskStore s;
        s.load(bench::storeFile());
        return s;
    }();
    return store;
}

QString calendarFile()
{
    static const QString path = [] {
        const QString file = bench::workFolder() + QStringLiteral("/import/events.ics");
        // The benchmark saves its grid in this folder too, so calendarFile() has to be called
        // before the import.
        QDir().mkpath(bench::workFolder() + QStringLiteral("/import"));
        // The TZID here must stay the same as the one in the zoned events below, which rely on
        // this block for their offsets.
        QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//EN\r\n"
                          "BEGIN:VTIMEZONE\r\nTZID:W. Europe Standard Time\r\n"
                          "BEGIN:STANDARD\r\nDTSTART:16011028T030000\r\n"
                          "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10\r\nTZOFFSETFROM:+0200\r\n"
                          "TZOFFSETTO:+0100\r\nEND:STANDARD\r\nBEGIN:DAYLIGHT\r\n"
                          "DTSTART:16010325T020000\r\nRRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3\r\n"
                          "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nEND:DAYLIGHT\r\n"
                          "END:VTIMEZONE\r\n";
        const QDate first(2015, 1, 1);
        for (int i = 0; i < kEvents; ++i) {
            // The days wrap after 3650, so event 3650 falls on 1 January 2015 again and a day
            // holds two or three events.
            const QByteArray day = first.addDays(i % 3650).toString(u"yyyyMMdd").toLatin1();
            // Gives hhmmss from 103000 (i % 12 = 0) to 213000 (i % 12 = 11). Starting at ten keeps
            // it at six digits without padding.
            const QByteArray time = QByteArray::number(100000 + (i % 12) * 10000 + 3000);
            QByteArray start;
            // The four forms of start take turns, 2,500 events each.
            switch (i % 4) {
            case 0:
                start = "DTSTART:" + day + "T" + time + "Z";
                break;
            case 1:
                start = "DTSTART;TZID=W. Europe Standard Time:" + day + "T" + time;
                break;
            case 2:
                start = "DTSTART:" + day + "T" + time;
                break;
            default:
                start = "DTSTART;VALUE=DATE:" + day;
            }
            // The doubled backslash puts a literal \n in the file, iCalendar's escape for a line
            // break. The description stays one line there and stands for three lines of text.
            text += "BEGIN:VEVENT\r\nUID:event-" + QByteArray::number(i) + "@bench\r\n" + start
                + "\r\nSUMMARY:Meeting number " + QByteArray::number(i) + "\r\nLOCATION:Room "
                + QByteArray::number(i % 40)
                + "\r\nDESCRIPTION:Agenda\\n1. reports\\n2. plans for the next quarter\r\n";
            // Events 0, 3, 6 up to 9999 get an alarm, 3,334 in all. As 3 and 4 share no factor,
            // the alarms fall on all four forms of start.
            if (i % 3 == 0)
                text += "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT15M\r\n"
                        "DESCRIPTION:Reminder\r\nEND:VALARM\r\n";
            text += "END:VEVENT\r\n";
        }
        text += "END:VCALENDAR\r\n";
        QFile out(file);
        if (out.open(QIODevice::WriteOnly))
            out.write(text);
        return file;
    }();
    return path;
}

void BM_Import10000EventsSortSave(benchmark::State &state)
{
    const QString source = calendarFile();
    const QString grid = bench::workFolder() + QStringLiteral("/import/grid.grd");
    std::vector<double> times;
    for (auto _ : state) {
        // The copy and the empty to-do table are made before the timer starts.
        TaskStore store = loadedStore();
        GridTable todo(3, 2);
        QElapsedTimer timer;
        timer.start();
        OutlookImport import(
            store, [&] { store.SortGridStore(grid); }, todo, 1);
        // The date passed lies long before the first generated event.
        const auto result = import.StartImport(
            source, {false, true, QDate(1900, 1, 1), QStringLiteral("Imported")});
        const double s = timer.nsecsElapsed() / 1e9;
        // A partial import would look fast, so any other count marks the benchmark as failed.
        if (result.itemsAdded != kEvents)
            state.SkipWithError("not every event was imported");
        state.SetIterationTime(s);
        times.push_back(s);
    }
    state.counters["median_ms"] = bench::median(times) * 1e3;
}

} // namespace

BENCHMARK(BM_Import10000EventsSortSave)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
