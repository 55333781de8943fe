/*
 * Checks that one copy of the program runs per key and that the startup password gate asks when it
 * should. Copies with the same key meet over a lock file beside it: the first holds the lock, and
 * a later one wakes it and gives way. When the holder stays silent or no lock can be made, a
 * callback decides whether to start. Each test works in a temporary folder, so real locks and
 * settings stay untouched.
 */
#include "app/SingleInstance.h"
#include "TempFolder.h"
#include "app/StartupGate.h"
#include "settings/SettingsStore.h"

#include <QDateTime>
#include <QFile>
#include <QLockFile>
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
    // False tells the second copy to end. The signal arrives through the first copy's event loop,
    // hence the wait.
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

TEST(SingleInstanceTest, ALockThatNamesNoLiveOwnerIsTakenOver)
{
    for (const QByteArray &lock : {QByteArray(), QByteArray("garbage\n")}) {
        TempFolder folder;
        const QString key = folder.file(u"oriel-test"_s);
        folder.write(u"oriel-test.lock"_s, lock);
        QFile file(key + u".lock"_s);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Sets the lock back by a minute, so it does not pass for one that another copy is just
        // writing.
        file.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                         QFileDevice::FileModificationTime);
        file.close();
        SingleInstance next(key);
        next.setAnswerWait(100);
        bool asked = false;
        // The callback notes that it was called and answers false, so an unwanted question fails
        // both checks.
        EXPECT_TRUE(next.start([&](const QString &) { return !(asked = true); }))
            << lock.toStdString();
        EXPECT_FALSE(asked);
    }
}

TEST(SingleInstanceTest, ACopyThatCannotBeReachedIsReportedAndTheUserChooses)
{
    TempFolder folder;
    const QString key = folder.file(u"oriel-test"_s);
    // Held by this very process, so its owner is alive and the lock cannot be taken over.
    QLockFile running(key + u".lock"_s); // held by a live copy that does not listen
    ASSERT_TRUE(running.tryLock(0));
    for (const bool choice : {false, true}) {
        SingleInstance next(key);
        next.setAnswerWait(100);
        QString asked;
        // The answer becomes the result of start: true goes on without the lock, false gives up.
        EXPECT_EQ(next.start([&](const QString &message) {
            asked = message;
            return choice;
        }),
                  choice);
        EXPECT_TRUE(asked.contains(u"does not answer"_s)) << asked.toStdString();
    }

    // Where no lock can be made at all, the user is asked as well.
    SingleInstance nowhere(folder.file(u"no/such/folder/oriel-test"_s));
    nowhere.setAnswerWait(100);
    QString asked;
    EXPECT_TRUE(nowhere.start([&](const QString &message) {
        asked = message;
        return true;
    }));
    EXPECT_TRUE(asked.contains(u"lock file"_s));
}

TEST(StartupGateTest, AsksOnlyWhenStartupIsSetAndAPasswordIsStored)
{
    // Each row gives the two settings, the callback's answer, and then whether it is asked and
    // whether startup goes on.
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
        // The callback receives the stored text and judges it. When it is not called, the gate
        // passes by itself.
        const bool passes = StartupGate::pass(settings, [&](const QString &stored) {
            asked = true;
            EXPECT_EQ(stored, c.stored);
            return c.answer;
        });
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(passes, c.passes);
    }
}
