/*
 * Carries out one command of the command line program and returns its exit status. run picks the
 * command by its first word; the command's function splits and checks the remaining words, then
 * either lists from the data files or makes a change. Listings read the files here and go out
 * through Listing, while changes go through change, which offers them to a running window before
 * touching the files. Bad input and damaged files are thrown as Failure from any depth, and run
 * alone turns them into a message and a status. Words are checked before a change starts, so
 * refused ones reach neither the window nor the files.
 */
#include "cli/Cli.h"

#include "holidays/HolidayTable.h"
#include "mainwindow/TaskLists.h"
#include "output/ICalendarExport.h"
#include "store/AtomicFile.h"
#include "store/DateFormat.h"
#include "store/GridFile.h"
#include "store/GridFileView.h"
#include "store/GridTable.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QTextStream>

#include <optional>

namespace Cli {

namespace {

// Both limits count QString's UTF-16 units, so a character outside the basic plane, such as many
// emoji, uses up two.
constexpr int kMaxText = 2048;
constexpr int kMaxCategory = 20;
// Columns of the to-do table. Its to-dos start at row 1; the loops below leave row 0 out.
constexpr int kTodoCategory = 0, kTodoWhat = 1, kTodoDone = 2;

// A failure the user must read, with the exit status it ends the program with.
struct Failure
{
    Status status;
    QString message;
};

QString gridPath(const Context &c)
{
    return pathJoin(c.dataFolder, TaskLists::kGridFile);
}

QString todoPath(const Context &c)
{
    return pathJoin(c.dataFolder, TaskLists::kGridNonFile);
}

// A missing file is told apart from an unreadable one by its message, though both end with
// DamagedFile. GridFileError has to be turned into a Failure here, because run does not catch it.
void loadStore(const Context &c, TaskStore &store)
{
    if (!QFileInfo::exists(gridPath(c)))
        throw Failure {DamagedFile, QStringLiteral("Grid.grd file not found in ") + c.dataFolder};
    try {
        store.load(gridPath(c));
    } catch (const GridFileError &e) {
        throw Failure {DamagedFile, e.message()};
    }
}

void loadTodos(const Context &c, GridTable &todos)
{
    if (!QFileInfo::exists(todoPath(c)))
        throw Failure {DamagedFile,
                       QStringLiteral("GridNon.grd file not found in ") + c.dataFolder};
    try {
        GridFile::load(todos, todoPath(c));
    } catch (const GridFileError &e) {
        throw Failure {DamagedFile, e.message()};
    }
    // The done column has index 2 and is read for the to-dos, so a table of one or two columns is
    // widened to three. The number of rows stays.
    if (todos.columnCount() < 3)
        todos.setSize(3, todos.rowCount());
}

// The words after the command, split into options and the rest.
struct Words
{
    QStringList rest;
    QHash<QString, QString> values;
    QSet<QString> flags;
};

// Options may stand anywhere among the other words: with --alarm as a flag, "tomorrow Buy --alarm
// milk" leaves tomorrow, Buy and milk in rest, in that order. Each command passes the options it
// knows, and another command's option is refused as unknown.
Words readWords(const QStringList &args, const QStringList &valueOptions,
                const QStringList &flagOptions)
{
    Words w;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // A lone "--" ends the options and is itself dropped, so that a task's text can hold words
        // such as --alarm.
        if (a == u"--") {
            w.rest += args.mid(i + 1);
            break;
        }
        if (valueOptions.contains(a)) {
            if (i + 1 >= args.size())
                throw Failure {BadInput, a + QStringLiteral(" needs a value")};
            // The next word is the value whatever it looks like, even if it starts with dashes.
            // When an option is given twice, the last value replaces the first.
            w.values.insert(a, args[++i]);
        } else if (flagOptions.contains(a)) {
            w.flags.insert(a);
        } else if (a.startsWith(u"--") && a.size() > 2) {
            // Words with a single dash are not refused but go to rest, which is what lets a date
            // such as -2 through.
            throw Failure {BadInput, QStringLiteral("unknown option ") + a};
        } else {
            w.rest << a;
        }
    }
    return w;
}

// Turns readDate's invalid date into a Failure, so callers can pass the result to dayNumber
// without a test of their own.
QDate dateArgument(const QString &text, const Context &c)
{
    const QDate d = readDate(text, c.today);
    if (!d.isValid())
        throw Failure {BadInput,
                       QStringLiteral("unknown date \"%1\" (use 2026-12-24, today, "
                                      "tomorrow, +3 or the short date form)")
                           .arg(text)};
    return d;
}

// Blanks alone count as no text, but a text that passes is returned with its outer blanks. Exactly
// 2048 units still fit.
QString checkedText(const QString &text)
{
    if (text.trimmed().isEmpty())
        throw Failure {BadInput, QStringLiteral("the task needs a text")};
    if (text.size() > kMaxText)
        throw Failure {BadInput,
                       QStringLiteral("the text is %1 characters long; at most %2 fit")
                           .arg(text.size())
                           .arg(kMaxText)};
    return text;
}

// An empty category passes, which is also what a command gets when --category is not given.
QString checkedCategory(const QString &category)
{
    if (category.size() > kMaxCategory)
        throw Failure {BadInput,
                       QStringLiteral("the category is %1 characters long; at most %2 fit")
                           .arg(category.size())
                           .arg(kMaxCategory)};
    return category;
}

QString isoDate(QDate d)
{
    return d.toString(Qt::ISODate);
}

void printText(QTextStream &out, const QString &what)
{
    // Works on a copy, since replace changes the string in place. Without it the split at the line
    // feed would leave a carriage return at the end of each line but the last.
    const QStringList lines
        = QString(what).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    out << lines.value(0) << '\n';
    // Further lines are indented by eight blanks so they cannot be taken for rows of their own:
    // "Call" and "Ask" on two lines print as "Call", then "        Ask".
    for (qsizetype i = 1; i < lines.size(); ++i)
        out << "        " << lines[i] << '\n';
}

// The ID stays a string, because as a JSON number 46377.110 would lose its last digit. The Yes
// cells become booleans; an empty cell, or one with another word, gives false.
QJsonObject taskJson(const TaskStore &store, int row)
{
    return QJsonObject {
        {QStringLiteral("id"), store.cell(TaskStore::Key, row)},
        {QStringLiteral("date"), isoDate(dateOfDay(store.rowDay(row)))},
        {QStringLiteral("time"), store.cell(TaskStore::Time, row)},
        {QStringLiteral("category"), store.cell(TaskStore::Category, row)},
        {QStringLiteral("text"),
         QString(store.cell(TaskStore::What, row))
             .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))},
        {QStringLiteral("done"), store.cell(TaskStore::Done, row) == u"Yes"},
        {QStringLiteral("alarm"), store.cell(TaskStore::Alarm, row) == u"Yes"},
    };
}

