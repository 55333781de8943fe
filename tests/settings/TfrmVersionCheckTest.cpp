/*
 * Drives the version check dialog against a small web server in the same process, then the About
 * dialog that leads to it. A test fills the server's reply table, clicks btCheck and reads the
 * outcome from the widgets, the recorded prompts, the Days setting and the server's list of
 * requested paths. Results are read straight after the click, so the dialog has to run the event
 * loop while it waits: the server answers on the same thread. The fixed clock makes the recorded
 * day predictable.
 */
#include "settings/TfrmVersionCheck.h"
#include "DialogDriver.h"
#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "TestDoubles.h"
#include "editing/ClockFace.h"
#include "settings/SettingsStore.h"
#include "settings/TfrmAbout.h"
#include "settings/VersionCheck.h"
#include "settings/VersionDownload.h"
#include "store/Utility.h"

#include <QDir>
#include <QHostAddress>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A web server on 127.0.0.1 that answers each path with a set reply; a path set to hang is
// accepted and never answered.
class LocalSite : public QObject
{
public:
    struct Reply
    {
        // With the defaults a case can write {} for an empty 200 reply. Text in extraHeaders must
        // end in \r\n, because serve() puts Content-Length directly behind it.
        Reply(QByteArray status = "200 OK", QByteArray body = {}, QByteArray extraHeaders = {},
              bool hang = false)
            : status(std::move(status))
            , body(std::move(body))
            , extraHeaders(std::move(extraHeaders))
            , hang(hang)
        {
        }
        QByteArray status;
        QByteArray body;
        QByteArray extraHeaders;
        bool hang;
    };

    LocalSite()
    {
        // No port is given, so the system picks a free one; address() and port() mean something
        // only after this call.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting clients, so the loop runs
            // until null comes back. The sockets pass from the server to this object and live as
            // long as it does, which keeps the pointers used as keys in m_pending unique.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            }
        });
    }
    QString address() const { return u"http://127.0.0.1:%1"_s.arg(m_server.serverPort()); }
    quint16 port() const { return m_server.serverPort(); }
    void set(const QByteArray &document, Reply reply)
    {
        // The key is the full request path, and a second call for the same document replaces the
        // reply that SetUp() gave.
        m_replies["/version/oriel/" + document] = reply;
    }
    QStringList requested;

private:
    void serve(QTcpSocket *socket)
    {
        // A request can arrive in pieces. The reference keeps them together in the map until the
        // blank line that ends the headers is there.
        QByteArray &request = m_pending[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        // "GET /version/oriel/ver.txt HTTP/1.1" split at the spaces has the path at index 1;
        // value() gives an empty path when there is none.
        const QByteArray path = request.split(' ').value(1);
        // Noted before the reply is looked up, so unanswered and unknown paths are listed too.
        requested << QString::fromLatin1(path);
        const Reply reply = m_replies.value(path, Reply {"404 Not Found", "missing", {}, false});
        // The socket stays open, so the client gets neither data nor a close and only its own
        // time-out can end the wait.
        if (reply.hang)
            return;
        socket->write("HTTP/1.1 " + reply.status + "\r\nContent-Type: text/plain\r\n"
                      + reply.extraHeaders
                      + "Content-Length: " + QByteArray::number(reply.body.size())
                      + "\r\nConnection: close\r\n\r\n" + reply.body);
        // Closes only after the queued bytes are sent, which matters for the bodies of megabytes.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QMap<QByteArray, Reply> m_replies;
    QMap<QTcpSocket *, QByteArray> m_pending;
};

class RefusingDesktop : public RecordingDesktop
{
public:
    // Records the address first and then reports failure, so one click shows both what was opened
    // and how the dialog reacts to a refusal.
    bool openUrl(const QString &url) override
    {
        RecordingDesktop::openUrl(url);
        return false;
    }
};

const QByteArray kNews = "{\\rtf1\\ansi\\pard Spring {\\b news}\\par}";

class TfrmVersionCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The port differs between runs, so the address has to be written to the settings for each
        // test.
        settings.writeText(u"Maker"_s, u"WebSite"_s, site.address());
        site.set("ver.txt", {"200 OK", "3.9.3\r\nMarch 1, 2026\r\n"});
        site.set("note.rtf", {"200 OK", kNews});
        form = std::make_unique<TfrmVersionCheck>(context);
        form->setWorkFolder(work.path());
        form->setTimeout(2000);
        form->show();
    }
    template<typename T> T *find(const QString &name) { return form->findChild<T *>(name); }
    void check() { find<QPushButton>(u"btCheck"_s)->click(); }
    QString status() { return find<QStatusBar>(u"StatusBar1"_s)->currentMessage(); }
    // -1 means that no day was recorded.
    int days() { return settings.readNumber(u"Options"_s, u"Days"_s, -1); }

    // The order of these members matters: settings needs data for its path, and context takes the
    // objects above it. The form comes last so that it is destroyed first, while the context it
    // was given still exists.
    LocalSite site;
    TempFolder data, work;
    ScriptedPrompts prompts;
    RecordingSound sound;
    FixedClock clock {QDateTime(QDate(2026, 3, 10), QTime(9, 0))};
    RefusingDesktop desktop;
    RecordingPrinter printer;
    SettingsStore settings {data.file(u"Task.ini"_s)};
    AppContext context {prompts,  sound,   clock,       desktop,
                        settings, printer, data.path(), data.path()};
    std::unique_ptr<TfrmVersionCheck> form;
};

} // namespace

