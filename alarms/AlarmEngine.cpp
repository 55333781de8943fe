/*
 * Decides once a minute whether an alarm is due, and starts at most one per tick. The tick turns
 * the clock into a running minute number, works out the window of minutes still to be looked at,
 * and asks the snooze, daily and task checks in turn; the first to succeed leaves its id in
 * m_readyId. That id goes into the memory of sounded alarms before the sound and the onFire
 * callback start. While an alarm is showing, ticks only move the last handled minute forward,
 * until TurnOffAlarm releases them; appendSnooze then adds a repeat for a later tick to find.
 */
#include "AlarmEngine.h"

#include "alarms/AlarmSound.h"
#include "alarms/DailyAlarms.h"
#include "platform/Clock.h"
#include "settings/Options.h"
#include "store/DateFormat.h"
#include "store/GridFile.h"
#include "store/GridTable.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr qint64 kDayMinutes = 1440;

// Puts date and time on one scale, so that windows and advances can cross midnight by plain
// arithmetic. Day 2 at 08:30 is 2 * 1440 + 510 = 3390; seconds are dropped.
qint64 minuteOf(int day, QTime time)
{
    return day * kDayMinutes + time.hour() * 60 + time.minute();
}

// Rounds down for negative minutes too, where plain division would round towards zero: minute -1
// belongs to day -1, and so does -1440.
qint64 dayOfMinute(qint64 minute)
{
    return minute >= 0 ? minute / kDayMinutes : -((-minute + kDayMinutes - 1) / kDayMinutes);
}

// The description as a snooze entry keeps it: 40 characters, no TAB (the field separator),
// trimmed like every field read back.
QString snoozeText(const QString &description)
{
    QString text = description.left(AlarmEngine::kTitleLength);
    text.replace(u'\t', u' ');
    return text.trimmed();
}

const QString kYes = QStringLiteral("Yes");

} // namespace

AlarmEngine::AlarmEngine(const Clock &clock, const TaskStore &store, const Options &options,
                         const DailyAlarms &daily, AlarmSound &sound)
    : m_clock(clock)
    , m_store(store)
    , m_options(options)
    , m_daily(daily)
    , m_sound(sound)
{
}

// Must keep the order and length of the table in snoozeMinutes, because the panel's index is used
// for both: index 4 is "10 minutes" here and 10 there.
const QStringList &AlarmEngine::snoozeItems()
{
    static const QStringList items {QStringLiteral("1 minute"),   QStringLiteral("2 minutes"),
                                    QStringLiteral("3 minutes"),  QStringLiteral("5 minutes"),
                                    QStringLiteral("10 minutes"), QStringLiteral("15 minutes"),
                                    QStringLiteral("20 minutes"), QStringLiteral("30 minutes"),
                                    QStringLiteral("1 hour"),     QStringLiteral("2 hours")};
    return items;
}

int AlarmEngine::snoozeMinutes(int index)
{
    static constexpr int minutes[] = {1, 2, 3, 5, 10, 15, 20, 30, 60, 120};
    if (index < 0 || index >= int(std::size(minutes)))
        index = kDefaultSnoozeIndex;
    return minutes[index];
}

// The low byte is red and the high byte blue, so 0x00FFFF is yellow and 0xFFFF00 is aqua.
int AlarmEngine::nextBlinkColour(int colour)
{
    switch (colour) {
    case kAqua:
        return 0x00FFFF; // yellow
    case 0x00FFFF:
        return 0xFFFFFF; // white
    case 0xFFFFFF:
        return 0x00FF00; // lime
    case 0x00FF00:
        return kAqua;
    default:
        return colour;
    }
}

// True at 00:00, 00:01, 01:00 and 01:01. The steps can therefore run several times in one night
// and have to bear repetition.
bool AlarmEngine::isHousekeepingMinute(QTime time)
{
    return time.hour() <= 1 && time.minute() <= 1;
}

QString AlarmEngine::titleFor(AlarmKind kind, const QString &description)
{
    const QString prefix = kind == AlarmKind::Daily ? QStringLiteral("Daily alarm \"")
        : kind == AlarmKind::Repeated               ? QStringLiteral("Repeated alarm \"")
                                                    : QStringLiteral("Alarm \"");
    return prefix + description.left(kTitleLength) + u'"';
}

// Row 0 is refused, as is a row whose column 0, the time, is empty. Five columns are needed
// because the flag sits in column 4; a value other than "Yes" there turns into "Yes".
bool AlarmEngine::toggleTaskAlarm(GridTable &gridDay, int row)
{
    if (row < 1 || row > gridDay.lastRow() || gridDay.columnCount() < 5
        || gridDay.cell(0, row).isEmpty())
        return false;
    gridDay.setCell(4, row, gridDay.cell(4, row) == kYes ? QStringLiteral("No") : kYes);
    return true;
}

