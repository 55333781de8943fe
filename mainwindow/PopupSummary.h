#pragma once

#include <QFrame>

class QLabel;
class PopupList;
struct PopupSummaryText;

// The panel that sums up a date's tasks while the mouse rests on the date in a calendar: the
// long date, the relative-day words and a list with a tab stop. Moving the mouse onto it
// reports hovered(), on which its owner hides it.
class PopupSummary : public QFrame
{
    Q_OBJECT
public:
    explicit PopupSummary(QWidget *parent = nullptr);

    void setSummary(const PopupSummaryText &text, const QColor &background,
                    const QColor &textColour);
    QString title() const;
    QString relative() const;
    QStringList lines() const;
    QColor listBackground() const;
    QColor listText() const;

Q_SIGNALS:
    void hovered();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_title = nullptr;
    QLabel *m_relative = nullptr;
    PopupList *m_list = nullptr;
};
