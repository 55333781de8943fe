/*
 * Checks the three ways the program's command line is used: parse() turns arguments into a request
 * and data folder or an error, answerWithoutWindow() prints version or help text directly, and
 * requestLine() with requestFromLine() carries a request as a line of text and back.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

using CommandLine::Request;

TEST(CommandLineTest, ReadsTheOptionsAndRefusesAnythingElse)
{
    struct Case
    {
        QStringList args;
        bool ok;
        Request request;
        QString dataDir;
    };
    // Repeating one request is harmless, but two different ones are refused because neither can
    // win. The folder may follow as its own argument or after an equals sign, and a missing or
    // empty folder is an error.
    const Case cases[] = {
        {{}, true, Request::Show, {}},
        {{QStringLiteral("--new-task")}, true, Request::NewTask, {}},
        {{QStringLiteral("--show-today"), QStringLiteral("--show-today")},
         true,
         Request::ShowToday,
         {}},
        {{QStringLiteral("--data-dir"), QStringLiteral("/tmp/o d")},
         true,
         Request::Show,
         QStringLiteral("/tmp/o d")},
        {{QStringLiteral("--data-dir=/x"), QStringLiteral("--new-task")},
         true,
         Request::NewTask,
         QStringLiteral("/x")},
        {{QStringLiteral("--data-dir")}, false, Request::Show, {}},
        {{QStringLiteral("--data-dir=")}, false, Request::Show, {}},
        {{QStringLiteral("--new-task"), QStringLiteral("--show-today")}, false, Request::Show, {}},
        {{QStringLiteral("--bogus")}, false, Request::Show, {}},
        {{QStringLiteral("file.grd")}, false, Request::Show, {}},
    };
    for (const Case &c : cases) {
        QString error;
        const auto options = CommandLine::parse(c.args, &error);
        // This must be an ASSERT: the success branch dereferences options, which is empty after a
        // refusal.
        ASSERT_EQ(options.has_value(), c.ok) << c.args.join(u' ').toStdString();
        if (c.ok) {
            EXPECT_EQ(options->request, c.request);
            EXPECT_EQ(options->dataDir, c.dataDir);
        } else {
            EXPECT_TRUE(error.startsWith(u"oriel: ")) << error.toStdString();
        }
    }
}

TEST(CommandLineTest, VersionAndHelpAreAnsweredWithoutTheWindow)
{
    // argv holds pointers to writable characters, so the arguments are arrays and not string
    // literals.
    char prog[] = "oriel", version[] = "--version", help[] = "-h", task[] = "--new-task",
         dashes[] = "--";
    char *asksVersion[] = {prog, task, version};
    char *asksHelp[] = {prog, help};
    char *asksNothing[] = {prog, task};
    // A double dash ends the options, so the --version behind it is no longer a question to
    // answer.
    char *afterDashes[] = {prog, dashes, version};
    testing::internal::CaptureStdout();
    // A question that was answered gives exit status 0. For anything else the result is empty,
    // which the EXPECT_FALSE checks below look for, and startup can go on.
    EXPECT_EQ(CommandLine::answerWithoutWindow(3, asksVersion), 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    // rfind with position 0 matches only at the very start, so this is a prefix test.
    EXPECT_EQ(printed.rfind("oriel ", 0), 0u);
    testing::internal::CaptureStdout();
    EXPECT_EQ(CommandLine::answerWithoutWindow(2, asksHelp), 0);
    const std::string helpText = testing::internal::GetCapturedStdout();
    for (const char *word : {"--data-dir", "ORIEL_DATA_DIR", "--version", "--new-task"})
        EXPECT_NE(helpText.find(word), std::string::npos) << word;
    EXPECT_FALSE(CommandLine::answerWithoutWindow(2, asksNothing));
    EXPECT_FALSE(CommandLine::answerWithoutWindow(3, afterDashes));
}

TEST(CommandLineTest, RequestLinesRoundTripAndUnknownLinesAreRefused)
{
    for (Request r : {Request::Show, Request::ShowToday, Request::NewTask})
        EXPECT_EQ(CommandLine::requestFromLine(CommandLine::requestLine(r)), r);
    // Text that is no known request line must give no request, and must not fall back to Show.
    EXPECT_FALSE(CommandLine::requestFromLine("rm -rf\n"));
    EXPECT_FALSE(CommandLine::requestFromLine(""));
}
