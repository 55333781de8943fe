/*
 * Checks a dialog that turns one of three ways of choosing (two typed dates, a number of months,
 * or a number of days back from today) into a start and an end date. Each test calls open() with
 * the choice last used, drives the child widgets by object name, then reads range() and choice().
 * The clock stands at 31 March 2024, which fixes the expected dates and makes the month arithmetic
 * meet a shorter month.
 */
#include "output/TfrmSelectDateRange.h"
#include "TestDoubles.h"
#include "widgets/ShadowTitle.h"

#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class TfrmSelectDateRangeTest : public ::testing::Test
{
protected:
    void open(const DateRangeChoice &last, bool shadows = true)
    {
        // These two dates are what the date fields hold when the range is typed by hand. The
        // months and days ways count back from the clock instead.
        dialog = std::make_unique<TfrmSelectDateRange>(QDate(2024, 1, 10), QDate(2024, 2, 10), last,
                                                       clock, shadows);
        dialog->show();
    }
    template<typename T> T *child(const QString &name)
    {
        T *found = dialog->findChild<T *>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    QDate date(const QString &name) { return child<QDateEdit>(name)->date(); }

    FixedClock clock {QDateTime(QDate(2024, 3, 31), QTime(9, 0))};
    std::unique_ptr<TfrmSelectDateRange> dialog;
};

} // namespace

TEST_F(TfrmSelectDateRangeTest, StartsAsLastLeftWithOnlyTheChosenLineEnabled)
{
    open({DateRangeChoice::Way::Months, 3, 20}, false);
    EXPECT_EQ(dialog->windowTitle(), u"Select Date Range"_s);
    auto *title = child<ShadowTitle>(u"lblTitle"_s);
    EXPECT_EQ(title->text(), u"Select a date range"_s);
    EXPECT_EQ(title->depth(), 1);
    EXPECT_EQ(title->colour(), QColor(0, 0, 128));
    EXPECT_TRUE(child<QRadioButton>(u"rbMonths"_s)->isChecked());
    EXPECT_EQ(child<QSpinBox>(u"edMonths"_s)->value(), 3);
    EXPECT_EQ(child<QSpinBox>(u"edDays"_s)->value(), 20);
    EXPECT_TRUE(child<QSpinBox>(u"edMonths"_s)->isEnabled());
    EXPECT_FALSE(child<QSpinBox>(u"edDays"_s)->isEnabled());
    EXPECT_FALSE(child<QDateEdit>(u"dtStart"_s)->isEnabled());
    // The date fields show what the choice comes to.
    EXPECT_EQ(date(u"dtStart"_s), QDate(2023, 12, 31));
    EXPECT_EQ(date(u"dtEnd"_s), QDate(2024, 3, 31));

    // 31 March less one month is the last day of February.
    child<QSpinBox>(u"edMonths"_s)->setValue(1);
    child<QPushButton>(u"btOK"_s)->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->range(), (DateRangeChoice::Span {QDate(2024, 2, 29), QDate(2024, 3, 31)}));
    EXPECT_EQ(dialog->choice().months, 1);
    EXPECT_EQ(dialog->choice().days, 20);
}

TEST_F(TfrmSelectDateRangeTest, LeavingADateKeepsTheStartBeforeTheEnd)
{
    open({});
    EXPECT_TRUE(child<QRadioButton>(u"rbBetween"_s)->isChecked());
    EXPECT_EQ(date(u"dtStart"_s), QDate(2024, 1, 10));
    auto *start = child<QDateEdit>(u"dtStart"_s);
    auto *end = child<QDateEdit>(u"dtEnd"_s);
    start->setDate(QDate(2024, 5, 1));
    // Qt does not send editingFinished for a setDate() made from code, so the test emits it by
    // hand. The field just left wins: a start of 1 May pulls the end to 1 May, then an end of 2
    // April pulls the start back to 2 April.
    Q_EMIT start->editingFinished();
    EXPECT_EQ(end->date(), QDate(2024, 5, 1));
    end->setDate(QDate(2024, 4, 2));
    Q_EMIT end->editingFinished();
    EXPECT_EQ(start->date(), QDate(2024, 4, 2));
    child<QPushButton>(u"btOK"_s)->click();
    EXPECT_EQ(dialog->range(), (DateRangeChoice::Span {QDate(2024, 4, 2), QDate(2024, 4, 2)}));
    EXPECT_EQ(dialog->choice().way, DateRangeChoice::Way::Between);
}

TEST_F(TfrmSelectDateRangeTest, AChoiceClickComputesTheRange)
{
    open({});
    child<QSpinBox>(u"edDays"_s)->setValue(365);
    QTest::mouseClick(child<QRadioButton>(u"rbDays"_s), Qt::LeftButton);
    EXPECT_TRUE(child<QSpinBox>(u"edDays"_s)->isEnabled());
    EXPECT_FALSE(child<QDateEdit>(u"dtEnd"_s)->isEnabled());
    // From 31 March 2023 to 31 March 2024 is 366 days because of 29 February, so 365 days back
    // gives 1 April 2023. The range is already there while the dialog is still open.
    EXPECT_EQ(dialog->range(), (DateRangeChoice::Span {QDate(2023, 4, 1), QDate(2024, 3, 31)}));
    child<QPushButton>(u"btCancel"_s)->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}
