#include "app/SingleInstance.h"
#include "TempFolder.h"
#include "app/StartupGate.h"
#include "settings/SettingsStore.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(SingleInstanceTest, ASecondCopyWakesTheFirstAndStepsAside)
{
    TempFolder folder;
    const QString key = folder.file(u"oriel-test"_s);
    SingleInstance first(key);
    ASSERT_TRUE(first.start());
    QSignalSpy woken(&first, &SingleInstance::activationRequested);

    SingleInstance second(key);
    EXPECT_FALSE(second.start());
    EXPECT_TRUE(woken.wait(3000));
    EXPECT_EQ(woken.count(), 1);
}

TEST(SingleInstanceTest, TheLockGoesWithTheFirstCopy)
{
    TempFolder folder;
    const QString key = folder.file(u"oriel-test"_s);
    {
        SingleInstance first(key);
        ASSERT_TRUE(first.start());
    }
    SingleInstance next(key);
    EXPECT_TRUE(next.start());
}

TEST(StartupGateTest, AsksOnlyWhenStartupIsSetAndAPasswordIsStored)
{
    struct Case
    {
        bool startup;
        QString stored;
        bool answer;
        bool asked, passes;
    };
    const Case cases[] = {
        {false, u"secret"_s, false, false, true},
        {true, QString(), false, false, true},
        {true, u"secret"_s, true, true, true},
        {true, u"secret"_s, false, true, false},
    };
    for (const Case &c : cases) {
        TempFolder folder;
        SettingsStore settings(folder.file(u"Task.ini"_s));
        settings.writeFlag(u"Master"_s, u"Startup"_s, c.startup);
        settings.writeText(u"Master"_s, u"Passwd"_s, c.stored);
        bool asked = false;
        const bool passes = StartupGate::pass(settings, [&](const QString &stored) {
            asked = true;
            EXPECT_EQ(stored, c.stored);
            return c.answer;
        });
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(passes, c.passes);
    }
}
