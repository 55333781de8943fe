#pragma once

class QToolButton;
class QWidget;
class RowFilter;
class TfrmFilter;
class TfrmMain;

// The filter window as the main window uses it: its command opens it, the rows it lets through
// reach the store and the task commands, its saved choices redraw the calendars and the day
// list, and the window shows whether filters are on (the menu caption, the tool button's
// picture, the colour of the day area's title panel).
class FilterCommand
{
public:
    FilterCommand(TfrmMain &main, QToolButton &button, QWidget &titlePanel);

    // The long-lived filter window, made after the main window.
    void setWindow(TfrmFilter *window);
    TfrmFilter *window() const { return m_window; }
    const RowFilter *filter() const { return m_filter; }
    bool on() const;
    // Opens the filter window; whatever the answer, the indicators follow.
    void open();
    void showIndicators();

private:
    TfrmMain &m_main;
    QToolButton &m_button;
    QWidget &m_titlePanel;
    TfrmFilter *m_window = nullptr;
    const RowFilter *m_filter = nullptr;
};
