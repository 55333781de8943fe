#include "settings/ScreenFit.h"

#include <gtest/gtest.h>

TEST(ScreenFit, RememberedFramesAreFittedToTheScreens)
{
    const QList<QRect> two {QRect(0, 0, 1280, 800), QRect(1280, 0, 1920, 1080)};
    struct Case
    {
        QPoint at;
        QSize size;
        QRect expected;
    };
    const Case cases[] = {
        {{100, 50}, {900, 600}, {100, 50, 900, 600}}, // on screen: kept
        {{1500, 100}, {1000, 700}, {1500, 100, 1000, 700}}, // on the second screen: kept
        {{50000, 40000}, {900, 600}, {380, 200, 900, 600}}, // off every screen: onto the first
        {{100, 50}, {2147483647, 600}, {0, 50, 1280, 600}}, // wider than its screen
        {{1200, 700}, {900, 600}, {380, 200, 900, 600}}, // hanging off the edge
        {{-2147483647, -5}, {10, 10}, {0, 0, 200, 150}}, // below the least size
    };
    for (const Case &c : cases)
        EXPECT_EQ(ScreenFit::fitted(c.at, c.size, two, QSize(200, 150)), c.expected)
            << c.at.x() << "," << c.at.y();
    // Without screens only the size is bounded.
    EXPECT_LE(ScreenFit::fitted({0, 0}, {2147483647, 100}, {}, QSize(200, 150)).width(), 16384);
}
