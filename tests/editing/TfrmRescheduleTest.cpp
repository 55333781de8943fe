/*
 * Checks that the reschedule dialog names the weekday and the relative day of the chosen date,
 * follows changes of that date and returns it on OK.
 */
#include "editing/TfrmReschedule.h"

#include "TestDoubles.h"
#include "editing/EditLook.h"
#include "widgets/ShadowLabel.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(TfrmReschedule, ShowsTheWeekdayAndTheRelativeDayOfTheChosenDate)
{
    // The clock stands still on the Friday of the first check, so Today does not depend on the day
    // of the run.
    FixedClock clock {QDateTime(QDate(2005, 5, 20), QTime(9, 0))};
    TfrmReschedule d(clock, EditLook {}, QDate(2005, 5, 20));
    d.show();
    EXPECT_EQ(d.lblTitle->text(), u"Reschedule Task"_s);
    EXPECT_EQ(d.lblDate2->text(), u"Friday : Today"_s);
    d.date1->setDate(QDate(2005, 5, 21));
    EXPECT_EQ(d.lblDate2->text(), u"Saturday : Tomorrow"_s);
    d.date1->setDate(QDate(2005, 5, 19));
    EXPECT_EQ(d.lblDate2->text(), u"Thursday : Yesterday"_s);
    EXPECT_TRUE(d.btOK->isDefault());
    QTest::mouseClick(d.btOK, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.date(), QDate(2005, 5, 19));
}
