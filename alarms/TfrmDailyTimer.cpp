/*
 * Shows the ten daily alarms as rows of a grid and writes them back when the user presses OK. The
 * constructor copies the records into widgets, and the sound paths into m_sounds, since they have
 * no text field of their own. Nothing reaches the records until accept() has passed
 * rowsAreValid(); Cancel therefore needs no undoing. Row i of the arrays sits in grid row i + 2,
 * below two header rows, and showEvent() relies on that same offset.
 */
#include "TfrmDailyTimer.h"

#include "alarms/TfrmGetMp3.h"
#include "alarms/TopMost.h"
#include "editing/TimeEdit.h"
#include "platform/Prompts.h"
#include "settings/Options.h"
#include "store/DateFormat.h"
#include "store/Utility.h"
#include "widgets/ShadowLabel.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Columns 0 to 2 hold the check box, the time and its button; the seven days fill columns 5 to 11.
constexpr int kDescriptionColumn = 3;
constexpr int kMp3Column = 4;
constexpr int kFirstDayColumn = 5;

// Draws a pair of joined notes: two ellipses for the heads, two thin rectangles for the stems and
// a slanted polygon for the beam. It is drawn once and shared by all rows that have a sound.
QIcon musicIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 128));
    p.drawEllipse(QRectF(1, 10, 5, 4.5));
    p.drawEllipse(QRectF(9, 8, 5, 4.5));
    p.drawRect(QRectF(5, 2, 1.4, 10));
    p.drawRect(QRectF(13, 0.5, 1.4, 10));
    p.drawPolygon(
        QPolygonF({QPointF(5, 2), QPointF(14.4, 0.5), QPointF(14.4, 3), QPointF(5, 4.5)}));
    return QIcon(pixmap);
}

// Twelve-hour fields when the user's times carry AM/PM.
QString timeFieldFormat()
{
    // The user's short time format decides: one holding an "a" in either case, such as "h:mm AP",
    // gives twelve-hour fields, and "HH:mm" gives twenty-four-hour ones.
    const QString shortTime = DateFormat::current().shortTime;
    return shortTime.contains(QLatin1String("AP"), Qt::CaseInsensitive)
            || shortTime.contains(u'a', Qt::CaseInsensitive)
        ? QStringLiteral("h:mm AP")
        : QStringLiteral("HH:mm");
}

// The default time picker, a small popup that blocks until it is closed. Anything but OK returns
// no value, which the caller takes as "leave the time alone".
std::optional<QTime> popupTimePicker(QWidget *parent, QTime initial)
{
    QDialog popup(parent, Qt::Popup);
    auto *edit = new TimeEdit(&popup);
    edit->setTime(initial);
    edit->setDisplayFormat(timeFieldFormat());
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &popup);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &popup, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &popup, &QDialog::reject);
    auto *layout = new QVBoxLayout(&popup);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    // Puts the popup's top left corner just under the field it belongs to.
    if (parent)
        popup.move(parent->mapToGlobal(QPoint(0, parent->height())));
    edit->setFocus();
    if (popup.exec() != QDialog::Accepted)
        return std::nullopt;
    return edit->time();
}

} // namespace

QString TfrmDailyTimer::blankMessage()
{
    return QStringLiteral("An alarm cannot be enabled and blank.  Fill in the description.");
}

QString TfrmDailyTimer::timeMessage()
{
    return QStringLiteral("The alarm time must be set");
}

QString TfrmDailyTimer::chooserNote()
{
    return QStringLiteral(
        "The daily alarms can play a WAV file or sound file such as an MP3 or WMA song.  Leave "
        "the field blank for the default alarm setting.  Each alarm can have a unique sound "
        "associated with it.");
}

