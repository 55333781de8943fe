#pragma once

#include "output/WebCalTasks.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class Prompts;
class SettingsStore;
class HtmlLineWriter;
class TaskStore;

// The choices of the publishing dialog, kept in the "WebCal" section of the settings.
struct WebCalChoices
{
    QString title = QStringLiteral("Oriel");
    QString file = QStringLiteral("tasks.htm");
    QString folder;
    bool details = true;
    bool dateGen = true;
    bool includeTime = true;
    bool withinDay = false;
    bool category = true;
    bool includeDone = false;
    bool includeAlarm = false;
    bool includeCategory = true;
    int qtruncate = 0; // 0 whole text, 1 truncate
    int trunc = 50;
    int fontSize = 9;
    QString fontName = QStringLiteral("Arial");
    int backColor = 16777177;
    int weekendColor = 14737632;
    int headerColor = 12303104;
    QString homePage;
    QString homeDesc = QStringLiteral("Click to go to Quillon Corporation");
    int startYear = 2003;
    int endYear = 2003;
    // Not stored: the dialog always opens on the year choice.
    bool yearMode = true;
    // The maker's page of the courtesy line ("MakerPage"), a setting like the home page.
    QString makerPage;

    static QString defaultMakerPage();
    static WebCalChoices read(const SettingsStore &settings, const QString &programFolder);
    // Only when the file field is not empty; the file and folder only when set. False when a
    // value could not be written.
    bool write(SettingsStore &settings) const;
};

// The error of a page that could not be written; the message is the system's.
struct WebCalError
{
    QString message;
};

// Writes a month, or every month of a range of years, as static web pages: the month grid
// with each date's events inside its cell, the navigation bar of a year set, the details
// table and the year index pages. The task text comes from the two callbacks.
class WebCalendar
{
public:
    using DayCellWriter = std::function<QString(QDate)>;
    using DetailLister = std::function<void(QDate, QStringList &)>;

    explicit WebCalendar(const TaskStore &store);

    WebCalChoices choices;
    // Whose year and month are published.
    QDate monthDate;
    bool mondayFirst = false;
    // For "Calendar generated on".
    QDate today;

    void setDayCellWriter(DayCellWriter writer) { m_dayCell = std::move(writer); }
    void setDetailLister(DetailLister lister) { m_details = std::move(lister); }
    // The main window's copies of the choices, set at the start of every publication.
    void setDayChoices(WebCalDayChoices *target) { m_dayChoices = target; }

    // The web colours of the three colour choices.
    QString backWebColor() const { return ConvertColorToWebColor(choices.backColor); }
    QString weekendWebColor() const { return ConvertColorToWebColor(choices.weekendColor); }
    QString headerWebColor() const { return ConvertColorToWebColor(choices.headerColor); }

    // Validates the choices and publishes the month or the years; false when it stopped.
    // Questions and messages go through the prompts.
    bool PublishIt(bool withDetails, Prompts &prompts);
    // The month page into choices.file (WebCalError when it cannot be written).
    bool PublishThisMonth(bool withDetails, bool yearMode, QDate monthDate);
    // The index page of the month date's year in choices.folder.
    void PublishYearHtm();
    void ComputeMonthlyCounts();
    const std::array<int, 13> &monthlyCounts() const { return m_counts; }

    // The pages as bytes, for the writers above and for tests.
    QByteArray monthPage(bool withDetails, bool yearMode, QDate monthDate);
    QByteArray yearPage();
    void homePageLink(HtmlLineWriter &out) const;

    void FillGridWithNumbers();
    // The day in week row 1..6, column 1..7, or 0.
    int gridDay(int row, int column) const { return m_grid[row][column]; }
    QString GetCheckerBoard(int row, int column) const;
    QString columnWidth(int column) const;
    bool weekendColumn(int column) const;

    static QString ConvertColorToWebColor(int colour);
    // "Publish ... as a web page" / "... as a set of web pages".
    QString headingText() const;

private:
    void CopyHTMLMemoContents(bool yearTemplate);
    void DumpMonth(bool yearMode);
    void navigationTable();
    void OutputDayTop(int row);
    void OutputDayBottom(int row);
    void dumpDetails();
    void writeFile(const QString &path, const QByteArray &bytes) const;

    const TaskStore &m_store;
    DayCellWriter m_dayCell;
    DetailLister m_details;
    WebCalDayChoices *m_dayChoices = nullptr;
    std::array<int, 13> m_counts {};
    std::array<std::array<int, 8>, 7> m_grid {};
    class HtmlLineWriter *m_out = nullptr;
};
