/*
 * Runs the command line tool against a freshly seeded data folder, mostly inside the test process
 * through Cli::run() with captured output. Commands share no state but the files in that folder,
 * so each step checks what the previous ones really saved. Exit status 0 means done, 1 a refused
 * command and 2 a damaged task file. One test starts real processes to check that simultaneous
 * writers do not lose tasks.
 */
#include "cli/Cli.h"
#include "TempFolder.h"
#include "output/ICalendarExport.h"
#include "store/DataFolder.h"
#include "store/DateFormat.h"
#include "store/GridFile.h"
#include "store/GridTable.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTextStream>

#include <gtest/gtest.h>

#include <libical/ical.h>

using namespace Qt::StringLiterals;

namespace {

const QDate kToday(2026, 12, 21);

class CliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The date format is global state. Fixing it to US English makes results such as "9:30 AM"
        // independent of the machine.
        DateFormat::setCurrent(
            fixFormats(DateFormats::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates))));
        data = temp.file(u"data"_s);
        DataFolder::prepare(data, nullptr); // new: seeded with the empty task files
    }
    struct Result
    {
        int status;
        QString out, err;
    };
    // Every call gets a new context, as a new start of the program would, with today fixed to
    // kToday.
    Result cli(const QStringList &args)
    {
        QString out, err;
        QTextStream o(&out), e(&err);
        Cli::Context context {data, kToday, o, e};
        // Read through a callback, so a test can set windowRuns at any time before its next
        // command.
        context.windowRunning = [this] { return windowRuns; };
        context.alarmAdvanceMinutes = 10;
        const int status = Cli::run(args, context);
        o.flush();
        e.flush();
        return {status, out, err};
    }
    QJsonArray json(const QStringList &args)
    {
        const Result r = cli(args + QStringList {u"--json"_s});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        // Output that is not a JSON array also becomes an empty array here, so the status check
        // above is what tells a failed command from an empty listing.
        return QJsonDocument::fromJson(r.out.toUtf8()).array();
    }
    TempFolder temp;
    QString data;
    bool windowRuns = false;
};

} // namespace

TEST_F(CliTest, AddedTasksAndToDosAreListedAsTheWindowKeepsThem)
{
    // --alarm takes no value, so "Call" already belongs to the text. The remaining words are
    // joined with a space into "Call the office".
    const Result added = cli({u"add"_s, u"tomorrow"_s, u"--time"_s, u"9:30"_s, u"--category"_s,
                              u"Work"_s, u"--alarm"_s, u"Call"_s, u"the office"_s});
    ASSERT_EQ(added.status, 0) << added.err.toStdString();
    const QString key = added.out.trimmed();
    // An id is the day number, a dot and a number that starts at 100 for the first task of the
    // day.
    EXPECT_EQ(key, u"%1.100"_s.arg(dayNumber(kToday.addDays(1))));
    ASSERT_EQ(cli({u"add"_s, u"2026-12-22"_s, u"Second"_s}).status, 0);
    // To-dos have no date, so their ids are the letter t and a count from one.
    ASSERT_EQ(cli({u"todo"_s, u"add"_s, u"--category"_s, u"Home"_s, u"Buy milk"_s}).out, u"t1\n"_s);
    ASSERT_EQ(cli({u"todo"_s, u"add"_s, u"Bread"_s}).out, u"t2\n"_s);

    // "+1" is the same day as "tomorrow" above, so both dated tasks must appear.
    const QJsonArray day = json({u"agenda"_s, u"+1"_s});
    ASSERT_EQ(day.size(), 2);
    const QJsonObject first = day[0].toObject();
    EXPECT_EQ(first[u"id"_s].toString(), key);
    EXPECT_EQ(first[u"date"_s].toString(), u"2026-12-22"_s);
    EXPECT_EQ(first[u"time"_s].toString(), u"9:30 AM"_s);
    EXPECT_EQ(first[u"category"_s].toString(), u"Work"_s);
    EXPECT_EQ(first[u"text"_s].toString(), u"Call the office"_s);
    EXPECT_TRUE(first[u"alarm"_s].toBool());
    EXPECT_FALSE(first[u"done"_s].toBool());
    EXPECT_TRUE(json({u"agenda"_s}).isEmpty()); // today has nothing

    const QJsonArray todos = json({u"agenda"_s, u"--todo"_s});
    ASSERT_EQ(todos.size(), 2);
    EXPECT_EQ(todos[0].toObject()[u"text"_s].toString(), u"Buy milk"_s);

    // The file is the window's own: the store reads it back with the same keys.
    TaskStore store;
    store.load(data + u"/grid.grd"_s);
    // The first task is in row 1. The file keeps the alarm as the word "Yes", which the JSON
    // listing turns into a boolean.
    EXPECT_EQ(store.cell(TaskStore::Key, 1), key);
    EXPECT_EQ(store.cell(TaskStore::Alarm, 1), u"Yes"_s);
}

