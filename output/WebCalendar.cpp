/*
 * Writes a month as one HTML page, or a range of years as a page per month plus a page per year.
 * PublishIt checks the choices, asks for the title and runs the page builders, which send their
 * lines to the writer behind m_out and return the bytes for writeFile. The builders share
 * monthDate, m_grid and m_counts, so the date has to be set before the grid and the counts are
 * made, and these before the parts that print them. Task text comes in through two callbacks, and
 * a failed write travels up as a WebCalError.
 */
#include "output/WebCalendar.h"

#include "output/HtmlLineWriter.h"
#include "platform/Prompts.h"
#include "settings/SettingsStore.h"
#include "store/AtomicFile.h"
#include "store/DateFormat.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {

const QString kSection = QStringLiteral("WebCal");

// The style rules of the month page; the year page takes the first 19 lines. Lines 4 and 18
// hold the font sizes that the chosen size replaces.
const char *const kMonthTemplate[] = {
    "",
    "<style type=\"text/css\"> body  {",
    " \tfont-family : Arial;",
    " \tfont-size : 9pt;",
    " \tmargin : 0px;",
    " }",
    " ",
    " td.CalMonth  {",
    " \tfont-family : Arial;",
    "\tfont-size : 200%;",
    " \tfont-weight : bold;",
    " \tbackground-color : #669999;",
    " \tcolor : #CCFFFF;",
    " }",
    " ",
    " td  {",
    " \tfont-family : Arial;",
    " \tfont-size : 9pt;",
    " }",
    " ",
    " td.DayHeader  {",
    " \tfont-family : Arial;",
    " \tfont-style : italic;",
    " \tborder-width : .1em;",
    " \tborder-bottom-style : solid;",
    " \tborder-top-style : none;",
    " \tborder-right-style : none;",
    " \tborder-left-style : none;",
    " }",
    " ",
    " td.cell  {",
    " \tborder-width : .1em;",
    " \tborder-bottom-style : solid;",
    " \tborder-top-style : none;",
    " \tborder-right-style : solid;",
    " \tborder-left-style : none;",
    " }",
    " ",
    " td.bottomcell  {",
    " \tborder-width : .1em;",
    " \tborder-bottom-style : solid;",
    " \tborder-top-style : none;",
    " \tborder-right-style : solid;",
    " \tborder-left-style : none;",
    " }",
    " ",
    " td.rightcell  {",
    " \tborder-width : .1em;",
    " \tborder-bottom-style : none;",
    " \tborder-top-style : none;",
    " \tborder-right-style : solid;",
    " \tborder-left-style : none;",
    " }",
    " td.numbercell  {",
    " \tfont-family : Arial;",
    " \tborder-width : .1em;",
    " \tborder-bottom-style : none;",
    " \tborder-top-style : none;",
    " \tborder-right-style : solid;",
    " \tborder-left-style : none;",
    " }",
    " ",
    " td.FillDay  {",
    " \tborder-width : .1em;",
    " \tborder-bottom-style : none;",
    " \tborder-top-style : none;",
    " \tborder-right-style : solid;",
    " \tborder-left-style : none;",
    " }",
    " ",
    " td.bottomFillDay  {",
    " \tborder-width : .1em;",
    " \tborder-bottom-style : solid;",
    " \tborder-top-style : none;",
    " \tborder-right-style : solid;",
    " \tborder-left-style : none;",
    " }",
    " ",
    " </style> ",
    "",
    "</head>",
    "<A NAME=\"top\"></A>",
    "<body bgcolor=white>",
    "<font face=\"Arial\" size=\"-1\">",
};
// CopyHTMLMemoContents loops to the literal 84 and patches lines by index, so a line added to or
// taken from the template needs that code changed with it.
static_assert(std::size(kMonthTemplate) == 84);

// Follows the first 19 template lines on the year page: it closes the style block and the head,
// then opens the body, a table and the heading cell, which yearPage fills and closes.
const char *const kYearTemplateEnd[] = {
    " ",
    " </style> ",
    "",
    "</head>",
    "<body bgcolor=white>",
    "<font face=\"Arial\" size=\"-1\">",
    "<table width=\"100%\">",
    "  ",
    " <TR>",
    "<td align=\"middle\" class=\"calmonth\">",
};

