/*
 * Shows counts of done and not done tasks on four chart pages and in a category table, for a range
 * of days kept in the settings. The constructor builds empty pages; the first showEvent calls
 * Redraw, which counts the store into m_counts, sets the axis ranges and fills the series. From
 * then on showValues draws from m_counts at a given share of the full height, and a timer raises
 * that share to animate the page in view. Zooming and resizing only bring the axis marks up to
 * date through refreshPageAxes, without a new count. The range and the window's place are saved
 * when the dialog is done.
 */
#include "TfrmChart.h"

#include "output/CategoryTableModel.h"
#include "output/ChartView.h"
#include "output/TfrmSelectDateRange.h"
#include "platform/Clock.h"
#include "platform/DesktopColour.h"
#include "platform/Prompts.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "store/DateFormat.h"
#include "store/TaskStore.h"
#include "store/Utility.h"
#include "widgets/ShadowTitle.h"
#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>
#include <limits>

namespace {

const QString kMemChart = QStringLiteral("MemChart");
constexpr int kAnimationInterval = 80; // ms
constexpr int kMinDepth = 5, kMaxDepth = 70;
// In characters, with the ellipsis of a shortened name counted in.
constexpr int kLongestCategoryLabel = 32;

QChart *newChart()
{
    auto *chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignTop); // above the plot, never over the bars
    chart->setMargins(QMargins(4, 4, 8, 4));
    chart->setBackgroundRoundness(0);
    return chart;
}

// The smallest of 1, 2, 5, 10, 20, 50, ... whose marks stay at least minGap pixels apart.
double niceStep(double span, double pixels, double minGap)
{
    if (span <= 0 || pixels <= 0)
        return 1;
    // The span that minGap pixels cover. A span of 45 on 300 pixels with a gap of 28 gives 4.2,
    // and the first step not below it is 5. The search starts at 1, so no step is smaller than
    // that.
    const double raw = span * minGap / pixels;
    double step = 1;
    while (step < raw) {
        if (step * 2 >= raw)
            return step * 2;
        if (step * 5 >= raw)
            return step * 5;
        step *= 10;
    }
    return step;
}

// A round count above the highest one, so that no point sits on the top edge.
double roundedTop(int highest)
{
    if (highest <= 0)
        return 1;
    // Aims at about eight steps up to one above the highest count. For 23, 24 / 8 is 3, which
    // makes the step 5 and the top 25; for 7 the step is 1 and the top 8. With no counts the top
    // is 1, so that the axis still has a span.
    const double step = niceStep(highest + 1, 8, 1);
    return std::ceil((highest + 1) / step) * step;
}

// Sets a count axis from 0 to above the highest count. The marks are spaced for the new range
// first: a whole-number spacing left from a small range would make thousands of them.
void setCountRange(QValueAxis *axis, int highest)
{
    const double top = roundedTop(highest);
    axis->setTickInterval(std::max(1.0, top / 4));
    axis->setRange(0, top);
}

// Paints a point marker on a transparent ground: a square or a circle in the series' colour with a
// darker rim.
QImage markerImage(const QColor &colour, bool square, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(170), 1));
    p.setBrush(colour);
    // Half a pixel in from each edge, so that the one-pixel rim lies wholly inside the image.
    const QRectF box(0.5, 0.5, size - 1, size - 1);
    if (square)
        p.drawRect(box);
    else
        p.drawEllipse(box);
    return image;
}

// The line width standing for a depth in percent: the ribbon a line of that depth shows. The
// least depth draws the plain line, which is also the one that keeps 20 years smooth to move.
double depthWidth(int depth)
{
    // Runs evenly from 1 pixel at depth 5 to 14 pixels at depth 70.
    return 1.0 + (depth - kMinDepth) * 13.0 / (kMaxDepth - kMinDepth);
}

QString categoryLabel(const QString &category, const QStringList &taken)
{
    // A name of 33 characters or more keeps its first 31 and gets an ellipsis, 32 in all.
    QString label = category.size() > kLongestCategoryLabel
        ? category.left(kLongestCategoryLabel - 1) + QChar(0x2026)
        : category;
    // The axis keeps one bar per distinct label.
    const QString base = label;
    // Two long names can be cut to the same text: the second becomes "... #2", the third "... #3".
    // The number is added to the base each time, so the suffixes do not pile up.
    for (int n = 2; taken.contains(label); ++n)
        label = base + QStringLiteral(" #%1").arg(n);
    return label;
}

} // namespace

