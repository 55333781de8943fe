/*
 * Describes the main window's commands as a flat vector of entries, each naming the container it
 * goes into, and joins the calendars' own actions to the finished table. Small lambdas fill in the
 * entry fields, so the table itself reads as a list of calls. The handlers hold the window by
 * reference and run only when a command is triggered, so the window must outlive whatever keeps
 * the entries. Entries without a handler carry an empty function. The calendar actions can join
 * only once a table holding the Navigate1 menu exists.
 */
#include "mainwindow/MainCommandTable.h"

#include "mainwindow/CalendarPanel.h"
#include "mainwindow/MainIcons.h"
#include "mainwindow/PartCommands.h"
#include "mainwindow/TfrmMain.h"

namespace {

using Entry = CommandTable::Entry;
using Kind = CommandTable::Kind;
using G = MainIcons::Glyph;
using Handler = std::function<void()>;

// The shortcut lists hold QKeySequence, while Qt::CTRL | Qt::Key_F yields a QKeyCombination; this
// converts one into the other and keeps the entries short.
QKeySequence keys(QKeyCombination combination)
{
    return QKeySequence(combination);
}

} // namespace

std::vector<CommandTable::Entry> mainCommandTable(TfrmMain &w)
{
    using C = TfrmMain::Command;
    using O = TfrmMain::Origin;
    using L = TfrmMain::List;
    std::vector<Entry> t;
    // The first argument is the name of the container, the second the entry's own name. An empty
    // container means the menu bar. A submenu is entered the same way with its parent's name
    // first, and its items then give the submenu's name as theirs.
    const auto menu = [&t](const QString &in, const QString &name, const QString &text) {
        t.push_back({Kind::Menu, in, name, text, {}, {}, {}, false});
    };
    // Leaving out the handler stores an empty function, the mark of a command that is connected by
    // name elsewhere. The planned field stays false for it, so such an item still counts as one
    // that has to be wired.
    const auto item = [&t](const QString &in, const QString &name, const QString &text,
                           QList<QKeySequence> shortcuts = {}, Handler handler = {}) {
        t.push_back(
            {Kind::Item, in, name, text, std::move(shortcuts), {}, std::move(handler), false});
    };
    // A command whose part is still to come is entered with its last field true: it is made
    // disabled and the check of the wiring expects it unconnected. None is planned now.
    const auto separator = [&t](const QString &in, const QString &name = {}) {
        // Separators are normally anonymous. A name is given where something else has to find the
        // separator again, as with the one in the tray menu.
        t.push_back({Kind::Separator, in, name, {}, {}, {}, {}, false});
    };
    // The hint goes where menu entries have their text, and the shortcut list stays empty. Keys
    // mentioned in a hint, such as Ctrl+Ins, are plain words: the shortcut itself sits on the menu
    // item, so changing one means editing the other as well.
    const auto tool = [&t](const QString &in, const QString &name, const QString &hint, G glyph,
                           Handler handler = {}, bool isPlanned = false) {
        t.push_back({Kind::Tool,
                     in,
                     name,
                     hint,
                     {},
                     MainIcons::tool(glyph),
                     std::move(handler),
                     isPlanned});
    };
    // Makes a handler that remembers which command, list and origin it stands for. The three are
    // captured by value because the parameters are gone by the time the handler runs. The same
    // command can thus appear in several places and still tell them apart: Add on the day list is
    // entered with MainMenu, DayTool and DayMenu as origins.
    const auto task = [&w](C command, L list, O origin) -> Handler {
        return [&w, command, list, origin] { w.taskCommand(command, list, origin); };
    };

    // The menu bar.
    const QString file = QStringLiteral("File1");
    menu({}, file, QStringLiteral("&File"));
    item(file, QStringLiteral("Print1"), QStringLiteral("Print"));
    item(file, QStringLiteral("Find1"), QStringLiteral("Find"), {keys(Qt::CTRL | Qt::Key_F)});
    // The btCountdown button and the trayCountdown item make the same call; the three entries have
    // to be kept in step by hand.
    item(file, QStringLiteral("CountdownTimer1"), QStringLiteral("Countdown Timer"),
         {keys(Qt::CTRL | Qt::ALT | Qt::Key_T)},
         [&w] { PartCommands::startCountdown(w.context()); });
    item(file, QStringLiteral("ImportfromOutlook1"), QStringLiteral("Import from Outlook"));
    // Export1 stands before the two submenus that name it as their container, and each submenu
    // before its own items. Menus entered in this table precede the entries that go into them.
    menu(file, QStringLiteral("Export1"), QStringLiteral("Export"));
    menu(QStringLiteral("Export1"), QStringLiteral("ExportDaily1"), QStringLiteral("Daily Tasks"));
    item(QStringLiteral("ExportDaily1"), QStringLiteral("DailyHTML1"),
         QStringLiteral("HTML Format"));
    item(QStringLiteral("ExportDaily1"), QStringLiteral("DailyCSV1"),
         QStringLiteral("Comma-Delimited Format"));
    menu(QStringLiteral("Export1"), QStringLiteral("ExportTodo1"), QStringLiteral("To-do tasks"));
    item(QStringLiteral("ExportTodo1"), QStringLiteral("TodoHTML1"), QStringLiteral("HTML Format"));
    item(QStringLiteral("ExportTodo1"), QStringLiteral("TodoCSV1"),
         QStringLiteral("Comma Delimited Format"));
    // Handlers ask the window for its lists, layout, context or calendars when they run, not while
    // the table is built. Building the table therefore needs none of these parts to exist yet.
    item(file, QStringLiteral("ExportasiCalendar1"), QStringLiteral("Export as iCalendar..."), {},
         [&w] { w.lists().exportICalendar(); });
    separator(file);
    item(file, QStringLiteral("Dailyalarms1"), QStringLiteral("Daily alarms"),
         {keys(Qt::ALT | Qt::Key_D)});
    item(file, QStringLiteral("Charts1"), QStringLiteral("Charts"));
    item(file, QStringLiteral("PublishCalendar1"), QStringLiteral("Publish Calendar as Web Page"));
    item(file, QStringLiteral("N12monthcalendar1"), QStringLiteral("12 - month calendar"),
         {keys(Qt::CTRL | Qt::SHIFT | Qt::Key_C)});
    item(file, QStringLiteral("Holidays1"), QStringLiteral("Holidays"),
         {keys(Qt::CTRL | Qt::Key_H)});
    item(file, QStringLiteral("Options1"), QStringLiteral("Options"), {keys(Qt::CTRL | Qt::Key_O)});
    item(file, QStringLiteral("Abbreviations1"), QStringLiteral("Abbreviations"));
    item(file, QStringLiteral("Categories1"), QStringLiteral("Categories"));
    item(file, QStringLiteral("ViewCompletedTasks1"), QStringLiteral("View Completed Tasks"));
    item(file, QStringLiteral("PasswordList1"), QStringLiteral("Password List"));
    separator(file);
    item(file, QStringLiteral("Backupcurrentdata1"), QStringLiteral("Backup current data"));
    item(file, QStringLiteral("Restoreolddata1"), QStringLiteral("Restore old data"));
    item(file, QStringLiteral("Clearalldata1"), QStringLiteral("Clear all data"));
    separator(file);
    // The menu item calls hideClick, whereas the btHide tool button calls hideToTray. Look at both
    // when changing what hiding does.
    item(file, QStringLiteral("Hide1"), QStringLiteral("Hide"), {keys(Qt::ALT | Qt::Key_H)},
         [&w] { w.hideClick(); });
    item(file, QStringLiteral("Exit1"), QStringLiteral("Exit"), {keys(Qt::ALT | Qt::Key_X)},
         [&w] { w.exitProgram(); });

    const QString edit = QStringLiteral("Edit1");
    menu({}, edit, QStringLiteral("&Edit"));
    // In this menu Ctrl goes with the day list and Shift with the to-do list, the second key
    // naming the command: Ctrl+Delete deletes a day task, Shift+Delete a to-do. A new pair of
    // commands should follow the same scheme.
    item(edit, QStringLiteral("Insertnewtask1"), QStringLiteral("Insert new task"),
         {keys(Qt::CTRL | Qt::Key_Insert)}, task(C::Add, L::Day, O::MainMenu));
    item(edit, QStringLiteral("Insertnewtodo1"), QStringLiteral("Insert new to-do"),
         {keys(Qt::SHIFT | Qt::Key_Insert)}, task(C::Add, L::Todo, O::MainMenu));
    // Qt tells the main Return key from the Enter key of the numeric keypad, so both are listed.
    // With only one of them the other key would not trigger the command.
    item(edit, QStringLiteral("Editexistingtask1"), QStringLiteral("Edit existing task"),
         {keys(Qt::CTRL | Qt::Key_Return), keys(Qt::CTRL | Qt::Key_Enter)},
         task(C::Edit, L::Day, O::MainMenu));
    item(edit, QStringLiteral("Editexistingtodo1"), QStringLiteral("Edit existing to-do"),
         {keys(Qt::SHIFT | Qt::Key_Return), keys(Qt::SHIFT | Qt::Key_Enter)},
         task(C::Edit, L::Todo, O::MainMenu));
    item(edit, QStringLiteral("Deleteexistingtask1"), QStringLiteral("Delete existing task"),
         {keys(Qt::CTRL | Qt::Key_Delete)}, task(C::Delete, L::Day, O::MainMenu));
    item(edit, QStringLiteral("Deleteexistingtodo1"), QStringLiteral("Delete existing to-do"),
         {keys(Qt::SHIFT | Qt::Key_Delete)}, task(C::Delete, L::Todo, O::MainMenu));
    separator(edit);
    item(edit, QStringLiteral("Movetasksforward1"), QStringLiteral("Move tasks forward"));
    separator(edit);
    item(edit, QStringLiteral("Setmasterpassword1"), QStringLiteral("Set master password"));
    item(edit, QStringLiteral("Setpasswordoptions1"), QStringLiteral("Set password options"));

    // The calendars bring their own commands into this menu.
    menu({}, QStringLiteral("Navigate1"), QStringLiteral("&Navigate"));
    // A top-level item that acts when clicked; its caption shows the filter state.
    item({}, QStringLiteral("Filters1"), QStringLiteral("Filters"));

    const QString resize = QStringLiteral("Resize1");
    menu({}, resize, QStringLiteral("&Resize"));
    // This item and the next two make the same call and differ only in the size bar they name.
    item(resize, QStringLiteral("N4monthCalendarsWidth1"),
         QStringLiteral("4-month Calendars Width"), {},
         [&w] { w.layout().pointAtSizeBar(TfrmMain::SizeBar::Calendars); });
    item(resize, QStringLiteral("DaytoTodoTasks1"), QStringLiteral("Day to To-do Tasks"), {},
         [&w] { w.layout().pointAtSizeBar(TfrmMain::SizeBar::Todo); });
    item(resize, QStringLiteral("DailyTasksNotes1"), QStringLiteral("Daily Tasks/Notes"), {},
         [&w] { w.layout().pointAtSizeBar(TfrmMain::SizeBar::Notes); });
    separator(resize);
    // Ctrl+D is distinct from the Alt+D of Daily alarms. Qt treats a sequence shared by two active
    // actions as ambiguous and triggers neither, so a new shortcut must differ from those in this
    // table and from those the calendars bring.
    item(resize, QStringLiteral("Maximizedailytasks1"), QStringLiteral("Maximize daily tasks"),
         {keys(Qt::CTRL | Qt::Key_D)}, [&w] { w.maximizeDailyTasks(); });
    item(resize, QStringLiteral("Maximizetodotasks1"), QStringLiteral("Maximize to-do tasks"),
         {keys(Qt::CTRL | Qt::Key_T)}, [&w] { w.maximizeTodoTasks(); });
    separator(resize);
    item(resize, QStringLiteral("Memorize1"), QStringLiteral("Memorize screen size/positions"), {},
         [&w] { w.layout().memorizeClick(); });
    item(resize, QStringLiteral("Restore1"), QStringLiteral("Restore screen size/positions"),
         {keys(Qt::CTRL | Qt::Key_R)}, [&w] { w.layout().restoreClick(); });

    const QString help = QStringLiteral("Help1");
    // Alt+H is the window's Hide; the menu takes Alt+L.
    menu({}, help, QStringLiteral("He&lp"));
    // The item is Help2 because Help1 is the menu it sits in; entries are found by name, so the
    // two must differ. F1 has no modifier to combine with, hence the explicit QKeyCombination.
    item(help, QStringLiteral("Help2"), QStringLiteral("Help"), {keys(QKeyCombination(Qt::Key_F1))},
         [&w] { w.showHelp(100); });
    item(help, QStringLiteral("Versioncheck1"), QStringLiteral("Version check"));
    item(help, QStringLiteral("About1"), QStringLiteral("About"));

    // The main tool bar.
    const QString bar = QStringLiteral("ToolBar1");
    // A button and its menu item are two entries with two names, such as btFind and Find1. Nothing
    // in the table links them, so each needs its own handler or its own connection.
    tool(bar, QStringLiteral("btDailyAlarms"), QStringLiteral("Daily alarms"), G::DailyAlarms);
    tool(bar, QStringLiteral("btFind"), QStringLiteral("Find text in date oriented task"), G::Find);
    // The button starts with the grey funnel whatever the filter state, which the table does not
    // look at. Showing the FilterOn glyph is left to code that changes the icon later.
    tool(bar, QStringLiteral("btFilter"), QStringLiteral("Filter tasks"), G::FilterOff);
    tool(bar, QStringLiteral("btPrint"), QStringLiteral("Print"), G::Print);
    tool(bar, QStringLiteral("btPublish"), QStringLiteral("Publish calendar as web page"),
         G::Publish);
    tool(bar, QStringLiteral("btCountdown"), QStringLiteral("Countdown Timer"), G::Countdown,
         [&w] { PartCommands::startCountdown(w.context()); });
    tool(bar, QStringLiteral("btCompleted"), QStringLiteral("View Completed Tasks"), G::Completed);
    tool(bar, QStringLiteral("btOptions"), QStringLiteral("Options"), G::Options);
    tool(bar, QStringLiteral("btHolidays"), QStringLiteral("Holidays"), G::Holidays);
    tool(bar, QStringLiteral("btCharts"), QStringLiteral("Charts"), G::Charts);
    tool(bar, QStringLiteral("btYear"), QStringLiteral("12-month calendar"), G::YearView);
    tool(bar, QStringLiteral("btHide"), QStringLiteral("Hide calendar"), G::Hide,
         [&w] { w.hideToTray(); });

    // The day list's tool bar, in its title panel.
    const QString day = QStringLiteral("ToolBarDay");
    tool(day, QStringLiteral("btAdd"), QStringLiteral("Add new task - Ctrl+Ins"), G::Add,
         task(C::Add, L::Day, O::DayTool));
    tool(day, QStringLiteral("btEdit"), QStringLiteral("Edit task - Ctrl+Enter"), G::Edit,
         task(C::Edit, L::Day, O::DayTool));
    tool(day, QStringLiteral("btDelete"), QStringLiteral("Delete task - Ctrl+Del"), G::Delete,
         task(C::Delete, L::Day, O::DayTool));
    tool(day, QStringLiteral("btPrintDay"), QStringLiteral("Print date tasks"), G::Print);
    // Complete and Clone have no entry in the menu bar and no shortcut in this table; the tool
    // bars and the list menus offer them.
    tool(day, QStringLiteral("btMarkDone"), QStringLiteral("Mark as completed"), G::MarkDone,
         task(C::Complete, L::Day, O::DayTool));
    tool(day, QStringLiteral("btClone"), QStringLiteral("Clone existing task"), G::Clone,
         task(C::Clone, L::Day, O::DayTool));
    tool(day, QStringLiteral("btAlarm"), QStringLiteral("Toggle alarm (yes/no)"), G::ToggleAlarm);
    // The pointer is used without a test, so the calendar panel must exist before this button can
    // be clicked.
    tool(day, QStringLiteral("btToday"), QStringLiteral("Today - Ctrl-Home"), G::Today,
         [&w] { w.calendars()->today(); });

    // The to-do list's tool bar.
    const QString todo = QStringLiteral("ToolBarTodo");
    tool(todo, QStringLiteral("btAddTodo"), QStringLiteral("Add new todo - Shift+Ins"), G::Add,
         task(C::Add, L::Todo, O::TodoTool));
    tool(todo, QStringLiteral("btEditTodo"), QStringLiteral("Edit todo - Shift+Enter"), G::Edit,
         task(C::Edit, L::Todo, O::TodoTool));
    tool(todo, QStringLiteral("btDeleteTodo"), QStringLiteral("Delete Todo - Shift+Del"), G::Delete,
         task(C::Delete, L::Todo, O::TodoTool));
    tool(todo, QStringLiteral("btPrintTodo"), QStringLiteral("Print tasks"), G::Print);
    tool(todo, QStringLiteral("btMarkDoneTodo"), QStringLiteral("Mark as completed"), G::MarkDone,
         task(C::Complete, L::Todo, O::TodoTool));
    tool(todo, QStringLiteral("btCloneTodo"), QStringLiteral("Clone existing task"), G::Clone,
         task(C::Clone, L::Todo, O::TodoTool));

    // The context menus of the two lists.
    for (const auto &[prefix, list, origin] :
         {std::tuple {QStringLiteral("day"), L::Day, O::DayMenu},
          std::tuple {QStringLiteral("todo"), L::Todo, O::TodoMenu}}) {
        const QString in = prefix + QStringLiteral("ListMenu");
        item(in, prefix + QStringLiteral("Add"), QStringLiteral("Add"), {},
             task(C::Add, list, origin));
        item(in, prefix + QStringLiteral("Edit"), QStringLiteral("Edit"), {},
             task(C::Edit, list, origin));
        item(in, prefix + QStringLiteral("Clone"), QStringLiteral("Clone"), {},
             task(C::Clone, list, origin));
        item(in, prefix + QStringLiteral("Delete"), QStringLiteral("Delete"), {},
             task(C::Delete, list, origin));
        item(in, prefix + QStringLiteral("Print"), QStringLiteral("Print"));
        menu(in, prefix + QStringLiteral("Export"), QStringLiteral("Export"));
        item(prefix + QStringLiteral("Export"), prefix + QStringLiteral("ExportHTML"),
             QStringLiteral("HTML Format"));
        item(prefix + QStringLiteral("Export"), prefix + QStringLiteral("ExportCSV"),
             QStringLiteral("CSV Format"));
        item(in, prefix + QStringLiteral("MarkCompleted"), QStringLiteral("Mark as completed"), {},
             task(C::Complete, list, origin));
    }

    // The notification-area menu; the alarms' "Mute chimes?" joins before the separator.
    const QString tray = QStringLiteral("trayMenu");
    item(tray, QStringLiteral("trayCalendar"), QStringLiteral("Calendar"), {},
         [&w] { w.showFromTray(); });
    item(tray, QStringLiteral("trayDailyAlarms"), QStringLiteral("Daily alarms"));
    item(tray, QStringLiteral("trayPasswords"), QStringLiteral("Password list"));
    item(tray, QStringLiteral("trayCountdown"), QStringLiteral("Countdown Timer"), {},
         [&w] { PartCommands::startCountdown(w.context()); });
    // The name lets a later entry be placed in front of this separator, which keeps Exit alone
    // below it.
    separator(tray, QStringLiteral("traySeparator"));
    item(tray, QStringLiteral("trayExit"), QStringLiteral("Exit Oriel"), {},
         [&w] { w.exitProgram(); });
    return t;
}

