/*
 * Works on the category list as a plain QStringList that the caller owns: load and save move it
 * from and to the file, sortEntries puts it in order, and insertPosition and rebuild rely on that
 * order. Letter case is ignored throughout, but in two ways: the list functions use Qt's Unicode
 * comparison, while the in-use check folds only a to z. The message functions just build text.
 */
#include "editing/Categories.h"

#include "filters/CategoryFiles.h"
#include "store/TaskStore.h"
#include "store/Utility.h"

#include <QSet>

#include <algorithm>

namespace Categories {

namespace {

// Maps only a to z, so accented letters keep their case and differ from their capitals in the
// in-use check.
QString asciiUpper(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            c = QChar(u - u'a' + u'A');
    }
    return out;
}

bool lessNoCase(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

QString plural(bool many, const QString &several, const QString &one)
{
    return many ? several : one;
}

} // namespace

QString path(const QString &dataFolder)
{
    return pathJoin(dataFolder, fileName());
}

// A read that yields no value becomes an empty list, so the caller cannot tell it from a file
// without entries.
QStringList load(const QString &dataFolder)
{
    return CategoryFiles::read(path(dataFolder)).value_or(QStringList());
}

bool save(const QString &dataFolder, const QStringList &entries)
{
    return CategoryFiles::write(path(dataFolder), entries);
}

void sortEntries(QStringList &entries)
{
    std::stable_sort(entries.begin(), entries.end(), lessNoCase);
}

// Needs entries sorted by lessNoCase, since the search is binary. In "Home", "Work" the text
// "home" gets position 1, behind its equal.
int insertPosition(const QStringList &sortedEntries, const QString &text)
{
    return int(std::upper_bound(sortedEntries.begin(), sortedEntries.end(), text, lessNoCase)
               - sortedEntries.begin());
}

bool containsEntry(const QStringList &entries, const QString &text)
{
    return entries.contains(text, Qt::CaseInsensitive);
}

bool IsCategoryInUse(const TaskStore &store, const QString &category)
{
    const QString wanted = asciiUpper(category);
    for (int r = store.lastRow(); r >= 1; --r)
        if (asciiUpper(store.cell(TaskStore::Category, r)) == wanted)
            return true;
    return false;
}

QString inUseMessage(const QStringList &inUse, const QStringList &deletable)
{
    const bool many = inUse.size() > 1;
    QString text = QStringLiteral("The following categor")
        + plural(many, QStringLiteral("ies:"), QStringLiteral("y:")) + QStringLiteral(" \"")
        + inUse.join(QStringLiteral(", ")) + QStringLiteral("\" ")
        + plural(many, QStringLiteral("are"), QStringLiteral("is"))
        + QStringLiteral(" in use and cannot be deleted. ");
    if (!deletable.isEmpty()) {
        text += QStringLiteral("\r\rThe following categor")
            + plural(deletable.size() > 1, QStringLiteral("ies"), QStringLiteral("y"))
            + QStringLiteral(" may be deleted: \"") + deletable.join(QStringLiteral(", "))
            + QStringLiteral("\". Try reselecting.");
    }
    return text;
}

QStringList rebuild(const TaskStore &store, QStringList &sortedEntries)
{
    // Folded forms of the entries and of what was added so far, so "Work" and "WORK" in two rows
    // add one entry, spelled as in the first row.
    QSet<QString> known;
    for (const QString &e : std::as_const(sortedEntries))
        known.insert(e.toCaseFolded());
    QStringList added;
    for (int r = 1; r < store.rowCount(); ++r) {
        const QString &category = store.cell(TaskStore::Category, r);
        if (isBlank(category))
            continue;
        const QString folded = category.toCaseFolded();
        if (known.contains(folded))
            continue;
        known.insert(folded);
        added << category;
    }
    // Each position is searched anew in the grown list, which keeps it sorted after every
    // insertion.
    for (const QString &category : std::as_const(added))
        sortedEntries.insert(insertPosition(sortedEntries, category), category);
    return added;
}

QString rebuildMessage(const QStringList &added)
{
    if (added.isEmpty())
        return QStringLiteral("No existing categories were added.");
    return QStringLiteral("The following categories were added: \" ")
        + added.join(QStringLiteral(", ")) + QStringLiteral("\".");
}

} // namespace Categories