QString esc(const QString &text)
{
    return WebCalTasks::escapeHtml(text);
}

QString monthYear(QDate date)
{
    return DateFormat::format(QStringLiteral("mmmm yyyy"), date);
}

} // namespace

QString WebCalChoices::defaultMakerPage()
{
    return QStringLiteral("https://quillon.net/oriel/");
}

WebCalChoices WebCalChoices::read(const SettingsStore &s, const QString &programFolder)
{
    WebCalChoices c;
    const auto text = [&](const char *name, const QString &def) {
        return s.readText(kSection, QLatin1String(name), def);
    };
    const auto flag = [&](const char *name, bool def) {
        return s.readFlag(kSection, QLatin1String(name), def);
    };
    // A stored number out of range is pulled to the nearest limit: a font size of 40 becomes 20
    // and a start year of 1900 becomes 1990. The two years are not compared here; PublishIt does
    // that.
    const auto number = [&](const char *name, int def, int lo, int hi) {
        return std::clamp(s.readNumber(kSection, QLatin1String(name), def), lo, hi);
    };
    c.title = text("Title", c.title);
    c.file = text("LastFile", c.file);
    c.folder = text("LastFolder", programFolder);
    c.details = flag("Details", c.details);
    c.dateGen = flag("DateHome", c.dateGen);
    c.includeTime = flag("IncludeTime", c.includeTime);
    c.withinDay = flag("WithinDay", c.withinDay);
    c.category = flag("Category", c.category);
    c.includeDone = flag("IncludeDone", c.includeDone);
    c.includeAlarm = flag("IncludeAlarm", c.includeAlarm);
    c.includeCategory = flag("IncludeCategory", c.includeCategory);
    c.qtruncate = number("Qtruncate", c.qtruncate, 0, 1);
    c.trunc = number("Trunc", c.trunc, 0, 500);
    c.fontSize = number("FontSize", c.fontSize, 6, 20);
    c.fontName = text("Fontname", c.fontName);
    c.backColor = s.readNumber(kSection, QStringLiteral("BackColor"), c.backColor);
    c.weekendColor = s.readNumber(kSection, QStringLiteral("WeekendColor"), c.weekendColor);
    c.headerColor = s.readNumber(kSection, QStringLiteral("HeaderColor"), c.headerColor);
    // The maker page has to be read before the home page, as it is the fallback for it.
    c.makerPage = text("MakerPage", defaultMakerPage());
    c.homePage = text("HomePage", c.makerPage);
    c.homeDesc = text("HomeDesc", c.homeDesc);
    c.startYear = number("StartYear", c.startYear, 1990, 2100);
    c.endYear = number("EndYear", c.endYear, 1990, 2100);
    return c;
}

bool WebCalChoices::write(SettingsStore &s) const
{
    if (file.isEmpty())
        return true;
    bool ok = true;
    // In these helpers the write stands left of the && so that it still runs after an earlier one
    // has failed; ok then stays false to the end.
    const auto text = [&](const char *name, const QString &v) {
        ok = s.writeText(kSection, QLatin1String(name), v) && ok;
    };
    const auto flag = [&](const char *name, bool v) {
        ok = s.writeFlag(kSection, QLatin1String(name), v) && ok;
    };
    const auto number = [&](const char *name, int v) {
        ok = s.writeNumber(kSection, QLatin1String(name), v) && ok;
    };
    text("Title", title);
    text("LastFile", file);
    if (!folder.isEmpty())
        text("LastFolder", folder);
    flag("Details", details);
    flag("DateHome", dateGen);
    flag("IncludeTime", includeTime);
    flag("WithinDay", withinDay);
    flag("Category", category);
    flag("IncludeDone", includeDone);
    flag("IncludeAlarm", includeAlarm);
    flag("IncludeCategory", includeCategory);
    number("Qtruncate", qtruncate);
    number("Trunc", trunc);
    number("FontSize", fontSize);
    text("Fontname", fontName);
    number("BackColor", backColor);
    number("WeekendColor", weekendColor);
    number("HeaderColor", headerColor);
    text("HomePage", homePage);
    text("HomeDesc", homeDesc);
    number("StartYear", startYear);
    number("EndYear", endYear);
    return ok;
}

WebCalendar::WebCalendar(const TaskStore &store)
    : m_store(store)
{
}

