// What the user's commands cost the window with the benchmark store: the time the window is
// blocked by a date click and by the write-back of an edit, an added task, a completion and a
// deletion (each with its save, as the commands do after their dialog closes), at a user's pace
// (the previous save written) and while the previous save is still being written; the time
// until the command's save is on disk; the program's resident memory after the first paint and
// after 100 edits; and the exit, from the request to the end of the program's process. The main
// window is built as the program builds it (its saves written on the save thread).
#include "BenchSupport.h"

#include "mainwindow/TaskLists.h"
#include "mainwindow/TfrmMain.h"
#include "platform/AppContext.h"
#include "platform/Clock.h"
#include "platform/QtDesktopServices.h"
#include "platform/QtPrinter.h"
#include "platform/QtPrompts.h"
#include "platform/QtSoundOutput.h"
#include "settings/SettingsStore.h"
#include "store/DateFormat.h"
#include "store/GridTable.h"
#include "store/LargeBuffers.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr int kEdits = 100;

double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// The heap as the C library counts it: what the program's blocks take, and the free room it keeps
// in its heaps (room that a thread's heap holds on to shows here, not as blocks in use). Read
// with no other thread at work: at the first paint the archive's worker makes its text, and the
// figures taken then do not add up.
struct Heap
{
    double inUseMiB = 0;
    double freeKeptMiB = 0;
};

Heap heapNow()
{
    Heap heap;
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    heap.inUseMiB = double(info.uordblks + info.hblkhd) / (1 << 20);
    heap.freeKeptMiB = double(info.fordblks) / (1 << 20);
#endif
    return heap;
}

struct Program
{
    QTemporaryDir folder;
    QtSoundOutput sound;
    QtPrompts prompts {sound};
    SystemClock clock;
    QtDesktopServices desktop;
    std::unique_ptr<SettingsStore> settings;
    QtPrinter printer;
    std::unique_ptr<TfrmMain> window;
    double rssAtFirstPaint = 0;
    std::mt19937 rng {11};

    Program()
    {
        const QString data = folder.filePath(QStringLiteral("data"));
        QDir().mkpath(data);
        QFile::copy(bench::storeFile(), data + QStringLiteral("/grid.grd"));
        QFile todo(data + QStringLiteral("/gridNon.grd"));
        if (todo.open(QIODevice::WriteOnly))
            todo.write("3,2\r\n0,0,Category\r\n1,0,What\r\n2,0,Done?\r\n");
        todo.close();
        settings = std::make_unique<SettingsStore>(folder.filePath(QStringLiteral("Task.ini")));
        // Past the first run, so no version reminder opens.
        settings->writeNumber(QStringLiteral("Options"), QStringLiteral("Days"),
                              dayNumber(QDate::currentDate()));
        window = std::make_unique<TfrmMain>(
            AppContext {prompts, sound, clock, desktop, *settings, printer, data, data});
        if (!window->loadData())
            return;
        window->lists().setBackgroundSaves(true);
        window->start();
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        rssAtFirstPaint = residentMiB();
    }

    // A date of the store with tasks.
    QDate someDate()
    {
        const TaskStore &store = window->store();
        const int row = 1 + static_cast<int>(rng() % store.lastRow());
        return dateOfDay(store.rowDay(row));
    }

    // The write-back every command of the day list ends with; the lists and calendars
    // refresh on the change it announces.
    void writeBack() { window->writeSelectedDate(); }
    void waitForSaves() { window->lists().waitForSaves(); }
};

Program &program()
{
    static Program p;
    return p;
}

// Pace: the previous save is written before the command (a user's pace); InFlight: an edit's
// save was just asked, so the command meets a save still being written (and pays for the
// table it changes while the snapshot is written); Durable: the command until its save is
// on disk.
enum class Mode { Pace, InFlight, Durable };

template<typename Step> void measure(benchmark::State &state, Mode mode, Step step)
{
    Program &p = program();
    std::vector<double> times;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (mode != Mode::InFlight)
            p.waitForSaves();
        p.window->selectDate(p.someDate());
        if (mode == Mode::InFlight) {
            p.window->gridDay().setCell(2, 1, QStringLiteral("in flight %1").arg(++n));
            p.writeBack();
        }
        QApplication::processEvents();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        step(p);
        QApplication::processEvents(); // the repaint the change asks for
        if (mode == Mode::Durable)
            p.waitForSaves();
        const double s = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        times.push_back(s);
    }
    p.waitForSaves();
    state.counters["median_ms"] = bench::median(times) * 1e3;
    state.counters["max_ms"] = *std::max_element(times.begin(), times.end()) * 1e3;
    if (mode != Mode::Durable)
        state.counters["budget_ms"] = 16;
    state.counters["tasks"] = bench::storeTasks();
}

Mode modeOf(const benchmark::State &state)
{
    return static_cast<Mode>(state.range(0));
}

void BM_DateClick(benchmark::State &state)
{
    measure(state, modeOf(state), [](Program &p) { p.window->selectDate(p.someDate()); });
}

void BM_EditWriteBack(benchmark::State &state)
{
    int n = 0;
    measure(state, modeOf(state), [&n](Program &p) {
        p.window->gridDay().setCell(2, 1, QStringLiteral("edited \u2013 %1").arg(++n));
        p.writeBack();
    });
}

void BM_CompleteWriteBack(benchmark::State &state)
{
    measure(state, modeOf(state), [](Program &p) {
        p.window->gridDay().setCell(3, 1, QStringLiteral("Yes"));
        p.writeBack();
    });
}

