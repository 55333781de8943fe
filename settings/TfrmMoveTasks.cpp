/*
 * Asks for a date range and a target date, then moves the not-done tasks of that range to the
 * target. On OK the dates are checked, the qualifying tasks counted and the user asked to confirm
 * before MoveTasks changes the store. The store is then written and the task lists are told of the
 * edit before the dialog closes as accepted.
 */
#include "TfrmMoveTasks.h"

#include "editing/DateEdit.h"
#include "mainwindow/TaskLists.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "settings/MoveTasks.h"
#include "store/DateFormat.h"
#include "store/GridFile.h"
#include "store/TaskStore.h"
#include "store/Utility.h"
#include "widgets/DialogButtons.h"

#include <QDateEdit>
#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmMoveTasks::TfrmMoveTasks(TaskLists &lists, const AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_lists(lists)
    , m_store(lists.store())
    , m_context(context)
{
    setObjectName(QStringLiteral("frmMoveTasks"));
    setWindowTitle(QStringLiteral("Move Not Done Tasks Forward"));

    lblTitle = new QLabel(QStringLiteral("Move Not Done Tasks"));
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    lblTitle->setFont(titleFont);

    // Read once, so the three proposed dates agree even if midnight passes meanwhile.
    const QDate today = m_context.clock.today();
    const auto makeDate = [](const QString &name, QDate date) {
        auto *edit = new DateEdit;
        edit->setDate(date);
        edit->setObjectName(name);
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(DateFormat::current().shortDate);
        return edit;
    };
    // The proposed range is the 30 days ending yesterday: on 31 March it runs from 1 March through
    // 30 March, with 31 March as the target.
    dt1 = makeDate(QStringLiteral("dt1"), today.addDays(-30));
    dt2 = makeDate(QStringLiteral("dt2"), today.addDays(-1));
    dtNow = makeDate(QStringLiteral("dtNow"), today);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&From this date (inclusive)"), dt1);
    form->addRow(QStringLiteral("&Through date (inclusive)"), dt2);
    form->addRow(QStringLiteral("T&o this date"), dtNow);

    const DialogButtons dialogButtons = DialogButtons::make();
    btOK = dialogButtons.ok;
    btCancel = dialogButtons.cancel;
    QHBoxLayout *buttons = dialogButtons.row();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(btOK, &QPushButton::clicked, this, &TfrmMoveTasks::btOKClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmMoveTasks::setTitleFont(const QFont &font)
{
    lblTitle->setFont(font);
}

void TfrmMoveTasks::btOKClick()
{
    const QDate from = dt1->date(), through = dt2->date(), target = dtNow->date();
    const MoveTasks::Check check = MoveTasks::checkDates(from, through, target);
    if (check != MoveTasks::Check::Ok) {
        // A failed check or an empty range leaves the dialog open, so the dates can be corrected.
        // After a date error the focus goes to the field to change.
        m_context.prompts.error(MoveTasks::checkMessage(check));
        (check == MoveTasks::Check::ThroughBeforeFrom ? dt2 : dtNow)->setFocus();
        return;
    }
    const int count = MoveTasks::countQualifying(m_store, from, through);
    if (count == 0) {
        m_context.prompts.error(MoveTasks::nothingToMoveMessage());
        return;
    }
    if (!m_context.prompts.confirm(MoveTasks::question(count))) {
        // Declining the question closes the whole dialog as rejected, with the store untouched.
        reject();
        return;
    }
    m_moved = MoveTasks::moveForward(m_store, from, through, target);
    // Written at once, so that a run that ends abnormally does not lose the move.
    try {
        m_lists.saveStoreAsIs();
    } catch (const GridFileError &e) {
        // A failed write is reported, but the tasks stay moved in memory. The lists are therefore
        // still told of the edit and the dialog still ends as accepted.
        m_context.prompts.error(e.message());
    }
    m_lists.storeEdited();
    accept();
}