// The lowest byte is red, then green, then blue: 0x0080FF gives FF, 80 and 00, so #FF8000. The
// mask drops everything above each byte, also the sign bits that shifting a negative number brings
// in.
QString WebCalendar::ConvertColorToWebColor(int colour)
{
    const auto hex = [](int byte) {
        return QStringLiteral("%1").arg(byte & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    };
    return u'#' + hex(colour) + hex(colour >> 8) + hex(colour >> 16);
}

QString WebCalendar::headingText() const
{
    if (!choices.yearMode)
        return QStringLiteral("Publish ") + monthYear(monthDate) + QStringLiteral(" as a web page");
    if (choices.startYear == choices.endYear)
        return QStringLiteral("Publish %1 as a set of web pages").arg(choices.startYear);
    return QStringLiteral("Publish %1 - %2 as a set of web pages")
        .arg(choices.startYear)
        .arg(choices.endYear);
}

// Rows and columns count from 1, and 0 marks a cell without a day. Six rows are enough: 31 days
// that start in column 7 put 1 day in the first row, 28 in the next four and 2 in the sixth.
void WebCalendar::FillGridWithNumbers()
{
    m_grid = {};
    const QDate first(monthDate.year(), monthDate.month(), 1);
    const int dow = first.dayOfWeek(); // Monday 1 .. Sunday 7
    // A month that starts on a Wednesday (3) begins in column 3 with Monday first, else in 3 % 7 +
    // 1 = 4; a Sunday (7) gives column 1 in the second case.
    int column = mondayFirst ? dow : dow % 7 + 1;
    int row = 1;
    for (int day = 1; day <= first.daysInMonth(); ++day) {
        m_grid[row][column] = day;
        if (++column > 7) {
            column = 1;
            ++row;
        }
    }
}

bool WebCalendar::weekendColumn(int column) const
{
    return mondayFirst ? column >= 6 : (column == 1 || column == 7);
}

QString WebCalendar::columnWidth(int column) const
{
    return weekendColumn(column) ? QStringLiteral("12%") : QStringLiteral("15%");
}

// The weekend colour wins over the pattern. Of the other cells, those whose row and column are
// both odd or both even get the back colour: row 1, column 3 is coloured, while row 1, column 4
// gets no attribute.
QString WebCalendar::GetCheckerBoard(int row, int column) const
{
    if (weekendColumn(column))
        return QStringLiteral("bgcolor=") + weekendWebColor();
    if (row % 2 == column % 2)
        return QStringLiteral("bgcolor=") + backWebColor();
    return {};
}

void WebCalendar::CopyHTMLMemoContents(bool yearTemplate)
{
    HtmlLineWriter &out = *m_out;
    out.line(QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">"));
    out.line(QStringLiteral("<html><head>"));
    out.line(QStringLiteral("<META HTTP-EQUIV='Content-Type' content='text/html; charset=utf-8'>"));
    out.line(QStringLiteral("<title>") + esc(choices.title) + QStringLiteral("</title>"));
    out.line(QStringLiteral("<meta name=\"description\" content=\"Oriel Calendar - freeware "
                            "appointment scheduler.\">"));
    QStringList lines;
    for (int i = 0; i < (yearTemplate ? 19 : 84); ++i)
        lines << QString::fromLatin1(kMonthTemplate[i]);
    if (yearTemplate) {
        lines[17] = QStringLiteral(" \tfont-size : 12pt;");
        for (const char *l : kYearTemplateEnd)
            lines << QString::fromLatin1(l);
    }
    // Colours are found by their text in the template and sizes by index (3 and 17, which both
    // pages have), so a changed template line must still match here. Other lines that name Arial
    // get the chosen font.
    for (int i = 0; i < lines.size(); ++i) {
        const QString &l = lines[i];
        if (l.contains(QLatin1String("color : #CCFFFF;")))
            out.line(QStringLiteral("\tcolor : ") + backWebColor() + u';');
        else if (l.contains(QLatin1String("background-color : #669999;")))
            out.line(QStringLiteral("\tbackground-color : ") + headerWebColor() + u';');
        else if (i == 3 || i == 17)
            out.line(QStringLiteral("\tfont-size : %1pt;").arg(choices.fontSize));
        else if (l.contains(QLatin1String("Arial")))
            out.line(QString(l).replace(QLatin1String("Arial"), choices.fontName));
        else
            out.line(l);
    }
}

