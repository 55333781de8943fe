#include "app/TerminationSignals.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <csignal>

TEST(TerminationSignals, AskToEndOnTheEventLoopInsteadOfKillingTheProcess)
{
    TerminationSignals termination;
    QSignalSpy requested(&termination, &TerminationSignals::terminationRequested);
    for (int s : {SIGTERM, SIGHUP}) {
        std::raise(s); // the process lives on: the signal only writes to the pipe
        ASSERT_TRUE(requested.wait(2000));
    }
    EXPECT_EQ(requested.count(), 2);
}
