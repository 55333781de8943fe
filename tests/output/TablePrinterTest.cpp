/*
 * Prints tables to PDF files and reads their text back with pdftotext, so the checks cover what is
 * really on the pages. The cell texts are chosen so that each can be counted across all pages,
 * which shows up both lost and repeated lines. Without pdftotext the tests are skipped.
 */
#include "output/TablePrinter.h"

#include "TempFolder.h"
#include "output/PrintedTable.h"
#include "store/DateFormat.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The text of each page of a PDF, by pdftotext (poppler-utils).
QStringList pdfPages(const QString &pdf)
{
    QProcess p;
    // The final dash sends the text to standard output, and -layout keeps the columns side by
    // side.
    p.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    // A failed or overlong run gives an empty list, which the callers' page count assertions then
    // report.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    // A form feed ends each page, so four pages split into five pieces. The empty last one must
    // go, or the totals in Page 1/4 would not match.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The number in the text is padded to four digits, as in task0007 text, so that no task's text is
// part of another's.
PrintedTable tasks(int count, PrintedTable::Header header)
{
    PrintedTable t;
    t.title = u"All tasks including the To-do list"_s;
    t.headers = {u"Date"_s, u"Time"_s, u"Category"_s, u"What"_s, u"Done"_s, u"Alarm"_s};
    t.columnWidths = {84, 62, 90, 330, 44, 44};
    t.header = header;
    t.printedAt = QDateTime(QDate(2005, 1, 2), QTime(14, 5));
    for (int i = 0; i < count; ++i)
        t.rows.push_back({u"01/01/2005"_s, u"9:00 AM"_s, u"Work"_s,
                          u"task%1 text"_s.arg(i, 4, 10, QLatin1Char('0')), u"-"_s, u"Yes"_s});
    return t;
}

class TablePrinterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        DateFormat::setCurrent(
            fixFormats(DateFormats::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates))));
    }
    TempFolder out;
};

TEST_F(TablePrinterTest, EveryPageHasTitleHeaderFooterAndEveryTaskIsPrinted)
{
    const QString pdf = out.file(u"tasks.pdf"_s);
    ASSERT_TRUE(TablePrinter::printToPdf(tasks(300, PrintedTable::Header::EveryPage), pdf));
    const QStringList pages = pdfPages(pdf);
    ASSERT_GT(pages.size(), 3);
    QString all;
    for (int p = 0; p < pages.size(); ++p) {
        const QString &page = pages[p];
        EXPECT_TRUE(page.contains(u"All tasks including the To-do list"_s)) << p;
        EXPECT_TRUE(page.contains(u"Category"_s)) << p;
        // The print date has its day first, 2 January as 02/01/2005, although the current format
        // is US. It differs from the 01/01/2005 in the rows, so a row cannot satisfy this check.
        EXPECT_TRUE(page.contains(u"02/01/2005"_s)) << p;
        EXPECT_TRUE(page.contains(u"2:05 PM"_s)) << p;
        EXPECT_TRUE(page.contains(u"Page %1/%2"_s.arg(p + 1).arg(pages.size()))) << p;
        all += page;
    }
    // Exactly one hit means that a page break neither dropped the row nor printed it twice.
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(all.count(u"task%1 text"_s.arg(i, 4, 10, QLatin1Char('0'))), 1) << i;
}

TEST_F(TablePrinterTest, LongNotesWrapAndRunOverPagesWithoutLosingALine)
{
    PrintedTable t = tasks(3, PrintedTable::Header::FirstPageOnly);
    QStringList lines;
    for (int i = 0; i < 150; ++i)
        lines << u"line%1"_s.arg(i, 3, 10, QLatin1Char('0'));
    // The 150 lines make one cell taller than a page, so the row itself has to continue on the
    // next.
    t.rows[1][3] = lines.join(u"\r\n"_s);
    // One word far wider than its column is broken inside the cell.
    t.rows[0][3] = u"short note"_s;
    // All three What cells have been replaced, so the word "text" is gone and the letter x occurs
    // nowhere but here; its 300 can be counted over the whole file.
    t.rows[2][3] = QString(300, u'x');
    const QString pdf = out.file(u"long.pdf"_s);
    ASSERT_TRUE(TablePrinter::printToPdf(t, pdf));
    const QStringList pages = pdfPages(pdf);
    ASSERT_GE(pages.size(), 2);
    const QString all = pages.join(QString());
    for (const QString &line : lines)
        EXPECT_EQ(all.count(line), 1) << line.toStdString();
    EXPECT_EQ(all.count(u'x'), 300);
    // The to-do list's header is printed on the first page only.
    EXPECT_TRUE(pages[0].contains(u"Category"_s));
    EXPECT_FALSE(pages[1].contains(u"Category"_s));
}

TEST_F(TablePrinterTest, AFileThatCannotBeWrittenIsAFailure)
{
    // The folder does not exist, and the failure comes back as false.
    EXPECT_FALSE(TablePrinter::printToPdf(tasks(1, PrintedTable::Header::EveryPage),
                                          out.file(u"no/such/folder/x.pdf"_s)));
}

} // namespace