// Lists the twelve months of monthDate's year, four to a row, each linked to its page with its
// task count in brackets. The counts must be those of the same year, so ComputeMonthlyCounts has
// to run first.
void WebCalendar::navigationTable()
{
    HtmlLineWriter &out = *m_out;
    const int y = monthDate.year();
    const int s = choices.startYear, e = choices.endYear;
    // With the years 2023 to 2025, 2024 has a neighbour on both sides and gets 6 columns, 2023 and
    // 2025 get 5, and a single year gets the 4 month columns alone.
    const bool middle = s < y && y < e;
    const bool firstYear = s != e && y == s;
    const bool lastYear = s != e && y == e;
    out.line(QStringLiteral("<table BORDER COLS=%1 WIDTH=\"100%\">")
                 .arg(middle                        ? 6
                          : (firstYear || lastYear) ? 5
                                                    : 4));
    const auto yearLink = [](int year) {
        return QStringLiteral(
                   "<td ALIGN=CENTER BGCOLOR=\"#FFFFFF\"><a href=\"1_%1.htm\">%1</a></td>")
            .arg(year);
    };
    for (int row = 0; row < 3; ++row) {
        out.line(QStringLiteral("<tr>"));
        // The year link stands in the first row only; the other rows get an empty cell in its
        // place to keep the months in their columns.
        if (middle || lastYear)
            out.line(row == 0 ? yearLink(y - 1) : QStringLiteral("<td></td>"));
        for (int m = row * 4 + 1; m <= row * 4 + 4; ++m) {
            const QDate first(y, m, 1);
            out.line(
                QStringLiteral(
                    "<td ALIGN=CENTER BGCOLOR=\"#FFFFFF\"><a href=\"%1_%2.htm\">%3 (%4)</a></td>")
                    .arg(m)
                    .arg(DateFormat::format(QStringLiteral("yyyy"), first), monthYear(first))
                    .arg(m_counts[m]));
        }
        if (middle || firstYear)
            out.line(row == 0 ? yearLink(y + 1) : QStringLiteral("<td></td>"));
        out.line(QStringLiteral("</tr>"));
    }
    out.line(QStringLiteral("</table>"));
}

void WebCalendar::DumpMonth(bool yearMode)
{
    HtmlLineWriter &out = *m_out;
    const QString head = QStringLiteral("<td align=\"center\" class=\"calmonth\">")
        + esc(choices.title) + QStringLiteral("<br>") + monthYear(monthDate);
    if (!yearMode) {
        out.line(QStringLiteral("<table width=\"100%\">"));
        out.line(head + QStringLiteral("</td>"));
        out.line(QStringLiteral("</table>"));
        return;
    }
    out.line(QStringLiteral("<table width=\"100%\"><tr>"));
    // The heading cell is left open here, so the navigation table lands inside it, under the month
    // name.
    out.line(head + QStringLiteral("<br>"));
    navigationTable();
    out.line(QStringLiteral("</tr>"));
    out.line(QStringLiteral("</table>"));
}

// Each week takes two table rows: this one with the day numbers, then the one of OutputDayBottom
// with the texts.
void WebCalendar::OutputDayTop(int row)
{
    HtmlLineWriter &out = *m_out;
    out.line(QStringLiteral("<tr>"));
    // The narrow cell on the left is written once and spans 12 rows, two for each of up to six
    // weeks.
    if (row == 1)
        out.line(QStringLiteral("<td width=1 class=rightcell rowspan=12>&nbsp;</td>"));
    for (int k = 1; k <= 7; ++k) {
        const int day = m_grid[row][k];
        // The anchor, C5 for day 5, is where the day link in the details table leads back to. Its
        // prefix keeps it apart from the anchor 5 in the details themselves.
        if (day > 0)
            out.line(QStringLiteral("<td valign=top width=%1 nowrap align=right class=numbercell "
                                    "%2><A NAME=\"C%3\">%3</A></td>")
                         .arg(columnWidth(k), GetCheckerBoard(row, k))
                         .arg(day));
        else
            out.line(QStringLiteral("<td width=%1 class=FillDay %2>&nbsp;</td>")
                         .arg(columnWidth(k), GetCheckerBoard(row, k)));
    }
    out.line(QStringLiteral("</tr>"));
}

