#pragma once

#include "output/ChartCounts.h"
#include "output/ChartRange.h"
#include "platform/AppContext.h"

#include <QDialog>

class CategoryTableModel;
class ChartView;
class QAbstractBarSeries;
class QAbstractSeries;
class QBarCategoryAxis;
class QBarSet;
class QCategoryAxis;
class QChart;
class QCheckBox;
class QFrame;
class QLineSeries;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QTableView;
class QTimer;
class QValueAxis;
class ShadowTitle;
class TaskStore;
struct Options;
struct WindowPlacement;

// "Chart of Activity": the dated tasks of a date range that pass the filter, done and not
// done, by day of the week, by half hour, over time and by category. Opened modally; the range,
// the animation choice and the placement are kept in the settings when it closes.
class TfrmChart : public QDialog
{
    Q_OBJECT
public:
    enum class Page { Week = 0, Hour, Day, Top, Categories };

    // rangeMemory: how the range dialog was last left, kept by the caller for this run.
    TfrmChart(const TaskStore &store, const Options &options, const AppContext &context,
              DateRangeChoice &rangeMemory, QWidget *parent = nullptr);
    ~TfrmChart() override;

    // "&Redraw": busy cursor, the drawing pass, the animation step.
    void Redraw();
    const ChartRange &range() const { return m_range; }
    // A new range from the range dialog: stored at once, then redrawn.
    void setRange(int startDay, int endDay);
    const ChartCounts &counts() const { return m_counts; }
    QChart *chart(Page page) const;
    ChartView *chartView(Page page) const;

    bool animating() const;
    // One 80 ms step of the opening animation.
    void animationTick();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void done(int result) override;

private:
    struct BarPage
    {
        ChartView *view = nullptr;
        QAbstractBarSeries *series = nullptr;
        QBarSet *done = nullptr, *notDone = nullptr;
        QBarCategoryAxis *categories = nullptr;
        QValueAxis *values = nullptr;
    };
    struct LinePage
    {
        ChartView *view = nullptr;
        QLineSeries *done = nullptr, *notDone = nullptr;
        QCategoryAxis *x = nullptr;
        QValueAxis *y = nullptr;
        QScrollBar *depth = nullptr;
        double marksFrom = 0, marksTo = 0, marksStep = 0;
    };

    QWidget *buildWeekPage();
    QWidget *buildHourPage();
    QWidget *buildDayPage();
    QWidget *buildTopPage();
    QWidget *buildCategoryPage();
    QWidget *buildBottomBar();
    void buildHints();
    QWidget *pageWithControls(ChartView *view, QScrollBar *depth, QCheckBox *done,
                              QCheckBox *notDone);
    QCheckBox *seriesBox(const QString &name, const QString &text, QAbstractSeries *series);
    QBarSet *barSet(const QString &label, const QColor &colour, Qt::Orientation orientation);
    QLineSeries *lineSeries(const QString &name, const QColor &colour);
    void setDepth(LinePage &page, int depth);

    void drawingPass();
    // The counts at a share of their height: the animation's growth, 1 when flat.
    void showValues(Page page, double share);
    void animationStep();
    void finishAnimation();
    void refreshMarks(LinePage &page);
    void refreshTicks(QValueAxis *axis, double pixels);
    void refreshPageAxes(Page page);
    void btDateRangeClick();
    static const WindowPlacement &placement();

    const TaskStore &m_store;
    const Options &m_options;
    AppContext m_context;
    DateRangeChoice &m_rangeMemory;
    ChartRange m_range;
    ChartCounts m_counts;
    bool m_shownOnce = false;
    bool m_saved = false;
    bool m_refreshing = false;

    QTimer *m_animation = nullptr;
    Page m_animated = Page::Week;
    int m_rotation = 360;
    int m_zoom = 100;

    ShadowTitle *lblTitle = nullptr;
    QTabWidget *pgcChart = nullptr;
    BarPage m_week, m_top;
    LinePage m_hour, m_day;
    QTableView *gridCat = nullptr;
    CategoryTableModel *m_categoryModel = nullptr;
    QPushButton *btRedraw = nullptr, *btDateRange = nullptr, *btHints = nullptr, *btClose = nullptr;
    QCheckBox *cbAnimate = nullptr;
    QFrame *pnlHints = nullptr;
};