void BM_AddWriteBack(benchmark::State &state)
{
    measure(state, modeOf(state), [](Program &p) {
        GridTable &day = p.window->gridDay();
        const int row = day.rowCount();
        day.setRowCount(row + 1);
        day.setCell(0, row, DateFormat::format(QStringLiteral("t"), QTime(12, 0)));
        day.setCell(1, row, QStringLiteral("Work"));
        day.setCell(2, row, QStringLiteral("added"));
        day.setCell(3, row, QStringLiteral("No"));
        day.setCell(4, row, QStringLiteral("No"));
        p.window->sortDayList();
        p.writeBack();
    });
}

void BM_DeleteWriteBack(benchmark::State &state)
{
    measure(state, modeOf(state), [](Program &p) {
        GridTable &day = p.window->gridDay();
        if (day.rowCount() > 2)
            day.removeDataRow(day.rowCount() - 1);
        p.writeBack();
    });
}

void BM_MemoryAfterEdits(benchmark::State &state)
{
    Program &p = program();
    for (auto _ : state) {
        for (int i = 0; i < kEdits; ++i) {
            p.window->selectDate(p.someDate());
            p.window->gridDay().setCell(2, 1, QStringLiteral("edit %1").arg(i));
            p.writeBack();
            QApplication::processEvents();
        }
        p.waitForSaves();
    }
    state.counters["rss_at_first_paint_MiB"] = p.rssAtFirstPaint;
    state.counters["rss_after_edits_MiB"] = residentMiB();
    const Heap heap = heapNow();
    state.counters["heap_in_use_MiB"] = heap.inUseMiB;
    state.counters["heap_free_kept_MiB"] = heap.freeKeptMiB;
    state.counters["edits"] = kEdits * state.iterations();
    state.counters["tasks"] = bench::storeTasks();
}

// The real program on a copy of the store: it starts, paints, is asked to exit as by Exit, and
// ends. The figure is the time from the request to the end of its process. Asked at the first
// paint, the exit also waits for the start-up's automatic archive still being written; asked
// once that archive is on disk, it is the exit a user meets after a while of work.
void exitToProcessEnd(benchmark::State &state, bool settled)
{
    const QString program
        = QFileInfo(bench::programFolder() + QStringLiteral("/../oriel")).absoluteFilePath();
    QTemporaryDir config, runtime;
    const QString data = bench::workFolder() + QStringLiteral("/exit");
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(data).removeRecursively();
        QDir().mkpath(data);
        QFile::copy(bench::storeFile(), data + QStringLiteral("/grid.grd"));
        QFile todo(data + QStringLiteral("/gridNon.grd"));
        if (todo.open(QIODevice::WriteOnly))
            todo.write("3,2\r\n0,0,Category\r\n1,0,What\r\n2,0,Done?\r\n");
        todo.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORIEL_DATA_DIR"), data);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("ORIEL_EXIT_AT_FIRST_PAINT"),
                   settled ? QStringLiteral("2") : QStringLiteral("1"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(program, {});
        while (process.state() != QProcess::NotRunning
               && !process.readAllStandardOutput().contains("first_paint")) {
            process.waitForReadyRead(100);
        }
        if (settled) {
            // The archive is on disk when its set is renamed in and no temporary is left.
            const auto archived = [&] {
                const QDir folder(data);
                return !folder.entryList({QStringLiteral("Backup*.arb")}, QDir::Files).isEmpty()
                    && folder
                           .entryList({QStringLiteral("*.oriel-tmp.*")}, QDir::Files | QDir::Hidden)
                           .isEmpty();
            };
            for (int i = 0; i < 600 && !archived(); ++i)
                QThread::msleep(10);
            QThread::msleep(200);
        }
        QElapsedTimer timer;
        timer.start();
        if (settled)
            process.write("exit\n");
        state.ResumeTiming();
        process.waitForFinished(-1);
        const double s = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(s);
        times.push_back(s);
    }
    state.counters["median_ms"] = bench::median(times) * 1e3;
    state.counters["tasks"] = bench::storeTasks();
}

void BM_ExitToProcessEnd(benchmark::State &state)
{
    exitToProcessEnd(state, false);
}

void BM_ExitOnceTheStartUpArchiveIsWritten(benchmark::State &state)
{
    exitToProcessEnd(state, true);
}

} // namespace

namespace {

// A command's three figures: argument 0 at a user's pace, 1 during a save in flight, 2 until
// the save is on disk.
void commandModes(benchmark::internal::Benchmark *b)
{
    b->ArgName("mode")->DenseRange(0, 2)->Iterations(30)->UseManualTime()->Unit(
        benchmark::kMillisecond);
}

void wholeProcess(benchmark::internal::Benchmark *b)
{
    b->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
}

} // namespace

// A date click saves nothing: no figure until a save is on disk.
BENCHMARK(BM_DateClick)
    ->ArgName("mode")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditWriteBack)->Apply(commandModes);
BENCHMARK(BM_CompleteWriteBack)->Apply(commandModes);
BENCHMARK(BM_AddWriteBack)->Apply(commandModes);
BENCHMARK(BM_DeleteWriteBack)->Apply(commandModes);
BENCHMARK(BM_MemoryAfterEdits)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExitToProcessEnd)->Apply(wholeProcess);
BENCHMARK(BM_ExitOnceTheStartUpArchiveIsWritten)->Apply(wholeProcess);

int main(int argc, char **argv)
{
    // As the program's own main does, before anything large is allocated.
    LargeBuffers::returnToTheSystem();
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The window and its store are not torn down: their teardown is not what is measured.
    std::_Exit(0);
}
