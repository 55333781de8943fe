/*
 * Builds and runs a dialog in which the user types, browses for, tests or clears the name of a
 * sound file. The text field is the only store of the name: setFile fills it, the buttons work on
 * it, and file returns it once the dialog has closed. Testing and accepting both go through
 * fileMissing, which reports a name that does not exist. The dialog gives up its place above other
 * windows before it opens a prompt or file dialog, and takes it again when shown.
 */
#include "TfrmGetMp3.h"

#include "alarms/AlarmSound.h"
#include "alarms/TopMost.h"
#include "platform/Prompts.h"
#include "store/Utility.h"
#include "widgets/ShadowLabel.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmGetMp3::TfrmGetMp3(AlarmSound &sound, Prompts &prompts, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , m_sound(sound)
    , m_prompts(prompts)
    , m_lblTitle(new ShadowLabel(QStringLiteral("Sound file - wav or mp3"), this))
    , m_edSound(new QLineEdit(this))
    , m_pnlNote(new QLabel(this))
{
    setObjectName(QStringLiteral("frmGetMp3"));
    setWindowTitle(QStringLiteral("Get sound file"));
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont(QStringLiteral("Times New Roman"), 18, QFont::Bold);
    titleFont.setStyleHint(QFont::Serif);
    m_lblTitle->setFont(titleFont);
    m_lblTitle->setAlignment(Qt::AlignCenter);

    m_edSound->setObjectName(QStringLiteral("edSound"));
    m_edSound->setMaxLength(kMaxLength);
    m_edSound->setMinimumWidth(420);
    auto *lblSound = new QLabel(QStringLiteral("S&ound file"), this);
    // The buddy makes Alt+O, from the ampersand in the label, move the focus to the field.
    lblSound->setBuddy(m_edSound);

    auto *btSearch = new QPushButton(QStringLiteral("&Search"), this);
    btSearch->setObjectName(QStringLiteral("btSearch"));
    auto *btTest = new QPushButton(QStringLiteral("&Test"), this);
    btTest->setObjectName(QStringLiteral("btTest"));
    auto *btClear = new QPushButton(QStringLiteral("Clear"), this);
    btClear->setObjectName(QStringLiteral("btClear"));
    // Push buttons in a dialog are auto-default unless told otherwise, so Enter in the field could
    // press Search; with this off, Enter goes to OK.
    for (QPushButton *b : {btSearch, btTest, btClear})
        b->setAutoDefault(false);
    connect(btSearch, &QPushButton::clicked, this, &TfrmGetMp3::btSearchClick);
    connect(btTest, &QPushButton::clicked, this, &TfrmGetMp3::btTestClick);
    connect(btClear, &QPushButton::clicked, this, &TfrmGetMp3::btClearClick);

    auto *note = new QFrame(this);
    note->setObjectName(QStringLiteral("pnlNote"));
    note->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_pnlNote->setObjectName(QStringLiteral("lblNote"));
    m_pnlNote->setWordWrap(true);
    auto *noteLayout = new QVBoxLayout(note);
    noteLayout->addWidget(m_pnlNote);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmGetMp3::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmGetMp3::reject);

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(m_edSound, 1);
    fileRow->addWidget(btSearch);
    auto *actionRow = new QHBoxLayout;
    actionRow->addWidget(btTest);
    actionRow->addWidget(btClear);
    actionRow->addStretch(1);
    actionRow->addWidget(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lblTitle);
    layout->addWidget(lblSound);
    layout->addLayout(fileRow);
    layout->addWidget(note);
    layout->addLayout(actionRow);
}

const QString &TfrmGetMp3::fileFilter()
{
    static const QString filter
        = QStringLiteral("Song files (*.wma *.mp3 *.mp2 *.cda);;Wav files (*.wav);;All files (*)");
    return filter;
}

QString TfrmGetMp3::missingFileMessage(const QString &name)
{
    return QStringLiteral("The sound file - \"") + name
        + QStringLiteral("\" does not exist.  Correct the entry.");
}

void TfrmGetMp3::setNote(const QString &note)
{
    m_pnlNote->setText(note);
}

void TfrmGetMp3::setFile(const QString &file)
{
    // A name longer than kMaxLength loses its end: of 130 characters the first 120 stay, and the
    // existence check then sees the shortened name.
    m_edSound->setText(file.left(kMaxLength));
}

QString TfrmGetMp3::file() const
{
    return m_edSound->text();
}

void TfrmGetMp3::setTitleLook(const TitleLook &look)
{
    m_lblTitle->setLook(look);
}

void TfrmGetMp3::showEvent(QShowEvent *event)
{
    // Needed on each show, because btSearchClick and fileMissing switch the flag off and do not
    // switch it back on.
    setTopMost(this, true);
    QDialog::showEvent(event);
}

void TfrmGetMp3::btSearchClick()
{
    // Otherwise this window could cover the file dialog that opens next.
    setTopMost(this, false);
    const QString chosen = m_prompts.openFile(QStringLiteral("Sound file - wav or mp3"),
                                              m_edSound->text(), fileFilter());
    // An empty result leaves the current name in place.
    if (!chosen.isEmpty())
        setFile(chosen);
}

// Returns true only for a name that is not blank and does not exist, after showing the error and
// putting the focus back in the field. Callers just stop on true; they need no message of their
// own.
bool TfrmGetMp3::fileMissing()
{
    const QString name = m_edSound->text();
    if (isBlank(name) || QFileInfo::exists(name))
        return false;
    setTopMost(this, false);
    m_prompts.error(missingFileMessage(name));
    m_edSound->setFocus();
    return true;
}

void TfrmGetMp3::btTestClick()
{
    // The blank test must stand here as well, since fileMissing answers false for a blank field
    // and an empty name would go on to the player.
    if (isBlank(m_edSound->text()) || fileMissing())
        return;
    m_sound.playAlarmSound(m_edSound->text(), AlarmSound::Play::Start, AlarmSound::Repeat::Once);
}

void TfrmGetMp3::btClearClick()
{
    m_edSound->clear();
}

void TfrmGetMp3::accept()
{
    // A missing file keeps the dialog open for correction, while a blank field passes and closes
    // it.
    if (fileMissing())
        return;
    QDialog::accept();
}