void WebCalendar::OutputDayBottom(int row)
{
    HtmlLineWriter &out = *m_out;
    out.line(QStringLiteral("<tr>"));
    for (int k = 1; k <= 7; ++k) {
        const int day = m_grid[row][k];
        if (day > 0) {
            // The callback's text goes into the page unescaped, so it must be finished HTML.
            // Without a callback or any text the cell gets a non-breaking space instead of staying
            // empty.
            QString text;
            if (m_dayCell)
                text = m_dayCell(QDate(monthDate.year(), monthDate.month(), day));
            if (text.isEmpty())
                text = QStringLiteral("&nbsp;");
            // The text is joined with + because a %1 typed in a task would be taken for a
            // placeholder by a later arg(). The height in column 1 holds for the whole row; where
            // column 1 is a filler cell, that cell brings the same height.
            out.line(QStringLiteral("<td width=") + columnWidth(k) + QStringLiteral(" class=cell ")
                     + GetCheckerBoard(row, k) + QStringLiteral(" valign=\"top\" ")
                     + (k == 1 ? QStringLiteral("height=\"90\"") : QString()) + u'>' + text
                     + QStringLiteral("</td>"));
        } else {
            out.line(QStringLiteral("<td width=%1 class=BottomFillDay height=\"90\" %2>&nbsp;</td>")
                         .arg(columnWidth(k), GetCheckerBoard(row, k)));
        }
    }
    out.line(QStringLiteral("</tr>"));
}

// Takes its days from m_grid, so the grid must be filled first. The head and the body test the
// same four choices in the same order; a column added to one needs the same place in the other.
void WebCalendar::dumpDetails()
{
    HtmlLineWriter &out = *m_out;
    const bool done = choices.includeDone, alarm = choices.includeAlarm, time = choices.includeTime,
               category = choices.includeCategory;
    const int set = int(done) + int(alarm) + int(time) + int(category);
    const QString head
        = QStringLiteral("<td class=dayheader align=\"center\" bgcolor=") + backWebColor();
    out.line(QStringLiteral("<p>"));
    out.line(
        QStringLiteral("<table width=\"100%\" border=\"1\" cellpadding=\"3\" cellspacing=\"0\">"));
    out.line(QStringLiteral("<tr>"));
    out.line(QStringLiteral("<td colspan=\"%1\" align=\"center\" class=\"calmonth\">Details</td>")
                 .arg(2 + set));
    out.line(QStringLiteral("</tr>"));
    out.line(QStringLiteral("<tr>"));
    out.line(head + QStringLiteral("><a href=\"#Top\">Day</A></td>"));
    if (time)
        out.line(head + QStringLiteral(">Time</td>"));
    if (category)
        out.line(head + QStringLiteral(">Category</td>"));
    if (alarm)
        out.line(head + QStringLiteral(">Alarm?</td>"));
    if (done)
        out.line(head + QStringLiteral(">Done?</td>"));
    // The notes take up the room of the columns left out, 7 percent each: 55 with all four
    // optional columns, 55 + 7 * 2 = 69 with two and 83 with none.
    out.line(QStringLiteral("<td width=%1% class=dayheader bgcolor=%2>Notes</td>")
                 .arg(55 + 7 * (4 - set))
                 .arg(backWebColor()));
    out.line(QStringLiteral("</tr>"));

    const QString cell = QStringLiteral("<td class=detail valign=\"top\" align=\"center\">");
    QStringList lines;
    for (int row = 1; row <= 6; ++row)
        for (int k = 1; k <= 7; ++k) {
            const int day = m_grid[row][k];
            if (day == 0 || !m_details)
                continue;
            // One list serves all days, so the callback has to clear it first, as
            // HTMLDumpEventDetails does; otherwise the lines of earlier days would be printed
            // again.
            m_details(QDate(monthDate.year(), monthDate.month(), day), lines);
            for (const QString &l : std::as_const(lines)) {
                // The fields of the line, each trimmed of blanks as the tab field reader does.
                const QStringList fields = l.split(u'\t');
                // Fields count from 1, so 1 is the day and 6 the note, and a field past the end
                // gives an empty text. Escaping comes last, after the split and the trimming, so
                // the note is ready for ConvertToHref.
                const auto field = [&](int n) {
                    if (n > fields.size())
                        return QString();
                    QStringView f = fields[n - 1];
                    while (!f.isEmpty() && f.front().unicode() <= 32)
                        f = f.mid(1);
                    while (!f.isEmpty() && f.back().unicode() <= 32)
                        f.chop(1);
                    return esc(f.toString());
                };
                const QString anchor = field(1).left(10);
                out.line(QStringLiteral("<tr>"));
                out.line(cell + QStringLiteral("<a name=\"%1\" href=\"#C%1\">%1").arg(anchor)
                         + QStringLiteral("</td>"));
                if (time)
                    out.line(cell + field(2) + QStringLiteral("</td>"));
                if (category)
                    out.line(cell + field(3) + QStringLiteral("</td>"));
                if (alarm)
                    out.line(cell + field(4) + QStringLiteral("</td>"));
                if (done)
                    out.line(cell + field(5) + QStringLiteral("</td>"));
                out.line(QStringLiteral("<td class=detail valign=\"top\" align=\"left\">")
                         + WebCalTasks::ConvertToHref(field(6)) + QStringLiteral("</td>"));
                out.line(QStringLiteral("</tr>"));
            }
        }
    out.line(QStringLiteral("</table>"));
}

