/*
 * Tests the code that writes month and year pages, from single helpers up to whole published
 * folders. MarchFixture supplies a store of tasks in and around March 2026 and connects two
 * callbacks, one for the text of a day cell and one for the details lines, both reading the same
 * day choices. Pages are compared with stored reference files or searched for exact fragments.
 * PublishFixture adds an output folder and scripted prompts, whose answers must be queued in the
 * order in which publishing asks.
 */
#include "output/WebCalendar.h"
#include "output/HtmlLineWriter.h"
#include "output/WebCalTasks.h"

#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "holidays/HolidayQuery.h"
#include "settings/SettingsStore.h"
#include "store/RowFilter.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray golden(const char *name)
{
    QFile f(QStringLiteral(ORIEL_WEBCAL_DATA "/") + QLatin1String(name));
    // A missing reference file fails here by name and gives an empty array, so the comparison that
    // follows fails as well.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

class OneHoliday : public HolidayQuery
{
public:
    QString HolidayNamesFor(QDate date) const override
    {
        return date == QDate(2026, 3, 17) ? u"St. Patrick's Day"_s : QString();
    }
};

class HideDone : public RowFilter
{
public:
    bool PassesFilter(const QString &done, const QString &) const override
    {
        return done != u"Yes"_s;
    }
    bool FiltersOn() const override { return true; }
};

void add(TaskStore &store, QDate date, const QString &time, const QString &category,
         const QString &what, const QString &done, const QString &alarm = u"No"_s)
{
    // The store is asked for a free fraction before each insert, so that two tasks on one day,
    // such as those on 3 March, get separate places and keep the order in which they were added.
    const int day = dayNumber(date);
    store.addDatedTask(day, store.FindNextStoreFraction(day), {time, category, what, done, alarm});
}

// A month of six week rows with the week starting on Monday: March 2026 begins on a Sunday.
struct MarchFixture
{
    // The order of members matters: cal is constructed from store, so store has to come first.
    TaskStore store;
    OneHoliday holidays;
    WebCalDayChoices day;
    WebCalendar cal {store};

    MarchFixture()
    {
        // This task lies outside March. It must not appear on the March page, but it does count
        // for February in the monthly counts.
        add(store, {2026, 2, 28}, u"9:00 AM"_s, u"Work"_s, u"before the month"_s, u"No"_s);
        add(store, {2026, 3, 3}, u"9:00 AM"_s, u"Work"_s,
            u"Call Bob\r\nsee http://example.org/plan now"_s, u"No"_s, u"Yes"_s);
        add(store, {2026, 3, 3}, u"1:30 PM"_s, u"Home"_s, u"Gym"_s, u"Yes"_s);
        add(store, {2026, 3, 10}, u"10:00 AM"_s, u"Food"_s,
            u"Caf\u00e9 "_s + QChar(168) + u" menu"_s, u"No"_s);
        add(store, {2026, 3, 20}, QString(), u"Misc"_s, u"<script>alert(1)</script> a < b & c"_s,
            u"No"_s);
        add(store, {2026, 3, 31}, u"8:00 AM"_s, u"Work"_s, u"Physiotherapy"_s, u"No"_s);
        store.tidyAndSort();

        // In order: links to the details, task text within the day, truncation, its length,
        // category, time. At length 8 "Call Bob" just fits, while "Physiotherapy" with its 13
        // letters is cut.
        day = {true, true, true, 8, true, true};
        // Both callbacks capture this, so a copied or moved fixture would still call into the old
        // object. Tests use each fixture where it was built.
        cal.setDayCellWriter(
            [this](QDate d) { return WebCalTasks::HTMLDumpEventDay(store, holidays, day, d); });
        cal.setDetailLister([this](QDate d, QStringList &lines) {
            WebCalTasks::HTMLDumpEventDetails(store, day, d, lines);
        });
        cal.mondayFirst = true;
        cal.today = QDate(2026, 3, 15);
        auto &c = cal.choices;
        c.title = u"Family & Friends"_s;
        c.fontName = u"Verdana"_s;
        c.fontSize = 10;
        c.includeDone = true;
        c.includeAlarm = false;
        c.includeTime = true;
        c.includeCategory = true;
        c.homePage = u"https://home.example/?a=1&b=2"_s;
        c.homeDesc = u"My home"_s;
        c.makerPage = WebCalChoices::defaultMakerPage();
    }
};

QStringList pageLines(const QByteArray &page)
{
    // A page that ends in CR LF leaves an empty piece after the last split: "a", "b" and "" for
    // two lines. takeLast() removes that piece, so the counts made later cover real lines only.
    QStringList lines = QString::fromUtf8(page).split(u"\r\n"_s);
    EXPECT_EQ(lines.takeLast(), QString()); // every line ends with CR LF
    return lines;
}

} // namespace

