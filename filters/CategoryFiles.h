#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The category files of the data folder: plain text, one category per line, lines ended by
// CR LF. category.xxx holds every category, category.yyy the ones the filter shows.
namespace CategoryFiles {

inline constexpr auto kAllName = "category.xxx";
inline constexpr auto kTickedName = "category.yyy";

// The file's lines (blank lines become empty entries; a final line end adds none); nothing
// when the file does not exist or cannot be read. UTF-8, or Windows-1252 for older files.
std::optional<QStringList> read(const QString &path);

// The lines of a file's bytes, the way read() takes them.
QStringList parse(const QByteArray &bytes);

// Replaces the file atomically; false when it could not be written.
bool write(const QString &path, const QStringList &lines);

} // namespace CategoryFiles