// Builds the whole page in memory. It also moves monthDate to the date given and leaves it there.
// m_out points to the local writer only until the page is done, so the helpers that write through
// it work only in between.
QByteArray WebCalendar::monthPage(bool withDetails, bool yearMode, QDate date)
{
    monthDate = date;
    HtmlLineWriter out;
    m_out = &out;
    FillGridWithNumbers();
    CopyHTMLMemoContents(false);
    DumpMonth(yearMode);
    out.line(QStringLiteral("<table width=\"100%\" border=0 cellspacing=0 cellpadding=1>"));
    out.line(QStringLiteral("<tr>"));
    out.line(QStringLiteral("<td width=1>&nbsp;</td>"));
    // Column k holds weekday (k - 1) from Sunday, or from Monday.
    for (int k = 1; k <= 7; ++k) {
        // With Sunday first, column 1 gives (1 + 5) % 7 + 1 = 7, Sunday, and column 2 gives 7 % 7
        // + 1 = 1, Monday.
        const int weekday = mondayFirst ? k : (k + 5) % 7 + 1; // Qt: Monday 1 .. Sunday 7
        out.line(QStringLiteral("<td valign=top width=%1 nowrap align=center class=dayheader "
                                "%2>%3</td>")
                     .arg(columnWidth(k), GetCheckerBoard(1, k),
                          QLocale().dayName(weekday, QLocale::LongFormat)));
    }
    out.line(QStringLiteral("<td width=1>&nbsp;</td>"));
    out.line(QStringLiteral("</tr>"));
    for (int row = 1; row <= 6; ++row) {
        // Weeks fill from column 1, so a blank first cell means that the whole sixth week is
        // blank. Rows 1 to 5 are written in any case, even for a February of four weeks.
        if (row == 6 && m_grid[6][1] == 0)
            break;
        OutputDayTop(row);
        OutputDayBottom(row);
    }
    out.line(QStringLiteral("</table>"));
    out.line(QStringLiteral("</font>"));
    if (withDetails)
        dumpDetails();
    if (!choices.homePage.isEmpty() && !choices.homeDesc.isEmpty()) {
        out.line(QStringLiteral("<br>&nbsp;"));
        out.line(QStringLiteral("<CENTER>"));
        homePageLink(out);
    }
    out.line(QStringLiteral("<CENTER>"));
    if (choices.dateGen)
        out.line(QStringLiteral("Calendar generated on ")
                 + DateFormat::format(QStringLiteral("ddddd"), today) + QStringLiteral("<br>"));
    out.line(QStringLiteral("<HR width=\"90%\">"));
    out.line(QStringLiteral("<FONT SIZE=\"-1\" FACE=\"Arial\">Oriel courtesy of <A HREF=\"")
             + esc(choices.makerPage)
             + QStringLiteral("\" TARGET=\"_top\">Quillon Corporation</A><BR>"));
    out.line(QStringLiteral("&nbsp;</FONT></CENTER>"));
    out.line(QStringLiteral("</body></html>"));
    m_out = nullptr;
    return out.bytes();
}