TEST(WebCalendar, MonthPageMatchesTheGoldenFile)
{
    MarchFixture f;
    const QByteArray page = f.cal.monthPage(true, false, QDate(2026, 3, 9));
    EXPECT_EQ(page, golden("month_2026_03.ref"));

    // The details table stands whole inside the page.
    const QByteArray details = golden("details_2026_03.ref");
    // With an empty reference the search below would look for the surrounding markup alone and
    // could pass without any table, so the test stops here.
    ASSERT_FALSE(details.isEmpty());
    EXPECT_TRUE(page.contains("</font>\r\n" + details + "<br>&nbsp;\r\n"));
}

TEST(WebCalendar, YearIndexPageMatchesTheGoldenFile)
{
    MarchFixture f;
    f.cal.choices.startYear = 2025;
    f.cal.choices.endYear = 2026;
    f.cal.monthDate = QDate(2026, 1, 1);
    EXPECT_EQ(f.cal.yearPage(), golden("year_2026.ref"));

    // One year: its own number under the title.
    f.cal.choices.startYear = 2026;
    EXPECT_TRUE(f.cal.yearPage().contains("<P>Family &amp; Friends<br>2026</P></td></TR>\r\n"));
}

TEST(WebCalendar, WeekRowsAndWeekendColumnsFollowTheWeekStart)
{
    TaskStore store;
    WebCalendar cal(store);
    // February 2015: 28 days from a Sunday.
    cal.mondayFirst = false;
    QStringList lines = pageLines(cal.monthPage(false, false, QDate(2015, 2, 1)));
    EXPECT_EQ(lines.filter(u"class=numbercell"_s).size(), 28);
    // "class=FillDay" does not match "class=BottomFillDay", since the text right after "class="
    // differs. The two counts are therefore separate: seven number cells and seven cells below
    // them.
    EXPECT_EQ(lines.filter(u"class=FillDay"_s).size(), 7); // the fifth row, all empty
    EXPECT_EQ(lines.filter(u"class=BottomFillDay"_s).size(), 7);
    // One row holds the weekday headings, and each of the five weeks takes two rows, one for the
    // day numbers and one for the cells: 1 + 2 * 5 = 11.
    EXPECT_EQ(lines.count(u"<tr>"_s), 1 + 2 * 5);
    const QStringList headings = lines.filter(u"class=dayheader"_s);
    ASSERT_EQ(headings.size(), 7);
    EXPECT_TRUE(headings[0].endsWith(u"bgcolor=#E0E0E0>Sunday</td>"_s))
        << headings[0].toStdString();
    EXPECT_TRUE(headings[1].contains(u"width=15% "_s) && headings[1].endsWith(u" >Monday</td>"_s));
    EXPECT_TRUE(headings[6].contains(u"width=12%"_s) && headings[6].endsWith(u"Saturday</td>"_s));
    // No day cell writer is set here, so the 28 days hold only a non-breaking space.
    EXPECT_EQ(lines.filter(u"&nbsp;</td>"_s).filter(u"class=cell"_s).size(), 28);

    // Monday first: the same month starts in the last column and needs five rows.
    cal.mondayFirst = true;
    lines = pageLines(cal.monthPage(false, false, QDate(2015, 2, 1)));
    const QStringList mondayHeadings = lines.filter(u"class=dayheader"_s);
    EXPECT_TRUE(mondayHeadings[0].endsWith(u"bgcolor=#D9FFFF>Monday</td>"_s));
    EXPECT_TRUE(mondayHeadings[5].endsWith(u"bgcolor=#E0E0E0>Saturday</td>"_s));
    EXPECT_EQ(cal.gridDay(1, 7), 1);
    // The arguments are row and column, both from 1. With Monday first, row 1 holds only Sunday
    // the 1st, rows 2 to 4 hold the 2nd to the 22nd, and row 5 starts on Monday the 23rd, which
    // puts the 28th in column 6.
    EXPECT_EQ(cal.gridDay(5, 6), 28);
    EXPECT_EQ(lines.count(u"<tr>"_s), 1 + 2 * 5);
}

