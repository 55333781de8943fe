/*
 * Links the filter window to the rest of the main window and keeps the signs of active filtering
 * in step with it. setWindow() hands the window's filter to the store and the task commands, wires
 * its signals and enables the commands that open it. Until then open() does nothing and on() is
 * false. open() runs the window modally and then refreshes the indicators.
 */
#include "mainwindow/FilterCommand.h"

#include "filters/TaskFilter.h"
#include "filters/TfrmFilter.h"
#include "mainwindow/MainIcons.h"
#include "mainwindow/TfrmMain.h"
#include "store/RowFilter.h"

#include <QAction>
#include <QToolButton>

namespace {

const QColor kFiltersOnPanel(0xF8, 0xFC, 0xC9);

} // namespace

FilterCommand::FilterCommand(TfrmMain &main, QToolButton &button, QWidget &titlePanel)
    : m_main(main)
    , m_button(button)
    , m_titlePanel(titlePanel)
{
}

void FilterCommand::setWindow(TfrmFilter *window)
{
    m_window = window;
    if (!window)
        return;
    // Points at the window's own filter object, so on() follows later changes without another call
    // here.
    m_filter = &window->filter();
    m_main.store().setFilter(m_filter);
    m_main.commands().setFilter(m_filter);
    QObject::connect(window, &TfrmFilter::choicesSaved, &m_main, [this] {
        m_main.colorAllCalendars();
        m_main.readSelectedDate();
    });
    QObject::connect(window, &TfrmFilter::helpRequested, &m_main,
                     [this](int topic) { m_main.showHelp(topic); });
    for (const QString &name : {QStringLiteral("Filters1"), QStringLiteral("btFilter")})
        m_main.enableCommand(name, [this] { open(); });
    const Options &o = m_main.options();
    window->applyTitleFont(o.titleFont, o.shadows);
    window->setDoneColours(o.doneColorFG, o.doneColorBG);
    window->setNotDoneColours(o.notDoneColorFG, o.notDoneColorBG);
    // Filters may already be on when the window arrives, so the indicators are set at once.
    showIndicators();
}

bool FilterCommand::on() const
{
    return m_filter && m_filter->FiltersOn();
}

void FilterCommand::open()
{
    if (!m_window)
        return;
    m_window->exec();
    showIndicators();
}

void FilterCommand::showIndicators()
{
    const bool filtersOn = on();
    if (QAction *filters = m_main.action(QStringLiteral("Filters1")))
        filters->setText(filtersOn ? QStringLiteral("FILTERS ON") : QStringLiteral("Filters"));
    m_button.setIcon(
        MainIcons::tool(filtersOn ? MainIcons::Glyph::FilterOn : MainIcons::Glyph::FilterOff));
    QPalette p = m_titlePanel.palette();
    // With filters off the panel takes the main window's current button colour, not a fixed one.
    p.setColor(QPalette::Window,
               filtersOn ? kFiltersOnPanel : m_main.palette().color(QPalette::Button));
    m_titlePanel.setPalette(p);
}
