#pragma once

#include <QPointer>
#include <QWidget>

class QTextBrowser;

// The help window: the program's help pages, one for each window, opened at a topic number.
// Asked for from a modal dialog it comes up over that dialog, where the user can read it.
class TfrmHelp : public QWidget
{
public:
    explicit TfrmHelp(QWidget *parent = nullptr);

    // Shows the window at the topic (100 main window, 200 filters, 300 holidays, 400 options;
    // an unknown topic shows the contents).
    void showTopic(int topic);
    QString currentAnchor() const { return m_anchor; }
    // The page a topic lives on, as a resource address.
    static QString pageFor(int topic);
    QString currentPage() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void comeBackToOwner();

    QTextBrowser *m_browser = nullptr;
    QString m_anchor;
    bool m_placed = false;
    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_modal; // the dialog the window stands over, while it does
};