TEST(WebCalendar, ConvertToHrefLinksAddresses)
{
    // An address runs up to the next space or the end of the text. The http:, https: and mailto:
    // forms become links; other schemes stay plain text.
    const struct
    {
        QString in, out;
    } cases[] = {
        {u"see http://a.org/x now"_s, u"see <A HREF=http://a.org/x>http://a.org/x</A> now"_s},
        {u"at the end http://a.org"_s, u"at the end <A HREF=http://a.org>http://a.org</A>"_s},
        {u"one\r\ntwo"_s, u"one<br>two"_s},
        // The https: address stands before the last http: one: only text after the last link
        // found is searched for the later prefixes.
        {u"https://s.org then http://p.org"_s,
         u"https://s.org then <A HREF=http://p.org>http://p.org</A>"_s},
        {u"http://p.org then https://s.org"_s,
         u"<A HREF=http://p.org>http://p.org</A> then <A HREF=https://s.org>https://s.org</A>"_s},
        {u"mail mailto:me@x.org"_s, u"mail <A HREF=mailto:me@x.org>mailto:me@x.org</A>"_s},
        {u"ftp://x.org and javascript:alert(1)"_s, u"ftp://x.org and javascript:alert(1)"_s},
        // The same address twice, and one that begins another, each get one link.
        {u"http://a.org http://a.org/b http://a.org"_s,
         u"<A HREF=http://a.org>http://a.org</A> <A HREF=http://a.org/b>http://a.org/b</A> "
         u"<A HREF=http://a.org>http://a.org</A>"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WebCalTasks::ConvertToHref(c.in), c.out) << c.in.toStdString();

    // Markup typed in a task comes out as text, and the address inside stays one link.
    EXPECT_EQ(
        WebCalTasks::ConvertToHref(WebCalTasks::escapeHtml(u"<b>\"x\" http://a.org/?p=1&q=<i>"_s)),
        u"&lt;b&gt;&quot;x&quot; <A HREF=http://a.org/?p=1&amp;q=&lt;i&gt;>"
        u"http://a.org/?p=1&amp;q=&lt;i&gt;</A>"_s);
}

TEST(WebCalendar, LineWriterNamesLatin1Characters)
{
    HtmlLineWriter out;
    // The writer names the Latin-1 characters but leaves angle brackets and ampersands as they
    // are, since its lines carry markup; task text must be escaped before it gets here. U+0100
    // lies beyond Latin-1 and goes out as the two UTF-8 bytes C4 80. An empty line still writes
    // its CR LF.
    out.line(u"Caf\u00e9 "_s + QChar(168) + QChar(160) + QChar(169) + QChar(255)
             + u" <&> \u0100"_s);
    out.line(QString());
    EXPECT_EQ(out.bytes(), QByteArray("Caf&eacute; &die;&nbsp;&copy;&yuml; <&> \xc4\x80\r\n\r\n"));
}

TEST(WebCalendar, DayCellTextFollowsTheChoices)
{
    MarchFixture f;
    const QDate d(2026, 3, 3);
    // The choices have the same order as in the fixture. The third of March has two tasks, so each
    // expected text shows two bullets until the filter hides the finished one. The link target #3
    // is the day of the month.
    const auto cell = [&](WebCalDayChoices c) {
        return WebCalTasks::HTMLDumpEventDay(f.store, f.holidays, c, d);
    };
    // Not within the day: time and category only, in bold without details.
    EXPECT_EQ(
        cell({false, false, false, 50, false, true}),
        u"&#149;&nbsp;<strong>9:00 am</strong> Work<br>&#149;&nbsp;<strong>1:30 pm</strong> Home<br>"_s);
    EXPECT_EQ(
        cell({true, false, false, 50, false, false}),
        u"&#149;&nbsp;<A HREF=\"#3\"> Work</A><br>&#149;&nbsp;<A HREF=\"#3\"> Home</A><br>"_s);
    // Within the day, no category, whole text with its address as a link.
    EXPECT_EQ(
        cell({false, true, false, 50, false, true}),
        u"&#149;&nbsp;<strong>9:00 am</strong> Call Bob<br>see <A HREF=http://example.org/plan>"
        u"http://example.org/plan</A> now<br>&#149;&nbsp;<strong>1:30 pm</strong> Gym<br>"_s);
    // Truncated to nothing: the text is left out.
    EXPECT_EQ(cell({false, true, true, 0, true, false}),
              u"&#149;&nbsp;<strong> Work</strong> <br>&#149;&nbsp;<strong> Home</strong> <br>"_s);

    // Hidden tasks are neither in the cell nor in the details.
    HideDone hide;
    f.store.setFilter(&hide);
    EXPECT_EQ(cell({false, false, false, 50, false, false}),
              u"&#149;&nbsp;<strong> Work</strong><br>"_s);
    // The old entry shows that the lister replaces the content of the list instead of adding to
    // it.
    QStringList lines {u"old"_s};
    WebCalTasks::HTMLDumpEventDetails(f.store, {false, false, false, 0, false, false}, d, lines);
    // The fields are day, time, category, alarm, done and text, parted by tabs. The time is empty
    // because its choice is off, yet its tab remains so that the later columns keep their places.
    EXPECT_EQ(lines,
              QStringList {u"3\t\tWork\tYes\tNo\tCall Bob\r\nsee http://example.org/plan now"_s});
}

TEST(WebCalendar, MonthlyCountsTakeShownTasksOfTheYear)
{
    MarchFixture f;
    add(f.store, {2025, 12, 31}, u"1:00 PM"_s, u"Work"_s, u"last year"_s, u"No"_s);
    add(f.store, {2026, 12, 31}, u"1:00 PM"_s, u"Work"_s, u"year end"_s, u"Yes"_s);
    add(f.store, {2027, 1, 1}, u"1:00 PM"_s, u"Work"_s, u"next year"_s, u"No"_s);
    f.store.tidyAndSort();
    f.cal.monthDate = QDate(2026, 6, 1);
    f.cal.ComputeMonthlyCounts();
    // Months index the array directly, so it has 13 places and place 0 stays zero. March counts
    // the tasks of the 3rd (two), 10th, 20th and 31st, while the neighbours on 31 December 2025
    // and 1 January 2027 belong to other years.
    std::array<int, 13> expected {};
    expected[2] = 1;
    expected[3] = 5;
    expected[12] = 1;
    EXPECT_EQ(f.cal.monthlyCounts(), expected);
    HideDone hide;
    f.store.setFilter(&hide);
    // The counts are kept from the last computation, so a changed filter shows only after
    // computing again. The finished tasks then drop out: one in March and the only one in
    // December.
    f.cal.ComputeMonthlyCounts();
    expected[3] = 4;
    expected[12] = 0;
    EXPECT_EQ(f.cal.monthlyCounts(), expected);
}

TEST(WebCalendar, WebColours)
{
    // The number holds red in its lowest byte and the web form writes red first, so the bytes are
    // reversed: 16777177 is 0xFFFFD9 and becomes #D9FFFF.
    EXPECT_EQ(WebCalendar::ConvertColorToWebColor(16777177), u"#D9FFFF"_s);
    EXPECT_EQ(WebCalendar::ConvertColorToWebColor(12303104), u"#00BBBB"_s);
    EXPECT_EQ(WebCalendar::ConvertColorToWebColor(0x0A0B0C), u"#0C0B0A"_s);
}

namespace {

struct PublishFixture : MarchFixture
{
    TempFolder folder;
    ScriptedPrompts prompts;
    // Kept apart from day, which the callbacks read. Publishing writes the choices into this
    // object, so a test can see what was handed over without changing the cell text.
    WebCalDayChoices mainCopies;
    PublishFixture()
    {
        cal.setDayChoices(&mainCopies);
        cal.monthDate = QDate(2026, 3, 9);
    }
    int files() const { return int(QDir(folder.path()).entryList(QDir::Files).size()); }
};

} // namespace

TEST(WebCalendar, PublishMonthValidatesTheFileName)
{
    PublishFixture f;
    f.cal.choices.yearMode = false;
    const struct
    {
        QString file;
        QString error;
    } refused[] = {
        {QString(), u"An HTML file has not been specified"_s},
        {u"page.txt"_s, u"Filename needs \".htm\" or \".html\" extension"_s},
    };
    for (const auto &r : refused) {
        // An empty name is passed on unchanged, so that the check for a file not specified is
        // reached.
        f.cal.choices.file = r.file.isEmpty() ? r.file : f.folder.file(r.file);
        EXPECT_FALSE(f.cal.PublishIt(true, f.prompts));
        EXPECT_EQ(f.prompts.texts(u"error"_s), QStringList {r.error});
        // Cleared after each case, because the comparison expects exactly one error.
        f.prompts.clear();
    }
    // Cancelling the title writes nothing.
    f.cal.choices.file = f.folder.file(u"PAGE.HTM"_s);
    f.prompts.answer(std::nullopt);
    EXPECT_FALSE(f.cal.PublishIt(true, f.prompts));
    EXPECT_EQ(f.files(), 0);

    // Capital letters pass; the title asked for is kept and the choices reach the main window.
    f.cal.choices.withinDay = true;
    // qtruncate is the number of the selected option, and 1 arrives in the copies as truncate
    // being true. The length of 8 equals the one in day, so the page still matches the reference
    // file.
    f.cal.choices.qtruncate = 1;
    f.cal.choices.trunc = 8;
    f.prompts.answer(u"Family & Friends"_s);
    EXPECT_TRUE(f.cal.PublishIt(true, f.prompts));
    EXPECT_TRUE(f.prompts.allAnswersUsed());
    EXPECT_EQ(f.cal.choices.title, u"Family & Friends"_s);
    EXPECT_EQ(f.folder.read(u"PAGE.HTM"_s), golden("month_2026_03.ref"));
    EXPECT_TRUE(f.mainCopies.withinDay && f.mainCopies.truncate && f.mainCopies.includeTime);
    EXPECT_EQ(f.mainCopies.truncateLength, 8);
}

TEST(WebCalendar, PublishYearsWritesEveryPageAndNavigation)
{
    PublishFixture f;
    const QString out = f.folder.file(u"site/cal"_s);
    f.cal.choices.folder = out;
    f.cal.choices.startYear = 2026;
    f.cal.choices.endYear = 2025;

    // A missing folder is only made when the user says so.
    f.prompts.answerNo();
    EXPECT_FALSE(f.cal.PublishIt(true, f.prompts));
    EXPECT_FALSE(QFileInfo::exists(out));
    f.prompts.answerYes();
    // The folder is settled before the years are compared. After a yes it therefore exists but
    // stays empty, because a start of 2026 with an end of 2025 is refused before any page is
    // written.
    EXPECT_FALSE(f.cal.PublishIt(true, f.prompts));
    EXPECT_EQ(f.prompts.last(),
              u"The starting year needs to be the same or before the ending year"_s);
    EXPECT_TRUE(QDir(out).isEmpty());

    f.cal.choices.startYear = 2024;
    f.cal.choices.endYear = 2026;
    f.prompts.answer(u"Cal"_s);
    ASSERT_TRUE(f.cal.PublishIt(true, f.prompts));
    EXPECT_EQ(f.prompts.last(), u"The web pages for the year are stored in "_s + out);
    // Three years give 3 index pages and 3 * 12 = 36 month pages.
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 3 + 36);
    EXPECT_EQ(f.cal.choices.file, out + u"/2026.htm"_s);

    const auto page = [&](const QString &name) {
        QFile file(out + u'/' + name);
        // A file that cannot be opened gives an empty string, which fails the checks that expect
        // some text in it.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    // The navigation has four columns of months and one more for each neighbouring year that is
    // published too. 2024 has only a later one, 4 + 1 = 5, and 2025 has both, 4 + 2 = 6.
    EXPECT_TRUE(page(u"1_2024.htm"_s).contains(u"<table BORDER COLS=5 WIDTH=\"100%\">"_s));
    EXPECT_TRUE(page(u"1_2024.htm"_s).contains(u"<a href=\"1_2025.htm\">2025</a>"_s));
    EXPECT_FALSE(page(u"1_2024.htm"_s).contains(u"<a href=\"1_2023.htm\">"_s));
    EXPECT_TRUE(page(u"5_2025.htm"_s).contains(u"<table BORDER COLS=6 WIDTH=\"100%\">"_s));
    EXPECT_TRUE(page(u"12_2026.htm"_s)
                    .contains(u"<a href=\"1_2025.htm\">2025</a></td>\r\n"
                              u"<td ALIGN=CENTER BGCOLOR=\"#FFFFFF\"><a "
                              u"href=\"1_2026.htm\">January 2026 (0)</a></td>"_s));
    EXPECT_TRUE(page(u"3_2026.htm"_s).contains(u"March 2026 (5)"_s));
    EXPECT_TRUE(page(u"3_2026.htm"_s).contains(u"&lt;script&gt;alert(1)&lt;/script&gt;"_s));
    // Every index page has the same content whichever year is in its name, so links to any of them
    // lead to the same overview.
    EXPECT_EQ(page(u"2024.htm"_s), page(u"2026.htm"_s));

    // One year alone: no year links, four columns.
    f.cal.choices.startYear = f.cal.choices.endYear = 2026;
    // The title is asked for on each publish. The folder exists by now, so no yes or no answer is
    // needed, and the pages read below are the rewritten ones.
    f.prompts.answer(u"Cal"_s);
    ASSERT_TRUE(f.cal.PublishIt(true, f.prompts));
    const QString june = page(u"6_2026.htm"_s);
    EXPECT_TRUE(june.contains(u"<table BORDER COLS=4 WIDTH=\"100%\">"_s));
    EXPECT_FALSE(june.contains(u"<td></td>"_s));
    EXPECT_FALSE(june.contains(u"href=\"1_2025.htm\">2025"_s));
}

TEST(WebCalendar, AFileThatCannotBeWrittenIsReported)
{
    PublishFixture f;
    f.cal.choices.yearMode = false;
    // In month mode a missing folder is not offered for creation: the write fails, and the single
    // error names the path.
    f.cal.choices.file = f.folder.file(u"no/such/folder/page.htm"_s);
    f.prompts.answer(u"T"_s);
    EXPECT_FALSE(f.cal.PublishIt(false, f.prompts));
    ASSERT_EQ(f.prompts.texts(u"error"_s).size(), 1);
    EXPECT_TRUE(f.prompts.texts(u"error"_s)[0].contains(u"no/such/folder/page.htm"_s));
}

TEST(WebCalendar, ChoicesKeepTheirSettings)
{
    TempFolder folder;
    SettingsStore settings(folder.file(u"s.ini"_s));
    WebCalChoices c = WebCalChoices::read(settings, u"/data"_s);
    EXPECT_EQ(c.title, u"Oriel"_s);
    EXPECT_EQ(c.file, u"tasks.htm"_s);
    EXPECT_EQ(c.folder, u"/data"_s);
    EXPECT_EQ(c.homePage, WebCalChoices::defaultMakerPage());
    EXPECT_TRUE(c.details && c.dateGen && c.includeTime && !c.withinDay && c.category);
    EXPECT_EQ(c.backColor, 16777177);

    c.file.clear();
    c.title = u"Not kept"_s;
    // Without a file name write() still returns true but stores nothing, so the title is absent
    // from the settings afterwards.
    EXPECT_TRUE(c.write(settings));
    EXPECT_FALSE(settings.contains(u"WebCal"_s, u"Title"_s));

    c.file = u"x.htm"_s;
    c.title = u"Kept"_s;
    c.trunc = 7;
    c.withinDay = true;
    c.folder.clear();
    EXPECT_TRUE(c.write(settings));
    const WebCalChoices back = WebCalChoices::read(settings, u"/data"_s);
    EXPECT_EQ(back.title, u"Kept"_s);
    EXPECT_EQ(back.trunc, 7);
    EXPECT_TRUE(back.withinDay);
    // The folder was saved empty, so reading falls back to the folder passed in, just as it does
    // with no settings at all.
    EXPECT_EQ(back.folder, u"/data"_s);
    EXPECT_TRUE(back.yearMode);
}
