#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;

// A change from oriel-cli made by the running window: the command's words go over the window's
// single-instance socket as one line, the window runs the command on its own data folder and
// answers with the exit status and the command's output.
namespace HandOver {

// "cli " and the request, encoded so that no word can break the line.
QByteArray requestLine(const QString &dataFolder, const QStringList &words);
bool isRequest(const QByteArray &line);

// The window's side: runs the request on dataFolder (the one it keeps) and gives the answer
// line. A request for another folder is answered Cli::kNotTheWindowsFolder, untouched.
QByteArray answer(const QByteArray &request, const QString &dataFolder, QDate today,
                  int alarmAdvanceMinutes);

// The command line's side: sends the request to the socket, waits for the answer, writes its
// output to out and err and gives its status; none when no answer came.
std::optional<int> ask(const QString &socketName, const QByteArray &request, QTextStream &out,
                       QTextStream &err, int waitMs = 15000);

} // namespace HandOver