QJsonObject todoJson(const GridTable &todos, int row)
{
    return QJsonObject {
        {QStringLiteral("id"), QStringLiteral("t%1").arg(row)},
        {QStringLiteral("category"), todos.cell(kTodoCategory, row)},
        {QStringLiteral("text"),
         QString(todos.cell(kTodoWhat, row)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))},
        {QStringLiteral("done"), todos.cell(kTodoDone, row) == u"Yes"},
    };
}

void printTask(QTextStream &out, const TaskStore &store, int row, bool withDate)
{
    if (withDate)
        out << isoDate(dateOfDay(store.rowDay(row))) << "  ";
    // Unset marks print as blanks of the same width to keep the columns aligned. leftJustified
    // pads but does not cut, so a category of more than ten characters pushes the rest of its row
    // to the right.
    out << store.cell(TaskStore::Key, row) << "  "
        << store.cell(TaskStore::Time, row).leftJustified(8) << "  "
        << store.cell(TaskStore::Category, row).leftJustified(10) << "  "
        << (store.cell(TaskStore::Done, row) == u"Yes" ? "done" : "    ") << "  "
        << (store.cell(TaskStore::Alarm, row) == u"Yes" ? "alarm" : "     ") << "  ";
    printText(out, store.cell(TaskStore::What, row));
}

void printTodo(QTextStream &out, const GridTable &todos, int row)
{
    out << QStringLiteral("t%1").arg(row).leftJustified(10) << "  "
        << todos.cell(kTodoCategory, row).leftJustified(10) << "  "
        << (todos.cell(kTodoDone, row) == u"Yes" ? "done" : "    ") << "  ";
    printText(out, todos.cell(kTodoWhat, row));
}