TEST_F(TfrmVersionCheckTest, LatestVersionShowsTheNewsAndRecordsTheDay)
{
    EXPECT_EQ(form->windowTitle(), u"Version Check"_s);
    EXPECT_TRUE(find<QWidget>(u"pnlIntro"_s)->isVisible());
    EXPECT_FALSE(find<QPushButton>(u"btGoto"_s)->isEnabled());
    check();
    EXPECT_EQ(prompts.texts(u"information"_s),
              QStringList {u"You have the latest version - 3.9.3"_s});
    EXPECT_EQ(status(), u"You have the latest version - 3.9.3"_s);
    EXPECT_FALSE(find<QWidget>(u"pnlIntro"_s)->isVisible());
    EXPECT_TRUE(find<QPushButton>(u"btGoto"_s)->isEnabled());
    EXPECT_FALSE(find<QPushButton>(u"btCheck"_s)->isEnabled());
    EXPECT_EQ(find<QLabel>(u"lblHeading"_s)->text(), u"Version Check for Oriel"_s);
    EXPECT_EQ(days(), dayNumber(QDate(2026, 3, 10)));
    // Comparing the whole list fixes the order, version before news, and rules out further
    // requests.
    EXPECT_EQ(site.requested,
              (QStringList {u"/version/oriel/ver.txt"_s, u"/version/oriel/note.rtf"_s}));
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files), QStringList());
    // The check succeeds without the converter as well; only the text of the news depends on it.
    if (!QStandardPaths::findExecutable(u"unrtf"_s).isEmpty()) {
        EXPECT_TRUE(find<QTextEdit>(u"memNews"_s)->toPlainText().contains(u"Spring news"_s));
    }

    find<QPushButton>(u"btGoto"_s)->click();
    EXPECT_EQ(desktop.opened, QStringList {site.address() + u"/version/oriel/update.htm"_s});
    EXPECT_EQ(prompts.texts(u"error"_s), QStringList {VersionCheck::browserError()});
}

TEST_F(TfrmVersionCheckTest, AnyOtherVersionTextIsOutOfDate)
{
    // The comparison is by exact text, not by order: a trailing space, an older number and a newer
    // one all count as out of date.
    for (const QByteArray version : {"3.9.3 ", "3.9.2", "4.0"}) {
        site.set("ver.txt", {"200 OK", version + "\r\nMay 5, 2026"});
        // A finished check leaves btCheck disabled, so each round needs a new form.
        form = std::make_unique<TfrmVersionCheck>(context);
        form->setWorkFolder(work.path());
        // Without this, the day stored by the round before would satisfy the last expectation.
        settings.remove(u"Options"_s, u"Days"_s);
        prompts.clear();
        check();
        EXPECT_EQ(prompts.texts(u"warning"_s),
                  QStringList {u"Your version is out of date.  You have version \"3.9.3\", the "
                               "latest version is \""_s
                               + QString::fromLatin1(version)
                               + u"\" last updated on May 5, 2026"_s});
        EXPECT_EQ(find<QLabel>(u"lblHeading"_s)->text(), u"Out of date!"_s);
        EXPECT_EQ(status(), u"Out of date!  Last version was on May 5, 2026"_s);
        EXPECT_EQ(days(), dayNumber(QDate(2026, 3, 10)));
    }
}

