// Opens a published two-year set of pages in headless Chromium: the driver page beside them
// follows every link and reports what it found.
#include "output/WebCalTasks.h"
#include "output/WebCalendar.h"

#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "holidays/HolidayQuery.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The name holds angle brackets, an ampersand and quotes, so a page that does not escape holiday
// names would come out with broken markup on 1 January.
class NewYear : public HolidayQuery
{
public:
    QString HolidayNamesFor(QDate date) const override
    {
        return date.month() == 1 && date.day() == 1 ? u"New Year <Day> & \"Eve\""_s : QString();
    }
};

// What the driver page wrote into its result element, or the reason there is none.
QString runDriver(const QString &folder, const QString &query)
{
    const QString chromium = QStandardPaths::findExecutable(u"chromium"_s);
    // Each way to fail returns a text that does not begin with PASS, so the caller's check fails
    // and prints the reason.
    if (chromium.isEmpty())
        return u"chromium is not installed (scripts/install-deps.sh --test installs it)"_s;
    // A profile of its own keeps the run apart from the user's browser, and the folder is removed
    // when the function returns. The process object is declared later and so is destroyed before
    // it.
    QTemporaryDir profile;
    QStringList args {u"--headless"_s, u"--disable-gpu"_s, u"--disable-quic"_s, u"--no-first-run"_s,
                      u"--disable-background-networking"_s, u"--disable-component-update"_s,
                      u"--disable-sync"_s, u"--user-data-dir="_s + profile.path(),
                      // The driver reads the pages it loads into its frame.
                      u"--allow-file-access-from-files"_s, u"--virtual-time-budget=30000"_s,
                      u"--dump-dom"_s};
    // Chromium refuses to start as root with its sandbox on, which is the usual case inside a
    // container.
    if (geteuid() == 0)
        args << u"--no-sandbox"_s;
    QUrl url = QUrl::fromLocalFile(folder + u"/webcal_check.html"_s);
    url.setQuery(query);
    args << url.toString();
    QProcess browser;
    // The log goes to standard error and the dumped page to standard output. Keeping them apart
    // stops log lines from landing inside the result.
    browser.setProcessChannelMode(QProcess::SeparateChannels);
    browser.start(chromium, args);
    // The limit is 90 seconds of real time, while the budget in the arguments is 30 seconds of the
    // page's virtual time. After kill() the second wait lets the process end before its error
    // output is read.
    if (!browser.waitForFinished(90000)) {
        browser.kill();
        browser.waitForFinished();
        return u"chromium did not finish: "_s + QString::fromUtf8(browser.readAllStandardError());
    }
    const QString dom = QString::fromUtf8(browser.readAllStandardOutput());
    // The dot has to match line breaks because the result may span lines, and the lazy group stops
    // at the first closing tag.
    const auto match = QRegularExpression(u"<pre id=\"result\">(.*?)</pre>"_s,
                                          QRegularExpression::DotMatchesEverythingOption)
                           .match(dom);
    if (!match.hasMatch())
        return u"no result from the driver page; chromium said: "_s
            + QString::fromUtf8(browser.readAllStandardError()).right(2000);
    return match.captured(1);
}

} // namespace

TEST(WebCalBrowser, PublishedYearsOpenInARealBrowser)
{
    TaskStore store;
    NewYear holidays;
    const auto add = [&](QDate date, const QString &what) {
        const int day = dayNumber(date);
        store.addDatedTask(day, store.FindNextStoreFraction(day),
                           {u"9:00 AM"_s, u"Work & <Play>"_s, what, u"No"_s, u"No"_s});
    };
    // Each text tries to leave its table cell or attribute and set a variable on the top window.
    // The pages are loaded in a frame of the driver, so top would be the driver page.
    const QString attacks[] = {
        u"<script>top.__pwned = 1</script>"_s,
        u"<img src=x onerror=\"top.__pwned = 1\">"_s,
        u"see http://example.org/\"onmouseover=\"top.__pwned=1 and javascript:top.__pwned=1"_s,
        u"</td></tr></table><script>top.__pwned = 1</script>"_s,
    };
    for (int y = 2025; y <= 2026; ++y)
        for (int m = 1; m <= 12; ++m) {
            // m % 4 runs through the four texts, so each one lands in three months of a year:
            // index 0 in April, August and December.
            add(QDate(y, m, 1), attacks[m % 4]);
            add(QDate(y, m, 15),
                u"Plan\r\nhttps://example.org/a?b=1&c=2 and mailto:me@example.org"_s);
            add(QDate(y, m, QDate(y, m, 1).daysInMonth()), u"Caf\u00e9 "_s + QChar(168));
        }
    store.tidyAndSort();

    TempFolder out;
    WebCalDayChoices copies;
    WebCalendar cal(store);
    // PublishIt() carries the choices over into copies, the same object both callbacks read, so
    // the cells and details follow cal.choices.
    cal.setDayChoices(&copies);
    cal.setDayCellWriter(
        [&](QDate d) { return WebCalTasks::HTMLDumpEventDay(store, holidays, copies, d); });
    cal.setDetailLister([&](QDate d, QStringList &lines) {
        WebCalTasks::HTMLDumpEventDetails(store, copies, d, lines);
    });
    cal.today = QDate(2026, 1, 5);
    cal.choices.folder = out.path();
    cal.choices.startYear = 2025;
    cal.choices.endYear = 2026;
    cal.choices.withinDay = true;
    cal.choices.includeAlarm = cal.choices.includeDone = true;
    cal.choices.homePage = u"https://home.example/"_s;
    cal.choices.makerPage = WebCalChoices::defaultMakerPage();
    ScriptedPrompts prompts;
    prompts.answer(u"<b>Team</b> calendar"_s);
    ASSERT_TRUE(cal.PublishIt(true, prompts));
    // The driver has to lie beside the pages because it is opened from the output folder. Both
    // steps are asserted, as a browser run without them could tell nothing.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORIEL_WEBCAL_DATA "/../webcal_check.html"),
                            out.file(u"webcal_check.html"_s)));

    const QString result = runDriver(out.path(), u"start=2025,2026&first=sunday"_s);
    // 2 index pages and 24 months; every day cell links to its details.
    EXPECT_TRUE(result.startsWith(u"PASS pages=26 months=24 "_s)) << result.toStdString();
}
