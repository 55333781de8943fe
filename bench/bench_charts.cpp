// Figures of the charts window over the 100,000-task store of twenty years: the drawing pass
// (budget 20 ms), opening to the first painted chart (300 ms), a redraw after a range change
// (100 ms), and one zoom or move step of "Day by day" over the whole store (16 ms).
#include "BenchSupport.h"

#include "output/ChartCounts.h"
#include "output/ChartView.h"
#include "output/TfrmChart.h"
#include "platform/AppContext.h"
#include "platform/Clock.h"
#include "platform/QtDesktopServices.h"
#include "platform/QtPrinter.h"
#include "platform/QtPrompts.h"
#include "platform/QtSoundOutput.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "store/DateFormat.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QApplication>
#include <QChart>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTabWidget>

#include <benchmark/benchmark.h>

namespace {

// Times the charts at four depths: the bare count over the store, a window opened from nothing, a
// changed range, and single mouse steps on a chart already shown. The widget benchmarks build a
// TfrmChart from the shared Setup and pump the event loop until an event filter has seen a paint,
// so the figures include drawing and not just the call that asks for it. Each setup() call loads
// the store if needed and rewrites the settings, so it must come before a benchmark's own changes
// to them.
class StillClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 1, 2), QTime(12, 0)); }
};

// Members are built in the order they are declared, so sound has to stay above prompts, which is
// constructed from it.
struct Setup
{
    TaskStore store;
    Options options;
    StillClock clock;
    QtSoundOutput sound;
    QtPrompts prompts {sound};
    QtDesktopServices desktop;
    QtPrinter printer;
    SettingsStore settings {bench::workFolder() + QStringLiteral("/charts.ini")};
    DateRangeChoice memory;
    int firstDay = 0, lastDay = 0;
    AppContext context() { return {prompts, sound, clock, desktop, settings, printer, {}, {}}; }
};

Setup &setup()
{
    static Setup s;
    // A lastDay of 0 means the store is not loaded yet, so the load runs once. The settings below
    // are written on every call, which undoes the Animate flag that the opening benchmark may have
    // left on.
    if (s.lastDay == 0) {
        s.store.load(bench::storeFile());
        // Row 1 is the first data row. Taking the first and last rows as the ends of the range
        // relies on the rows being in date order.
        s.firstDay = s.store.rowDay(1);
        s.lastDay = s.store.rowDay(s.store.lastRow());
    }
    // The whole store, without the opening animation unless a figure asks for it.
    s.settings.writeNumber(QStringLiteral("Options"), QStringLiteral("ChartStart"), s.firstDay);
    s.settings.writeNumber(QStringLiteral("Options"), QStringLiteral("ChartEnd"), s.lastDay);
    s.settings.writeFlag(QStringLiteral("Options"), QStringLiteral("Animate"), false);
    s.settings.writeNumber(QStringLiteral("MemChart"), QStringLiteral("Width"), 1080);
    s.settings.writeNumber(QStringLiteral("MemChart"), QStringLiteral("Height"), 600);
    return s;
}

