/*
 * Runs the tests without a GUI, pinning zone and locale before Qt starts.
 */
#include "TestEnvironment.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    pinZoneAndLanguage();
    QCoreApplication app(argc, argv);
    setUpTestEnvironment();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
