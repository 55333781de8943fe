/*
 * Replaces the clock, the sound, the desktop and the printer with versions that play, open and
 * print nothing. The clock hands out a stored time, which moves only when the test moves it. The
 * other three append each call to public lists that the test reads afterwards. Playing a wave and
 * printing return a public field, which a test can set beforehand to act out a failure; the call
 * is recorded either way.
 */
#pragma once

#include "platform/Clock.h"
#include "platform/DesktopServices.h"
#include "platform/Printer.h"
#include "platform/SoundOutput.h"

#include <QStringList>

#include <vector>

// A clock that stands still until the test moves it.
class FixedClock : public Clock
{
public:
    explicit FixedClock(QDateTime now = QDateTime(QDate(2005, 1, 2), QTime(12, 0)))
        : m_now(std::move(now))
    {
    }
    QDateTime now() const override { return m_now; }
    void set(const QDateTime &now) { m_now = now; }
    void advanceSeconds(int s) { m_now = m_now.addSecs(s); }

private:
    QDateTime m_now;
};

// Records what would have sounded.
class RecordingSound : public SoundOutput
{
public:
    void systemSound(SystemSound s) override
    {
        events << (s == SystemSound::Beep              ? QStringLiteral("beep")
                       : s == SystemSound::Exclamation ? QStringLiteral("exclamation")
                                                       : QStringLiteral("critical-stop"));
    }
    bool playWave(const QString &path, Repeat repeat) override
    {
        // The mode and the path share one entry, as in "loop a.wav".
        events << (repeat == Repeat::Loop ? QStringLiteral("loop ") : QStringLiteral("once "))
                + path;
        return waveResult;
    }
    bool playMusic(const QString &path) override
    {
        events << QStringLiteral("music ") + path;
        return true;
    }
    void stop() override { events << QStringLiteral("stop"); }

    QStringList events;
    bool waveResult = true;
};

class RecordingDesktop : public DesktopServices
{
public:
    bool openUrl(const QString &url) override
    {
        // URLs and files go into the same list, which keeps their order but not which of the two
        // calls was made.
        opened << url;
        return true;
    }
    bool openFile(const QString &path) override
    {
        opened << path;
        return true;
    }
    bool startDetached(const QString &program, const QStringList &arguments) override
    {
        // Joined by spaces, so one argument "a b" looks the same as the two arguments "a" and "b".
        started << (QStringList {program} + arguments).join(u' ');
        return true;
    }
    bool startWithInput(const QString &program, const QByteArray &input) override
    {
        started << program;
        // Only this call adds to inputs, so its indexes match those of started only while
        // startDetached is not used.
        inputs << input;
        return true;
    }
    QStringList opened, started;
    QList<QByteArray> inputs;
};

// Keeps the tables that would have been printed, and each one's text: title, header, rows and
// footer, a line each, cells separated by tabs.
class RecordingPrinter : public Printer
{
public:
    Result printTable(const PrintedTable &table) override
    {
        tables.push_back(table);
        titles << table.title;
        QStringList lines {table.title, table.headers.join(u'\t')};
        for (const QStringList &row : table.rows)
            lines << row.join(u'\t');
        // The footer is the last line even without rows; a table with two rows gives five lines.
        lines << table.footerDate() + u'\t' + table.footerTime();
        documents << lines.join(u'\n');
        return result;
    }
    std::vector<PrintedTable> tables;
    QStringList titles, documents;
    Result result = Result::Printed;
};
