#pragma once

#include <QString>
#include <QStringList>

class TaskStore;

// The quick-pick list of categories, category.xxx, and the checks its editor makes against
// the task store.
namespace Categories {

inline QString fileName()
{
    return QStringLiteral("category.xxx");
}
QString path(const QString &dataFolder);

// The file's lines; empty when it does not exist.
QStringList load(const QString &dataFolder);
// False when the file could not be written.
bool save(const QString &dataFolder, const QStringList &entries);

// Alphabetical without regard to letter case, as the editor's list shows them.
void sortEntries(QStringList &entries);
// Where text joins the sorted list: after every entry that sorts before or equal to it.
int insertPosition(const QStringList &sortedEntries, const QString &text);
// An entry equal to text without regard to letter case.
bool containsEntry(const QStringList &entries, const QString &text);

// Whether a dated task uses the category (ASCII letters compared without regard to case).
// To-do tasks and the completed-tasks log do not count.
bool IsCategoryInUse(const TaskStore &store, const QString &category);

// The message of a refused delete: the categories in use and, when some of the selection
// could go, the ones that may be deleted.
QString inUseMessage(const QStringList &inUse, const QStringList &deletable);

// Adds to the sorted entries every category of a dated task that is not blank and not yet an
// entry; returns the added ones in store order.
QStringList rebuild(const TaskStore &store, QStringList &sortedEntries);
// The information text after a rebuild.
QString rebuildMessage(const QStringList &added);

} // namespace Categories
