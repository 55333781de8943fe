/*
 * Saves and restores the window's placement and three splitter positions in a named settings
 * section, and drives the blinking of a splitter handle. Saving measures the areas themselves, and
 * restoring turns those measures back into pane sizes, from the outer splitter inwards. The blink
 * is a small state machine: pointAtSizeBar sets the bar and the counter and asks for ticks through
 * the animate hook, and animationTick counts down and asks for them to stop.
 */
#include "mainwindow/MainLayout.h"

#include "platform/Prompts.h"
#include "settings/SettingsStore.h"
#include "widgets/WindowPlacement.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QSplitter>
#include <QSplitterHandle>

#include <algorithm>

namespace {

// The window's size and place in a layout's section; none remembered: centred, 60 pixels
// smaller than the screen each way.
WindowPlacement placementIn(const QString &section)
{
    return WindowPlacement {.section = section, .maximizedKey = "Maximized", .defaultMargin = 60};
}

} // namespace

const QString MainLayout::kMemorize = QStringLiteral("Memorize");
const QString MainLayout::kMemorizeMe = QStringLiteral("MemorizeMe");

MainLayout::MainLayout(QMainWindow &window, Areas areas, SettingsStore &settings, Prompts &prompts,
                       Hooks hooks)
    : m_window(window)
    , m_areas(areas)
    , m_settings(settings)
    , m_prompts(prompts)
    , m_hooks(std::move(hooks))
{
}

int MainLayout::calendarAreaWidth() const
{
    return m_areas.calendars->width();
}

int MainLayout::todoAreaHeight() const
{
    return m_areas.todo->height();
}

int MainLayout::notesAreaHeight() const
{
    return m_areas.notes->height();
}

// Each write stands before "&& ok", so a failed one does not keep the later ones from being tried.
// The commit comes first in the last line for the same reason.
bool MainLayout::save(const QString &section)
{
    SettingsStore &s = m_settings;
    SettingsStore::Batch batch(s); // one replacement of the settings file for the nine values
    bool ok = s.writeFlag(section, QStringLiteral("Done"), true);
    ok = placementIn(section).save(&m_window, s) && ok;
    ok = s.writeNumber(section, QStringLiteral("Split1Pos"), calendarAreaWidth()) && ok;
    ok = s.writeNumber(section, QStringLiteral("Split2Pos"), todoAreaHeight()) && ok;
    ok = s.writeNumber(section, QStringLiteral("SplitDay"), notesAreaHeight()) && ok;
    return batch.commit() && ok;
}

void MainLayout::restore(const QString &section, bool fromCommand)
{
    const SettingsStore &s = m_settings;
    QMainWindow &w = m_window;
    // The missing "Done" flag counts as true for "Memorize", so a first start goes on with the
    // default sizes below. For another section it counts as false and the window is left as it is.
    if (!s.readFlag(section, QStringLiteral("Done"), section == kMemorize)) {
        if (fromCommand)
            m_prompts.error(QStringLiteral("Screen has not yet been memorized"));
        return;
    }
    placementIn(section).restore(&w, s, QSize(std::max(w.minimumWidth(), 200), 200));
    // The areas are laid out at the window's size before the size bars are placed.
    if (QLayout *l = w.layout())
        l->activate();
    QWidget *central = w.centralWidget();
    if (central && central->layout())
        central->layout()->activate();
    // Defaults when no position is stored: a window 1050 wide and 800 high gives calendars 400
    // wide and a to-do area 200 high. A central area 720 high gives notes of 120.
    const int split1 = s.readNumber(section, QStringLiteral("Split1Pos"), w.width() * 8 / 21);
    const int split2 = s.readNumber(section, QStringLiteral("Split2Pos"), w.height() / 4);
    const int splitDay = s.readNumber(section, QStringLiteral("SplitDay"),
                                      (central ? central->height() : w.height()) / 6);
    applySplits(split1, split2, splitDay);
}

