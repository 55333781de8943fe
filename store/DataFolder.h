#pragma once

#include <QString>

// The folder that holds every data file of the program.
namespace DataFolder {

// ORIEL_DATA_DIR when set; else the program's own folder when it holds grid.grd (a portable
// install); else the user's data folder (~/.local/share/Oriel).
QString locate(const QString &programFolder);

// A folder that does not exist yet is created and given the empty task files. Returns false
// with a message when the folder cannot be made.
bool prepare(const QString &folder, QString *error);

// The empty task files: a title row and nothing else.
void seed(const QString &folder);

} // namespace DataFolder