TEST_F(CliTest, DoneDeleteAndMoveActOnTheIdTheListingShows)
{
    const QString a = cli({u"add"_s, u"today"_s, u"First"_s}).out.trimmed();
    const QString b = cli({u"add"_s, u"today"_s, u"Second"_s}).out.trimmed();
    cli({u"todo"_s, u"add"_s, u"Later"_s});
    ASSERT_EQ(cli({u"done"_s, b}).status, 0);
    // The listing keeps the order of adding, so b, the second task, is at index 1.
    EXPECT_TRUE(json({u"agenda"_s})[1].toObject()[u"done"_s].toBool());

    const Result moved = cli({u"move"_s, a, u"2027-01-05"_s});
    ASSERT_EQ(moved.status, 0) << moved.err.toStdString();
    EXPECT_EQ(json({u"agenda"_s}).size(), 1);
    const QJsonArray there = json({u"agenda"_s, u"2027-01-05"_s});
    ASSERT_EQ(there.size(), 1);
    // The moved task is found by its date and text, since its id begins with the day number and
    // cannot stay the same.
    EXPECT_EQ(there[0].toObject()[u"text"_s].toString(), u"First"_s);

    // A to-do moved onto a date has no time and no alarm.
    ASSERT_EQ(cli({u"move"_s, u"t1"_s, u"today"_s}).status, 0);
    EXPECT_TRUE(json({u"agenda"_s, u"--todo"_s}).isEmpty());
    const QJsonArray today = json({u"agenda"_s});
    ASSERT_EQ(today.size(), 2);
    // The task coming from the to-do list is placed behind the one already on that day.
    EXPECT_EQ(today[1].toObject()[u"text"_s].toString(), u"Later"_s);
    EXPECT_FALSE(today[1].toObject()[u"alarm"_s].toBool());

    // The id of b still works although other tasks have left and joined its day in the meantime.
    ASSERT_EQ(cli({u"delete"_s, b}).status, 0);
    EXPECT_EQ(json({u"agenda"_s}).size(), 1);
    // Search ignores letter case: "LATER" finds "Later".
    EXPECT_EQ(json({u"search"_s, u"LATER"_s}).size(), 1);
}

TEST_F(CliTest, BadInputEndsWithStatusOneAndChangesNothing)
{
    cli({u"add"_s, u"today"_s, u"Kept"_s});
    const QByteArray before = temp.read(u"data/grid.grd"_s);
    // Covers unreadable dates and times, missing text, unknown options and commands, and a range
    // that ends before it starts. Some ids, such as t9, have the right form but name no task. The
    // text of 2049 characters is one over the limit; 2048 are accepted further down.
    const QStringList bad[] = {
        {u"add"_s, u"someday"_s, u"text"_s},
        {u"add"_s, u"today"_s},
        {u"add"_s, u"today"_s, u"--time"_s, u"25:00"_s, u"text"_s},
        {u"add"_s, u"today"_s, QString(2049, u'x')},
        {u"add"_s, u"today"_s, u"--colour"_s, u"red"_s, u"text"_s},
        {u"done"_s, u"46000.101"_s},
        {u"delete"_s, u"t9"_s},
        {u"delete"_s, u"rm -rf"_s},
        {u"move"_s, u"t1"_s},
        {u"agenda"_s, u"--from"_s, u"2026-12-24"_s, u"--to"_s, u"2026-12-01"_s},
        {u"holidays"_s, u"year"_s},
        {u"frobnicate"_s},
        {},
    };
    for (const QStringList &args : bad) {
        const Result r = cli(args);
        EXPECT_EQ(r.status, 1) << args.join(u' ').left(60).toStdString();
        // Either form is allowed: an error line with the program's name, or the usage text.
        EXPECT_TRUE(r.err.startsWith(u"oriel-cli: "_s) || r.err.startsWith(u"usage"_s))
            << r.err.toStdString();
    }
    // Compared once after all the cases, so a write by any of them would show.
    EXPECT_EQ(temp.read(u"data/grid.grd"_s), before);
    EXPECT_EQ(cli({u"add"_s, u"today"_s, QString(2048, u'x')}).status, 0);
    EXPECT_TRUE(cli({u"add"_s, u"--help"_s}).out.startsWith(u"usage: oriel-cli add"_s));
}