// The records, settings, prompts, options and sound are kept as references, so they must outlive
// the dialog. The records are read here once; later changes to them do not show in the widgets.
TfrmDailyTimer::TfrmDailyTimer(DailyAlarms &records, SettingsStore &settings, Prompts &prompts,
                               const Options &options, AlarmSound &sound, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , m_records(records)
    , m_settings(settings)
    , m_prompts(prompts)
    , m_options(options)
    , m_sound(sound)
    , m_timePicker(popupTimePicker)
    , m_lblTitle(new ShadowLabel(QStringLiteral("Oriel Daily Alarms"), this))
    , m_grid(new QGridLayout)
    , m_musicIcon(musicIcon())
{
    setObjectName(QStringLiteral("frmDailyTimer"));
    setWindowTitle(QStringLiteral("Daily alarms"));
    QFont titleFont(QStringLiteral("Times New Roman"), 20, QFont::Bold);
    titleFont.setStyleHint(QFont::Serif);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblTitle->setFont(titleFont);
    m_lblTitle->setAlignment(Qt::AlignCenter);

    // Adds a bold, centred heading to the grid and returns it, so that the day letters can be
    // given object names.
    auto header = [this](const QString &text, int row, int column, int span = 1) {
        auto *label = new QLabel(text, this);
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
        label->setAlignment(Qt::AlignCenter);
        m_grid->addWidget(label, row, column, 1, span);
        return label;
    };
    header(QStringLiteral("Enabled?"), 1, 0);
    header(QStringLiteral("Time of day"), 1, 1, 2);
    header(QStringLiteral("Description"), 1, kDescriptionColumn, 2);
    header(QStringLiteral("Day of week"), 0, kFirstDayColumn, 7);
    const QLocale locale;
    for (int d = 0; d < 7; ++d) {
        // Sunday first: Qt numbers Monday 1 ... Sunday 7.
        const QString name = locale.dayName(d == 0 ? 7 : d, QLocale::ShortFormat);
        header(name.left(1).toUpper(), 1, kFirstDayColumn + d)
            ->setObjectName(QStringLiteral("lblDay%1").arg(d));
    }

    const QString format = timeFieldFormat();
    for (int i = 0; i < DailyAlarms::kCount; ++i) {
        const int n = i + 1;
        // Alarm 1 has index 0 and lands in grid row 2; alarm 10 lands in row 11.
        const int gridRow = i + 2;
        const DailyAlarm &record = m_records[i];
        Row &row = m_rows[i];
        row.enabled = new QCheckBox(QString::number(n), this);
        row.enabled->setObjectName(QStringLiteral("cbEnabled%1").arg(n));
        row.enabled->setChecked(record.enabled);
        row.time = new TimeEdit(this);
        row.time->setTime(QTime(record.hour, record.minute));
        row.time->setObjectName(QStringLiteral("dtTime%1").arg(n));
        row.time->setDisplayFormat(format);
        row.timeButton = new QToolButton(this);
        row.timeButton->setObjectName(QStringLiteral("btTime%1").arg(n));
        row.timeButton->setText(QStringLiteral("..."));
        row.timeButton->setToolTip(QStringLiteral("Pick the time"));
        row.description = new QLineEdit(record.description, this);
        row.description->setObjectName(QStringLiteral("edDescription%1").arg(n));
        // The field takes no more than the stored length, so a description does not lose its end
        // when it is saved and read again.
        row.description->setMaxLength(DailyAlarm::kDescriptionLength);
        row.description->setMinimumWidth(240);
        row.mp3 = new QToolButton(this);
        row.mp3->setObjectName(QStringLiteral("btMp3%1").arg(n));
        row.mp3->setText(QStringLiteral("Mp3"));
        row.mp3->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        row.mp3->setFixedWidth(64);
        // The chosen path waits here until OK, like the text in the widgets.
        m_sounds[i] = record.sound;
        // The index is captured by value because the loop variable is gone by the time of a click.
        connect(row.timeButton, &QToolButton::clicked, this, [this, i] { btTimeClick(i); });
        connect(row.mp3, &QToolButton::clicked, this, [this, i] { btMp3Click(i); });

        m_grid->addWidget(row.enabled, gridRow, 0);
        m_grid->addWidget(row.time, gridRow, 1);
        m_grid->addWidget(row.timeButton, gridRow, 2);
        m_grid->addWidget(row.description, gridRow, kDescriptionColumn);
        m_grid->addWidget(row.mp3, gridRow, kMp3Column);
        for (int d = 0; d < 7; ++d) {
            auto *box = new QCheckBox(this);
            box->setObjectName(QStringLiteral("cbDay%1_%2").arg(n).arg(d));
            box->setChecked(record.days[d]);
            row.days[d] = box;
            m_grid->addWidget(box, gridRow, kFirstDayColumn + d, Qt::AlignCenter);
        }
    }
    m_grid->setColumnStretch(kDescriptionColumn, 1);
    m_grid->setHorizontalSpacing(6);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btCancel"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmDailyTimer::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmDailyTimer::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lblTitle);
    layout->addLayout(m_grid);
    layout->addWidget(buttons);
    // Must follow the loop, which creates the buttons and fills m_sounds.
    refreshMp3Buttons();
}

void TfrmDailyTimer::setTitleLook(const TitleLook &look)
{
    m_lblTitle->setLook(look);
}

void TfrmDailyTimer::showEvent(QShowEvent *event)
{
    // rowsAreValid() takes this setting off before it shows a message, so each showing puts it on
    // again.
    setTopMost(this, true);
    // With the system sound chosen no file is played: the sound buttons go, and the
    // descriptions take their room.
    const bool hide = m_options.sysSound;
    for (int i = 0; i < DailyAlarms::kCount; ++i) {
        Row &row = m_rows[i];
        row.mp3->setVisible(!hide);
        // The span of a widget already in the grid cannot be altered in place, so the description
        // is taken out and added again. It spans columns 3 and 4 while the sound button is hidden,
        // and column 3 alone otherwise. Doing this at each showing picks up a changed sound
        // option.
        m_grid->removeWidget(row.description);
        m_grid->addWidget(row.description, i + 2, kDescriptionColumn, 1, hide ? 2 : 1);
    }
    QDialog::showEvent(event);
}

void TfrmDailyTimer::refreshMp3Buttons()
{
    for (int i = 0; i < DailyAlarms::kCount; ++i) {
        QToolButton *b = m_rows[i].mp3;
        // A button without icon and tooltip tells the user that this alarm uses the default sound.
        const bool blank = isBlank(m_sounds[i]);
        b->setIcon(blank ? QIcon() : m_musicIcon);
        b->setToolTip(blank ? QString() : m_sounds[i]);
    }
}

void TfrmDailyTimer::btTimeClick(int index)
{
    QTimeEdit *field = m_rows[index].time;
    // An empty picker function counts as a cancelled choice.
    const std::optional<QTime> chosen
        = m_timePicker ? m_timePicker(field, field->time()) : std::nullopt;
    if (chosen && chosen->isValid()) {
        // Seconds are dropped, so 07:30:45 becomes 07:30. This also matters for the check on OK:
        // 00:00:30 would differ from midnight and pass, although the record would store 0:00.
        field->setTime(QTime(chosen->hour(), chosen->minute()));
        field->setFocus();
    }
}

void TfrmDailyTimer::btMp3Click(int index)
{
    TfrmGetMp3 chooser(m_sound, m_prompts, this);
    chooser.setNote(chooserNote());
    chooser.setFile(m_sounds[index]);
    chooser.setTitleLook(TitleLook::forShadows(m_options.shadows));
    // An optional hook that runs last before the chooser opens, so it sees the note, file and
    // title already set.
    if (prepareChooser)
        prepareChooser(chooser);
    // On Cancel the earlier path stays. An accepted blank file clears it and brings the default
    // sound back.
    if (chooser.exec() == QDialog::Accepted)
        m_sounds[index] = chooser.file().left(DailyAlarm::kSoundLength);
    refreshMp3Buttons();
}

// Checks enabled rows only, from the top, and stops at the first problem, so the user sees one
// message at a time. A missing description is reported before a missing time.
bool TfrmDailyTimer::rowsAreValid()
{
    for (const Row &row : m_rows) {
        if (!row.enabled->isChecked())
            continue;
        QWidget *focus = nullptr;
        QString message;
        if (isBlank(row.description->text())) {
            focus = row.description;
            // Midnight stands for "not set", being also the time of a fresh record, so an alarm at
            // 0:00 cannot be enabled.
            message = blankMessage();
        } else if (row.time->time() == QTime(0, 0)) {
            focus = row.time;
            message = timeMessage();
        } else {
            continue;
        }
        // The field at fault gets the focus before the message appears, ready for typing once it
        // is closed.
        focus->setFocus();
        // A dialog kept above other windows could cover the message.
        setTopMost(this, false);
        m_prompts.error(message);
        return false;
    }
    return true;
}

void TfrmDailyTimer::accept()
{
    // All rows are checked before the first is copied, so a refused OK leaves the records wholly
    // unchanged.
    if (!rowsAreValid())
        return;
    for (int i = 0; i < DailyAlarms::kCount; ++i) {
        const Row &row = m_rows[i];
        DailyAlarm &record = m_records[i];
        record.enabled = row.enabled->isChecked();
        record.hour = row.time->time().hour();
        record.minute = row.time->time().minute();
        record.description = row.description->text().left(DailyAlarm::kDescriptionLength);
        record.sound = m_sounds[i];
        for (int d = 0; d < 7; ++d)
            record.days[d] = row.days[d]->isChecked();
    }
    // After a failed save the dialog still closes, and the new values stay in the records in
    // memory.
    if (!m_records.SaveDailyAlarmSettings(m_settings))
        m_prompts.error(QStringLiteral("The daily alarms could not be saved."));
    QDialog::accept();
}
