/*
 * Binds the main window's command names, signals and timers to closures that open dialogs, run
 * exports or drive the alarms. The wire functions mostly register; the work is done when a closure
 * is called, and it reads the date, options and rows from the window at that moment. Commands that
 * read or move tasks have the memo written back first, so that text still being typed is included.
 * The closures hold the window by reference and must not outlive it. wireAlarms has to run before
 * wireOutput, which adds a housekeeping step to the engine of the window's alarm controller.
 */
#include "mainwindow/PartCommands.h"

#include "alarms/AlarmController.h"
#include "alarms/AlarmSound.h"
#include "alarms/TimerPool.h"
#include "editing/TfrmAbbreviation.h"
#include "editing/TfrmComplete.h"
#include "editing/TfrmListBox.h"
#include "editing/TfrmTimePopup.h"
#include "filters/TaskFilter.h"
#include "filters/TfrmFilter.h"
#include "holidays/HolidaySource.h"
#include "holidays/TfrmHoliday.h"
#include "mainwindow/CalendarPanel.h"
#include "mainwindow/FilterCommand.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/PartWindows.h"
#include "mainwindow/TaskListView.h"
#include "mainwindow/TfrmMain.h"
#include "output/OutputCommands.h"
#include "output/TfrmChart.h"
#include "output/TfrmPrint.h"
#include "output/TfrmWebCal.h"
#include "output/TfrmYear.h"
#include "passwords/PasswordCommands.h"
#include "passwords/TfrmPasswords.h"
#include "platform/DesktopColour.h"
#include "platform/DesktopServices.h"
#include "settings/TfrmAbout.h"
#include "settings/TfrmMoveTasks.h"
#include "settings/TfrmOptions.h"
#include "settings/TfrmOutlookImport.h"
#include "settings/TfrmVersionCheck.h"
#include "store/Utility.h"
#include "widgets/ShadowLabel.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>

