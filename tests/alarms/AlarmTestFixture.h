#pragma once

#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "TestDoubles.h"
#include "alarms/AlarmEngine.h"
#include "alarms/AlarmSound.h"
#include "alarms/DailyAlarms.h"
#include "settings/Options.h"
#include "store/RowFilter.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <gtest/gtest.h>

// Hides the tasks of one category.
class HideCategory : public RowFilter
{
public:
    explicit HideCategory(QString category)
        : m_category(std::move(category))
    {
    }
    bool PassesFilter(const QString &, const QString &category) const override
    {
        return category != m_category;
    }
    bool FiltersOn() const override { return true; }

private:
    QString m_category;
};

// An engine over a small store, with a clock the test sets, recorded sounds and the firings
// collected as their titles.
class AlarmFixture : public ::testing::Test
{
protected:
    AlarmFixture()
    {
        dir.write(QStringLiteral("alarm.wav"), "RIFF");
        options.alarmPath = dir.file(QStringLiteral("alarm.wav"));
        sounds.setBuiltInFolder(dir.file(QStringLiteral("cache")));
        engine.onFire = [this](const AlarmFiring &f) {
            titles << f.title;
            fireTimes << clock.now();
        };
    }

    void addTask(QDate date, const QString &time, const QString &what,
                 const QString &alarm = QStringLiteral("Yes"), const QString &category = {})
    {
        const int day = dayNumber(date);
        store.addDatedTask(day, store.FindNextStoreFraction(day),
                           {time, category, what, QStringLiteral("No"), alarm});
        store.tidyAndSort();
    }
    // Ticks at the given moment; returns the title that fired, or an empty text.
    QString tickAt(QDate date, QTime time)
    {
        clock.set(QDateTime(date, time));
        const qsizetype before = titles.size();
        engine.Timer1Timer();
        return titles.size() > before ? titles.back() : QString();
    }
    // Ticks once a minute (at second 5) from..to inclusive, turning every alarm off at once;
    // returns the moments at which alarms fired.
    QList<QDateTime> runMinutes(const QDateTime &from, const QDateTime &to)
    {
        QList<QDateTime> fired;
        for (QDateTime t = from; t <= to; t = t.addSecs(60)) {
            if (!tickAt(t.date(), t.time().addSecs(5 - t.time().second())).isEmpty()) {
                fired << QDateTime(t.date(), QTime(t.time().hour(), t.time().minute()));
                engine.TurnOffAlarm();
            }
        }
        return fired;
    }
    void setDaily(int index, QTime time, const QString &description,
                  std::array<bool, 7> days = {true, true, true, true, true, true, true})
    {
        DailyAlarm &a = daily[index];
        a.enabled = true;
        a.hour = time.hour();
        a.minute = time.minute();
        a.description = description;
        a.days = days;
    }

    TempFolder dir;
    FixedClock clock;
    TaskStore store;
    Options options;
    DailyAlarms daily;
    RecordingSound sound;
    RecordingDesktop desktop;
    ScriptedPrompts prompts;
    AlarmSound sounds {sound, desktop, prompts, options, clock, dir.path()};
    AlarmEngine engine {clock, store, options, daily, sounds};
    QStringList titles;
    QList<QDateTime> fireTimes;

    static inline const QDate monday {2005, 1, 3};
};