// Builds the whole window but counts nothing yet; that waits for the first show. The range is
// loaded before the body runs, because buildBottomBar sets the animation box from it.
TfrmChart::TfrmChart(const TaskStore &store, const Options &options, const AppContext &context,
                     DateRangeChoice &rangeMemory, QWidget *parent)
    : QDialog(parent)
    , m_store(store)
    , m_options(options)
    , m_context(context)
    , m_rangeMemory(rangeMemory)
    , m_range(ChartRange::load(context.settings, context.clock.today()))
{
    setObjectName(QStringLiteral("frmChart"));
    setWindowTitle(QStringLiteral("Chart of Activity"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(true);

    lblTitle = new ShadowTitle(QString());
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(toQFont(m_options.titleFont));

    pgcChart = new QTabWidget;
    pgcChart->setObjectName(QStringLiteral("pgcChart"));
    // The tabs must be added in the order of the Page values: showEvent and animationStep cast
    // between a tab index and a Page.
    pgcChart->addTab(buildWeekPage(), QStringLiteral("Day of week"));
    pgcChart->addTab(buildHourPage(), QStringLiteral("Hour of day"));
    pgcChart->addTab(buildDayPage(), QStringLiteral("Day by day"));
    pgcChart->addTab(buildTopPage(), QStringLiteral("Top 10 Categories"));
    pgcChart->addTab(buildCategoryPage(), QStringLiteral("Category list"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 0, 4);
    layout->setSpacing(4);
    auto *titleRow = new QHBoxLayout;
    titleRow->addStretch(1);
    titleRow->addWidget(lblTitle);
    titleRow->addStretch(1);
    layout->addLayout(titleRow);
    layout->addWidget(pgcChart, 1);
    layout->addWidget(buildBottomBar());
    buildHints();

    m_animation = new QTimer(this);
    m_animation->setInterval(kAnimationInterval);
    connect(m_animation, &QTimer::timeout, this, &TfrmChart::animationTick);
    // Connected only now, because adding the first tab already changes the current one, and
    // animationStep needs both the timer and the animation box.
    connect(pgcChart, &QTabWidget::currentChanged, this, [this] { animationStep(); });

    placement().restore(this, m_context.settings, QSize(480, 360));
}

// Runs while the child widgets still exist, so m_top.series can be asked which sets it holds.
// Those sets go with the series; deleting them here as well would free them twice.
TfrmChart::~TfrmChart()
{
    // A bar set taken out of its series by its box belongs to no one.
    for (QBarSet *set : {m_top.done, m_top.notDone}) {
        if (!m_top.series->barSets().contains(set))
            delete set;
    }
}

// Null for the category page, which is a table and has no chart.
QChart *TfrmChart::chart(Page page) const
{
    ChartView *view = chartView(page);
    return view ? view->chart() : nullptr;
}

ChartView *TfrmChart::chartView(Page page) const
{
    switch (page) {
    case Page::Week:
        return m_week.view;
    case Page::Hour:
        return m_hour.view;
    case Page::Day:
        return m_day.view;
    case Page::Top:
        return m_top.view;
    case Page::Categories:
        break;
    }
    return nullptr;
}

// Makes a bar set without values; drawingPass gives it its slots. The orientation is that of the
// bars, and the shading runs across their thickness: left to right on upright bars, top to bottom
// on lying ones.
QBarSet *TfrmChart::barSet(const QString &label, const QColor &colour, Qt::Orientation orientation)
{
    auto *set = new QBarSet(label);
    // Gradient bars: each bar shades from light to the full colour.
    QLinearGradient gradient(0, 0, orientation == Qt::Vertical ? 1 : 0,
                             orientation == Qt::Vertical ? 0 : 1);
    // Makes the gradient's 0 to 1 span each bar's own box, so one brush serves bars of any size
    // and place.
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, colour.lighter(150));
    gradient.setColorAt(0.45, colour);
    gradient.setColorAt(1, colour.darker(135));
    set->setBrush(gradient);
    set->setPen(QPen(colour.darker(170), 1));
    return set;
}

// The series has no owner until it is added to a chart, which then takes it over.
QLineSeries *TfrmChart::lineSeries(const QString &name, const QColor &colour)
{
    auto *series = new QLineSeries;
    series->setName(name);
    series->setColor(colour);
    return series;
}

QCheckBox *TfrmChart::seriesBox(const QString &name, const QString &text, QAbstractSeries *series)
{
    auto *box = new QCheckBox(text);
    box->setObjectName(name);
    box->setChecked(true);
    // Hiding a series leaves its points and the axis range alone, so the other line keeps its
    // scale.
    connect(box, &QCheckBox::toggled, series, &QAbstractSeries::setVisible);
    return box;
}

// Puts a chart above its row of controls. depth may be null, as on the top ten page, which has no
// lines to widen.
QWidget *TfrmChart::pageWithControls(ChartView *view, QScrollBar *depth, QCheckBox *done,
                                     QCheckBox *notDone)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(2);
    layout->addWidget(view, 1);
    auto *controls = new QHBoxLayout;
    controls->setContentsMargins(5, 0, 5, 0);
    controls->setSpacing(5);
    if (depth)
        controls->addWidget(depth);
    controls->addWidget(done);
    controls->addWidget(notDone);
    controls->addStretch(1);
    layout->addLayout(controls);
    return page;
}

QWidget *TfrmChart::buildWeekPage()
{
    const QColor done = fromDesktopColour(m_options.doneColorBG);
    const QColor notDone = fromDesktopColour(m_options.notDoneColorBG);
    QChart *chart = newChart();
    m_week.done = barSet(QStringLiteral("Done"), done, Qt::Vertical);
    m_week.notDone = barSet(QStringLiteral("Not Done"), notDone, Qt::Vertical);
    auto *series = new QBarSeries;
    series->append(m_week.done);
    series->append(m_week.notDone);
    m_week.series = series;
    chart->addSeries(series);
    m_week.categories = new QBarCategoryAxis;
    // The labels must come in the order of the seven slots that showValues fills for this page.
    m_week.categories->append(ChartCounts::weekdayLabels());
    m_week.values = new QValueAxis;
    m_week.values->setTitleText(QStringLiteral("Frequency"));
    m_week.values->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(m_week.categories, Qt::AlignBottom);
    chart->addAxis(m_week.values, Qt::AlignLeft);
    series->attachAxis(m_week.categories);
    series->attachAxis(m_week.values);
    m_week.view = new ChartView(chart);
    m_week.view->setObjectName(QStringLiteral("chartWeek"));
    // The marks depend on both the visible range and the size of the plot, so a zoom or move and a
    // change of the plot area each work them out again.
    connect(m_week.view, &ChartView::rangesChanged, this, [this] { refreshPageAxes(Page::Week); });
    connect(chart, &QChart::plotAreaChanged, this, [this] { refreshPageAxes(Page::Week); });
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_week.view);
    return page;
}

