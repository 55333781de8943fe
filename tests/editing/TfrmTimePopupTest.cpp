/*
 * Checks that the time popup keeps its views of one time in step: the marker on the bar, the edit
 * field, the clock face and the time it returns. Input comes from settime, the mouse on the bar,
 * keys, the edit field or the button for the current time. Mouse input is snapped to five minutes,
 * while a time handed in keeps its minute. The fixture holds a fixed clock and the bar picture
 * that is shown, and sends its mouse events to that picture.
 */
#include "editing/TfrmTimePopup.h"

#include "TestDoubles.h"
#include "editing/ClockFace.h"
#include "editing/TimeBar.h"
#include "editing/TimeBarPicture.h"
#include "store/DateFormat.h"

#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class TfrmTimePopupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        popup = std::make_unique<TfrmTimePopup>(clock);
        popup->show();
        bar = popup->shownBar();
    }
    void press(int x) { QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(x, 21)); }
    void release(int x) { QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(x, 21)); }
    void drag(int x)
    {
        // A move event has no button of its own, so the left button is passed as held instead.
        // sendEvent delivers the event at once, and checks may follow directly.
        const QPointF at(x, 21);
        QMouseEvent move(QEvent::MouseMove, at, bar->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
    }
    QColor panelColour() const { return popup->pnlTime->palette().color(QPalette::Window); }

    FixedClock clock {QDateTime(QDate(2005, 5, 20), QTime(9, 41, 30))};
    std::unique_ptr<TfrmTimePopup> popup;
    TimeBarPicture *bar = nullptr;
};

} // namespace

TEST_F(TfrmTimePopupTest, HandedInTimeStandsUntilTheBarIsUsed)
{
    popup->settime(QTime(14, 37));
    // 14:37 is minute 877; 877 / 3 is 292 without the remainder, and the bar starts at 15, which
    // gives 307.
    EXPECT_EQ(popup->markerX(), 307);
    EXPECT_EQ(popup->time(), QTime(14, 37));
    EXPECT_EQ(popup->Clock1->time(), QTime(14, 37));
    EXPECT_EQ(popup->windowTitle(), u"Time Entry"_s);
    EXPECT_EQ(popup->sbNow->text(), u"It is 9:41 AM"_s);

    popup->settime(QTime()); // no time: now
    EXPECT_EQ(popup->time(), QTime(9, 41));
    popup->settime(QTime(0, 0)); // a zero time too
    EXPECT_EQ(popup->time(), QTime(9, 41));
}

TEST_F(TfrmTimePopupTest, PressingAndDraggingSnapTheTime)
{
    popup->settime(QTime(14, 37));
    press(299);
    // Position 299 stands for minute 849, or 14:09, which snaps to 14:10. The marker stays where
    // the press was: worked out from 14:10 it would be 298.
    EXPECT_EQ(popup->time(), QTime(14, 10));
    EXPECT_EQ(popup->markerX(), 299);
    EXPECT_EQ(popup->Clock1->time(), QTime(14, 10));
    EXPECT_TRUE(popup->pnlTime->isVisible());
    EXPECT_EQ(popup->pnlTime->text(), u"2:10 PM"_s);
    EXPECT_EQ(panelColour(), QColor(255, 255, 0));

    drag(291); // the pointer's reach: eight pixels right
    EXPECT_EQ(popup->markerX(), 299);
    EXPECT_EQ(popup->time(), QTime(14, 10));
    // 27 plus the reach of eight is 35. 1:00 lies outside daytime, so the panel changes colour.
    drag(27);
    EXPECT_EQ(popup->time(), QTime(1, 0)); // x = 35, t = 57
    EXPECT_EQ(panelColour(), QColor(0, 255, 255));
    release(27);
    EXPECT_FALSE(popup->pnlTime->isVisible());
    EXPECT_FALSE(popup->isDragging());

    press(35);
    EXPECT_EQ(popup->time(), QTime(1, 0));
    release(35);
    // Outside the bar's range nothing changes.
    press(10);
    EXPECT_EQ(popup->time(), QTime(1, 0));
    EXPECT_EQ(popup->markerX(), 35);
    release(10);
    drag(493); // not dragging: ignored
    EXPECT_EQ(popup->time(), QTime(1, 0));
}