// All three cells must be empty; a row with just a category or a done mark still counts as a
// to-do. Skipped rows keep their numbers, so a list may show t1 and then t3.
bool isEmptyTodo(const GridTable &todos, int row)
{
    return todos.cell(kTodoCategory, row).isEmpty() && todos.cell(kTodoWhat, row).isEmpty()
        && todos.cell(kTodoDone, row).isEmpty();
}

// What a listing command prints: each row as text at once, or all of them as one JSON array
// at the end.
class Listing
{
public:
    // Keeps a reference to the stream, which has to outlive the listing as the destructor still
    // writes to it.
    Listing(QTextStream &out, bool json)
        : m_out(out)
        , m_json(json)
    {
    }
    // JSON is written when the listing goes out of scope, so a command that finds nothing still
    // prints an empty array. The commands load their files before they create the listing, so a
    // failed load prints no array.
    ~Listing()
    {
        if (m_json)
            m_out << QJsonDocument(m_list).toJson(QJsonDocument::Indented);
    }
    void task(const TaskStore &store, int row, bool withDate)
    {
        if (m_json)
            m_list.append(taskJson(store, row));
        else
            printTask(m_out, store, row, withDate);
    }
    void todo(const GridTable &todos, int row)
    {
        if (m_json)
            m_list.append(todoJson(todos, row));
        else
            printTodo(m_out, todos, row);
    }

private:
    QTextStream &m_out;
    bool m_json;
    QJsonArray m_list;
};

// Nothing is returned for a text of another form, which onId then tries as a task's ID. Nine
// digits at most keep the number within an int: 999999999 is below 2147483647. Whether such a row
// exists is left to the change itself.
std::optional<int> todoRow(const QString &id)
{
    static const QRegularExpression re(QStringLiteral("^t([0-9]{1,9})$"));
    const auto m = re.match(id);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt();
}

// Doubles as the list of known commands: run takes an empty result for an unknown command, so a
// new command needs an entry here to be reached. Both strings are static because a reference is
// returned.
const QString &help(const QString &command)
{
    static const QHash<QString, QString> texts = {
        {QStringLiteral("agenda"),
         QStringLiteral("usage: oriel-cli agenda [DATE | --from DATE --to DATE] [--todo] [--json]\n"
                        "Lists the tasks of a date (today without one) or of a range, in the order "
                        "the program keeps them;\n--todo lists the to-do list instead.\n")},
        {QStringLiteral("add"),
         QStringLiteral("usage: oriel-cli add DATE [--time HH:MM] [--category C] [--alarm] TEXT\n"
                        "Adds a task to a date.\n")},
        {QStringLiteral("todo"),
         QStringLiteral("usage: oriel-cli todo add [--category C] TEXT\nAdds a to-do.\n")},
        {QStringLiteral("done"),
         QStringLiteral(
             "usage: oriel-cli done ID\nMarks a task (46377.101) or a to-do (t3) done.\n")},
        {QStringLiteral("delete"),
         QStringLiteral(
             "usage: oriel-cli delete ID\nDeletes a task (46377.101) or a to-do (t3).\n")},
        {QStringLiteral("move"),
         QStringLiteral("usage: oriel-cli move ID DATE\nMoves a task or a to-do to a date.\n")},
        {QStringLiteral("search"),
         QStringLiteral("usage: oriel-cli search TEXT\nLists the tasks and to-dos whose text or "
                        "category holds TEXT (any case).\n")},
        {QStringLiteral("holidays"),
         QStringLiteral("usage: oriel-cli holidays [YEAR]\nLists the holidays of a year (this one "
                        "without one).\n")},
        {QStringLiteral("export"),
         QStringLiteral("usage: oriel-cli export --ics [--from DATE] [--to DATE] [FILE]\nWrites "
                        "the tasks and to-dos as iCalendar to FILE, or to standard output.\n")},
    };
    static const QString none;
    const auto it = texts.constFind(command);
    return it == texts.cend() ? none : *it;
}

// Matches whole words at any place, so "add --help" is answered before add asks for a date and a
// text.
bool wantsHelp(const QStringList &args)
{
    return args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"));
}

// The running window made the change; its status ends this program.
struct HandedOver
{
    // A plain int, as the number comes from the window and is passed on as it is.
    int status;
};