// Widens both lines of a page and, where points are shown, redraws their markers to match. The pen
// is copied, changed and set back, so that it keeps its colour.
void TfrmChart::setDepth(LinePage &page, int depth)
{
    const double width = depthWidth(depth);
    for (QLineSeries *series : {page.done, page.notDone}) {
        QPen pen = series->pen();
        pen.setWidthF(width);
        series->setPen(pen);
    }
    if (page.done->pointsVisible()) {
        // Markers stay larger than the line they sit on: 7 pixels at the least depth, where the
        // line is 1 wide, and 19 at the greatest, where it is 14.
        const int size = std::max(7, static_cast<int>(std::lround(width)) + 5);
        page.done->setLightMarker(markerImage(page.done->color(), true, size));
        page.notDone->setLightMarker(markerImage(page.notDone->color(), false, size));
        page.done->setMarkerSize(size);
        page.notDone->setMarkerSize(size);
    }
}

QWidget *TfrmChart::buildHourPage()
{
    QChart *chart = newChart();
    m_hour.done = lineSeries(QStringLiteral("Done"), fromDesktopColour(m_options.doneColorBG));
    m_hour.notDone
        = lineSeries(QStringLiteral("Not done"), fromDesktopColour(m_options.notDoneColorBG));
    chart->addSeries(m_hour.done);
    chart->addSeries(m_hour.notDone);
    m_hour.x = new QCategoryAxis;
    // Puts each label at its mark. By default a category axis centres the label in the stretch
    // between two marks, which would show a time beside its place.
    m_hour.x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_hour.x->setRange(0, ChartCounts::kHalfHours);
    m_hour.y = new QValueAxis;
    m_hour.y->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(m_hour.x, Qt::AlignBottom);
    chart->addAxis(m_hour.y, Qt::AlignLeft);
    for (QLineSeries *s : {m_hour.done, m_hour.notDone}) {
        s->attachAxis(m_hour.x);
        s->attachAxis(m_hour.y);
    }
    m_hour.view = new ChartView(chart);
    m_hour.view->setObjectName(QStringLiteral("chartHour"));

    m_hour.depth = new QScrollBar(Qt::Horizontal);
    m_hour.depth->setObjectName(QStringLiteral("sbDepthHour"));
    m_hour.depth->setRange(kMinDepth, kMaxDepth);
    m_hour.depth->setValue(kMinDepth);
    m_hour.depth->setFixedWidth(120);
    m_hour.depth->setToolTip(QStringLiteral("3-D depth"));
    connect(m_hour.depth, &QScrollBar::valueChanged, this,
            [this](int depth) { setDepth(m_hour, depth); });
    // Called directly, because the scroll bar got its value before it was connected and so sent no
    // signal.
    setDepth(m_hour, kMinDepth);
    connect(m_hour.view, &ChartView::rangesChanged, this, [this] { refreshPageAxes(Page::Hour); });
    connect(chart, &QChart::plotAreaChanged, this, [this] { refreshPageAxes(Page::Hour); });
    return pageWithControls(
        m_hour.view, m_hour.depth,
        seriesBox(QStringLiteral("cbDoneHour"), QStringLiteral("Done"), m_hour.done),
        seriesBox(QStringLiteral("cbNotDoneHour"), QStringLiteral("Not done"), m_hour.notDone));
}

