#pragma once

#include <QString>

#include <functional>

class Prompts;
class QMainWindow;
class QSplitter;
class QWidget;
class SettingsStore;

// The main window's size, place and size bars: the layout kept at every close ("Memorize")
// and the one the user memorizes ("MemorizeMe"), maximizing one list, and pointing at a size
// bar by blinking it.
class MainLayout
{
public:
    enum class SizeBar { None, Calendars, Todo, Notes };

    struct Areas
    {
        QSplitter *splitTodo; // the calendars and day list over the to-do list
        QSplitter *pnlTasks; // the calendars beside the day area
        QSplitter *splitMemo; // the day list over the notes
        QWidget *calendars;
        QWidget *todo;
        QWidget *notes;
    };
    struct Hooks
    {
        // After the size bars moved: the lists divide their columns again.
        std::function<void()> resized;
        // The blink of a size bar runs on the window's timer pool.
        std::function<void(bool on)> animate;
    };

    static const QString kMemorize;
    static const QString kMemorizeMe;

    MainLayout(QMainWindow &window, Areas areas, SettingsStore &settings, Prompts &prompts,
               Hooks hooks);

    // False when the values could not be written.
    bool save(const QString &section);
    // fromCommand: the user asked, so a layout never memorized is an error box.
    void restore(const QString &section, bool fromCommand);
    // The menu's "Memorize" (after a question) and "Restore".
    void memorizeClick();
    void restoreClick();
    void maximizeDailyTasks();
    void maximizeTodoTasks();
    void pointAtSizeBar(SizeBar bar);
    // One tick of the panel animation.
    void animationTick();

    int calendarAreaWidth() const;
    int todoAreaHeight() const;
    int notesAreaHeight() const;

private:
    void applySplits(int split1, int split2, int splitDay);
    QWidget *handle(SizeBar bar) const;

    QMainWindow &m_window;
    Areas m_areas;
    SettingsStore &m_settings;
    Prompts &m_prompts;
    Hooks m_hooks;
    SizeBar m_animated = SizeBar::None;
    int m_animationCounter = 0;
};