// A change: handed to the running window, or made here on the files by their owner, which
// takes the folder's lock. Its outcome for the user; the ID it gives is printed.
void change(Context &c, const QStringList &words, const QString &id,
            const std::function<TaskLists::FolderChange()> &work)
{
    if (c.windowRunning()) {
        // No status means the window did not take the change. That ends in a Failure instead of
        // going on to the files, which would write to them beside a running window.
        const std::optional<int> status = c.handToWindow(words);
        if (!status)
            throw Failure {BadInput,
                           QStringLiteral("Oriel is running and did not take the change; "
                                          "nothing was written. Try again.")};
        // With kNotTheWindowsFolder the window has left the change alone, and it is made below as
        // if no window were running. Any other status, success included, leaves by the exception,
        // so the code after change in the callers does not run.
        if (*status != kNotTheWindowsFolder)
            throw HandedOver {*status};
    }
    const TaskLists::FolderChange done = work();
    using Result = TaskLists::FolderChange::Result;
    switch (done.result) {
    case Result::Done:
        // A change that yields no ID prints nothing.
        if (!done.id.isEmpty())
            c.out << done.id << '\n';
        return;
    case Result::NoSuchTask:
        throw Failure {BadInput, QStringLiteral("unknown ID \"%1\": no such task").arg(id)};
    case Result::NoSuchTodo:
        throw Failure {BadInput, QStringLiteral("unknown ID \"%1\": no such to-do").arg(id)};
    case Result::Damaged:
        throw Failure {DamagedFile, done.message};
    // Leaves the switch for the throw below it, where a result not listed here would end as well,
    // so a change cannot pass for done by accident.
    case Result::NotWritten:
        break;
    }
    throw Failure {BadInput, done.message};
}

int agenda(const QStringList &args, Context &c)
{
    const Words w = readWords(args, {QStringLiteral("--from"), QStringLiteral("--to")},
                              {QStringLiteral("--todo"), QStringLiteral("--json")});
    const bool json = w.flags.contains(QStringLiteral("--json"));
    if (w.flags.contains(QStringLiteral("--todo"))) {
        // Dates are refused here rather than ignored, so nobody takes the whole list for that of
        // one date.
        if (!w.rest.isEmpty() || !w.values.isEmpty())
            throw Failure {BadInput,
                           QStringLiteral("--todo lists the whole to-do list; it takes no date")};
        GridTable todos(3, 1);
        loadTodos(c, todos);
        Listing listing(c.out, json);
        for (int r = 1; r < todos.rowCount(); ++r)
            if (!isEmptyTodo(todos, r))
                listing.todo(todos, r);
        return Ok;
    }
    // An end that is not given stays today: "--to +3" lists four dates, today and the next three,
    // while "--from tomorrow" alone fails the range check below.
    QDate from = c.today, to = c.today;
    if (w.rest.size() > 1)
        throw Failure {BadInput, QStringLiteral("give one date, or --from and --to")};
    if (!w.rest.isEmpty()) {
        if (!w.values.isEmpty())
            throw Failure {BadInput, QStringLiteral("give one date, or --from and --to")};
        from = to = dateArgument(w.rest[0], c);
    }
    if (w.values.contains(QStringLiteral("--from")))
        from = dateArgument(w.values.value(QStringLiteral("--from")), c);
    if (w.values.contains(QStringLiteral("--to")))
        to = dateArgument(w.values.value(QStringLiteral("--to")), c);
    if (to < from)
        throw Failure {BadInput, QStringLiteral("the range ends before it starts")};
    // Only the dates asked for are decoded; the whole file is still checked.
    GridFileView view(TaskStore::kColumns, 1);
    if (!QFileInfo::exists(gridPath(c)))
        throw Failure {DamagedFile, QStringLiteral("Grid.grd file not found in ") + c.dataFolder};
    try {
        view.load(gridPath(c));
    } catch (const GridFileError &e) {
        throw Failure {DamagedFile, e.message()};
    }
    // The rows of the range are held by days, and store is a reference into it, so days has to
    // stay in scope while the rows are printed.
    const StoreDays days = StoreDays::of(view, dayNumber(from), dayNumber(to));
    const TaskStore &store = days.store;
    // The date is printed with each task just when more than one date was asked for.
    const bool range = from != to;
    Listing listing(c.out, json);
    const int lastDay = dayNumber(to);
    for (int day = dayNumber(from); day <= lastDay; ++day) {
        // A negative row means the date has nothing to show. Otherwise the inner loop goes on from
        // that row until the date changes or the store ends, which relies on the tasks of a date
        // standing next to each other.
        const int first = store.firstShownRow(day);
        if (first < 0)
            continue;
        for (int r = first; r <= store.lastRow() && store.rowDay(r) == day; ++r)
            listing.task(store, r, range);
    }
    return Ok;
}

