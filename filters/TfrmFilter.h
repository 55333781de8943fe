#pragma once

#include "platform/AppContext.h"
#include "platform/Prompts.h"

#include <QDialog>
#include <QStringList>

struct WindowPlacement;
class ColourPanel;
class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class ShadowTitle;
class TaskFilter;

// The task filter window: a category check list and the done / not-done boxes, edited in the
// TaskFilter it is given. Created once at start-up and shown modally whenever asked for.
class TfrmFilter : public QDialog
{
    Q_OBJECT
public:
    TfrmFilter(TaskFilter &filter, const AppContext &context, QWidget *parent = nullptr);
    // Keeps the window's placement for the next run.
    ~TfrmFilter() override;

    TaskFilter &filter() { return m_filter; }

    // Fills the category list from category.xxx and ticks it from category.yyy (or from
    // category.xxx itself when there is no category.yyy).
    void LoadUpFilterLists();
    // Writes the ticked categories to category.yyy, then announces choicesSaved().
    void SaveCategories();
    // The category editor's merge: drops the deleted entries, appends the new ones ticked and
    // writes both category files.
    void UpdateFilterList(const QStringList &newList, const QStringList &deletedList);
    // Shows "Task Filters : On" or "Task Filters : Off".
    void cbWhatClickCheck();

    // The main window's title style: its date-title font and the shadow rule.
    void applyTitleFont(const FontChoice &font, bool shadows);
    // The options' task colours, in the desktop encoding.
    void setDoneColours(int foreground, int background);
    void setNotDoneColours(int foreground, int background);

Q_SIGNALS:
    // The choices were saved: the calendars and the selected date's list must be redrawn.
    void choicesSaved();
    void helpRequested(int topic);

public:
    static constexpr int kHelpTopic = 200;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    ColourPanel *makeDonePanel(const QString &name, const QString &caption, QCheckBox *box);
    static const WindowPlacement &placement();
    void restorePlacement();
    void savePlacement();
    void fillList();
    void layoutColumns();
    void FormShow();
    void cbWhatItemChanged(QListWidgetItem *item);
    void btSelectClick();
    void btDeselectClick();
    void btOffClick();
    void btOKClick();
    void writeCategoryFile(const QString &name, const QStringList &lines);
    QString dataPath(const char *name) const;

    TaskFilter &m_filter;
    AppContext m_context;
    bool m_filling = false;

    ShadowTitle *m_lblTitle = nullptr;
    QListWidget *m_cbWhat = nullptr;
    QCheckBox *m_cbDone = nullptr;
    QCheckBox *m_cbNotDone = nullptr;
    ColourPanel *m_pnlDone = nullptr;
    ColourPanel *m_pnlNotDone = nullptr;
    QPushButton *m_btSelect = nullptr;
    QPushButton *m_btDeselect = nullptr;
    QPushButton *m_btOff = nullptr;
    QPushButton *m_btOK = nullptr;
    QPushButton *m_btHelp = nullptr;
};
