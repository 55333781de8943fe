#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The program's few options. --version and --help are answered before anything else runs (no
// display, no data); the others are read once the application object has taken its own.
namespace CommandLine {

enum class Request { Show, ShowToday, NewTask };

struct Options
{
    Request request = Request::Show;
    QString dataDir; // empty: the usual rules
};

// The exit status when the arguments ask only for the version or the help text (printed to
// standard output), otherwise nothing.
std::optional<int> answerWithoutWindow(int argc, char **argv);

// The options of the arguments after the program name; an error text for anything else.
std::optional<Options> parse(const QStringList &arguments, QString *error);

QString helpText();

// The line a copy hands to the running one over the single-instance socket, and back.
QByteArray requestLine(Request request);
std::optional<Request> requestFromLine(const QByteArray &line);

} // namespace CommandLine