int add(const QStringList &args, Context &c)
{
    const Words w = readWords(args, {QStringLiteral("--time"), QStringLiteral("--category")},
                              {QStringLiteral("--alarm")});
    // The first word is the date and the others are the text, joined by single blanks, so the text
    // needs no quotes: "add today Buy milk" adds "Buy milk".
    if (w.rest.size() < 2)
        throw Failure {BadInput, QStringLiteral("give a date and the task's text")};
    const QDate date = dateArgument(w.rest[0], c);
    const QString text = checkedText(w.rest.mid(1).join(u' '));
    const QString category = checkedCategory(w.values.value(QStringLiteral("--category")));
    QString time;
    if (w.values.contains(QStringLiteral("--time"))) {
        // The pattern takes an hour of one digit too. The parsed time is then written anew in
        // DateFormat's form "t", so the store does not get it as typed.
        const QTime t
            = QTime::fromString(w.values.value(QStringLiteral("--time")), QStringLiteral("H:mm"));
        if (!t.isValid())
            throw Failure {BadInput,
                           QStringLiteral("unknown time \"%1\" (use HH:MM, 0:00 to 23:59)")
                               .arg(w.values.value(QStringLiteral("--time")))};
        time = DateFormat::format(QStringLiteral("t"), t);
    }
    const bool alarm = w.flags.contains(QStringLiteral("--alarm"));
    // The window is handed the words as typed, with the command put back in front, while the work
    // on the files uses the values checked above. No ID is passed, as it serves just the messages
    // about an unknown one.
    change(c, QStringList {QStringLiteral("add")} + args, {}, [&] {
        return TaskLists::addTaskToFolder(c.dataFolder, dayNumber(date),
                                          {time, category, text, yesNo(false), yesNo(alarm)});
    });
    return Ok;
}

int todoAdd(const QStringList &args, Context &c)
{
    const Words w = readWords(args, {QStringLiteral("--category")}, {});
    const QString text = checkedText(w.rest.join(u' '));
    const QString category = checkedCategory(w.values.value(QStringLiteral("--category")));
    change(c, QStringList {QStringLiteral("todo"), QStringLiteral("add")} + args, {},
           [&] { return TaskLists::addTodoToFolder(c.dataFolder, category, text); });
    return Ok;
}

// done, delete and move: one ID, of a task or of a to-do.
int onId(const QString &command, const QStringList &args, Context &c)
{
    const Words w = readWords(args, {}, {});
    // move takes an ID and a date, the other two an ID alone. Any other number of words is
    // answered with the first line of the command's help.
    const qsizetype wanted = command == u"move" ? 2 : 1;
    if (w.rest.size() != wanted)
        throw Failure {BadInput, help(command).section(u'\n', 0, 0)};
    const QString id = w.rest[0];
    const std::optional<QDate> target
        = command == u"move" ? std::optional<QDate>(dateArgument(w.rest[1], c)) : std::nullopt;
    const std::optional<int> todo = todoRow(id);
    // Tests the form alone, digits on both sides of one point. A well-formed ID that no task has
    // comes back from the change as NoSuchTask.
    if (!todo && !QRegularExpression(QStringLiteral("^[0-9]+\\.[0-9]+$")).match(id).hasMatch())
        throw Failure {BadInput,
                       QStringLiteral("unknown ID \"%1\" (a task's is like 46377.101, a "
                                      "to-do's like t3)")
                           .arg(id)};
    // Whatever is neither done nor delete counts as move, which holds because run sends just these
    // three commands here.
    const auto rowChange = command == u"done" ? TaskLists::RowChange::Done
        : command == u"delete"                ? TaskLists::RowChange::Delete
                                              : TaskLists::RowChange::Move;
    // done and delete have no target date and pass 0 in its place.
    const int targetDay = target ? dayNumber(*target) : 0;
    change(c, QStringList {command} + args, id, [&] {
        return todo ? TaskLists::changeTodoInFolder(c.dataFolder, *todo, rowChange, targetDay)
                    : TaskLists::changeTaskInFolder(c.dataFolder, id, rowChange, targetDay);
    });
    return Ok;
}