TEST_F(TfrmVersionCheckTest, AFailedVersionDownloadIsNoConnection)
{
    // Listening and closing again yields a port number on which nobody answers.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const quint16 closedPort = closed.serverPort();
    closed.close();
    // Several replies would pass if only one thing were looked at: the server error carries a
    // valid version as its body, and the oversized one is plain digits. The binary case gives its
    // length, 9, because it contains zero bytes. The redirect leads to the same server under
    // another host name, so following it would show up in the request list.
    const struct
    {
        const char *name;
        LocalSite::Reply reply;
        // Empty stands for the address of the local site.
        QString siteAddress;
    } cases[] = {
        {"nobody listening", {}, u"http://127.0.0.1:%1"_s.arg(closedPort)},
        {"not found", {"404 Not Found", "no"}, {}},
        {"server error", {"500 Internal Server Error", "3.9.3"}, {}},
        {"time-out", {"200 OK", "3.9.3", {}, true}, {}},
        {"oversized", {"200 OK", QByteArray(2 * 1024 * 1024, '3')}, {}},
        {"not text",
         {"200 OK",
          QByteArray("\x7f"
                     "ELF\x02\x01\x01\0\0",
                     9)},
         {}},
        {"redirect elsewhere",
         {"302 Found",
          {},
          "Location: http://localhost:" + QByteArray::number(site.port())
              + "/version/oriel/ver2.txt\r\n"},
         {}},
    };
    // A good answer waits at the redirect's target, so a client that followed it would report
    // success instead of an error.
    site.set("ver2.txt", {"200 OK", "3.9.3"});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        site.set("ver.txt", c.reply);
        settings.writeText(u"Maker"_s, u"WebSite"_s,
                           c.siteAddress.isEmpty() ? site.address() : c.siteAddress);
        form = std::make_unique<TfrmVersionCheck>(context);
        // Short, because the hanging reply uses up the whole time.
        form->setTimeout(300);
        prompts.clear();
        site.requested.clear();
        check();
        EXPECT_EQ(prompts.texts(u"error"_s), QStringList {VersionCheck::noConnectionMessage()});
        EXPECT_TRUE(status().startsWith(u"Error : "_s)) << status().toStdString();
        EXPECT_TRUE(find<QPushButton>(u"btCheck"_s)->isEnabled());
        EXPECT_FALSE(find<QPushButton>(u"btGoto"_s)->isEnabled());
        EXPECT_FALSE(site.requested.contains(u"/version/oriel/note.rtf"_s));
        EXPECT_FALSE(site.requested.contains(u"/version/oriel/ver2.txt"_s));
        // The settings are shared by all cases, so a day written by one would also fail those
        // after it.
        EXPECT_EQ(days(), -1);
    }
}

TEST_F(TfrmVersionCheckTest, AFailedNewsDownloadEndsTheCheckWithItsError)
{
    // One byte over the limit. The version file is good here, so this shows that the day is
    // recorded only once the news has arrived too.
    site.set("note.rtf", {"200 OK", QByteArray(VersionDownload::kMaxBytes + 1, 'x')});
    check();
    // Stops here on an empty list, since the next line takes its first entry.
    ASSERT_EQ(prompts.texts(u"error"_s).size(), 1);
    EXPECT_EQ(u"Error : "_s + prompts.texts(u"error"_s).first(), status());
    EXPECT_TRUE(prompts.texts(u"information"_s).isEmpty());
    EXPECT_TRUE(find<QPushButton>(u"btCheck"_s)->isEnabled());
    EXPECT_EQ(days(), -1);
}

TEST_F(TfrmVersionCheckTest, AboutShowsTheVersionAndLeadsToTheCheck)
{
    TfrmAbout about(context);
    about.show();
    EXPECT_EQ(about.windowTitle(), u"How to contact us"_s);
    EXPECT_TRUE(about.findChild<QLabel *>(u"lblVersion"_s)->text().contains(u"3.9.3"_s));
    EXPECT_EQ(about.findChild<QLabel *>(u"lblFolder"_s)->text(),
              u"Program/data: "_s + QDir::toNativeSeparators(data.path()));
    EXPECT_EQ(about.findChild<ClockFace *>(u"Clock1"_s)->time(), QTime(9, 0));
    EXPECT_EQ(about.findChild<ClockFace *>(u"Clock2"_s)->time(), QTime(9, 0));
    QString opened;
    // Has to be set up before the signal is emitted, because the modal dialog opens, and is closed
    // again, during the emit.
    whenModal<QDialog>([&](QDialog *modal) {
        opened = modal->windowTitle();
        modal->close();
    });
    Q_EMIT about.findChild<QLabel *>(u"lblLink"_s)->linkActivated(u"check"_s);
    EXPECT_EQ(opened, u"Version Check"_s);
    // Opening the dialog sends nothing; it takes a click on btCheck.
    EXPECT_TRUE(site.requested.isEmpty());
}