void AlarmEngine::addHousekeepingStep(std::function<void()> step)
{
    m_housekeeping.push_back(std::move(step));
}

void AlarmEngine::runHousekeeping()
{
    for (const auto &step : m_housekeeping) {
        try {
            step();
        } catch (...) {
            // One failed step must not keep the others from running.
        }
    }
}

// During a tick the three checks share the window the tick has set. Called on their own, they look
// at the current minute only.
AlarmEngine::Window AlarmEngine::window() const
{
    if (m_tickWindow)
        return *m_tickWindow;
    const QDateTime now = m_clock.now();
    const qint64 minute = minuteOf(dayNumber(now.date()), now.time());
    return {minute, minute};
}

// The order matters: the skipped range is worked out from the old m_lastMinute before that is
// overwritten, and the window is set before the checks read it.
void AlarmEngine::Timer1Timer()
{
    const QDateTime now = m_clock.now();
    const qint64 minute = minuteOf(dayNumber(now.date()), now.time());
    if (m_alarmShowing) {
        // The minutes an alarm is on screen are not looked at again afterwards.
        m_lastMinute = minute;
        return;
    }
    if (m_lastMinute && minute == *m_lastMinute)
        return;
    // With minute 1000 handled last and 1005 now, the catch-up starts at 1001 and the window is
    // 1001 to 1005. A start already pending is kept, so minutes not yet cleared stay in the
    // window.
    if (m_lastMinute && minute > *m_lastMinute + 1 && !m_catchUpFrom)
        m_catchUpFrom = *m_lastMinute + 1;
    if (m_lastMinute && minute < *m_lastMinute)
        m_catchUpFrom.reset(); // set back: these minutes come round again
    // Limits the look back to one day, however long the machine slept.
    if (m_catchUpFrom)
        m_catchUpFrom = std::max(*m_catchUpFrom, minute - kCatchUpMinutes);
    const qint64 from = m_catchUpFrom.value_or(minute);
    m_lastMinute = minute;

    // m_lastDay stands still while an alarm is showing, so a midnight passed under an open alarm
    // is noticed at the first tick after it ends.
    const bool dayChanged = m_lastDay.isValid() && now.date() != m_lastDay;
    m_lastDay = now.date();
    if (isHousekeepingMinute(now.time())) {
        runHousekeeping();
        return;
    }
    // The housekeeping minutes were skipped (the machine slept through them).
    if (dayChanged)
        runHousekeeping();
    forgetOldFirings(minute);

    m_tickWindow = Window {from, minute};
    // Clears the window on every way out of the tick, including an exception, so that a later
    // direct call to a check does not see stale limits.
    struct Reset
    {
        std::optional<Window> &w;
        ~Reset() { w.reset(); }
    } reset {m_tickWindow};

    QString description, sound, timeText;
    AlarmKind kind;
    if (IsASnoozeAlarmReady(description, sound))
        kind = AlarmKind::Repeated;
    else if (IsADailyAlarmReady(description, sound))
        kind = AlarmKind::Daily;
    else if (isThereAnAlarmReady(description, timeText))
        kind = AlarmKind::Task;
    else {
        // Every alarm of the skipped minutes has had its turn.
        m_catchUpFrom.reset();
        return;
    }
    // The catch-up start is kept after a firing: the next free tick looks at the same minutes
    // again, and this entry makes it pass over the alarm already sounded. The stored value is the
    // tick's minute, not the minute the alarm was due.
    m_fired.insert(m_readyId, minute);
    saveMemory();
    fire(kind, description, sound);
}

// Adds to the memory and does not report a file that fails to load. Rows without a readable minute
// or without an id are passed over.
void AlarmEngine::setMemoryFile(const QString &path)
{
    m_memoryFile = path;
    if (!QFileInfo::exists(path))
        return;
    GridTable memory(2, 1);
    try {
        GridFile::load(memory, path);
    } catch (const GridFileError &) {
        return; // alarms of the last two days may sound again; nothing else is lost
    }
    if (memory.columnCount() < 2)
        return;
    for (int r = 0; r < memory.rowCount(); ++r) {
        bool ok = false;
        const qint64 minute = memory.cell(0, r).toLongLong(&ok);
        const QString &id = memory.cell(1, r);
        // Repeat entries are numbered by their place in a list that does not outlive the run.
        if (ok && !id.isEmpty() && !id.startsWith(u's'))
            m_fired.insert(id, minute);
    }
}