int search(const QStringList &args, Context &c)
{
    const Words w = readWords(args, {}, {QStringLiteral("--json")});
    const QString text = w.rest.join(u' ');
    // The words are joined by single blanks and not trimmed, and the result is looked for
    // literally, not as a pattern.
    if (text.isEmpty())
        throw Failure {BadInput, QStringLiteral("give the text to search for")};
    const bool json = w.flags.contains(QStringLiteral("--json"));
    TaskStore store;
    loadStore(c, store);
    GridTable todos(3, 1);
    loadTodos(c, todos);
    Listing listing(c.out, json);
    const auto holds
        = [&text](const QString &cell) { return cell.contains(text, Qt::CaseInsensitive); };
    // Hits can come from any date, so the date is printed with each. To-dos follow after all the
    // tasks, in the same listing, so JSON output stays one array.
    for (int r = 1; r <= store.lastRow(); ++r)
        if (holds(store.cell(TaskStore::What, r)) || holds(store.cell(TaskStore::Category, r)))
            listing.task(store, r, true);
    for (int r = 1; r < todos.rowCount(); ++r)
        if (holds(todos.cell(kTodoWhat, r)) || holds(todos.cell(kTodoCategory, r)))
            listing.todo(todos, r);
    return Ok;
}

int holidays(const QStringList &args, Context &c)
{
    const Words w = readWords(args, {}, {});
    int year = c.today.year();
    if (w.rest.size() > 1)
        throw Failure {BadInput, help(QStringLiteral("holidays")).section(u'\n', 0, 0)};
    if (!w.rest.isEmpty()) {
        bool ok = false;
        year = w.rest[0].toInt(&ok);
        // Four digits are also as much as the ISO form of a date can print.
        if (!ok || year < 1 || year > 9999)
            throw Failure {BadInput, QStringLiteral("unknown year \"%1\"").arg(w.rest[0])};
    }
    HolidayTable table;
    try {
        table.load(pathJoin(c.dataFolder, QStringLiteral("holiday.grd")));
    } catch (const GridFileError &e) {
        throw Failure {DamagedFile, e.message()};
    }
    // Asks for each day of the year in turn and stops at January 1 of the next, so leap years need
    // no special case. Days without a holiday give an empty name and are left out.
    for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1)) {
        const QString names = table.HolidayNamesFor(d);
        if (!names.isEmpty())
            c.out << isoDate(d) << "  " << names << '\n';
    }
    return Ok;
}

int exportCommand(const QStringList &args, Context &c)
{
    const Words w = readWords(args, {QStringLiteral("--from"), QStringLiteral("--to")},
                              {QStringLiteral("--ics")});
    // The format has to be named although iCalendar is the one format there is.
    if (!w.flags.contains(QStringLiteral("--ics")))
        throw Failure {BadInput, QStringLiteral("say the format: export --ics")};
    if (w.rest.size() > 1)
        throw Failure {BadInput, help(QStringLiteral("export")).section(u'\n', 0, 0)};
    ICalendarExport::Settings settings;
    settings.alarmAdvanceMinutes = c.alarmAdvanceMinutes;
    // An end that is not given keeps the value Settings starts with.
    if (w.values.contains(QStringLiteral("--from")))
        settings.range.fromDay
            = dayNumber(dateArgument(w.values.value(QStringLiteral("--from")), c));
    if (w.values.contains(QStringLiteral("--to")))
        settings.range.toDay = dayNumber(dateArgument(w.values.value(QStringLiteral("--to")), c));
    TaskStore store;
    loadStore(c, store);
    GridTable todos(3, 1);
    loadTodos(c, todos);
    const QByteArray ics = ICalendarExport::write(store, todos, settings);
    if (w.rest.isEmpty()) {
        // The stream is emptied first so that anything still in it comes before the export. The
        // bytes then go to standard output through a QFile, unchanged by the text stream's
        // encoding, and a short write counts as a failure.
        c.out.flush();
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly) || out.write(ics) != ics.size())
            throw Failure {BadInput, QStringLiteral("cannot write to standard output")};
        return Ok;
    }
    QString reason;
    // The reason is filled in by the failed write and shown on a line below the file's name.
    if (!AtomicFile::write(w.rest[0], ics, &reason))
        throw Failure {BadInput, QStringLiteral("Cannot Create ") + w.rest[0] + u'\n' + reason};
    return Ok;
}

} // namespace

