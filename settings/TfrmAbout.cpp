/*
 * Shows a modal box with the version, the folders in use, contact details, two clocks and a link
 * that opens the version check. The constructor builds the labels, hands them to nested layouts
 * and starts a one-second timer whose tick sets both clocks from the context's clock. The context
 * is held by reference, so it must outlive the dialog; About1Click meets this by running the
 * dialog to its end before it returns.
 */
#include "TfrmAbout.h"

#include "editing/ClockFace.h"
#include "platform/Clock.h"
#include "settings/TfrmVersionCheck.h"
#include "settings/VersionCheck.h"

#include <QDir>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel *plainLabel(const QString &text, const QString &name)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    // Folders and the maker's details are shown as they are, whatever characters they hold.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

TfrmAbout::TfrmAbout(const AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("How to contact us"));

    auto *name = new QLabel(QStringLiteral("Oriel"));
    name->setObjectName(QStringLiteral("lblProgram"));
    QFont nameFont = name->font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 2);
    name->setFont(nameFont);
    auto *version = plainLabel(QStringLiteral("Version ") + VersionCheck::version(),
                               QStringLiteral("lblVersion"));

    QString folders
        = QStringLiteral("Program/data: ") + QDir::toNativeSeparators(context.programFolder);
    // The data folder gets a line of its own only when it differs from the program folder. Both
    // paths are cleaned first, so "C:/Oriel/" and "C:/Oriel" count as one folder and are not
    // listed twice.
    if (QDir::cleanPath(context.dataFolder) != QDir::cleanPath(context.programFolder))
        folders += u'\n' + QDir::toNativeSeparators(context.dataFolder);
    auto *folderLabel = plainLabel(folders, QStringLiteral("lblFolder"));
    auto *contact
        = plainLabel(VersionCheck::contact(context.settings), QStringLiteral("lblContact"));

    m_clock1 = new ClockFace;
    m_clock1->setObjectName(QStringLiteral("Clock1"));
    m_clock2 = new ClockFace;
    m_clock2->setObjectName(QStringLiteral("Clock2"));

    auto *question = new QLabel(
        QStringLiteral("Do you have the latest version?  Click the link to find out."));
    question->setObjectName(QStringLiteral("lblQuestion"));
    // The target "check" is just a marker: QLabel does not open links by itself unless told to, so
    // a click arrives as linkActivated and leads to lblLinkClick.
    auto *link = new QLabel(QStringLiteral("<a href=\"check\">Check for the latest version</a>"));
    link->setObjectName(QStringLiteral("lblLink"));
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    link->setFocusPolicy(Qt::StrongFocus);

    auto *btClose = new QPushButton(QStringLiteral("Close"));
    btClose->setObjectName(QStringLiteral("btClose"));
    btClose->setDefault(true);

    auto *text = new QVBoxLayout;
    text->addWidget(name);
    text->addWidget(version);
    text->addSpacing(8);
    text->addWidget(contact);
    text->addSpacing(8);
    text->addWidget(folderLabel);
    text->addStretch(1);
    auto *clocks = new QVBoxLayout;
    clocks->addWidget(m_clock1);
    clocks->addWidget(m_clock2);
    auto *top = new QHBoxLayout;
    top->addLayout(text, 1);
    top->addLayout(clocks);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btClose);
    // The widgets were made without a parent. Attaching the nested layouts to this one makes the
    // dialog their parent, and so their owner.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addSpacing(8);
    layout->addWidget(question);
    layout->addWidget(link);
    layout->addLayout(buttons);

    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &TfrmAbout::tick);
    m_timer->start();
    // The timer first fires after a full second, so the clocks are set once by hand.
    tick();

    connect(btClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(link, &QLabel::linkActivated, this, &TfrmAbout::lblLinkClick);
}

void TfrmAbout::About1Click(const AppContext &context, QWidget *parent)
{
    TfrmAbout window(context, parent);
    window.exec();
}

void TfrmAbout::tick()
{
    // Read once for both clocks, so that they cannot show different seconds.
    const QTime now = m_context.clock.now().time();
    m_clock1->setTime(now);
    m_clock2->setTime(now);
}

void TfrmAbout::lblLinkClick()
{
    TfrmVersionCheck::Versioncheck1Click(m_context, this);
}