// The closing lines of the user's home page link, below the calendar of either page.
void WebCalendar::homePageLink(HtmlLineWriter &out) const
{
    out.line(QStringLiteral("<FONT SIZE=\"-1\" FACE=\"Arial\"><A HREF=\"") + esc(choices.homePage)
             + QStringLiteral("\">") + esc(choices.homeDesc) + QStringLiteral("</A><BR>"));
    // Closes the FONT opened above and the CENTER that each caller opens before the call.
    out.line(QStringLiteral("&nbsp;</FONT></CENTER>"));
}

// Only the heading for a single year depends on monthDate. For a range the page lists every year,
// and PublishIt stores the same content under each year's file name.
QByteArray WebCalendar::yearPage()
{
    HtmlLineWriter out;
    m_out = &out;
    CopyHTMLMemoContents(true);
    if (choices.startYear < choices.endYear)
        out.line(QStringLiteral("<P>%1<br>%2 - %3</P></td></TR>")
                     .arg(esc(choices.title))
                     .arg(choices.startYear)
                     .arg(choices.endYear));
    else
        out.line(
            QStringLiteral("<P>%1<br>%2</P></td></TR>")
                .arg(esc(choices.title), DateFormat::format(QStringLiteral("yyyy"), monthDate)));
    out.line(QStringLiteral("</table>"));
    out.line(QStringLiteral("<table border=0 cellspacing=0 cellpadding=1></table>"));
    out.line(QStringLiteral("<DIV align=center>"));
    for (int y = choices.startYear; y <= choices.endYear; ++y) {
        out.line(QStringLiteral("<p>"));
        out.line(QStringLiteral("<TABLE style=\"HEIGHT: 116px; WIDTH: 350px\">"));
        out.line(QStringLiteral("<TR>"));
        for (int m = 1; m <= 12; ++m) {
            const QString name = monthYear(QDate(y, m, 1));
            // Two months share a row: an odd month adds the left cell, an even one adds the right
            // cell and ends the row. December opens no new row, as the table ends there.
            if (m % 2 == 1) {
                out.line(QStringLiteral("<TD><P><A href=\"%1_%2.htm\">%3</A></P></TD>")
                             .arg(m)
                             .arg(y)
                             .arg(name));
            } else {
                out.line(QStringLiteral("<TD><P><A href=\"%1_%2.htm\">%3</A></P></TD></TR>")
                             .arg(m)
                             .arg(y)
                             .arg(name));
                if (m != 12)
                    out.line(QStringLiteral("<TR>"));
            }
        }
        out.line(QStringLiteral("</TABLE>"));
        out.line(QStringLiteral("</p>"));
    }
    out.line(QStringLiteral("</DIV></font>"));
    if (!choices.homePage.isEmpty() && !choices.homeDesc.isEmpty()) {
        out.line(QStringLiteral("<br><CENTER>"));
        homePageLink(out);
    }
    out.line(QStringLiteral("</body></html>"));
    m_out = nullptr;
    return out.bytes();
}

// Counts the shown tasks of monthDate's year by month, in places 1 to 12 of m_counts, for the
// navigation table.
void WebCalendar::ComputeMonthlyCounts()
{
    m_counts = {};
    const int year = monthDate.year();
    const int firstDay = dayNumber(QDate(year, 1, 1));
    const int lastDay = dayNumber(QDate(year, 12, 31));
    // The store is sorted by date: find the year's first row, then walk to its end.
    int lo = 1, hi = m_store.lastRow() + 1;
    // With rows 1 to 4 and the year starting at row 3, lo is 1 and hi is 5: mid 3 sets hi to 3,
    // mid 2 sets lo to 3, and the search ends. If all rows are earlier, lo ends past the last row
    // and nothing is counted.
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (m_store.rowDay(mid) < firstDay)
            lo = mid + 1;
        else
            hi = mid;
    }
    for (int r = lo; r <= m_store.lastRow(); ++r) {
        const int day = m_store.rowDay(r);
        if (day > lastDay)
            break;
        if (m_store.isShown(r))
            ++m_counts[dateOfDay(day).month()];
    }
}

// Reports failure by throwing, so a year run ends at the first file that cannot be written; files
// written before it stay.
void WebCalendar::writeFile(const QString &path, const QByteArray &bytes) const
{
    QString reason;
    if (!AtomicFile::write(path, bytes, &reason))
        throw WebCalError {reason.isEmpty() ? QStringLiteral("Cannot create ") + path
                                            : reason + QStringLiteral(": ") + path};
}

