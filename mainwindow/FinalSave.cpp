/*
 * Repeats a save until it succeeds or the user gives up. run() calls the given function with the
 * data folder; a GridFileError leads to a question whose answer repeats the save, changes the
 * folder or ends the loop. Other exceptions pass through to the caller. A save that succeeds in
 * another folder ends with instructions for bringing the files back.
 */
#include "mainwindow/FinalSave.h"

#include "platform/Prompts.h"
#include "store/DataFolder.h"
#include "store/GridFile.h"
#include "store/Utility.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

// The values are positions in the list from choices(), so both must keep the same order: 1 is
// "Save in another folder...".
enum Choice { TryAgain, SaveElsewhere, EndUnsaved };

bool holdsTasks(const QString &folder)
{
    // One of the two files is enough, so a folder with half a set still counts.
    return QFileInfo::exists(pathJoin(folder, DataFolder::kGridFile))
        || QFileInfo::exists(pathJoin(folder, DataFolder::kGridNonFile));
}

} // namespace

QStringList FinalSave::choices()
{
    return {QStringLiteral("Try again"), QStringLiteral("Save in another folder..."),
            QStringLiteral("Quit without saving")};
}

FinalSave::Result FinalSave::run(Prompts &prompts, const QString &dataFolder, const Save &save)
{
    // Keeps the last folder chosen: if A fails, B is picked and B fails too, "Try again" writes to
    // B, not A.
    QString folder = dataFolder;
    for (;;) {
        try {
            save(folder);
            if (folder == dataFolder)
                return Result::Saved;
            prompts.information(
                QStringLiteral("The tasks are saved in ") + QDir::toNativeSeparators(folder)
                + QStringLiteral(".\nCopy grid.grd and gridNon.grd from there to ")
                + QDir::toNativeSeparators(dataFolder) + QStringLiteral(" to go on with them."));
            return Result::SavedElsewhere;
        } catch (const GridFileError &e) {
            const int choice = prompts.choose(
                e.message() + QStringLiteral("\n\nThe latest changes to the tasks are not saved."),
                choices());
            if (choice == SaveElsewhere) {
                const QString other
                    = prompts.chooseFolder(QStringLiteral("Save the tasks in"), QString());
                if (other.isEmpty())
                    continue; // asked again: nothing is decided yet
                // Another set of tasks in that folder is not written over unasked.
                if (QDir(other) != QDir(dataFolder) && holdsTasks(other)
                    && !prompts.confirm(QDir::toNativeSeparators(other)
                                            + QStringLiteral(" already holds tasks. Replace them?"),
                                        Prompts::DefaultButton::No))
                    continue;
                folder = other;
            } else if (choice != TryAgain) {
                // Any answer but the first two ends up here, not just the third.
                return Result::NotSaved;
            }
        }
    }
}
