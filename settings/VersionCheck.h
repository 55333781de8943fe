#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

class SettingsStore;

// What the version check knows without the network: the program's own version, the maker's
// site and its three documents, the reading of the version file, the texts it shows and the
// conversion of the news for the window.
namespace VersionCheck {

inline QString version()
{
    return QStringLiteral("3.9.3");
}

// The maker's site, a setting ("Maker" "WebSite") with the maker's own address as default.
QString defaultSite();
QString site(const SettingsStore &settings);
// The maker's contact details shown in the About window ("Maker" "Contact").
QString contact(const SettingsStore &settings);

// One of "ver.txt", "note.rtf", "update.htm" under the site's "/version/oriel/"; an invalid
// address when the site is not an http or https address.
QUrl documentUrl(const QString &site, const QString &document);

struct VersionFile
{
    QString version; // line 1
    QString date; // line 2, free text
};
// Empty when the bytes are not a short text file of lines: a version file holds no control
// characters, no markup and no line longer than a version or a date needs.
std::optional<VersionFile> readVersionFile(const QByteArray &bytes);

// Exact texts: "3.9.3 " with a blank is another version.
inline bool isLatest(const QString &serverVersion)
{
    return serverVersion == version();
}

QString outOfDateMessage(const VersionFile &file);
inline QString outOfDateHeading()
{
    return QStringLiteral("Out of date!");
}
QString outOfDateStatus(const VersionFile &file);
QString latestStatus(const VersionFile &file);
inline QString noConnectionMessage()
{
    return QStringLiteral("Could not establish connection to internet.");
}
inline QString browserError()
{
    return QStringLiteral("Couldn't open web browser for home page");
}

// Writes today's day number to "Options" "Days"; false when it could not be written.
bool recordCheck(SettingsStore &settings, int today);

// The news as HTML, converted by unrtf from a work file verchk.rtf in workFolder, which is
// removed again whatever happens. Pictures are not extracted. Empty with error set when the
// converter is missing or fails.
struct News
{
    QString html;
    QString error;
};
News newsAsHtml(const QByteArray &rtf, const QString &workFolder,
                const QString &converter = QStringLiteral("unrtf"));
// The program's cache folder, where the work file goes.
QString workFolder();

} // namespace VersionCheck