TEST_F(TfrmTimePopupTest, KeysMoveByMinuteAndHour)
{
    const struct
    {
        QTime from;
        int key;
        QTime to;
    } cases[] = {
        {QTime(10, 0), Qt::Key_Down, QTime(9, 0)},
        {QTime(9, 59), Qt::Key_Up, QTime(10, 0)},
        {QTime(23, 59), Qt::Key_Up, QTime(23, 59)},
        {QTime(0, 1), Qt::Key_Down, QTime(0, 0)},
        {QTime(8, 20), Qt::Key_PageUp, QTime(9, 20)},
        {QTime(0, 20), Qt::Key_PageDown, QTime(0, 20)},
        {QTime(18, 5), Qt::Key_Home, QTime(9, 41)},
    };
    // settime fixes the start of each case, then the key goes to the edit field, and time, marker
    // and clock face must agree. A step that would leave the day is dropped: 0:20 with PageDown
    // stays 0:20.
    for (const auto &c : cases) {
        popup->settime(c.from);
        QTest::keyClick(popup->dtTime, Qt::Key(c.key));
        EXPECT_EQ(popup->time(), c.to) << c.from.toString().toStdString() << " key " << c.key;
        EXPECT_EQ(popup->markerX(), TimeBar::xForTime(c.to));
        EXPECT_EQ(popup->Clock1->time(), c.to);
    }
    // The keys work from any control of the window.
    popup->settime(QTime(12, 0));
    QTest::keyClick(popup->btOK, Qt::Key_Up);
    EXPECT_EQ(popup->time(), QTime(12, 1));
}

TEST_F(TfrmTimePopupTest, TypedTimeNowButtonAndDoubleClick)
{
    popup->dtTime->setTime(QTime(6, 0));
    EXPECT_EQ(popup->markerX(), TimeBar::xForTime(QTime(6, 0)));
    EXPECT_EQ(popup->Clock1->time(), QTime(6, 0));

    // sbNow reads the clock again when clicked, so both the time and the button's text move on
    // from 9:41.
    clock.set(QDateTime(QDate(2005, 5, 20), QTime(16, 5)));
    QTest::mouseClick(popup->sbNow, Qt::LeftButton);
    EXPECT_EQ(popup->time(), QTime(16, 5));
    EXPECT_EQ(popup->sbNow->text(), u"It is 4:05 PM"_s);

    QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(255, 21));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(popup->result(), QDialog::Accepted);
}

TEST_F(TfrmTimePopupTest, TheBarPictureFollowsTheClockStyle)
{
    EXPECT_EQ(bar, popup->imgAmPm);
    EXPECT_TRUE(popup->imgAmPm->isVisible());
    EXPECT_FALSE(popup->img24->isVisible());
    EXPECT_EQ(bar->size(), QSize(495, 42));

    // The formats are shared state, so they are put back once the second popup has been checked.
    // The checks in between are EXPECT and not ASSERT, so a failing one still lets the test reach
    // that line.
    const DateFormats usual = DateFormat::current();
    DateFormats hours24 = usual;
    hours24.shortTime = u"HH:mm"_s;
    hours24.longTime = u"HH:mm"_s;
    DateFormat::setCurrent(hours24);
    TfrmTimePopup other(clock);
    other.show();
    EXPECT_TRUE(other.img24->isVisible());
    EXPECT_FALSE(other.imgAmPm->isVisible());
    EXPECT_EQ(other.dtTime->displayFormat(), u"HH:mm"_s);
    DateFormat::setCurrent(usual);

    const QImage amPm = TimeBarPicture::paint(TimeBarPicture::Labels::AmPm).toImage();
    const QImage h24 = TimeBarPicture::paint(TimeBarPicture::Labels::Hours24).toImage();
    EXPECT_EQ(amPm.size(), QSize(495, 42));
    EXPECT_EQ(h24.size(), QSize(495, 42));
    EXPECT_NE(amPm, h24);
}
