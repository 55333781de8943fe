/*
 * Turns command-line arguments into options, and requests into the short text lines passed between
 * two copies of the program. answerWithoutWindow works on the raw argv and deals only with version
 * and help, which parse does not know and would reject as unknown options. It therefore has to run
 * before parse. requestLine and requestFromLine are a pair, and a new request needs a word in
 * both.
 */
#include "app/CommandLine.h"

#include "OrielVersion.h"

#include <cstdio>
#include <cstring>

namespace CommandLine {

QString helpText()
{
    return QStringLiteral(
        "Usage: oriel [--data-dir FOLDER] [--new-task | --show-today]\n"
        "       oriel --version | --help\n"
        "\n"
        "Desktop calendar and task manager. Only one Oriel runs per user: a second start hands\n"
        "its request to the running window.\n"
        "\n"
        "Options:\n"
        "  --data-dir FOLDER  use FOLDER for the task files (created when it does not exist)\n"
        "  --new-task         show the window and add a task to the selected date\n"
        "  --show-today       show the window with today selected\n"
        "  -v, --version      print the version and exit\n"
        "  -h, --help         print this help and exit\n"
        "\n"
        "Environment:\n"
        "  ORIEL_DATA_DIR     the data folder when --data-dir is not given; otherwise\n"
        "                     $XDG_DATA_HOME/Oriel (~/.local/share/Oriel)\n"
        "  XDG_CONFIG_HOME    where the settings file lives (~/.config)\n");
}

std::optional<int> answerWithoutWindow(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        // A double dash ends the scan, so a version or help option after it is not answered here.
        if (std::strcmp(a, "--") == 0)
            break;
        if (std::strcmp(a, "--version") == 0 || std::strcmp(a, "-v") == 0) {
            std::printf("oriel %s\n", kOrielVersion);
            return 0;
        }
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
            // The temporary byte array lives until the end of this statement, so the pointer stays
            // valid while fputs reads it.
            std::fputs(helpText().toLocal8Bit().constData(), stdout);
            return 0;
        }
    }
    return std::nullopt;
}

// The error pointer must not be null: it is written without a check on each failing path, and left
// untouched on success.
std::optional<Options> parse(const QStringList &arguments, QString *error)
{
    Options options;
    bool requestGiven = false;
    // The same request may be repeated, but two different ones fail: --new-task --show-today stops
    // at the second, and the error names --show-today. The separate flag is needed because
    // options.request already holds Show before any argument is read.
    const auto setRequest = [&](Request r, const QString &arg) {
        if (requestGiven && options.request != r) {
            *error = QStringLiteral("oriel: %1 cannot be combined with another request").arg(arg);
            return false;
        }
        options.request = r;
        requestGiven = true;
        return true;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == u"--new-task") {
            if (!setRequest(Request::NewTask, a))
                return std::nullopt;
        } else if (a == u"--show-today") {
            if (!setRequest(Request::ShowToday, a))
                return std::nullopt;
        } else if (a == u"--data-dir" || a.startsWith(u"--data-dir=")) {
            QString value;
            if (a == u"--data-dir") {
                if (i + 1 >= arguments.size()) {
                    *error = QStringLiteral("oriel: --data-dir needs a folder");
                    return std::nullopt;
                }
                // Advancing the index consumes the folder, so the loop does not read it again as
                // an option.
                value = arguments.at(++i);
            } else {
                // Skips the 11 characters up to and including the equals sign, so
                // --data-dir=/tmp/x yields /tmp/x.
                value = a.mid(qsizetype(std::strlen("--data-dir=")));
            }
            // Catches both an empty separate argument and --data-dir= with nothing after it.
            if (value.isEmpty()) {
                *error = QStringLiteral("oriel: --data-dir needs a folder");
                return std::nullopt;
            }
            // When the option is given more than once, the last folder wins.
            options.dataDir = value;
        } else {
            *error = QStringLiteral("oriel: unknown option %1 (see oriel --help)").arg(a);
            return std::nullopt;
        }
    }
    return options;
}

QByteArray requestLine(Request request)
{
    switch (request) {
    case Request::ShowToday:
        return QByteArrayLiteral("today\n");
    case Request::NewTask:
        return QByteArrayLiteral("newtask\n");
    case Request::Show:
        break;
    }
    return QByteArrayLiteral("show\n");
}

// Trimming removes the newline that requestLine adds, so "today\n" matches "today". The comparison
// is exact and case-sensitive, and an unknown or empty line gives no request.
std::optional<Request> requestFromLine(const QByteArray &line)
{
    const QByteArray word = line.trimmed();
    if (word == "show")
        return Request::Show;
    if (word == "today")
        return Request::ShowToday;
    if (word == "newtask")
        return Request::NewTask;
    return std::nullopt;
}

} // namespace CommandLine
