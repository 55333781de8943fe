// Figures of archives and printing with the 100,000-task store: making an archive beside the
// bare durable write of the same bytes, restoring one beside the bare parse of the store file,
// filling the print table for a year, and the PDF of a 1,000-task print.
#include "BenchSupport.h"

#include "output/PrintSelection.h"
#include "output/PrintedTable.h"
#include "output/TableExport.h"
#include "output/TablePrinter.h"
#include "store/Archive.h"
#include "store/DateFormat.h"
#include "store/GridFile.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

// A fixed number of passes, so that a figure and the floor it is divided by rest on equally many
// samples.
constexpr int kRuns = 15;

// Medians in seconds, left here by the two floor benchmarks for the ratios of the later ones. Zero
// means the floor hasn't run, for example because a filter excluded it; the ratio is then reported
// as 0 instead of dividing by zero.
struct Floors
{
    double parseProcess = 0;
    double durableWrite = 0;
} floors;

// Loaded on the first call and shared by all benchmarks here, which only read it. A benchmark that
// changes the store must work on a copy, or the ones after it would measure different data.
TaskStore &loadedStore()
{
    static TaskStore store = [] {
        TaskStore s;
        s.load(bench::storeFile());
        return s;
    }();
    return store;
}

// The other tables of an archive, of a size a long-kept log reaches.
struct OtherTables
{
    // Columns come first, then rows. Row 0 is the heading and the loops start at 1, so these
    // tables hold 50, 1,000 and 40 entries.
    GridTable todo {3, 51}, log {6, 1001}, holidays {4, 41};
    OtherTables()
    {
        for (int r = 1; r < todo.rowCount(); ++r)
            todo.setRowCells(r,
                             std::vector<QString> {QStringLiteral("Home"),
                                                   QStringLiteral("to-do %1").arg(r),
                                                   QStringLiteral("No")});
        for (int r = 1; r < log.rowCount(); ++r)
            for (int c = 0; c < 6; ++c)
                log.setCell(c, r, QStringLiteral("entry %1 column %2").arg(r).arg(c));
        // Only the first column of the holidays gets text; the other three stay as the table was
        // created.
        for (int r = 1; r < holidays.rowCount(); ++r)
            holidays.setCell(0, r, QStringLiteral("Holiday %1").arg(r));
    }
};

const OtherTables &others()
{
    static const OtherTables t;
    return t;
}

// Creates the folder if needed, so callers may use the path at once; mkpath also succeeds when the
// folder is already there.
QString archiveFolder()
{
    const QString folder = bench::workFolder() + QStringLiteral("/archive");
    QDir().mkpath(folder);
    return folder;
}

// One file holding the bytes of a whole archive, for the durable-write floor.
QString archiveBytesFile()
{
    const QString path = archiveFolder() + QStringLiteral("/all-bytes");
    // The file is written once and stays in the work folder; one left by an earlier run is used as
    // it is.
    if (!QFileInfo::exists(path)) {
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        // The same four tables that BM_MakeArchive hands to Archive::make, one after another, so
        // that floor and archive write comparable amounts.
        out.write(GridFile::serialize(loadedStore().table()));
        out.write(GridFile::serialize(others().todo));
        out.write(GridFile::serialize(others().log));
        out.write(GridFile::serialize(others().holidays));
    }
    return path;
}

void BM_FloorDurableWriteOfTheArchiveBytes(benchmark::State &state)
{
    const QString file = archiveBytesFile();
    // Kept in seconds, the unit of the median that BM_MakeArchive divides by it.
    floors.durableWrite
        = bench::floorDurableWrite(state, file, archiveFolder() + QStringLiteral("/floor-target"));
    state.counters["bytes_MB"] = QFileInfo(file).size() / 1e6;
}

// All passes write to the same base name, so from the second on an archive is already there. The
// last one stays behind as the input of BM_RestoreArchiveProcess.
void BM_MakeArchive(benchmark::State &state)
{
    const TaskStore &store = loadedStore();
    const OtherTables &t = others();
    const QString base = archiveFolder() + QStringLiteral("/backup.arb");
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        Archive::make(base, {store.table(), t.todo, t.log, t.holidays, archiveFolder()});
        const double s = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        times.push_back(s);
    }
    const double median = bench::median(times);
    state.counters["median_ms"] = median * 1e3;
    // A median of 60 ms over a floor of 40 ms gives 1.5: the archive costs half as much again as
    // the bare write.
    state.counters["ratio_to_floor"] = floors.durableWrite > 0 ? median / floors.durableWrite : 0;
}

