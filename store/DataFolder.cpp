#include "DataFolder.h"

#include "AtomicFile.h"
#include "DataLock.h"
#include "GridFile.h"
#include "GridTable.h"
#include "TaskStore.h"
#include "Utility.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace DataFolder {

QString locate(const QString &programFolder)
{
    const QString fromEnvironment = qEnvironmentVariable("ORIEL_DATA_DIR");
    if (!fromEnvironment.isEmpty())
        return QDir::cleanPath(fromEnvironment);
    if (!programFolder.isEmpty() && QFileInfo::exists(pathJoin(programFolder, kGridFile)))
        return programFolder;
    return pathJoin(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                    QStringLiteral("Oriel"));
}

void seed(const QString &folder)
{
    TaskStore store;
    store.save(pathJoin(folder, kGridFile));
    GridTable todo(3, 2);
    todo.setTitles({QStringLiteral("Category"), QStringLiteral("What"), QStringLiteral("Done?")});
    GridFile::save(todo, pathJoin(folder, kGridNonFile));
}

bool prepare(const QString &folder, QString *error)
{
    const bool existed = QFileInfo(folder).isDir();
    if (!existed && !QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("Cannot create the data folder ") + folder;
        return false;
    }
    // Another program may be writing here (oriel-cli): its temporary files are not leftovers,
    // and a folder it is seeding must not be seeded twice.
    const DataLock lock(folder);
    if (existed) {
        if (lock.locked())
            AtomicFile::removeLeftovers(folder);
        // A folder made by hand that holds neither task file has nothing to lose.
        // A link to a file that is away (an unmounted disk) counts as there.
        const auto present = [&](const QString &name) {
            const QFileInfo info(pathJoin(folder, name));
            return info.exists() || info.isSymLink();
        };
        if (present(kGridFile) || present(kGridNonFile))
            return true;
    }
    try {
        seed(folder);
    } catch (const GridFileError &e) {
        if (error)
            *error = e.message();
        return false;
    }
    return true;
}

} // namespace DataFolder