// The file name comes from choices.file, which has to be set first. The result is true whenever
// the call returns; a failed write leaves as a WebCalError, which PublishIt catches.
bool WebCalendar::PublishThisMonth(bool withDetails, bool yearMode, QDate date)
{
    writeFile(choices.file, monthPage(withDetails, yearMode, date));
    return true;
}

void WebCalendar::PublishYearHtm()
{
    writeFile(
        pathJoin(choices.folder,
                 DateFormat::format(QStringLiteral("yyyy"), monthDate) + QStringLiteral(".htm")),
        yearPage());
}

// withDetails decides whether the details table is printed, while choices.details decides whether
// the day cells link to it. The two have to agree: with links but no table, the links lead
// nowhere.
bool WebCalendar::PublishIt(bool withDetails, Prompts &prompts)
{
    if (m_dayChoices) {
        m_dayChoices->withinDay = choices.withinDay;
        m_dayChoices->truncate = choices.qtruncate == 1;
        m_dayChoices->truncateLength = choices.trunc;
        m_dayChoices->categoryWithinDay = choices.category;
        m_dayChoices->detailsIncluded = choices.details;
        m_dayChoices->includeTime = choices.includeTime;
    }
    // Cancelling the prompt gives no value and stops the run before any page is written. An
    // accepted title stays in choices.
    const auto askTitle = [&] {
        const auto title
            = prompts.inputText(QStringLiteral("Calendar Title"),
                                QStringLiteral("Enter the calendar title:"), choices.title);
        if (title)
            choices.title = *title;
        return title.has_value();
    };
    try {
        if (!choices.yearMode) {
            if (choices.file.isEmpty()) {
                prompts.error(QStringLiteral("An HTML file has not been specified"));
                return false;
            }
            if (!choices.file.toLower().contains(QLatin1String(".htm"))) {
                prompts.error(QStringLiteral("Filename needs \".htm\" or \".html\" extension"));
                return false;
            }
            if (!askTitle())
                return false;
            return PublishThisMonth(withDetails, false, monthDate);
        }
        if (choices.folder.isEmpty()) {
            prompts.error(QStringLiteral("An output folder has not been specified"));
            return false;
        }
        if (!QFileInfo(choices.folder).isDir()) {
            if (!prompts.confirm(QStringLiteral("The folder \"") + choices.folder
                                 + QStringLiteral("\" does not exist.  Create this folder?")))
                return false;
            if (!QDir().mkpath(choices.folder)) {
                prompts.error(QStringLiteral("Cannot create the folder \"") + choices.folder
                              + u'"');
                return false;
            }
        }
        // Without this test the loop below would not run once and the success message would still
        // appear.
        if (choices.endYear < choices.startYear) {
            prompts.error(
                QStringLiteral("The starting year needs to be the same or before the ending year"));
            return false;
        }
        if (!askTitle())
            return false;
        for (int y = choices.startYear; y <= choices.endYear; ++y) {
            // monthDate goes first: the counts and the year page's file name both take their year
            // from it. The counts must be ready before the month pages, which print them.
            // monthPage moves monthDate on, so it is set anew for each year and ends as December
            // of the last.
            monthDate = QDate(y, 1, 1);
            ComputeMonthlyCounts();
            PublishYearHtm();
            for (int m = 1; m <= 12; ++m) {
                const QDate first(y, m, 1);
                // The name has to match the links in navigationTable and yearPage, with no leading
                // zero in the month: 3_2024.htm for March 2024.
                choices.file = pathJoin(choices.folder,
                                        DateFormat::format(QStringLiteral("m_yyyy"), first)
                                            + QStringLiteral(".htm"));
                PublishThisMonth(withDetails, true, first);
            }
        }
        // The loop has left choices.file at the last month page; from here it names the page of
        // the last year.
        choices.file
            = pathJoin(choices.folder, QString::number(choices.endYear) + QStringLiteral(".htm"));
        prompts.information(QStringLiteral("The web pages for the year are stored in ")
                            + choices.folder);
        return true;
    } catch (const WebCalError &e) {
        prompts.error(e.message);
        return false;
    }
}