QString usage()
{
    return QStringLiteral(
        "usage: oriel-cli COMMAND [ARGUMENTS]\n"
        "\n"
        "  agenda [DATE | --from DATE --to DATE] [--todo] [--json]   list tasks\n"
        "  add DATE [--time HH:MM] [--category C] [--alarm] TEXT     add a task\n"
        "  todo add [--category C] TEXT                               add a to-do\n"
        "  done ID | delete ID | move ID DATE                         change a task or to-do\n"
        "  search TEXT                                                find tasks and to-dos\n"
        "  holidays [YEAR]                                            list the holidays\n"
        "  export --ics [--from DATE] [--to DATE] [FILE]              write iCalendar\n"
        "\n"
        "DATE: 2026-12-24, today, tomorrow, yesterday, +3, -2, or the short date form.\n"
        "ID: as agenda shows it, 46377.101 for a task, t3 for a to-do.\n"
        "oriel-cli COMMAND --help tells more. Exit status: 0 done, 1 bad input, 2 a damaged\n"
        "data file (left as it is).\n");
}

// Tries the forms from the strictest to the loosest and returns an invalid date if none fits; the
// caller has to test for that. Today is passed in, not read from the clock, so one command works
// with one date throughout.
QDate readDate(const QString &text, QDate today)
{
    const QString t = text.trimmed().toLower();
    if (t == u"today")
        return today;
    if (t == u"tomorrow")
        return today.addDays(1);
    if (t == u"yesterday")
        return today.addDays(-1);
    // The sign is required, so a bare 3 is not relative. With +3 the result is three days after
    // today, with -2 two days before it.
    static const QRegularExpression relative(QStringLiteral("^([+-])([0-9]{1,5})$"));
    if (const auto m = relative.match(t); m.hasMatch()) {
        const int n = m.captured(2).toInt();
        return today.addDays(m.captured(1) == u"+" ? n : -n);
    }
    static const QRegularExpression iso(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    // The form alone decides: 2026-02-30 is returned as invalid here and is not tried again as a
    // local date.
    if (iso.match(t).hasMatch())
        return QDate::fromString(t, Qt::ISODate);
    // Uses the text before it was put in lower case, leaving any month names in it as typed.
    const QDate local = QLocale().toDate(text.trimmed(), DateFormat::current().shortDate);
    return local;
}

int run(const QStringList &arguments, Context &context)
{
    const QString command = arguments.value(0);
    QStringList rest = arguments.mid(1);
    // Without a command the usage goes to the error stream and the status is BadInput; when help
    // was asked for, the same text goes to the normal output with Ok.
    if (command.isEmpty() || command == u"--help" || command == u"-h" || command == u"help") {
        (command.isEmpty() ? context.err : context.out) << usage();
        return command.isEmpty() ? BadInput : Ok;
    }
    try {
        if (command == u"todo") {
            if (wantsHelp(rest) || rest.value(0) != u"add") {
                if (!wantsHelp(rest))
                    throw Failure {BadInput, help(command).section(u'\n', 0, 0)};
                context.out << help(command);
                return Ok;
            }
            return todoAdd(rest.mid(1), context);
        }
        // Comes before the test for --help, so an unknown command fails even when help is asked
        // for.
        if (help(command).isEmpty())
            throw Failure {
                BadInput,
                QStringLiteral("unknown command \"%1\" (see oriel-cli --help)").arg(command)};
        if (wantsHelp(rest)) {
            context.out << help(command);
            return Ok;
        }
        if (command == u"agenda")
            return agenda(rest, context);
        if (command == u"add")
            return add(rest, context);
        if (command == u"done" || command == u"delete" || command == u"move")
            return onId(command, rest, context);
        if (command == u"search")
            return search(rest, context);
        if (command == u"holidays")
            return holidays(rest, context);
        // Only export is left here: every other command in the help table has been handled above.
        // A command added to that table without a branch of its own would end up in the export.
        return exportCommand(rest, context);
    } catch (const Failure &f) {
        context.err << "oriel-cli: " << f.message << '\n';
        return f.status;
    } catch (const HandedOver &h) {
        // Nothing is printed here for a change the window took; its status is simply passed on.
        return h.status;
    }
}

} // namespace Cli