QWidget *TfrmChart::buildDayPage()
{
    QChart *chart = newChart();
    m_day.notDone
        = lineSeries(QStringLiteral("Not Done"), fromDesktopColour(m_options.notDoneColorBG));
    m_day.done = lineSeries(QStringLiteral("Done"), fromDesktopColour(m_options.doneColorBG));
    for (QLineSeries *s : {m_day.notDone, m_day.done}) {
        // Must come before setDepth further down, which makes markers only for series that show
        // their points.
        s->setPointsVisible(true);
        chart->addSeries(s);
    }
    m_day.x = new QCategoryAxis;
    m_day.x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_day.x->setLabelsAngle(0);
    m_day.y = new QValueAxis;
    m_day.y->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(m_day.x, Qt::AlignBottom);
    chart->addAxis(m_day.y, Qt::AlignLeft);
    for (QLineSeries *s : {m_day.notDone, m_day.done}) {
        s->attachAxis(m_day.x);
        s->attachAxis(m_day.y);
    }
    m_day.view = new ChartView(chart);
    m_day.view->setObjectName(QStringLiteral("chartDay"));

    m_day.depth = new QScrollBar(Qt::Horizontal);
    m_day.depth->setObjectName(QStringLiteral("sbDepthDay"));
    m_day.depth->setRange(kMinDepth, kMaxDepth);
    m_day.depth->setValue(kMinDepth);
    m_day.depth->setFixedWidth(120);
    m_day.depth->setToolTip(QStringLiteral("3-D depth"));
    connect(m_day.depth, &QScrollBar::valueChanged, this,
            [this](int depth) { setDepth(m_day, depth); });
    // Also makes the first markers, a square for done and a circle for not done.
    setDepth(m_day, kMinDepth);
    connect(m_day.view, &ChartView::rangesChanged, this, [this] { refreshPageAxes(Page::Day); });
    connect(chart, &QChart::plotAreaChanged, this, [this] { refreshPageAxes(Page::Day); });
    return pageWithControls(
        m_day.view, m_day.depth,
        seriesBox(QStringLiteral("cbDoneDay"), QStringLiteral("Done"), m_day.done),
        seriesBox(QStringLiteral("cbNotDoneDay"), QStringLiteral("Not done"), m_day.notDone));
}

QWidget *TfrmChart::buildTopPage()
{
    QChart *chart = newChart();
    m_top.done
        = barSet(QStringLiteral("Done"), fromDesktopColour(m_options.doneColorBG), Qt::Horizontal);
    m_top.notDone = barSet(QStringLiteral("Not done"), fromDesktopColour(m_options.notDoneColorBG),
                           Qt::Horizontal);
    auto *series = new QHorizontalBarSeries;
    series->append(m_top.done);
    series->append(m_top.notDone);
    m_top.series = series;
    chart->addSeries(series);
    m_top.categories = new QBarCategoryAxis;
    // Names are shortened here, to a length that fits; the axis would make "..." of them in a
    // short window.
    m_top.categories->setTruncateLabels(false);
    m_top.values = new QValueAxis;
    m_top.values->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(m_top.categories, Qt::AlignLeft);
    chart->addAxis(m_top.values, Qt::AlignBottom);
    series->attachAxis(m_top.categories);
    series->attachAxis(m_top.values);
    m_top.view = new ChartView(chart);
    m_top.view->setObjectName(QStringLiteral("chartTop"));
    connect(m_top.view, &ChartView::rangesChanged, this, [this] { refreshPageAxes(Page::Top); });
    connect(chart, &QChart::plotAreaChanged, this, [this] { refreshPageAxes(Page::Top); });

    // Each box shows or hides its bars.
    auto *done = new QCheckBox(QStringLiteral("Done"));
    done->setObjectName(QStringLiteral("cbDoneTop"));
    done->setChecked(true);
    auto *notDone = new QCheckBox(QStringLiteral("Not done"));
    notDone->setObjectName(QStringLiteral("cbNotDoneTop"));
    notDone->setChecked(true);
    // Takes out all sets and puts back the ticked ones, so that done comes before not done
    // whatever the order of clicks. A set left out is still reached through m_top, so showValues
    // goes on filling it, and it has the right values when it comes back.
    const auto showSets = [this, done, notDone] {
        // A bar set cannot hide alone: the shown sets are the series' sets.
        for (QBarSet *set : m_top.series->barSets())
            m_top.series->take(set);
        if (done->isChecked())
            m_top.series->append(m_top.done);
        if (notDone->isChecked())
            m_top.series->append(m_top.notDone);
    };
    connect(done, &QCheckBox::toggled, this, showSets);
    connect(notDone, &QCheckBox::toggled, this, showSets);
    return pageWithControls(m_top.view, nullptr, done, notDone);
}

QWidget *TfrmChart::buildCategoryPage()
{
    m_categoryModel = new CategoryTableModel(this);
    gridCat = new QTableView;
    gridCat->setObjectName(QStringLiteral("gridCat"));
    gridCat->setModel(m_categoryModel);
    gridCat->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridCat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridCat->verticalHeader()->hide();
    // The first column takes the width that is left over; the other three are as wide as their
    // contents.
    gridCat->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c <= 3; ++c)
        gridCat->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    // The drawing pass leaves the table sorted by "Done", most first.
    gridCat->horizontalHeader()->setSortIndicator(CategoryTableModel::Done, Qt::DescendingOrder);
    // Enabling sorting sorts at once by the indicator, which is why the indicator is set first.
    gridCat->setSortingEnabled(true);
    return gridCat;
}

