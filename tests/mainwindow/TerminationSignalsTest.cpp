/*
 * Raises real signals and makes a real write beyond a file size limit, and checks that the process
 * survives both. A TerminationSignals object has to exist before either happens, because by
 * default SIGTERM, SIGHUP and SIGXFSZ end the process.
 */
#include "app/TerminationSignals.h"

#include "TempFolder.h"
#include "store/AtomicFile.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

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

TEST(TerminationSignals, AWritePastTheFileSizeLimitFailsInsteadOfEndingTheProgram)
{
    TempFolder folder;
    const TerminationSignals termination;
    rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    QString reason;
    const bool written = AtomicFile::write(folder.file(QStringLiteral("grid.grd")),
                                           QByteArray(4096, 'x'), &reason);
    // Put back before the checks, so later tests write under the old limit.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(written);
    EXPECT_FALSE(reason.isEmpty());
}
