#include "mainwindow/MainLayout.h"

#include "platform/Prompts.h"
#include "settings/ScreenFit.h"
#include "settings/SettingsStore.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QSplitter>
#include <QSplitterHandle>

#include <algorithm>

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

void MainLayout::save(const QString &section)
{
    SettingsStore &s = m_settings;
    SettingsStore::Batch batch(s); // one replacement of the settings file for the nine values
    s.writeFlag(section, QStringLiteral("Done"), true);
    s.writeNumber(section, QStringLiteral("Top"), m_window.pos().y());
    s.writeNumber(section, QStringLiteral("Left"), m_window.pos().x());
    s.writeNumber(section, QStringLiteral("Height"), m_window.height());
    s.writeNumber(section, QStringLiteral("Width"), m_window.width());
    s.writeNumber(section, QStringLiteral("Split1Pos"), calendarAreaWidth());
    s.writeNumber(section, QStringLiteral("Split2Pos"), todoAreaHeight());
    s.writeNumber(section, QStringLiteral("SplitDay"), notesAreaHeight());
    s.writeFlag(section, QStringLiteral("Maximized"), false);
}

void MainLayout::restore(const QString &section, bool fromCommand)
{
    const SettingsStore &s = m_settings;
    QMainWindow &w = m_window;
    if (!s.readFlag(section, QStringLiteral("Done"), section == kMemorize)) {
        if (fromCommand)
            m_prompts.error(QStringLiteral("Screen has not yet been memorized"));
        return;
    }
    const QScreen *screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    const QRect desk = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    if (s.readFlag(section, QStringLiteral("Maximized"), false)) {
        w.setWindowState(w.windowState() | Qt::WindowMaximized);
    } else {
        const int h = s.readNumber(section, QStringLiteral("Height"), desk.height() - 60);
        const int wide = s.readNumber(section, QStringLiteral("Width"), desk.width() - 60);
        // Values from a hand-edited file or a desktop whose screens changed are fitted to the
        // screens there are now, so the window is never out of reach or absurdly large.
        QList<QRect> screens;
        for (const QScreen *each : QGuiApplication::screens())
            screens << each->availableGeometry();
        const QSize least(std::max(w.minimumWidth(), 200), 200);
        const QSize size = ScreenFit::fitted(desk.topLeft(), QSize(wide, h), screens, least).size();
        const int top = s.readNumber(section, QStringLiteral("Top"),
                                     desk.top() + (desk.height() - size.height()) / 2);
        const int left = s.readNumber(section, QStringLiteral("Left"),
                                      desk.left() + (desk.width() - size.width()) / 2);
        const QRect place = ScreenFit::fitted(QPoint(left, top), size, screens, least);
        w.resize(place.size());
        w.move(place.topLeft());
    }
    // The areas are laid out at the window's size before the size bars are placed.
    if (QLayout *l = w.layout())
        l->activate();
    QWidget *central = w.centralWidget();
    if (central && central->layout())
        central->layout()->activate();
    const int split1 = s.readNumber(section, QStringLiteral("Split1Pos"), w.width() * 8 / 21);
    const int split2 = s.readNumber(section, QStringLiteral("Split2Pos"), w.height() / 4);
    const int splitDay = s.readNumber(section, QStringLiteral("SplitDay"),
                                      (central ? central->height() : w.height()) / 6);
    applySplits(split1, split2, splitDay);
}

void MainLayout::applySplits(int split1, int split2, int splitDay)
{
    const auto place = [](QSplitter *splitter, int second, bool firstFixed) {
        const QList<int> sizes = splitter->sizes();
        int total = 0;
        for (int s : sizes)
            total += s;
        if (total <= 0)
            total = splitter->orientation() == Qt::Horizontal ? splitter->width()
                                                              : splitter->height();
        second = std::clamp(second, 0, std::max(total, 0));
        if (firstFixed)
            splitter->setSizes({second, std::max(total - second, 0)});
        else
            splitter->setSizes({std::max(total - second, 0), second});
    };
    place(m_areas.splitTodo, split2, false);
    if (QWidget *central = m_window.centralWidget(); central && central->layout())
        central->layout()->activate();
    place(m_areas.pnlTasks, split1, true);
    place(m_areas.splitMemo, splitDay, false);
    m_hooks.resized();
}

void MainLayout::memorizeClick()
{
    if (m_prompts.confirm(QStringLiteral("Really memorize current screen positions?")))
        save(kMemorizeMe);
}

void MainLayout::restoreClick()
{
    restore(kMemorizeMe, true);
}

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
    m_areas.splitTodo->setSizes({0, total});
}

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
    if (QGuiApplication::screenAt(target))
        QCursor::setPos(target);
    m_hooks.animate(true);
}

void MainLayout::animationTick()
{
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
