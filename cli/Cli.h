#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QTextStream;

// oriel-cli: the tasks from a terminal or a script, on the core alone. run() is the whole
// program but for where its streams, folder and clock come from, so tests call it directly.
namespace Cli {

enum Status { Ok = 0, BadInput = 1, DamagedFile = 2 };
constexpr int kNotTheWindowsFolder = -1;

struct Context
{
    QString dataFolder;
    QDate today;
    QTextStream &out;
    QTextStream &err;
    // Whether the window runs now; its data would be written over by it, so changes go to it.
    std::function<bool()> windowRunning = [] { return false; };
    // Hands one change (the command's words) to the running window, which writes the
    // command's output to out and err; the window's exit status, or none when it did not
    // answer. kNotTheWindowsFolder: the window keeps another folder, so the change is made here.
    std::function<std::optional<int>(const QStringList &)> handToWindow
        = [](const QStringList &) { return std::nullopt; };
    int alarmAdvanceMinutes = 0;
};

int run(const QStringList &arguments, Context &context);

// "2026-12-24", "today", "tomorrow", "yesterday", "+3", "-2", or the user's short date.
QDate readDate(const QString &text, QDate today);

QString usage();

} // namespace Cli
