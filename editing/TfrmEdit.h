#pragma once

#include "editing/EditLook.h"
#include "editing/EditRequest.h"
#include "editing/SpellChecker.h"
#include "platform/AppContext.h"

#include <QDate>
#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>

class CompletedLog;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimeEdit;
class QToolButton;
class QValidator;
class ShadowLabel;
class TaskLists;
class TaskStore;
struct EventTemplate;
struct Options;

// The task dialog: one task entered, changed or marked complete. The main window fills it
// from an EditRequest, shows it modally and, when it returns OK, writes editResult() back into
// its lists. The dialog itself writes to the task store only through its repeat commands,
// and to the completed-tasks log when a task is completed.
class TfrmEdit : public QDialog
{
    Q_OBJECT
public:
    // The filter's merge after the category editor's OK (added and deleted entries).
    using FilterMerge = std::function<void(const QStringList &added, const QStringList &deleted)>;
    // Opens the abbreviation list window modally.
    using AbbreviationEditor = std::function<void(QWidget *parent)>;

    TfrmEdit(const AppContext &context, const Options &options, TaskLists &lists, CompletedLog &log,
             const EditRequest &request, const EditLook &look, QWidget *parent = nullptr);
    ~TfrmEdit() override;

    void setFilterMerge(FilterMerge merge) { m_filterMerge = std::move(merge); }
    // Replaces the abbreviation list window (tests, or a caller with its own).
    void setAbbreviationEditor(AbbreviationEditor editor);
    // Folders searched for the en_US dictionary after the data folder.
    void setDictionaryFolders(const QStringList &folders);

    // What the caller reads back; accepted is false unless the dialog closed with OK.
    EditResult editResult() const;

    // State carried besides the controls.
    bool isDated = true;
    bool isExisting = false;
    bool completeOnShow = false;
    QDate rescheduleDate;
    QString originText;

    // Controls, named as the rest of the program knows them.
    ShadowLabel *lblTitle = nullptr;
    QWidget *pnlMain = nullptr;
    QLabel *lblTime = nullptr;
    QTimeEdit *dtTime = nullptr;
    QToolButton *btTime = nullptr;
    QLabel *lblComplete = nullptr;
    QLabel *lblCategory = nullptr;
    QComboBox *cbCategory = nullptr;
    QPushButton *btCategory = nullptr;
    QCheckBox *cbAlarm = nullptr;
    QCheckBox *cbDone = nullptr;
    QPlainTextEdit *memMain = nullptr;
    QPushButton *btAbbrev1 = nullptr;
    QPushButton *btSpell1 = nullptr;

    QGroupBox *pnlComplete = nullptr;
    QPlainTextEdit *memComplete = nullptr;
    QDateEdit *dtComplete = nullptr;
    QPushButton *btOrigin = nullptr;
    QPushButton *btToday = nullptr;
    QPushButton *btAbbrev2 = nullptr;
    QPushButton *btSpell2 = nullptr;
    QPushButton *btOK2 = nullptr;
    QPushButton *btCancel2 = nullptr;

    QPushButton *btReschedule = nullptr;
    QPushButton *btRepeat = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Repeat1 = nullptr;
    QAction *Repeatannuallyfor10years1 = nullptr;
    QPushButton *btComplete = nullptr;
    QPushButton *btOK = nullptr;
    QPushButton *btCancel = nullptr;

    QMenu *popSpell = nullptr;
    QAction *Abbreviations1 = nullptr;
    QAction *SpellCheck1 = nullptr;
    QAction *Undo1 = nullptr;
    QAction *Cut1 = nullptr;
    QAction *Copy1 = nullptr;
    QAction *Paste1 = nullptr;
    QAction *Delete1 = nullptr;
    QAction *SelectAll1 = nullptr;

    // The handlers, callable as the buttons and menu items call them.
    void btOKClick();
    void btCompleteClick();
    void btOK2Click();
    void btCancel2Click();
    void btCategoryClick();
    void btTimeClick();
    void btRescheduleClick();
    void btRepeatClick();
    void Repeat1Click();
    void Repeatannuallyfor10years1Click();
    void btAbbrev1Click();
    void btSpell1Click();
    void btSpell2Click();

    // The notes are blank exactly when memMain holds no character at all.
    bool IsMemoblank() const;
    // The category text joins the choices (and category.xxx) when it is new.
    void UpdateComboBox();
    // The choices are written to category.xxx as they stand.
    void SaveCombo();
    QStringList categoryChoices() const;
    // The memo the editing items act on: memMain on the main panel, else memComplete.
    QPlainTextEdit *visibleMemo() const;
    bool isMainPanelShown() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate(const Options &options);
    void applyRequest(const EditRequest &request);
    void FormShow();
    void FillCombo();
    void AddToCompleteGrid();
    void buildMainPanel();
    void buildCompletePanel();
    void buildButtons();
    void buildMenus();
    QPlainTextEdit *makeMemo(const QString &name, int maximum);
    void memMainKeyPress();
    void memoKeyUp(int key);
    void updateSelectionItems();
    void updateUndoItem();
    void showMainPanel();
    void checkSpelling(QPlainTextEdit *memo);
    void afterAbbreviations();
    EventTemplate eventTemplate() const;
    void sortAndSaveStore();

    AppContext m_context;
    TaskLists &m_lists;
    TaskStore &m_store;
    CompletedLog &m_log;
    const Options &m_options;
    EditLook m_look;
    QDate m_selectedDate;
    FilterMerge m_filterMerge;
    AbbreviationEditor m_abbreviationEditor;
    QStringList m_dictionaryFolders = SpellChecker::systemFolders();
    std::unique_ptr<SpellChecker> m_speller;
    QGridLayout *m_mainGrid = nullptr;
    QValidator *m_categoryLimit = nullptr;
    bool m_shown = false;
    bool m_completed = false;
    bool m_storeChanged = false;
};