QWidget *TfrmChart::buildBottomBar()
{
    const auto button = [](const QString &name, const QString &text, const QString &hint) {
        auto *b = new QPushButton(text);
        b->setObjectName(name);
        b->setToolTip(hint);
        // Without this, a push button in a dialog can become the default one and react to Enter.
        b->setAutoDefault(false);
        return b;
    };
    btRedraw = button(QStringLiteral("btRedraw"), QStringLiteral("&Redraw"),
                      QStringLiteral("Redraw screen"));
    btDateRange = button(QStringLiteral("btDateRange"), QStringLiteral("&Date Range"),
                         QStringLiteral("Select range of dates"));
    cbAnimate = new QCheckBox(QStringLiteral("&Animate?"));
    cbAnimate->setObjectName(QStringLiteral("cbAnimate"));
    cbAnimate->setChecked(m_range.animate);
    btHints = button(QStringLiteral("btHints"), QStringLiteral("&Hints"),
                     QStringLiteral("Hints on graph scroll/zoom"));
    btClose = button(QStringLiteral("btClose"), QStringLiteral("&Close"),
                     QStringLiteral("Return to Oriel"));

    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("pnlBottom"));
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 5, 0);
    layout->setSpacing(5);
    layout->addWidget(btRedraw);
    layout->addWidget(btDateRange);
    layout->addSpacing(6);
    layout->addWidget(cbAnimate);
    layout->addStretch(1);
    layout->addWidget(btHints);
    layout->addWidget(btClose);

    connect(btRedraw, &QPushButton::clicked, this, &TfrmChart::Redraw);
    connect(btDateRange, &QPushButton::clicked, this, &TfrmChart::btDateRangeClick);
    // Uses clicked, which code setting the box does not send. Ticking the box starts a run at
    // once; clearing it starts none, and a run under way goes on to its end.
    connect(cbAnimate, &QCheckBox::clicked, this, [this] {
        m_range.animate = cbAnimate->isChecked();
        animationStep();
    });
    connect(btHints, &QPushButton::clicked, this, [this] {
        // The panel is in no layout, so it is sized and centred by hand each time it opens.
        // Raising it puts it over the tabs, and the focus on its button lets the keyboard close
        // it.
        pnlHints->adjustSize();
        pnlHints->move((width() - pnlHints->width()) / 2, (height() - pnlHints->height()) / 2);
        pnlHints->show();
        pnlHints->raise();
        pnlHints->findChild<QPushButton *>(QStringLiteral("btHintsOK"))->setFocus();
    });
    connect(btClose, &QPushButton::clicked, this, &QDialog::accept);
    return bar;
}

// Builds the hint panel as a child of the dialog outside its layout, so that it floats over the
// charts without moving anything. It stays hidden until the Hints button shows it.
void TfrmChart::buildHints()
{
    pnlHints = new QFrame(this);
    pnlHints->setObjectName(QStringLiteral("pnlHints"));
    pnlHints->setFrameShape(QFrame::Box);
    pnlHints->setFrameShadow(QFrame::Raised);
    pnlHints->setLineWidth(2);
    pnlHints->setAutoFillBackground(true);
    auto *title = new QLabel(QStringLiteral("Graph Zoom/Navigation Hints"));
    title->setObjectName(QStringLiteral("lblHintsTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);
    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("btHintsOK"));
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, pnlHints, &QWidget::hide);

    auto *layout = new QVBoxLayout(pnlHints);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(title);
    layout->addSpacing(6);
    for (const QString &line :
         {QStringLiteral("Left click and drag mouse from upper left to lower right to zoom"),
          QStringLiteral("Right click and drag mouse to move graph"),
          QStringLiteral("Left click and drag mouse from lower right to upper left to reset")})
        layout->addWidget(new QLabel(line));
    layout->addSpacing(6);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    pnlHints->hide();
}

void TfrmChart::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A later show, such as after hiding the window, keeps the chosen tab and the counts.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    lblTitle->applyShadowRule(m_options.shadows);
    // Signals are held back so that choosing the first tab does not start an animation before
    // there are counts; Redraw starts it afterwards.
    pgcChart->blockSignals(true);
    pgcChart->setCurrentIndex(static_cast<int>(Page::Week));
    pgcChart->blockSignals(false);
    Redraw();
}

void TfrmChart::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Keeps an open hint panel in the middle; a hidden one is centred when it is next shown.
    if (pnlHints && pnlHints->isVisible())
        pnlHints->move((width() - pnlHints->width()) / 2, (height() - pnlHints->height()) / 2);
}

// Counts the store afresh and draws everything at full height, then lets the page in view grow
// again if animation is on. The order matters: animationStep scales the counts that drawingPass
// has just made.
void TfrmChart::Redraw()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    drawingPass();
    animationStep();
    QApplication::restoreOverrideCursor();
}