// Writes the whole memory anew after each firing. If that fails, the entries in m_fired still
// prevent repeats for the rest of this run.
void AlarmEngine::saveMemory()
{
    if (m_memoryFile.isEmpty())
        return;
    GridTable memory(2, 1);
    for (auto it = m_fired.cbegin(); it != m_fired.cend(); ++it) {
        if (it.key().startsWith(u's'))
            continue;
        const int row = memory.rowCount();
        memory.setRowCount(row + 1);
        memory.setCell(0, row, QString::number(it.value()));
        memory.setCell(1, row, it.key());
    }
    try {
        GridFile::save(memory, m_memoryFile);
    } catch (const GridFileError &e) {
        if (onMemoryError)
            onMemoryError(e.message());
    }
}

// The flag is set before onFire because the handler asks alarmShowing before it shows a balloon.
// Task alarms play the sound from the options, the other kinds the one found with the alarm.
void AlarmEngine::fire(AlarmKind kind, const QString &description, const QString &soundFile)
{
    m_alarmShowing = true;
    m_dailyAlarmShowing = kind == AlarmKind::Daily;
    const AlarmSound::Repeat repeat
        = m_options.repeatAlarm ? AlarmSound::Repeat::Loop : AlarmSound::Repeat::Once;
    m_sound.playAlarmSound(kind == AlarmKind::Task ? m_options.alarmPath : soundFile,
                           AlarmSound::Play::Start, repeat);
    m_alarmText = description.left(kTitleLength);
    if (onFire)
        onFire({kind, titleFor(kind, description), description, soundFile});
}

// Leaves m_alarmText and m_dailyAlarmShowing untouched, since appendSnooze needs them right after
// this call.
void AlarmEngine::TurnOffAlarm()
{
    m_sound.playAlarmSound(QString(), AlarmSound::Play::Stop);
    m_alarmShowing = false;
}

// Stores the date beside the time, so a delay may pass midnight: five minutes from 23:58 is due at
// 00:03 on the next day. The kind letter "a" makes the later check ask whether the task still
// wants its alarm, while "d" skips that question.
void AlarmEngine::appendSnooze(int delayIndex)
{
    const QDateTime due = m_clock.now().addSecs(qint64(snoozeMinutes(delayIndex)) * 60);
    m_snooze << QStringList {m_dailyAlarmShowing ? QStringLiteral("d") : QStringLiteral("a"),
                             DateFormat::format(QStringLiteral("yyyymmdd"), due.date()),
                             DateFormat::format(QStringLiteral("tt"), due.time()),
                             snoozeText(m_alarmText), QString()}
                    .join(u'\t');
}

// Finds the task by its text, shortened the same way as the stored entry. If its first 40
// characters were edited, its alarm switched off or its row hidden, there is no match and the
// repeat stays silent.
bool AlarmEngine::taskWantsRepeat(QDate due, const QString &text) const
{
    // The answered task lies on the due date or next to it: the delay may carry the entry past
    // midnight, and the advance may have sounded tomorrow's task tonight.
    const int dueDay = dayNumber(due);
    for (int day = dueDay - 1; day <= dueDay + 1; ++day) {
        const int first = m_store.firstShownRow(day);
        if (first < 0)
            continue;
        // Stops at the first row of another day, which relies on the store keeping the rows of a
        // day together.
        for (int r = first; r <= m_store.lastRow() && m_store.rowDay(r) == day; ++r) {
            if (!m_store.isShown(r) || m_store.cell(TaskStore::Time, r).isEmpty()
                || m_store.cell(TaskStore::Alarm, r) != kYes)
                continue;
            if (snoozeText(m_store.cell(TaskStore::What, r).trimmed()) == text)
                return true;
        }
    }
    return false;
}

bool AlarmEngine::IsASnoozeAlarmReady(QString &description, QString &soundFile)
{
    description.clear();
    soundFile.clear();
    const Window w = window();
    const QTime nowTime = m_clock.now().time();
    for (int i = 0; i < m_snooze.size(); ++i) {
        const QString &line = m_snooze[i];
        // The text is yyyymmdd, so 20240309 is cut into 2024, 03 and 09. An entry whose parts form
        // no valid date is passed over.
        const QString dateText = tabField(line, 2);
        const QDate date(wholeNumberOrZero(dateText.mid(0, 4)),
                         wholeNumberOrZero(dateText.mid(4, 2)),
                         wholeNumberOrZero(dateText.mid(6, 2)));
        if (!date.isValid())
            continue;
        const qint64 due = minuteOf(dayNumber(date), timeOrNow(tabField(line, 3), nowTime));
        if (due < w.from || due > w.to)
            continue;
        // The position serves as the id, so entries must not be removed or reordered during a run;
        // the list is only appended to.
        const QString id = QStringLiteral("s%1").arg(i);
        if (m_fired.contains(id))
            continue;
        const QString text = tabField(line, 4);
        if (tabField(line, 1) == QLatin1String("a") && !taskWantsRepeat(date, text))
            continue;
        description = text;
        soundFile = tabField(line, 5);
        m_readyId = id;
        return true;
    }
    return false;
}