TEST_F(CliTest, ADamagedFileEndsWithStatusTwoAndIsNeverWritten)
{
    const QString key = u"%1.100"_s.arg(dayNumber(kToday));
    // The first file announces far more than the single cell it holds. The second has a carriage
    // return inside a cell. It also contains the id used below, so done, delete and move cannot
    // fail merely because the task is unknown.
    for (const QByteArray &damaged : {QByteArray("6,999999999\r\n0,0,Key\r\n"),
                                      "6,3\r\n0,1," + key.toLatin1() + "\r\n3,1,half\rline\r\n"}) {
        temp.write(u"data/grid.grd"_s, damaged);
        // Commands that only read must fail too, since a partial listing would look like a
        // complete one.
        for (const QStringList &args :
             {QStringList {u"agenda"_s}, QStringList {u"add"_s, u"today"_s, u"x"_s},
              QStringList {u"done"_s, key}, QStringList {u"delete"_s, key},
              QStringList {u"move"_s, key, u"+1"_s}, QStringList {u"search"_s, u"x"_s}}) {
            const Result r = cli(args);
            EXPECT_EQ(r.status, 2) << args.join(u' ').toStdString();
            EXPECT_TRUE(r.err.contains(u"is damaged"_s)) << r.err.toStdString();
        }
        // The damaged bytes must survive exactly, because they may be all that is left of the
        // user's tasks.
        EXPECT_EQ(temp.read(u"data/grid.grd"_s), damaged);
    }
}

TEST_F(CliTest, WhileTheWindowRunsNothingIsWrittenBehindItsBack)
{
    // A running window holds its own copy of the tasks and could overwrite what another program
    // adds, so add must refuse.
    windowRuns = true;
    const QByteArray before = temp.read(u"data/grid.grd"_s);
    const Result r = cli({u"add"_s, u"today"_s, u"text"_s});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(u"running"_s)) << r.err.toStdString();
    EXPECT_EQ(temp.read(u"data/grid.grd"_s), before);
    EXPECT_EQ(cli({u"agenda"_s}).status, 0); // reading is fine
}

TEST(CliDateTest, DateWords)
{
    DateFormat::setCurrent(
        fixFormats(DateFormats::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates))));
    // The default locale belongs to the whole process; it is put back at the end so that later
    // tests are not affected.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct
    {
        const char *text;
        QDate date;
    } cases[] = {
        {"today", kToday},
        {"Tomorrow", kToday.addDays(1)},
        {"yesterday", kToday.addDays(-1)},
        {"+3", kToday.addDays(3)},
        {"-2", kToday.addDays(-2)},
        {"2026-12-24", QDate(2026, 12, 24)},
        {"12/24/2026", QDate(2026, 12, 24)},
        {"2026-02-30", QDate()},
        {"soon", QDate()},
        {"+", QDate()},
    };
    // A refused text gives an invalid date, which compares equal to QDate(). So 30 February must
    // not roll over into March, and a sign without digits is no offset.
    for (const auto &c : cases)
        EXPECT_EQ(Cli::readDate(QString::fromLatin1(c.text), kToday), c.date) << c.text;
    QLocale::setDefault(QLocale::c());
}

