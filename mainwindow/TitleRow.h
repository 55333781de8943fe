#pragma once

#include <QFont>
#include <QWidget>

class QBoxLayout;
class QToolBar;
class ShadowLabel;

// A list's title with its tool bar: the title in the chosen font, made smaller only as far as
// the room needs and never below a readable size; when even that does not fit beside the
// tool bar, the tool bar moves under the title and the title has the row to itself.
class TitleRow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLeastPointSize = 9;

    explicit TitleRow(QWidget *parent = nullptr);
    void setContents(ShadowLabel *title, QToolBar *bar);
    // Fits the title's text again (after the text or the chosen font changed).
    void fit(const QFont &chosen);
    bool stacked() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int textWidth(int pointSize) const;
    int pointSizeFor(int room) const;

    QBoxLayout *m_layout;
    ShadowLabel *m_title = nullptr;
    QToolBar *m_bar = nullptr;
    QFont m_chosen;
    bool m_hasFont = false;
    bool m_fitting = false;
};
