#pragma once

#include <QString>

// The folder that holds every data file of the program.
namespace DataFolder {

// The two task files: the dated tasks and the to-do list. Only TaskLists writes them.
inline constexpr QLatin1StringView kGridFile("grid.grd");
inline constexpr QLatin1StringView kGridNonFile("gridNon.grd");

// ORIEL_DATA_DIR when set; else the program's own folder when it holds grid.grd (a portable
// install); else the user's data folder (~/.local/share/Oriel).
QString locate(const QString &programFolder);

// A folder that does not exist yet, or holds neither task file, is given the empty task files;
// the temporaries of saves cut off by a kill are removed. Returns false with a message when
// the folder cannot be made or seeded.
bool prepare(const QString &folder, QString *error);

// The empty task files: a title row and nothing else.
void seed(const QString &folder);

} // namespace DataFolder
