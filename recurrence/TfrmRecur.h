#pragma once

#include "platform/AppContext.h"
#include "recurrence/InsertEvent.h"
#include "recurrence/RecurrenceGenerator.h"

#include <QDate>
#include <QDialog>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QLabel;
class QListView;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class RecurPreviewModel;
class TaskLists;
class TaskStore;

// "Repeating event": turns one task into a series of dated events. The user picks a pattern
// and a range, previews the dates, may delete some, and on OK every listed date becomes a
// task of the store, which is then sorted and saved once.
class TfrmRecur : public QDialog
{
    Q_OBJECT
public:
    // The series starts at startDate (the caller passes the day after the selected date).
    TfrmRecur(TaskLists &lists, const AppContext &context, const EventTemplate &event,
              QDate startDate, QWidget *parent = nullptr);
    ~TfrmRecur() override;

    const MonthDayFlags &monthDays() const { return m_monthDays; }
    RecurPreviewModel &preview() { return *m_preview; }
    // The pattern choices as the controls hold them.
    RecurChoices choices() const;
    // A list that refuses entries from this many on; the program's list takes all.
    void setPreviewCapacity(int capacity) { m_capacity = capacity; }

    void goforit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildPatterns();
    QWidget *buildWofMPanel();
    QWidget *buildDofMPanel();
    QWidget *buildWeeklyPanel();
    QWidget *buildDailyPanel();
    QWidget *buildAnnualPanel();
    QWidget *buildRange();
    QWidget *buildPreview();
    QWidget *buildButtons();
    QSpinBox *makeCount(const QString &name, int maximum);
    QWidget *countRow(QSpinBox *count, const QString &unit);
    QCheckBox *makeCheck(const QString &name, const QString &text);

    void rbWofMClick();
    void updateNdays();
    void toggleMonthDay(int row, int column);
    void btPreviewClick();
    void btDeleteClick();
    void btResetClick();
    void btOKClick();
    void updateButtons();
    void showCount();

    TaskLists &m_lists;
    TaskStore &m_store;
    AppContext m_context;
    EventTemplate m_event;
    QDate m_startDate;
    MonthDayFlags m_monthDays {};
    int m_capacity = RecurrenceGenerator::kUnlimited;
    QString m_previewDateFormat;
    RecurPreviewModel *m_preview = nullptr;

    QButtonGroup *m_patterns = nullptr;
    QStackedWidget *m_panels = nullptr;
    QSpinBox *cntWofM = nullptr, *cntDofM = nullptr, *cntWeekly = nullptr, *cntDaily = nullptr;
    QCheckBox *m_ordinals[6] = {};
    QCheckBox *m_wofmDays[7] = {};
    QCheckBox *m_weeklyDays[7] = {};
    QTableWidget *sgMonth = nullptr;
    QCheckBox *cbLastDay = nullptr, *cbDofMAvoidSat = nullptr, *cbDofMAvoidSun = nullptr;
    QCheckBox *cbDailyAvoidSat = nullptr, *cbDailyAvoidSun = nullptr;
    QDateEdit *date1 = nullptr, *date2 = nullptr;
    QLabel *lblNdays = nullptr, *Label12 = nullptr;
    QListView *ListBox1 = nullptr;
    QPushButton *btPreview = nullptr, *btReset = nullptr, *btDelete = nullptr, *btOK = nullptr,
                *btCancel = nullptr;
};