// Waits until the widget has been painted once more.
class PaintWatch : public QObject
{
public:
    // QObject's destructor takes the filter off the widget again, so a watch can live on the
    // stack.
    explicit PaintWatch(QWidget *w) { w->installEventFilter(this); }
    bool painted = false;
    bool eventFilter(QObject *, QEvent *e) override
    {
        // The filter runs before the widget handles the event, so the flag says that a paint has
        // arrived, not that it is drawn. Returning false lets the event go on to the widget; true
        // would swallow the paint.
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

void waitForPaint(QWidget *w)
{
    // The watch is installed before update(), so the paint asked for cannot slip past it. The
    // widget must be visible: a hidden one gets no paint event, and the loop has no other end.
    PaintWatch watch(w);
    w->update();
    while (!watch.painted)
        QApplication::processEvents();
    QApplication::processEvents(); // the paint itself finishes in this round
}

void finish(benchmark::State &state, const std::vector<double> &times, double budgetMs)
{
    // The times are in seconds and the counters in milliseconds: a median of 0.016 is shown as 16.
    // The budget is only reported beside it, not enforced.
    state.counters["median_ms"] = bench::median(times) * 1e3;
    state.counters["budget_ms"] = budgetMs;
}

void BM_ChartDrawingPassWholeStore(benchmark::State &state)
{
    Setup &s = setup();
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        ChartCounts c = ChartCounts::count(s.store, s.firstDay, s.lastDay, QTime(12, 0));
        // Keeps the compiler from dropping a count whose result is not used. The time is read
        // while c still exists, so its destruction is not counted.
        benchmark::DoNotOptimize(c);
        const double seconds = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
    finish(state, times, 20);
}

void BM_ChartOpenToFirstPaint(benchmark::State &state)
{
    Setup &s = setup();
    // Has to follow setup(), which has just written false. The argument is 0 or 1, from the
    // registration below.
    s.settings.writeFlag(QStringLiteral("Options"), QStringLiteral("Animate"), state.range(0));
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // Construction is part of the figure. Destruction is not, since the time is read before
        // the scope ends.
        TfrmChart chart(s.store, s.options, s.context(), s.memory);
        // Watches the Week page, which must therefore be the one painted when the window opens.
        // waitForPaint() is not used here because its update() would ask for a paint of its own,
        // while this figure is about the one that show() brings.
        PaintWatch watch(chart.chartView(TfrmChart::Page::Week)->viewport());
        chart.show();
        while (!watch.painted)
            QApplication::processEvents();
        QApplication::processEvents();
        const double seconds = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        times.push_back(seconds);
        chart.hide();
    }
    finish(state, times, 300);
}

void BM_ChartRedrawAfterRangeChange(benchmark::State &state)
{
    Setup &s = setup();
    TfrmChart chart(s.store, s.options, s.context(), s.memory);
    chart.show();
    auto *tabs = chart.findChild<QTabWidget *>(QStringLiteral("pgcChart"));
    tabs->setCurrentIndex(static_cast<int>(TfrmChart::Page::Day));
    // Finishes the page switch and its first paint before any round is timed.
    waitForPaint(chart.chartView(TfrmChart::Page::Day)->viewport());
    std::vector<double> times;
    bool whole = false;
    for (auto _ : state) {
        // Alternately the last year and the whole store.
        whole = !whole;
        QElapsedTimer t;
        t.start();
        chart.setRange(whole ? s.firstDay : s.lastDay - 365, s.lastDay);
        waitForPaint(chart.chartView(TfrmChart::Page::Day)->viewport());
        const double seconds = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
    finish(state, times, 100);
}

void mouse(QWidget *w, QEvent::Type type, Qt::MouseButton button, QPoint at)
{
    // Follows Qt's convention: a move names no button as its cause but lists the one held down,
    // and a release names its button but no longer lists it as held.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button,
                  held, Qt::NoModifier);
    // sendEvent() returns after the handlers have run and does not take ownership, so an event on
    // the stack will do.
    QApplication::sendEvent(w, &e);
}

// One step: a zoom into a rectangle and back out again, or one mouse move while dragging.
void dayChartSteps(benchmark::State &state, bool zoom)
{
    Setup &s = setup();
    TfrmChart chart(s.store, s.options, s.context(), s.memory);
    chart.show();
    auto *tabs = chart.findChild<QTabWidget *>(QStringLiteral("pgcChart"));
    tabs->setCurrentIndex(static_cast<int>(TfrmChart::Page::Day));
    ChartView *view = chart.chartView(TfrmChart::Page::Day);
    QWidget *port = view->viewport();
    waitForPaint(port);
    // Read after the first paint, when the chart has been laid out, and kept for every step.
    const QRect plot = view->chart()->plotArea().toRect();
    std::vector<double> times;
    int n = 0;
    // One press before the loop and one release after it make all the move steps a single drag, so
    // neither end is timed.
    if (!zoom)
        mouse(port, QEvent::MouseButtonPress, Qt::RightButton, plot.center());
    for (auto _ : state) {
        ++n;
        QElapsedTimer t;
        t.start();
        if (zoom) {
            // In to a fifth of the plot, or back out to the whole store.
            const bool in = n % 2;
            // With a plot 1000 pixels wide, the drag runs from 400 to 600 pixels from its left
            // edge, the middle fifth, and stays 10 pixels clear of the top and bottom. Odd steps
            // zoom in and even ones drag from bottom right to top left to go back out.
            const QPoint a = in ? plot.topLeft() + QPoint(plot.width() * 2 / 5, 10)
                                : plot.bottomRight() - QPoint(10, 10);
            const QPoint b = in ? a + QPoint(plot.width() / 5, plot.height() - 20)
                                : plot.topLeft() + QPoint(10, 10);
            mouse(port, QEvent::MouseButtonPress, Qt::LeftButton, a);
            mouse(port, QEvent::MouseMove, Qt::LeftButton, b);
            mouse(port, QEvent::MouseButtonRelease, Qt::LeftButton, b);
        } else {
            // Back and forth by 12 pixels.
            const QPoint at = plot.center() + QPoint(n % 2 ? 12 : 0, 0);
            // The press was at the centre, so the first step, to 12 pixels right of it, is already
            // a real move, and each later one covers the same 12 pixels.
            mouse(port, QEvent::MouseMove, Qt::RightButton, at);
        }
        // Asks for an update itself, so each step includes a full paint of the viewport.
        waitForPaint(port);
        const double seconds = t.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
    if (!zoom)
        mouse(port, QEvent::MouseButtonRelease, Qt::RightButton, plot.center());
    finish(state, times, 16);
}

void BM_ChartDayByDayZoomStep(benchmark::State &state)
{
    dayChartSteps(state, true);
}

void BM_ChartDayByDayMoveStep(benchmark::State &state)
{
    dayChartSteps(state, false);
}

} // namespace

BENCHMARK(BM_ChartDrawingPassWholeStore)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartOpenToFirstPaint)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("animate")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartRedrawAfterRangeChange)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartDayByDayZoomStep)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartDayByDayMoveStep)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Set before any benchmark builds a window, as the formats are shared by the whole process.
    DateFormat::setCurrent(fixFormats(DateFormats::fromLocale(QLocale())));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
