/*
 * Operates the find window through its own widgets, looked up by object name, and checks what
 * reaches the outside: the found signal with date and row, the error prompt, and the state of the
 * shared TextSearch. The steps build on each other, since each search goes on from the last hit.
 */
#include "mainwindow/TfrmFind.h"
#include "ScriptedPrompts.h"
#include "mainwindow/TextSearch.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(TfrmFind, FindNextReportsHitsAndErrorsAndClosingForgetsTheHit)
{
    TaskStore store;
    store.addDatedTask(dayNumber(QDate(2024, 3, 3)), 101,
                       {u"9:00 AM"_s, u"Work"_s, u"Team Meeting"_s, u"No"_s, u"No"_s});
    store.addDatedTask(dayNumber(QDate(2024, 3, 4)), 101,
                       {u"9:00 AM"_s, u"Work"_s, u"team meetings"_s, u"No"_s, u"No"_s});
    store.tidyAndSort();
    TextSearch search;
    ScriptedPrompts prompts;
    QWidget window;
    window.setGeometry(100, 100, 800, 600);
    TfrmFind find(search, store, prompts, &window);
    QSignalSpy found(&find, &TfrmFind::found);

    // The numbers are top, then left, so 200 and 300 become the point (300, 200) from the corner
    // of the frame.
    EXPECT_EQ(TfrmFind::placement(&window, 200, 300),
              window.frameGeometry().topLeft() + QPoint(300, 200));
    find.openAt(TfrmFind::placement(&window, 200, 300));
    EXPECT_TRUE(find.isVisible());
    EXPECT_FALSE(find.isModal());

    auto *text = find.findChild<QLineEdit *>(u"edFind"_s);
    auto *next = find.findChild<QPushButton *>(u"btFindNext"_s);
    EXPECT_FALSE(next->isEnabled());
    QTest::keyClicks(text, u"meeting"_s);
    find.findChild<QCheckBox *>(u"cbMatchCase"_s)->setChecked(true);
    // With case respected, "Team Meeting" in row 1 is passed over and row 2 is hit.
    next->click();
    ASSERT_EQ(found.count(), 1);
    EXPECT_EQ(found.at(0).at(0).toDate(), QDate(2024, 3, 4));
    EXPECT_EQ(found.at(0).at(1).toInt(), 2);

    find.findChild<QCheckBox *>(u"cbMatchCase"_s)->setChecked(false);
    find.findChild<QCheckBox *>(u"cbWholeWord"_s)->setChecked(true);
    find.findChild<QRadioButton *>(u"rbUp"_s)->setChecked(true);
    // Upward from row 2, "Team Meeting" counts again because case is ignored.
    QTest::keyClick(text, Qt::Key_Return); // the default button
    ASSERT_EQ(found.count(), 2);
    EXPECT_EQ(found.at(1).at(1).toInt(), 1);
    EXPECT_EQ(search.foundRow(), 1);

    // Nothing lies above row 1, so this search ends in the error prompt.
    next->click();
    EXPECT_EQ(
        prompts.texts(u"error"_s),
        QStringList {
            u"Could not find \"meeting\" in any calendar task. Search reset to last task date"_s});
    find.close();
    EXPECT_EQ(search.foundRow(), -1);
}