void TfrmChart::drawingPass()
{
    // Must come before the new count. Ending a run writes full values from m_counts into the
    // existing slots, and a new top ten of another length would not match the slots of the old
    // one.
    finishAnimation();
    m_counts
        = ChartCounts::count(m_store, m_range.start, m_range.end, m_context.clock.now().time());
    lblTitle->setText(m_counts.title);

    // The value axes are fixed to the full counts, so that the animation grows into them.
    int weekTop = 0;
    // The weekday counts are read from index 1 to 7, not from 0.
    for (int k = 1; k <= 7; ++k)
        weekTop = std::max({weekTop, m_counts.weekDone[k], m_counts.weekNotDone[k]});
    int hourTop = 0;
    for (int j = 0; j < ChartCounts::kHalfHours; ++j)
        hourTop = std::max({hourTop, m_counts.halfHourDone[j], m_counts.halfHourNotDone[j]});
    int dayTop = 0;
    // Start the wrong way round, so that any point corrects both and an empty chart can be told by
    // first being above last.
    int firstDay = std::numeric_limits<int>::max(), lastDay = std::numeric_limits<int>::min();
    for (const auto *points : {&m_counts.dayDone, &m_counts.dayNotDone}) {
        for (const ChartPoint &p : *points) {
            dayTop = std::max(dayTop, p.count);
            firstDay = std::min(firstDay, p.day);
            lastDay = std::max(lastDay, p.day);
        }
    }
    // Without any points the axis shows the chosen range instead; the maximum keeps its end from
    // lying before its start.
    if (firstDay > lastDay) {
        firstDay = m_range.start;
        lastDay = std::max(m_range.end, m_range.start);
    }
    // A little room either side, so that the first and last points are not cut in half.
    const int pad = std::max(1, (lastDay - firstDay) / 100);
    int topTop = 0;
    for (const ChartCategory &c : m_counts.topTen)
        topTop = std::max({topTop, c.done, c.notDone});

    setCountRange(m_week.values, weekTop);
    // Set again on each pass, as zooming or moving may have changed it.
    m_hour.x->setRange(0, ChartCounts::kHalfHours);
    setCountRange(m_hour.y, hourTop);
    m_day.x->setRange(firstDay - pad, lastDay + pad);
    setCountRange(m_day.y, dayTop);

    // Top ten: the leader at the top of the chart.
    for (QBarSet *set : {m_top.done, m_top.notDone})
        set->remove(0, set->count());
    m_top.categories->clear();
    QStringList labels;
    // Slot 0 of the axis is at the bottom, so the list is walked from its end. Each label gets a
    // zero in both sets, because showValues replaces values and needs a slot to exist.
    for (auto it = m_counts.topTen.rbegin(); it != m_counts.topTen.rend(); ++it) {
        labels << categoryLabel(it->category, labels);
        *m_top.done << 0;
        *m_top.notDone << 0;
    }
    if (!labels.isEmpty())
        m_top.categories->append(labels);
    setCountRange(m_top.values, topTop);

    // The week always has seven slots, so they are made on the first pass and reused afterwards.
    for (QBarSet *set : {m_week.done, m_week.notDone}) {
        if (set->count() != 7) {
            set->remove(0, set->count());
            for (int k = 0; k < 7; ++k)
                *set << 0;
        }
    }

    m_categoryModel->setRows(m_counts.categories);
    // A redraw goes back to sorting by done, most first, even if the user had picked another
    // column.
    gridCat->horizontalHeader()->setSortIndicator(CategoryTableModel::Done, Qt::DescendingOrder);

    // The values go in first, then the marks are fitted to the new ranges, and last the view is
    // told to remember those ranges, so that it does not keep ones from before the count.
    for (Page page : {Page::Week, Page::Hour, Page::Day, Page::Top}) {
        showValues(page, 1);
        refreshPageAxes(page);
        chartView(page)->rememberRanges();
    }
}

// Writes a page's counts into its series, multiplied by share: 1 shows them in full, and a count
// of 9 at 0.33 stands at 2.97. Bars are replaced in place, so drawingPass must have made their
// slots. The axes are left alone, which is what makes the values seem to grow.
void TfrmChart::showValues(Page page, double share)
{
    const auto scaled = [share](int count) { return count * share; };
    switch (page) {
    case Page::Week:
        // Weekday k goes to slot k - 1, as bar slots count from 0.
        for (int k = 1; k <= 7; ++k) {
            m_week.done->replace(k - 1, scaled(m_counts.weekDone[k]));
            m_week.notDone->replace(k - 1, scaled(m_counts.weekNotDone[k]));
        }
        break;
    case Page::Hour: {
        // The points are gathered first and replaced in one call, so the chart updates once for
        // each line and not once for each of its points.
        QList<QPointF> done, notDone;
        done.reserve(ChartCounts::kHalfHours);
        notDone.reserve(ChartCounts::kHalfHours);
        for (int j = 0; j < ChartCounts::kHalfHours; ++j) {
            done.append(QPointF(j, scaled(m_counts.halfHourDone[j])));
            notDone.append(QPointF(j, scaled(m_counts.halfHourNotDone[j])));
        }
        m_hour.done->replace(done);
        m_hour.notDone->replace(notDone);
        break;
    }
    case Page::Day: {
        const auto points = [&](const std::vector<ChartPoint> &from) {
            QList<QPointF> list;
            list.reserve(static_cast<qsizetype>(from.size()));
            for (const ChartPoint &p : from)
                list.append(QPointF(p.day, scaled(p.count)));
            return list;
        };
        m_day.done->replace(points(m_counts.dayDone));
        m_day.notDone->replace(points(m_counts.dayNotDone));
        break;
    }
    case Page::Top: {
        const int n = static_cast<int>(m_counts.topTen.size());
        for (int i = 0; i < n; ++i) {
            // Mirrors the reversed labels of drawingPass: with ten entries, slot 0 at the bottom
            // takes entry 9 and slot 9 at the top takes the leader.
            const ChartCategory &c = m_counts.topTen[static_cast<size_t>(n - 1 - i)];
            m_top.done->replace(i, scaled(c.done));
            m_top.notDone->replace(i, scaled(c.notDone));
        }
        break;
    }
    case Page::Categories:
        break;
    }
}

