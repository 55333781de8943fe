// Figures of the notes memo showing a note: whatever a file holds, the memo stays
// interactive (budget: 100 ms from the note to the painted memo).
#include "BenchSupport.h"

#include "mainwindow/LinkMemo.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

// Times one note from setNote to the end of its paint, once per pass, on a single memo that lives
// through all passes.
void show(benchmark::State &state, const QString &note)
{
    LinkMemo memo(QStringLiteral("/nonexistent"));
    memo.resize(700, 160);
    memo.show();
    QApplication::processEvents();
    std::vector<double> times;
    for (auto _ : state) {
        // The memo is emptied and the event loop drained before the timer starts, so each pass
        // sets the note on an empty memo and not on the same text again.
        memo.setNote(QString());
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        memo.setNote(note);
        // repaint() paints before it returns; update() would only queue the paint, and the timer
        // would stop too early.
        memo.repaint();
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
    state.counters["median_ms"] = bench::median(times) * 1e3;
    state.counters["budget_ms"] = 100;
}

QString words(qsizetype bytes, const QString &lineBreak)
{
    // The piece is 39 characters with its break. Division rounds down: 1 << 20 gives 26,886
    // pieces, 1,048,554 characters.
    const QString piece = QStringLiteral("call https://example.org/page about it") + lineBreak;
    return piece.repeated(bytes / piece.size());
}

void BM_MemoOneLineNote1MB(benchmark::State &state)
{
    show(state, words(1 << 20, QStringLiteral(" ")));
}
void BM_MemoOneLineNote10MB(benchmark::State &state)
{
    show(state, words(10 << 20, QStringLiteral(" ")));
}
void BM_MemoOneLineNoteAtTheLimit(benchmark::State &state)
{
    show(state, words(LinkMemo::kLongestShown, QStringLiteral(" ")));
}
void BM_MemoNoteOfLines1MB(benchmark::State &state)
{
    show(state, words(1 << 20, QStringLiteral("\n")));
}

} // namespace

BENCHMARK(BM_MemoOneLineNoteAtTheLimit)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoOneLineNote1MB)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoOneLineNote10MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MemoNoteOfLines1MB)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The platform plugin is chosen while QApplication is constructed, so the variable must be set
    // before that. A value already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