void MainLayout::applySplits(int split1, int split2, int splitDay)
{
    // Sets a two-pane splitter from the size of one pane; the other gets the rest. With a total of
    // 600 and a size of 150, firstFixed gives 150 and 450, otherwise 450 and 150.
    const auto place = [](QSplitter *splitter, int second, bool firstFixed) {
        const QList<int> sizes = splitter->sizes();
        int total = 0;
        for (int s : sizes)
            total += s;
        // Panes not laid out yet add up to 0, so the splitter's own length is used instead.
        if (total <= 0)
            total = splitter->orientation() == Qt::Horizontal ? splitter->width()
                                                              : splitter->height();
        // A position stored for a larger window is cut to the room there is now.
        second = std::clamp(second, 0, std::max(total, 0));
        if (firstFixed)
            splitter->setSizes({second, std::max(total - second, 0)});
        else
            splitter->setSizes({std::max(total - second, 0), second});
    };
    // The to-do splitter holds the other two, so it goes first. The layout is then activated so
    // that the inner ones are divided at their new size.
    place(m_areas.splitTodo, split2, false);
    if (QWidget *central = m_window.centralWidget(); central && central->layout())
        central->layout()->activate();
    place(m_areas.pnlTasks, split1, true);
    place(m_areas.splitMemo, splitDay, false);
    m_hooks.resized();
}

// Nothing is saved unless the question is confirmed, and the error box appears only when that save
// fails.
void MainLayout::memorizeClick()
{
    if (m_prompts.confirm(QStringLiteral("Really memorize current screen positions?"))
        && !save(kMemorizeMe))
        m_prompts.error(QStringLiteral("The screen positions could not be saved in %1.")
                            .arg(m_settings.location()));
}

void MainLayout::restoreClick()
{
    restore(kMemorizeMe, true);
}

// The to-do list is left 8 pixels: a total of 500 becomes 492 and 8.
void MainLayout::maximizeDailyTasks()
{
    const QList<int> sizes = m_areas.splitTodo->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    m_areas.splitTodo->setSizes({total - 8, 8});
}

void MainLayout::maximizeTodoTasks()
{
    const QList<int> sizes = m_areas.splitTodo->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    // The splitter raises the 0 to the pane's minimum height if the pane may not collapse.
    m_areas.splitTodo->setSizes({0, total});
}

// Handle 1 lies between the two panes; Qt keeps handle 0, before the first pane, hidden.
// SizeBar::None would end up at the notes bar, so callers must rule it out first, as animationTick
// does.
QWidget *MainLayout::handle(SizeBar bar) const
{
    return bar == SizeBar::Calendars ? m_areas.pnlTasks->handle(1)
        : bar == SizeBar::Todo       ? m_areas.splitTodo->handle(1)
                                     : m_areas.splitMemo->handle(1);
}

void MainLayout::pointAtSizeBar(SizeBar bar)
{
    QWidget *h = handle(bar);
    m_animated = bar;
    m_animationCounter = 15;
    const QPoint target = h->mapToGlobal(h->rect().center());
    // The pointer is moved only when the bar's centre lies on a screen.
    if (QGuiApplication::screenAt(target))
        QCursor::setPos(target);
    m_hooks.animate(true);
}

// The counter drops before it is tested: from 15 the first tick gives 14 (unlit), the next 13
// (lit), and so on to 1 (lit) and 0. That makes seven flashes in fifteen ticks, and the last tick
// puts the window colour back.
void MainLayout::animationTick()
{
    // A tick with no bar to blink has the lists divide their columns again and stops the
    // animation.
    if (m_animated == SizeBar::None) {
        m_hooks.resized();
        m_hooks.animate(false);
        return;
    }
    QWidget *h = handle(m_animated);
    --m_animationCounter;
    const bool lit = m_animationCounter >= 1 && m_animationCounter % 2 == 1;
    h->setAutoFillBackground(true);
    QPalette p = h->palette();
    const QPalette &window = m_window.palette();
    p.setColor(QPalette::Window,
               lit ? window.color(QPalette::Highlight) : window.color(QPalette::Window));
    h->setPalette(p);
    if (m_animationCounter < 1) {
        m_animated = SizeBar::None;
        m_hooks.animate(false);
    }
}