// Reuses the actions the calendar panel already has instead of making new entries, so one QAction
// serves both the menu and the window and its text and shortcut are defined once.
// QWidget::addAction does not take ownership: the actions must stay alive as long as the menu and
// the table use them.
void adoptCalendarCommands(CommandTable &table, CalendarPanel &calendars, QWidget &window)
{
    // The order of the pairs is the order of the items in the menu.
    const std::pair<CalendarPanel::Command, const char *> navigation[] = {
        {CalendarPanel::Command::NextHighlighted, "NextHighlightedTask1"},
        {CalendarPanel::Command::PriorHighlighted, "PriorHighlightedTask1"},
        {CalendarPanel::Command::NextMonth, "NextMonth1"},
        {CalendarPanel::Command::PriorMonth, "PriorMonth1"},
        {CalendarPanel::Command::NextYear, "NextYear1"},
        {CalendarPanel::Command::PriorYear, "PriorYear1"},
        {CalendarPanel::Command::Today, "Today1"},
    };
    // The name must match the menu entered by mainCommandTable, since the widget returned is used
    // without a test.
    QWidget *nav = table.container(QStringLiteral("Navigate1"));
    for (const auto &[command, name] : navigation) {
        QAction *a = calendars.action(command);
        // The table is handed nothing but the action, so the object name has to be on it before
        // adopt is called.
        a->setObjectName(QString::fromLatin1(name));
        nav->addAction(a);
        // Being added to the window as well makes the shortcut belong to the window itself, not
        // just to the menu.
        window.addAction(a);
        table.adopt(a);
    }
}