TEST_F(CliTest, FiftyWritersAtOnceLoseNoTask)
{
    // Separate processes are needed because the writers must compete for the file as independent
    // programs do. QProcess cannot be copied or moved, hence the pointers.
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int i = 0; i < 50; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProgram(QStringLiteral(ORIEL_CLI_PROGRAM));
        p->setArguments({u"--data-dir"_s, data, u"add"_s, u"2026-12-24"_s, u"task %1"_s.arg(i)});
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_RUNTIME_DIR"_s, temp.path()); // no window of this user runs here
        env.insert(u"XDG_CONFIG_HOME"_s, temp.path());
        p->setProcessEnvironment(env);
        // start() does not wait for the program to finish, and waiting begins only after the loop,
        // so the writers overlap.
        p->start();
        writers.push_back(std::move(p));
    }
    for (auto &p : writers) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    const QJsonArray listed = json({u"agenda"_s, u"2026-12-24"_s});
    EXPECT_EQ(listed.size(), 50);
    // Counting entries is not enough: two writers that read the file at the same moment could
    // choose the same id. Fifty different ids show that each one saw the tasks saved before it.
    QSet<QString> keys;
    for (const QJsonValue &v : listed)
        keys.insert(v.toObject()[u"id"_s].toString());
    EXPECT_EQ(keys.size(), 50);
}

TEST_F(CliTest, TheICalendarExportIsStableAndHoldsEveryTask)
{
    // The four entries cover the kinds of export: a timed task with an alarm, an all-day task, a
    // finished all-day task and a finished to-do.
    cli({u"add"_s, u"2026-12-22"_s, u"--time"_s, u"14:15"_s, u"--category"_s, u"Work"_s,
         u"--alarm"_s, u"Meeting"_s});
    cli({u"add"_s, u"2026-12-23"_s, u"Caf\u00e9 day"_s});
    cli({u"todo"_s, u"add"_s, u"Bread"_s});
    const QString second = cli({u"add"_s, u"2026-12-23"_s, u"Finished"_s}).out.trimmed();
    cli({u"done"_s, second});
    cli({u"done"_s, u"t1"_s});

    const Result one = cli({u"export"_s, u"--ics"_s, temp.file(u"a.ics"_s)});
    ASSERT_EQ(one.status, 0) << one.err.toStdString();
    cli({u"export"_s, u"--ics"_s, temp.file(u"b.ics"_s)});
    const QByteArray ics = temp.read(u"a.ics"_s);
    EXPECT_EQ(ics, temp.read(u"b.ics"_s)); // unchanged data, the same file

    // The parser returns a tree that the caller owns. The components visited in the loop belong to
    // it, so only cal is freed, and only after the loop.
    icalcomponent *cal = icalparser_parse_string(ics.constData());
    ASSERT_NE(cal, nullptr);
    int events = 0, todos = 0, alarms = 0, allDay = 0, done = 0;
    for (icalcomponent *c = icalcomponent_get_first_component(cal, ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(cal, ICAL_ANY_COMPONENT)) {
        if (icalcomponent_isa(c) == ICAL_VEVENT_COMPONENT) {
            ++events;
            const icaltimetype start = icalcomponent_get_dtstart(c);
            // is_date marks a start without a time of day, which is how a task without --time is
            // exported.
            allDay += start.is_date ? 1 : 0;
            alarms += icalcomponent_count_components(c, ICAL_VALARM_COMPONENT);
            // A finished dated task stays an event and is marked by a tick before its summary; a
            // finished to-do has the completed status instead.
            done += QString::fromUtf8(icalcomponent_get_summary(c)).startsWith(u"\u2713 "_s);
            if (!start.is_date) {
                EXPECT_EQ(start.hour, 14);
                EXPECT_EQ(start.minute, 15);
            }
        } else if (icalcomponent_isa(c) == ICAL_VTODO_COMPONENT) {
            ++todos;
            EXPECT_EQ(icalcomponent_get_status(c), ICAL_STATUS_COMPLETED);
        }
    }
    icalcomponent_free(cal);
    // Three dated tasks give three events. Only the meeting has a time, which leaves two all-day
    // events.
    EXPECT_EQ(events, 3);
    EXPECT_EQ(allDay, 2);
    EXPECT_EQ(alarms, 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(todos, 1);
    // The ten minutes come from alarmAdvanceMinutes in the fixture's context.
    EXPECT_TRUE(ics.contains("TRIGGER:-PT10M"));
    EXPECT_TRUE(ics.contains("CATEGORIES:Work"));
}