void BM_FloorParseProcess(benchmark::State &state)
{
    floors.parseProcess = bench::floorParseProcess(state, bench::storeFile());
}

// Restores in a separate program, so the measured time includes the start of a process, just as
// the parse floor does. The time the program itself reports for the restore is shown beside it.
void BM_RestoreArchiveProcess(benchmark::State &state)
{
    const QString base = archiveFolder() + QStringLiteral("/backup.arb");
    // Needed when BM_MakeArchive was filtered out and no earlier run left an archive. It happens
    // before the loop and isn't timed.
    if (!QFileInfo::exists(base))
        Archive::make(base,
                      {loadedStore().table(), others().todo, others().log, others().holidays,
                       archiveFolder()});
    const QString target = archiveFolder() + QStringLiteral("/restored");
    QDir().mkpath(target);
    std::vector<double> times, inProcess;
    for (auto _ : state) {
        const auto run = bench::runProcess(
            bench::programFolder() + QStringLiteral("/archive_restore"), {base, target});
        state.SetIterationTime(run.seconds);
        times.push_back(run.seconds);
        // The program prints its own figure, and this picks it out of the output. It is already in
        // milliseconds, so its median isn't multiplied by 1e3 below.
        inProcess.push_back(bench::figure(run.output, QStringLiteral("restore_ms")));
    }
    const double median = bench::median(times);
    state.counters["median_ms"] = median * 1e3;
    state.counters["restore_in_process_ms"] = bench::median(inProcess);
    state.counters["ratio_to_floor"] = floors.parseProcess > 0 ? median / floors.parseProcess : 0;
}

void BM_FillPrintTableForAYear(benchmark::State &state)
{
    const TaskStore &store = loadedStore();
    const QDate from = dateOfDay(store.rowDay(store.lastRow() / 2));
    // The day taken off keeps the range to one year with both ends counted: from 1 March 2010 it
    // runs through 28 February 2011.
    const PrintSelection selection({true, from, from.addYears(1).addDays(-1), true}, nullptr);
    GridTable grid;
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        selection.TransfertoGridPrint(store, grid, false);
        const double s = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        times.push_back(s);
    }
    state.counters["median_ms"] = bench::median(times) * 1e3;
    // The heading row isn't a task, so it is taken off.
    state.counters["rows"] = grid.rowCount() - 1;
}

void BM_PdfOf1000Tasks(benchmark::State &state)
{
    const TaskStore &store = loadedStore();
    GridTable grid;
    const QDate from = dateOfDay(store.rowDay(store.lastRow() / 2));
    // The 100 days are meant to hold more than enough tasks; the surplus is cut off below.
    const PrintSelection selection({true, from, from.addDays(100), false}, nullptr);
    selection.TransfertoGridPrint(store, grid, false);
    // 1,001 rows are the heading and 1,000 tasks. A shorter grid keeps its size, and the rows
    // counter then shows the smaller number. The cut must come before fromGrid, which builds the
    // printed table from the grid.
    grid.setRowCount(std::min(grid.rowCount(), 1001));
    PrintedTable table
        = PrintedTable::fromGrid(QStringLiteral("All tasks"), grid, TableExport::allColumns(grid),
                                 PrintedTable::Header::EveryPage);
    // Set once before the loop, so every pass prints the same table.
    table.printedAt = QDateTime::currentDateTime();
    const QString pdf = archiveFolder() + QStringLiteral("/tasks-1000.pdf");
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        TablePrinter::printToPdf(table, pdf);
        const double s = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        times.push_back(s);
    }
    state.counters["median_ms"] = bench::median(times) * 1e3;
    state.counters["rows"] = static_cast<double>(table.rows.size());
}

} // namespace

// The benchmarks run in the order they are registered, so each floor has to stand before the
// benchmark that divides by it.
BENCHMARK(BM_FloorDurableWriteOfTheArchiveBytes)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeArchive)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorParseProcess)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestoreArchiveProcess)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillPrintTableForAYear)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfOf1000Tasks)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// Painting the PDF needs the fonts of a GUI application (offscreen is enough).
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Set before the first benchmark runs, and so before the store is loaded and the print tables
    // are filled, since both happen lazily inside the benchmarks.
    DateFormat::setCurrent(fixFormats(DateFormats::fromLocale(QLocale())));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