bool TfrmChart::animating() const
{
    return m_animation->isActive();
}

// Stops a run and leaves its page at full values; does nothing when no run is under way, so it can
// be called at any time.
void TfrmChart::finishAnimation()
{
    if (!m_animation->isActive())
        return;
    m_animation->stop();
    m_rotation = 360;
    m_zoom = 100;
    showValues(m_animated, 1);
}

void TfrmChart::animationStep()
{
    // The opening turn of the charts becomes a growth of the values from a third of their
    // height, in the same steps and time.
    if (!cbAnimate->isChecked())
        return;
    // Ends a run on the page just left, which would otherwise stay at part height once m_animated
    // names another page.
    finishAnimation();
    const auto page = static_cast<Page>(pgcChart->currentIndex());
    // The table has no values to grow, so no run is started for it.
    if (page == Page::Categories)
        return;
    // The ticks go by this and not by the current tab: with the box cleared, a change of tab
    // leaves the old run going on its own page.
    m_animated = page;
    m_rotation = 270;
    m_zoom = 33;
    showValues(page, m_zoom / 100.0);
    m_animation->start();
}

void TfrmChart::animationTick()
{
    if (!m_animation->isActive())
        return;
    // From 270 by 4 the end is reached on the 23rd tick, about 1.8 seconds at 80 ms each. The
    // share goes from 33 by 3 to 99 percent on the 22nd, and finishAnimation sets the last step to
    // exactly full.
    m_rotation += 4;
    m_zoom += 3;
    if (m_rotation >= 360) {
        finishAnimation();
        return;
    }
    showValues(m_animated, m_zoom / 100.0);
}

// Spaces a count axis for its visible range and for its length in pixels, with marks at least 28
// pixels apart. A range of 0 to 25 on 300 pixels needs at least 2.3 between marks and so gets one
// every 5.
void TfrmChart::refreshTicks(QValueAxis *axis, double pixels)
{
    // Whole-number marks, as many as fit; before the chart has its size, none are worked out.
    if (pixels < 60)
        return;
    const double step = std::max(1.0, niceStep(axis->max() - axis->min(), pixels, 28));
    axis->setTickType(QValueAxis::TicksDynamic);
    // Marks stand at multiples of the step counted from 0, so moving the chart does not shift them
    // to odd values.
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
    axis->setMinorTickCount(0);
}

// Chooses and places the labels of a time axis, in days or in half hours, for the range in view.
// It takes the smallest step at which labels do not touch, and rebuilds the axis only when the
// marks it holds no longer serve.
void TfrmChart::refreshMarks(LinePage &page)
{
    QCategoryAxis *axis = page.x;
    const double min = axis->min(), max = axis->max();
    const double pixels = page.view->chart()->plotArea().width();
    // Before the chart is laid out there is no width to divide by.
    if (max <= min || pixels <= 0)
        return;
    const QFontMetrics metrics(axis->labelsFont());
    const bool dates = &page == &m_day;
    // The room one label needs, measured on a sample date or time, with three characters added as
    // a gap.
    const double labelWidth
        = metrics.horizontalAdvance(
              dates ? DateFormat::format(QStringLiteral("dd/mmm/yyyy"), QDate(2000, 12, 28))
                    : ChartCounts::halfHourLabel(47))
        + metrics.averageCharWidth() * 3;
    const double perUnit = pixels / (max - min);
    double step = 1;
    if (dates) {
        // A mark every 7 days, thinned to every 14, 21, ... days where marks would collide,
        // counted from the first day of the range so that they stay on the same dates.
        step = 7 * std::max(1.0, std::ceil(labelWidth / (7 * perUnit)));
    } else {
        // Steps in half hours, from 30 minutes to a whole day. At 16.7 pixels each and labels 50
        // wide, 1 and 2 are too narrow and 4 is taken, a mark every two hours. If none is wide
        // enough, the last one stands.
        for (const double s : {1.0, 2.0, 4.0, 6.0, 8.0, 12.0, 24.0, 48.0}) {
            step = s;
            if (s * perUnit >= labelWidth)
                break;
        }
    }
    const double anchor = dates ? m_range.start : 0;
    // The first mark at or after the left edge on the grid counted from the anchor: with anchor
    // 100, step 7 and an edge at 110 it is 114.
    const double first = anchor + std::ceil((min - anchor) / step) * step;
    // The same first mark and step, with the right edge still within reach, mean the same labels,
    // so small moves cost no rebuild.
    if (first == page.marksFrom && step == page.marksStep && max <= page.marksTo)
        return;
    std::vector<std::pair<QString, double>> marks;
    // A label is centred on its mark: one too near an edge would be cut off.
    const double margin = labelWidth / 2 / perUnit;
    for (double at = first; at <= max; at += step) {
        if (at < min + margin || at > max - margin)
            continue;
        if (!dates && at >= ChartCounts::kHalfHours)
            break; // 48 would repeat the label of 0
        marks.emplace_back(dates ? DateFormat::format(QStringLiteral("dd/mmm/yyyy"),
                                                      dateOfDay(static_cast<int>(at)))
                                 : ChartCounts::halfHourLabel(static_cast<int>(at)),
                           at);
    }
    // The axis lays itself out again after each change it announces: only the last one is
    // announced.
    axis->blockSignals(true);
    for (const QString &label : axis->categoriesLabels())
        axis->remove(label);
    // Each category runs from the end of the one before it; the first needs a start below its own
    // mark, here one step back.
    axis->setStartValue(first - step);
    for (size_t i = 0; i + 1 < marks.size(); ++i)
        axis->append(marks[i].first, marks[i].second);
    axis->blockSignals(false);
    if (!marks.empty())
        axis->append(marks.back().first, marks.back().second);
    else
        axis->setStartValue(first); // announces the emptied axis
    const double last = marks.empty() ? first : marks.back().second;
    // Kept for the early return above. The next mark would stand at last + step, so up to there a
    // longer range needs no new label.
    page.marksFrom = first;
    page.marksStep = step;
    page.marksTo = last + step;
    // Appending can stretch the axis; the view keeps the range it had.
    if (axis->min() != min || axis->max() != max)
        axis->setRange(min, max);
}