// The lowest numbered alarm that is due wins; others wait for a later tick.
bool AlarmEngine::IsADailyAlarmReady(QString &description, QString &soundFile)
{
    description.clear();
    soundFile.clear();
    const Window w = window();
    for (int n = 0; n < DailyAlarms::kCount; ++n) {
        const DailyAlarm &alarm = m_daily[n];
        if (!alarm.enabled || isBlank(alarm.description))
            continue;
        // A catch-up window can touch two days. From 22:00 yesterday to 07:00 today, an alarm at
        // 06:30 is tried for both days, and only today's falls inside.
        for (qint64 day = dayOfMinute(w.from); day <= dayOfMinute(w.to); ++day) {
            const QDate date = dateOfDay(int(day));
            if (!alarm.days[DailyAlarms::dayIndex(date.dayOfWeek())])
                continue;
            const qint64 minute = minuteOf(int(day), QTime(alarm.hour, alarm.minute));
            if (minute < w.from || minute > w.to)
                continue;
            // With the due minute in the id, the same alarm can sound again on another day, or
            // again today once its time has been changed.
            const QString id = QStringLiteral("d%1@%2").arg(n).arg(minute);
            if (m_fired.contains(id))
                continue;
            description = alarm.description;
            soundFile = alarm.sound;
            m_readyId = id;
            return true;
        }
    }
    return false;
}

// Shifts the scanned days by the advance: with 10 minutes, a task at 00:05 tomorrow has its moment
// at 23:55 today, so lastDay is already tomorrow.
bool AlarmEngine::isThereAnAlarmReady(QString &description, QString &timeText)
{
    description.clear();
    timeText.clear();
    if (!m_options.playAlarm)
        return false;
    const QDateTime now = m_clock.now();
    const int today = dayNumber(now.date());
    const int advance = std::clamp(m_options.alarmMin, 0, 120);
    const Window w = window();
    // An alarm sounds at its task's moment less the advance. The first scan after start-up
    // takes in every task of today that is already due.
    const qint64 from = m_firstAlarmCheck ? today * kDayMinutes - advance : w.from;
    const qint64 to = w.to;
    const int firstDay = int(dayOfMinute(from + advance));
    const int lastDay = int(dayOfMinute(to + advance));

    bool anyTask = false;
    bool ready = false;
    for (int day = firstDay; day <= lastDay && !ready; ++day) {
        const int first = m_store.firstShownRow(day);
        if (first < 0)
            continue;
        anyTask = true;
        for (int r = first; r <= m_store.lastRow() && m_store.rowDay(r) == day; ++r) {
            try {
                if (!m_store.isShown(r))
                    continue;
                const QString &time = m_store.cell(TaskStore::Time, r);
                if (time.isEmpty() || m_store.cell(TaskStore::Alarm, r) != kYes)
                    continue;
                // Only the moment is moved by the advance, so a task at 09:00 with an advance of
                // 10 is compared as 08:50.
                const qint64 moment = minuteOf(day, timeOrNow(time, now.time())) - advance;
                if (moment < from || moment > to)
                    continue;
                const QString &what = m_store.cell(TaskStore::What, r);
                // The text's digest: a note can be long, and the memory is kept in a file.
                const QString id = QStringLiteral("t%1@%2:").arg(day).arg(moment)
                    + QString::fromLatin1(QCryptographicHash::hash(what.toUtf8(),
                                                                   QCryptographicHash::Sha1)
                                              .toHex());
                if (m_fired.contains(id))
                    continue;
                description = what.trimmed();
                timeText = time;
                m_readyId = id;
                ready = true;
                break;
            } catch (...) {
                // A row that cannot be examined is skipped.
            }
        }
    }
    // With no shown row on the scanned days, the first check stays pending, so tasks added later
    // still get the scan from the start of the day.
    if (!anyTask)
        return false;
    m_firstAlarmCheck = false;
    return ready;
}

// Keeps 2 * 1440 + 240 = 3120 minutes: at minute 10000 an entry of 6880 stays and one of 6879
// goes. The iterator returned by erase is used because the old one is no longer valid.
void AlarmEngine::forgetOldFirings(qint64 minute)
{
    // Older firings can no longer fall inside a window, not even after the clock is set back
    // by a day.
    for (auto it = m_fired.begin(); it != m_fired.end();) {
        if (it.value() < minute - 2 * kDayMinutes - 240)
            it = m_fired.erase(it);
        else
            ++it;
    }
}
