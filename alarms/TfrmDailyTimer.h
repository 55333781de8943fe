/*
 * A dialog that edits a fixed set of daily alarms, with DailyAlarms::kCount rows of widgets, each
 * paired by index with a sound string in a second array. The records, settings, prompts, options
 * and sound player are held by reference, so they must outlive the dialog. The time picker and the
 * chooser hook are function objects that a caller can replace.
 */
#pragma once

#include "alarms/DailyAlarms.h"

#include <QDialog>
#include <QIcon>
#include <QTime>

#include <array>
#include <functional>
#include <optional>

class AlarmSound;
class Prompts;
class QCheckBox;
class QGridLayout;
class QLabel;
class ShadowLabel;
struct TitleLook;
class QLineEdit;
class QTimeEdit;
class QToolButton;
class SettingsStore;
struct Options;

// "Daily alarms": the ten daily alarms, one row each.
class TfrmDailyTimer : public QDialog
{
    Q_OBJECT
public:
    using TimePicker = std::function<std::optional<QTime>(QWidget *parent, QTime initial)>;

    TfrmDailyTimer(DailyAlarms &records, SettingsStore &settings, Prompts &prompts,
                   const Options &options, AlarmSound &sound, QWidget *parent = nullptr);

    void setTimePicker(TimePicker picker) { m_timePicker = std::move(picker); }
    void setTitleLook(const TitleLook &look);
    // Opens the sound file chooser for a row; the chooser is handed to prepare before it shows
    // (tests answer it there).
    std::function<void(class TfrmGetMp3 &)> prepareChooser;

    // The pointers have no defaults, so a row may be read only after its widgets have been
    // assigned.
    struct Row
    {
        QCheckBox *enabled;
        QTimeEdit *time;
        QToolButton *timeButton;
        QLineEdit *description;
        QToolButton *mp3;
        std::array<QCheckBox *, 7> days;
    };
    // The index is not checked here or in rowSound; it must lie between 0 and DailyAlarms::kCount
    // - 1.
    const Row &row(int index) const { return m_rows[index]; }
    const QString &rowSound(int index) const { return m_sounds[index]; }

    static QString blankMessage();
    static QString timeMessage();
    static QString chooserNote();

    void btMp3Click(int index);
    void btTimeClick(int index);

public Q_SLOTS:
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refreshMp3Buttons();
    bool rowsAreValid();

    DailyAlarms &m_records;
    SettingsStore &m_settings;
    Prompts &m_prompts;
    const Options &m_options;
    AlarmSound &m_sound;
    TimePicker m_timePicker;
    ShadowLabel *m_lblTitle;
    QGridLayout *m_grid;
    QIcon m_musicIcon;
    std::array<Row, DailyAlarms::kCount> m_rows;
    std::array<QString, DailyAlarms::kCount> m_sounds;
};
