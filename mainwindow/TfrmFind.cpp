/*
 * Builds the find dialog and runs one step of a TextSearch for each press of Find Next. The
 * position and the last hit live in that TextSearch, not in the dialog, which reads its widgets
 * into a new SearchRequest for each step. Opening starts the search over; a step then either emits
 * found() with the date and store row or shows an error; closing drops the hit. The search, the
 * store and the prompts are held by reference and must outlive the dialog.
 */
#include "TfrmFind.h"

#include "platform/Prompts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmFind::TfrmFind(TextSearch &search, const TaskStore &store, Prompts &prompts, QWidget *parent)
    : QDialog(parent)
    , m_search(search)
    , m_store(store)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(QStringLiteral("Find"));
    setModal(false);

    edFind = new QLineEdit;
    edFind->setObjectName(QStringLiteral("edFind"));
    auto *findLabel = new QLabel(QStringLiteral("Fi&nd what:"));
    findLabel->setBuddy(edFind);

    // The group box becomes the parent of both radio buttons through its layout, which makes them
    // exclude each other.
    auto *direction = new QGroupBox(QStringLiteral("Direction"));
    rbUp = new QRadioButton(QStringLiteral("&Up"));
    rbUp->setObjectName(QStringLiteral("rbUp"));
    rbDown = new QRadioButton(QStringLiteral("&Down"));
    rbDown->setObjectName(QStringLiteral("rbDown"));
    rbDown->setChecked(true);
    auto *directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(rbUp);
    directionLayout->addWidget(rbDown);

    cbWholeWord = new QCheckBox(QStringLiteral("Match &whole word only"));
    cbWholeWord->setObjectName(QStringLiteral("cbWholeWord"));
    cbMatchCase = new QCheckBox(QStringLiteral("Match &case"));
    cbMatchCase->setObjectName(QStringLiteral("cbMatchCase"));

    btFindNext = new QPushButton(QStringLiteral("&Find Next"));
    btFindNext->setObjectName(QStringLiteral("btFindNext"));
    btFindNext->setDefault(true);
    // The field starts empty, so the button does too; the textChanged connection below enables it
    // as soon as there is text.
    btFindNext->setEnabled(false);
    btCancel = new QPushButton(QStringLiteral("Cancel"));
    btCancel->setObjectName(QStringLiteral("btCancel"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(edFind, 0, 1, 1, 2);
    auto *checks = new QVBoxLayout;
    checks->addWidget(cbWholeWord);
    checks->addWidget(cbMatchCase);
    checks->addStretch(1);
    grid->addLayout(checks, 1, 0, 1, 2);
    grid->addWidget(direction, 1, 2);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(btFindNext);
    buttons->addWidget(btCancel);
    buttons->addStretch(1);
    grid->addLayout(buttons, 0, 3, 2, 1);
    grid->setColumnStretch(1, 1);

    connect(edFind, &QLineEdit::textChanged, this,
            [this](const QString &text) { btFindNext->setEnabled(!text.isEmpty()); });
    connect(btFindNext, &QPushButton::clicked, this, &TfrmFind::findNext);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::close);
}

QPoint TfrmFind::placement(const QWidget *window, int taskAreaHeight, int calendarAreaWidth)
{
    // Without a window the offset counts from (0, 0). With a frame at (100, 50), a calendar width
    // of 200 and a task height of 300 the dialog opens at (300, 350).
    const QPoint topLeft = window ? window->frameGeometry().topLeft() : QPoint();
    return topLeft + QPoint(calendarAreaWidth, taskAreaHeight);
}

void TfrmFind::openAt(QPoint topLeft)
{
    m_search.start();
    move(topLeft);
    show();
    raise();
    activateWindow();
    edFind->setFocus();
    // The text of the last search is still there; selecting it lets the user type over it or
    // search for it again.
    edFind->selectAll();
}

SearchRequest TfrmFind::request() const
{
    return {edFind->text(), rbUp->isChecked() ? SearchDirection::Up : SearchDirection::Down,
            cbMatchCase->isChecked() ? MatchCase::Yes : MatchCase::No,
            cbWholeWord->isChecked() ? WholeWord::Yes : WholeWord::No};
}

void TfrmFind::findNext()
{
    const TextSearch::Step step = m_search.findNext(m_store, request());
    if (!step.found()) {
        m_prompts.error(step.message);
        // The message box gives the focus back to the main window; the user goes on here.
        activateWindow();
        raise();
        edFind->setFocus();
        edFind->selectAll();
        return;
    }
    // The search has stored the hit by now, so a receiver can already ask it for the matching
    // day-list row.
    Q_EMIT found(step.date, step.row);
}

// After a reset the search has no found row and dayListRow() gives -1. The position is left alone,
// since openAt() sets it back to the first row.
void TfrmFind::hideEvent(QHideEvent *event)
{
    // Closed by the user (Cancel, Escape, the close box); not hidden with a minimised window.
    if (!event->spontaneous())
        m_search.reset();
    QDialog::hideEvent(event);
}
