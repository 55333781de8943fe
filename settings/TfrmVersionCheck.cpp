/*
 * Runs the version check window: it downloads a version file and a news document, compares the
 * version with the program's own and shows the outcome in message boxes, heading, status bar and
 * news pane. A check runs from start to end inside one button click, while VersionDownload keeps
 * events flowing and reports its stages through signals shown in the status bar. Because events go
 * on, the buttons and m_busy keep the window from being closed or asked again in the middle. The
 * version file has to be read before the news is fetched, and the day of the check is recorded
 * last.
 */
#include "TfrmVersionCheck.h"

#include "platform/Clock.h"
#include "platform/DesktopServices.h"
#include "platform/Prompts.h"
#include "settings/SettingsStore.h"
#include "settings/VersionCheck.h"
#include "settings/VersionDownload.h"
#include "store/Utility.h"

#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The news comes from outside: it may show its text, never fetch a picture or read a file.
class NewsDocument : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    // QTextDocument asks here for images and style sheets named in the HTML; an empty answer
    // leaves them unloaded.
    QVariant loadResource(int, const QUrl &) override { return QVariant(); }
};

// Ties the override cursor to a scope, so each early return of a check puts the old cursor back.
// Qt keeps these cursors on a stack, so every set needs its restore.
struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TfrmVersionCheck::TfrmVersionCheck(const AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_download(new VersionDownload(this))
    , m_workFolder(VersionCheck::workFolder())
{
    setObjectName(QStringLiteral("frmVersionCheck"));
    setWindowTitle(QStringLiteral("Version Check"));

    lblHeading = new QLabel(QStringLiteral("Version Check for Oriel"));
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    lblHeading->setAlignment(Qt::AlignCenter);
    QFont headingFont = lblHeading->font();
    headingFont.setBold(true);
    // A 10 point label font becomes 16 points.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.6);
    lblHeading->setFont(headingFont);

    pnlIntro = new QLabel(
        QStringLiteral("Check to see if you have the latest version and also check for news "
                       "about Oriel.  For this to work properly you need to have a live "
                       "connection to the Internet."));
    pnlIntro->setObjectName(QStringLiteral("pnlIntro"));
    // The member is declared as a plain QWidget, so the label calls need a cast; it is valid
    // because a QLabel was assigned just above.
    static_cast<QLabel *>(pnlIntro)->setWordWrap(true);
    static_cast<QLabel *>(pnlIntro)->setFrameShape(QFrame::StyledPanel);
    static_cast<QLabel *>(pnlIntro)->setMargin(8);

    memNews = new QTextEdit;
    memNews->setObjectName(QStringLiteral("memNews"));
    // QTextEdit does not take ownership of a document given to it, so the parent passed here is
    // what deletes it.
    memNews->setDocument(new NewsDocument(memNews));
    memNews->setReadOnly(true);
    memNews->setAcceptRichText(false);

    btCheck = new QPushButton(QStringLiteral("&Check version now"));
    btCheck->setObjectName(QStringLiteral("btCheck"));
    btCheck->setDefault(true);
    btGoto = new QPushButton(QStringLiteral("&Goto update page"));
    btGoto->setObjectName(QStringLiteral("btGoto"));
    // Stays disabled until a check has run to its end, whether the version turned out current or
    // not.
    btGoto->setEnabled(false);
    btClose = new QPushButton(QStringLiteral("Close"));
    btClose->setObjectName(QStringLiteral("btClose"));
    statusBar = new QStatusBar;
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    statusBar->setSizeGripEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btCheck);
    buttons->addWidget(btGoto);
    buttons->addStretch(1);
    buttons->addWidget(btClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addWidget(pnlIntro);
    layout->addWidget(memNews, 1);
    layout->addLayout(buttons);
    layout->addWidget(statusBar);
    resize(520, 400);

    connect(btCheck, &QPushButton::clicked, this, &TfrmVersionCheck::btCheckClick);
    connect(btGoto, &QPushButton::clicked, this, &TfrmVersionCheck::btGotoClick);
    connect(btClose, &QPushButton::clicked, this, &QDialog::accept);
    // These signals are emitted while fetch is still running, so the status bar changes during the
    // wait.
    connect(m_download, &VersionDownload::opened, this,
            [this] { statusBar->showMessage(QStringLiteral("Opening website")); });
    connect(m_download, &VersionDownload::progress, this,
            [this] { statusBar->showMessage(QStringLiteral("Transferring version information")); });
    connect(m_download, &VersionDownload::failed, this, [this](const QString &message) {
        statusBar->showMessage(QStringLiteral("Error : ") + message);
    });
}

void TfrmVersionCheck::setTimeout(int ms)
{
    m_download->setTimeout(ms);
}

void TfrmVersionCheck::Versioncheck1Click(const AppContext &context, QWidget *parent)
{
    // The window lives on the stack and exec returns when it is closed. It keeps a reference to
    // the context, which must outlive it.
    TfrmVersionCheck window(context, parent);
    window.exec();
}

void TfrmVersionCheck::btCheckClick()
{
    const WaitCursor wait;
    pnlIntro->hide();
    // Nothing may start a second check while this one waits for the site.
    btCheck->setEnabled(false);
    btClose->setEnabled(false);
    m_busy = true;
    // Runs at every return below, so no exit can leave the window locked. The check button is not
    // restored here: failures enable it again, a completed check leaves it disabled.
    struct Restore
    {
        QPushButton *close;
        bool &busy;
        ~Restore()
        {
            close->setEnabled(true);
            busy = false;
        }
    } restoreClose {btClose, m_busy};

    // Read once, so the version file and the news come from the same site.
    const QString site = VersionCheck::site(m_context.settings);
    const VersionDownload::Result versionDownload
        = m_download->fetch(VersionCheck::documentUrl(site, QStringLiteral("ver.txt")));
    std::optional<VersionCheck::VersionFile> file;
    if (versionDownload.ok) {
        file = VersionCheck::readVersionFile(versionDownload.body);
        // The download itself succeeded, so its failed signal was not emitted and the status bar
        // needs its own message.
        if (!file)
            statusBar->showMessage(
                QStringLiteral("Error : The version site's answer is not a version file."));
    }
    // Reached by a failed download and by an unreadable file alike; the message box is the same,
    // the status bar tells the two apart.
    if (!file) {
        btCheck->setEnabled(true);
        m_context.prompts.error(VersionCheck::noConnectionMessage());
        return;
    }

    const VersionDownload::Result newsDownload
        = m_download->fetch(VersionCheck::documentUrl(site, QStringLiteral("note.rtf")));
    // Without the news the check ends here: no version result is shown and no day is recorded, and
    // the user can try again.
    if (!newsDownload.ok) {
        btCheck->setEnabled(true);
        m_context.prompts.error(newsDownload.error);
        return;
    }
    const VersionCheck::News news = VersionCheck::newsAsHtml(newsDownload.body, m_workFolder);
    // A conversion failure does not stop the check. Its message is set as plain text, so nothing
    // in it is taken for markup.
    if (news.error.isEmpty())
        memNews->setHtml(news.html);
    else
        memNews->setPlainText(news.error);

    QString status;
    // The test is for equality, not order: with 3.9.3 here, both 3.9.4 and 3.9.2 from the site
    // take this branch.
    if (!VersionCheck::isLatest(file->version)) {
        m_context.prompts.warning(VersionCheck::outOfDateMessage(*file));
        lblHeading->setText(VersionCheck::outOfDateHeading());
        status = VersionCheck::outOfDateStatus(*file);
    } else {
        status = VersionCheck::latestStatus(*file);
        m_context.prompts.information(status);
    }
    statusBar->showMessage(status);
    btGoto->setEnabled(true);
    btCheck->setEnabled(false);
    // A failed save is reported but leaves the result on show.
    if (!VersionCheck::recordCheck(m_context.settings, dayNumber(m_context.clock.today())))
        m_context.prompts.error(QStringLiteral("The day of this check could not be saved in ")
                                + m_context.settings.location());
}

void TfrmVersionCheck::reject()
{
    // Escape and the title bar's close button arrive here, so disabling the Close button alone
    // would not hold the window open.
    if (!m_busy)
        QDialog::reject();
}

void TfrmVersionCheck::btGotoClick()
{
    const QUrl url = VersionCheck::documentUrl(VersionCheck::site(m_context.settings),
                                               QStringLiteral("update.htm"));
    // An invalid address is caught first, so the desktop is not asked to open an empty one.
    if (!url.isValid() || !m_context.desktop.openUrl(url.toString()))
        m_context.prompts.error(VersionCheck::browserError());
}