namespace PartCommands {

namespace {

// The view reaches the window only through the host closures. They are called while the dialog is
// open, so they hold the window itself and no copy of its state.
void yearViewClick(TfrmMain &main)
{
    main.commitMemo();
    // The wait cursor covers building and filling the view. It is taken off before exec, as it
    // would otherwise stay over the open dialog.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TfrmYear::Host host;
    // The status text is read after the date is selected, so the view gets the text that belongs
    // to the new date.
    host.selectDate = [&main](QDate date) {
        main.selectDate(date);
        return main.statusText();
    };
    host.showFilter = [&main] { main.filters().open(); };
    host.filtersOn = [&main] { return main.filters().on(); };
    TfrmYear view(main.store(), main.options(), main.holidays(), main.context(), std::move(host),
                  &main);
    view.setHints(main.options().flyBy);
    view.start(main.lists().selectedDate(), main.options().sunday ? Qt::Sunday : Qt::Monday);
    QApplication::restoreOverrideCursor();
    view.exec();
}

void publishClick(TfrmMain &main)
{
    main.commitMemo();
    // Declared before the dialog, and so destroyed after it: the calendar holds a pointer to this
    // object and both writers hold references to it.
    WebCalDayChoices copies; // the choices the two writers read, set before each run
    TfrmWebCal dialog(main.store(), main.context(), &main);
    dialog.calendar().setDayChoices(&copies);
    // One writer gives the contents of a day's cell and the other adds the detail lines. Both read
    // the same choices, so cell and details follow one set of options.
    dialog.calendar().setDayCellWriter([&main, &copies](QDate date) {
        return WebCalTasks::HTMLDumpEventDay(main.store(), main.holidays(), copies, date);
    });
    dialog.calendar().setDetailLister([&main, &copies](QDate date, QStringList &lines) {
        WebCalTasks::HTMLDumpEventDetails(main.store(), copies, date, lines);
    });
    dialog.setMonthDate(main.lists().selectedDate());
    // The option says whether weeks start on Sunday, while the dialog asks about Monday, hence the
    // negation.
    dialog.setMondayFirst(!main.options().sunday);
    dialog.setHeadingFont(main.dateTitle()->font());
    dialog.exec();
}

// The inner block destroys the dialog before the holidays are loaded again. The load comes before
// the colouring and the labels, which would otherwise show the old holidays. All three steps run
// however the dialog was closed.
void holidaysClick(TfrmMain &main)
{
    {
        TfrmHoliday dialog(main.holidays().table(), main.context(), main.options().confirm, &main);
        QObject::connect(&dialog, &TfrmHoliday::helpRequested, &main, &TfrmMain::showHelp);
        dialog.exec();
    }
    main.holidays().load();
    main.colorAllCalendars();
    main.updateLabels();
}

void moveTasksClick(TfrmMain &main)
{
    // Moving tasks changes rows, so the memo is written back while its row number still points at
    // the same task.
    main.commitMemo();
    TfrmMoveTasks dialog(main.lists(), main.context(), &main);
    dialog.setTitleFont(toQFont(main.options().titleFont));
    dialog.exec();
}

// The callback hands the edited and the deleted entries to the filter window. That window is
// looked up when the callback runs and may be null, in which case there is no filter list to
// update.
void categoriesClick(TfrmMain &main)
{
    TfrmListBox::editCategoryFile(
        main.context().prompts, main.store(), main.context().dataFolder,
        [&main](const QStringList &entries, const QStringList &deleted) {
            if (main.filterWindow())
                main.filterWindow()->UpdateFilterList(entries, deleted);
        },
        &main);
}

void openCharts(TfrmMain &main)
{
    // How the range dialog was last left is remembered for this run of the program only.
    static DateRangeChoice rangeMemory;
    // The chart gets the one static range choice, so the menu entry and the button share what was
    // last chosen.
    TfrmChart chart(main.store(), main.options(), main.context(), rangeMemory, &main);
    chart.exec();
}

} // namespace

// Where a menu entry and a button do the same thing, both names get the same closure or call the
// same function, so the two cannot drift apart.
void wireTaskParts(TfrmMain &main)
{
    const auto holidays = [&main] { holidaysClick(main); };
    main.enableCommand(QStringLiteral("Holidays1"), holidays);
    main.enableCommand(QStringLiteral("btHolidays"), holidays);
    main.enableCommand(QStringLiteral("Movetasksforward1"), [&main] { moveTasksClick(main); });
    main.enableCommand(QStringLiteral("Categories1"), [&main] { categoriesClick(main); });
    main.enableCommand(QStringLiteral("Abbreviations1"), [&main] {
        TfrmAbbreviation::showAbbreviations(main.context(), main.options(), &main);
    });
    // The log window is fetched inside the closure, so wiring the command does not create it.
    const auto completed = [&main] { main.windows().complete()->exec(); };
    main.enableCommand(QStringLiteral("ViewCompletedTasks1"), completed);
    main.enableCommand(QStringLiteral("btCompleted"), completed);
    main.enableCommand(QStringLiteral("Charts1"), [&main] { openCharts(main); });
    main.enableCommand(QStringLiteral("btCharts"), [&main] { openCharts(main); });
}

// Signals run both ways: the controller tells the window when an alarm starts, when it ends and
// when the tray icon needs drawing, and the window tells the controller when it goes to the tray
// and comes back. The selection and the time picker are set before the daily alarms are loaded.
AlarmController *wireAlarms(TfrmMain &main)
{
    // The closures below outlive this call, so context() has to refer to an object that lives as
    // long as they do.
    const AppContext &context = main.context();
    auto *alarms
        = new AlarmController(&main, main.trayIcon(), context, main.lists(), main.options(), &main);
    alarms->setSelection([&main] { return main.currentRow(TfrmMain::List::Day); });
    // An empty result means the picker was not accepted. That keeps a cancelled choice apart from
    // midnight, which is a valid time.
    alarms->setTimePicker([&context](QWidget *parent, QTime initial) -> std::optional<QTime> {
        TfrmTimePopup picker(context.clock, parent);
        picker.settime(initial);
        if (picker.exec() != QDialog::Accepted)
            return std::nullopt;
        return picker.time();
    });
    alarms->loadDailyAlarms();
    // Two steps join the engine's housekeeping here: the tray icon is brought up to date and the
    // selected date is read again. wireOutput later adds the archive to the same engine.
    alarms->engine().addHousekeepingStep([&main] { main.updateTrayIcon(); });
    alarms->engine().addHousekeepingStep([&main] { main.readSelectedDate(); });
    // The window's own triggers join the pool: status clock and panel animation.
    alarms->timerPool().setRoutine(TimerPool::Trigger::StatusClock, [&main] { main.statusTick(); });
    alarms->timerPool().setRoutine(TimerPool::Trigger::PanelAnimation,
                                   [&main] { main.layout().animationTick(); });
    // Starting an alarm also switches the status clock trigger on, so that statusTick runs while
    // the alarm shows. The handler for the end clears only the showing flag and does not touch the
    // trigger.
    QObject::connect(alarms, &AlarmController::alarmStarted, &main, [&main] {
        main.setAlarmShowing(true);
        main.setTrigger(TimerPool::Trigger::StatusClock, true);
    });
    QObject::connect(alarms, &AlarmController::alarmEnded, &main,
                     [&main] { main.setAlarmShowing(false); });
    QObject::connect(alarms, &AlarmController::trayIconRefreshNeeded, &main,
                     [&main] { main.updateTrayIcon(); });
    QObject::connect(&main, &TfrmMain::hiddenToTray, alarms, &AlarmController::windowHidden);
    QObject::connect(&main, &TfrmMain::shownFromTray, alarms, &AlarmController::windowRestored);

    const auto open = [alarms] { alarms->openDailyAlarms(); };
    // The menu entry, the button and the tray entry open the same dialog.
    for (const QString &name : {QStringLiteral("Dailyalarms1"), QStringLiteral("btDailyAlarms"),
                                QStringLiteral("trayDailyAlarms")})
        main.enableCommand(name, open);
    // The memo is written back before the alarm is switched, so the controller works on a day list
    // that includes the notes just typed.
    main.enableCommand(QStringLiteral("btAlarm"), [&main, alarms] {
        main.commitMemo();
        alarms->toggleAlarm();
    });
    // The alarms' own check item, in its place in the notification-area menu.
    main.trayIcon()->contextMenu()->insertAction(main.action(QStringLiteral("traySeparator")),
                                                 alarms->muteChimesAction());
    return alarms;
}

// The closures ask for the password window at each use, so wiring makes no window. Setting the
// master password and its options works on the master object of that same window, which keeps the
// list and the two settings commands on one state.
void wirePasswords(TfrmMain &main)
{
    const AppContext &context = main.context();
    const auto list = [&main, &context] {
        // Applied at each opening, so a title font or shadow setting changed since the last time
        // is picked up.
        main.windows().passwords()->applyTitleFont(main.options().titleFont,
                                                   main.options().shadows);
        PasswordCommands::Passwordlist1Click(*main.windows().passwords(), context.prompts);
    };
    main.enableCommand(QStringLiteral("PasswordList1"), list);
    main.enableCommand(QStringLiteral("trayPasswords"), list);
    main.enableCommand(QStringLiteral("Setmasterpassword1"), [&main, &context] {
        PasswordCommands::Setaccesspassword1Click(main.windows().passwords()->master(),
                                                  context.prompts, &main);
    });
    main.enableCommand(QStringLiteral("Setpasswordoptions1"), [&main, &context] {
        PasswordCommands::Setpasswordoptinos1Click(main.windows().passwords()->master(),
                                                   context.prompts, &main);
    });
}

// The import writes into the store and the to-do list directly and saves them through the two
// callbacks it is given. The lists therefore have to be told afterwards that their data changed.
void wireSettings(TfrmMain &main)
{
    main.enableCommand(QStringLiteral("ImportfromOutlook1"), [&main] {
        main.commitMemo();
        TaskLists &lists = main.lists();
        TfrmOutlookImport dialog(
            main.context(), lists.store(), lists.todo(), main.currentRow(TfrmMain::List::Todo),
            {[&lists] { lists.saveStore(); }, [&lists] { lists.saveTodo(); }}, &main);
        dialog.exec();
        // A dialog closed without an import skips both notifications.
        if (dialog.imported()) {
            lists.storeEdited();
            lists.todoListEdited();
        }
    });
    main.enableCommand(QStringLiteral("Versioncheck1"),
                       [&main] { TfrmVersionCheck::Versioncheck1Click(main.context(), &main); });
    main.enableCommand(QStringLiteral("About1"),
                       [&main] { TfrmAbout::About1Click(main.context(), &main); });
}

// Starts the program as a separate process without arguments. Both failures, no such file and a
// start that does not succeed, are reported through the prompts, and nothing is returned to the
// caller.
void startCountdown(const AppContext &context)
{
    // Looked for at every use: the menu entries follow the start-up check, the button does not.
    const QString program = pathJoin(context.programFolder, QStringLiteral("tickdown"));
    // A directory of that name counts as missing too, since isFile is true only for a file or a
    // link to one.
    if (!QFileInfo(program).isFile()) {
        context.prompts.error(QStringLiteral("Unable to locate the tickdown program file"));
        return;
    }
    if (!context.desktop.startDetached(program, {}))
        context.prompts.error(QStringLiteral("The countdown timer could not be started: ")
                              + program);
}

// Each view has a menu name and a button name that run the same function.
void wireOutputViews(TfrmMain &main)
{
    main.enableCommand(QStringLiteral("N12monthcalendar1"), [&main] { yearViewClick(main); });
    main.enableCommand(QStringLiteral("btYear"), [&main] { yearViewClick(main); });
    main.enableCommand(QStringLiteral("PublishCalendar1"), [&main] { publishClick(main); });
    main.enableCommand(QStringLiteral("btPublish"), [&main] { publishClick(main); });
}

// OutputCommands sees the window only through the host closures, which are evaluated at each use.
// A new date title, column width or holiday table is therefore picked up without wiring again. The
// window's alarm controller must exist before this call, because the archive step is added to its
// engine.
std::unique_ptr<OutputCommands> wireOutput(TfrmMain &main, FontChoice &printFont)
{
    using L = OutputCommands::List;
    using F = OutputCommands::Format;
    OutputCommands::Host host;
    host.printWindow = [&main] { return main.windows().print(); };
    host.log = [&main]() -> CompletedLog & { return main.windows().complete()->log(); };
    // A replaced log is shown again through the window that owns it, the same window that host.log
    // takes the log from.
    host.logReplaced = [&main] { main.windows().complete()->refresh(); };
    host.holidays
        = [&main]() -> const GridTable & { return main.holidays().table().gridHoliday(); };
    host.reloadHolidays = [&main] { main.holidays().load(); };
    host.dayTitle = [&main] { return main.dateTitle()->text(); };
    // The widths are in logical column order and include hidden columns as 0, so an entry's
    // position is its column number. Columns of 80, hidden and 200 pixels give 80, 0, 200.
    host.columnWidths = [&main](L list) {
        QHeaderView *header
            = (list == L::Day ? main.dayView() : main.todoView())->horizontalHeader();
        std::vector<int> widths;
        for (int c = 0; c < header->count(); ++c)
            widths.push_back(header->sectionSize(c));
        return widths;
    };
    host.commitMemo = [&main] { main.commitMemo(); };
    host.dataReplaced = [&main] { main.lists().listsReplaced(); };
    host.saveCleared = [&main] { main.lists().saveStoreAndTodoAsIs(); };
    // The pair holds copies of the colour and the shadow depth, so it stays valid when the heading
    // changes later.
    host.headingLook = [&main] {
        return std::pair {main.todoHeading()->textColour(), main.todoHeading()->shadowDepth()};
    };
    auto output = std::make_unique<OutputCommands>(main.context(), main.store(), main.gridDay(),
                                                   main.gridNonday(), printFont, std::move(host));

    // The commands refer to the object and not to the unique_ptr, so moving the pointer to the
    // caller does not disturb them. The caller must keep the object for as long as a command or
    // the housekeeping step can run.
    OutputCommands &o = *output;
    for (const QString &name : {QStringLiteral("Print1"), QStringLiteral("btPrint")})
        main.enableCommand(name, [&o] { o.Print1Click(); });
    for (const QString &name : {QStringLiteral("dayPrint"), QStringLiteral("btPrintDay")})
        main.enableCommand(name, [&o] { o.printList(L::Day); });
    for (const QString &name : {QStringLiteral("todoPrint"), QStringLiteral("btPrintTodo")})
        main.enableCommand(name, [&o] { o.printList(L::Todo); });
    main.enableCommand(QStringLiteral("dayExportHTML"), [&o] { o.exportList(L::Day, F::Html); });
    main.enableCommand(QStringLiteral("dayExportCSV"),
                       [&o] { o.exportList(L::Day, F::CommaDelimited); });
    main.enableCommand(QStringLiteral("todoExportHTML"), [&o] { o.exportList(L::Todo, F::Html); });
    main.enableCommand(QStringLiteral("todoExportCSV"),
                       [&o] { o.exportList(L::Todo, F::CommaDelimited); });
    main.enableCommand(QStringLiteral("DailyHTML1"), [&o] { o.exportDailyTasks(F::Html); });
    main.enableCommand(QStringLiteral("DailyCSV1"),
                       [&o] { o.exportDailyTasks(F::CommaDelimited); });
    main.enableCommand(QStringLiteral("TodoHTML1"), [&o] { o.exportTodoTasks(F::Html); });
    main.enableCommand(QStringLiteral("TodoCSV1"), [&o] { o.exportTodoTasks(F::CommaDelimited); });
    main.enableCommand(QStringLiteral("Backupcurrentdata1"), [&o] { o.Backupcurrentdata1Click(); });
    main.enableCommand(QStringLiteral("Restoreolddata1"), [&o] { o.Restoreolddata1Click(); });
    main.enableCommand(QStringLiteral("Clearalldata1"), [&o] { o.Clearalldata1Click(); });
    // The weekday's archive is the last step of the night's housekeeping.
    main.alarms()->engine().addHousekeepingStep([&o] { o.automaticArchive(); });
    return output;
}

// Changes reach the window through signals while the dialog is still open, and a full readSettings
// follows when it closes. The dialog is captured by reference and must live as long as the
// commands.
void wireOptionsWindow(TfrmMain &main, TfrmOptions &options)
{
    // Only the filter window that exists at this call is handed over; categoriesClick, by
    // contrast, asks for it at each use.
    options.setFilterWindow(main.filterWindow());
    // The window is the receiver, so Qt drops the connection when either the dialog or the window
    // is destroyed.
    const auto on = [&main, &options](auto signal, auto slot) {
        QObject::connect(&options, signal, &main, slot);
    };
    // The new shadow value comes with the signal. The font and row height handlers below have no
    // such value and pass the one in the options.
    on(&TfrmOptions::shadowsChanged, [&main](bool shadows) { main.applySettings(shadows); });
    // Both steps are needed, as the calendars and the lists of the selected date are brought up to
    // date separately.
    on(&TfrmOptions::strikeOutChanged, [&main] {
        main.colorAllCalendars();
        main.readSelectedDate();
    });
    on(&TfrmOptions::recolourCalendars, [&main] { main.colorAllCalendars(); });
    on(&TfrmOptions::monthColourPass, [&main](bool) { main.colorAllCalendars(); });
    on(&TfrmOptions::monthBackgroundOff, [&main] { main.colorAllCalendars(); });
    on(&TfrmOptions::calendarFontChanged,
       [&main] { main.calendars()->applyCalendarFont(main.options().calFont); });
    on(&TfrmOptions::gridFontChanged, [&main] { main.applySettings(main.options().shadows); });
    on(&TfrmOptions::rowHeightChanged,
       [&main](int) { main.applySettings(main.options().shadows); });
    on(&TfrmOptions::hintColoursChanged, [&main] { main.readSettings(); });
    on(&TfrmOptions::helpRequested, [&main](int topic) { main.showHelp(topic); });
    // The button's caption carries the state: btTestClick gets the current text and returns the
    // text to show next.
    on(&TfrmOptions::testAlarmSound, [&main, &options] {
        QPushButton *test = options.testButton();
        test->setText(main.alarms()->sounds().btTestClick(test->text()));
    });
    // The flag picks the chime to try out: true plays the hour, false the half hour.
    on(&TfrmOptions::testChime, [&main](bool hour) {
        main.alarms()->sounds().HourlyChime(hour ? AlarmSound::ChimeTest::Hour
                                                 : AlarmSound::ChimeTest::HalfHour);
    });
    // The chooser starts from the current path. An empty result means no file was chosen, and the
    // path in the dialog stays as it was.
    on(&TfrmOptions::browseAlarmSound, [&main, &options] {
        if (const auto file = main.alarms()->chooseAlarmSound(&options, main.options().alarmPath))
            options.setAlarmPath(*file);
    });
    for (const QString &name : {QStringLiteral("Options1"), QStringLiteral("btOptions")}) {
        main.enableCommand(name, [&main, &options] {
            options.exec();
            // Whatever the answer, the window takes the settings again.
            main.readSettings();
        });
    }
}

} // namespace PartCommands