// Fits the marks of one page to its range and plot size. Changing marks or fonts can change the
// plot area, whose signal leads back here; m_refreshing stops that second call, which could
// otherwise go on without end.
void TfrmChart::refreshPageAxes(Page page)
{
    if (m_refreshing)
        return;
    m_refreshing = true;
    switch (page) {
    case Page::Week:
        refreshTicks(m_week.values, m_week.view->chart()->plotArea().height());
        break;
    case Page::Hour:
        refreshMarks(m_hour);
        refreshTicks(m_hour.y, m_hour.view->chart()->plotArea().height());
        break;
    case Page::Day:
        refreshMarks(m_day);
        refreshTicks(m_day.y, m_day.view->chart()->plotArea().height());
        break;
    case Page::Top: {
        // Labels along the bottom stand side by side and need more room than stacked ones:
        // dividing the width by 2.5 turns the gap of 28 pixels into 70.
        refreshTicks(m_top.values, m_top.view->chart()->plotArea().width() / 2.5);
        // Names taller than their rows would run into each other: a short window gets a
        // smaller font.
        const int rows = std::max(1, static_cast<int>(m_top.categories->count()));
        const double rowHeight = m_top.view->chart()->plotArea().height() / rows;
        // Starts from the view's own font each time, so that the names grow back when the window
        // does.
        QFont font = m_top.view->font();
        // Goes down by half points until a name and 2 pixels fit the row, and stops at about 6
        // points even if they do not.
        while (font.pointSizeF() > 6 && QFontMetricsF(font).height() + 2 > rowHeight)
            font.setPointSizeF(font.pointSizeF() - 0.5);
        // Sets the font only when it differs, which spares the chart a new layout.
        if (rowHeight > 0 && font != m_top.categories->labelsFont())
            m_top.categories->setLabelsFont(font);
        break;
    }
    case Page::Categories:
        break;
    }
    m_refreshing = false;
}

// Asks for a new range, starting from the present one. Cancelling leaves both the range and the
// remembered choice as they were.
void TfrmChart::btDateRangeClick()
{
    TfrmSelectDateRange dialog(dateOfDay(m_range.start), dateOfDay(m_range.end), m_rangeMemory,
                               m_context.clock, m_options.shadows, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_rangeMemory = dialog.choice();
    setRange(dayNumber(dialog.range().start), dayNumber(dialog.range().end));
}

// Takes day numbers, stores them with the state of the animation box and redraws. When saving
// fails the user is told, but the chart still shows the new range.
void TfrmChart::setRange(int startDay, int endDay)
{
    m_range.start = startDay;
    m_range.end = endDay;
    m_range.animate = cbAnimate->isChecked();
    if (!m_range.save(m_context.settings))
        m_context.prompts.error(QStringLiteral("The chart's date range could not be saved in %1.")
                                    .arg(m_context.settings.location()));
    Redraw();
}

// One description used for both restoring and saving, so that the two work on the same settings
// section.
const WindowPlacement &TfrmChart::placement()
{
    static const WindowPlacement place {
        .section = kMemChart, .maximizedKey = "Maximized", .defaultMargin = 200};
    return place;
}

// Accepting, rejecting and closing a dialog all pass through here, so this is where the settings
// are saved; m_saved keeps a second call from doing it again.
void TfrmChart::done(int result)
{
    if (!m_saved) {
        m_saved = true;
        finishAnimation();
        m_range.animate = cbAnimate->isChecked();
        // Both saves are carried out before either result is looked at, so one failing does not
        // skip the other, and the user gets a single message.
        const bool rangeSaved = m_range.save(m_context.settings);
        const bool placementSaved = placement().save(this, m_context.settings);
        if (!rangeSaved || !placementSaved)
            m_context.prompts.error(QStringLiteral("The chart settings could not be saved in %1.")
                                        .arg(m_context.settings.location()));
    }
    QDialog::done(result);
}
