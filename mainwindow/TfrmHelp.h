#pragma once

#include <QWidget>

class QTextBrowser;

// The help window: the program's help pages, opened at the anchor of a topic number.
class TfrmHelp : public QWidget
{
public:
    explicit TfrmHelp(QWidget *parent = nullptr);

    // Shows the window at the topic (100 main window, 200 filters, 400 options, ...).
    void showTopic(int topic);
    QString currentAnchor() const { return m_anchor; }

private:
    QTextBrowser *m_browser = nullptr;
    QString m_anchor;
    bool m_placed = false;
};
