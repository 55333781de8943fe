/*
 * Reads and writes named values in one INI file, opening it anew for each access. Reads look first
 * at the values gathered by an open batch, then at the file. Writes join the open batch or go
 * straight to change(), which edits a copy, checks it and puts it in place. A batch calls change()
 * once for its whole list at commit(), while remove() does not wait for that. Between calls only
 * the path and the batch are kept.
 */
#include "SettingsStore.h"

#include "store/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QScopeGuard>
#include <QSettings>
#include <QVariant>

#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::unique_ptr<QSettings> open(const QString &iniPath)
{
    if (iniPath.isEmpty())
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                           QString::fromLatin1(SettingsStore::kOrganization),
                                           QString::fromLatin1(SettingsStore::kApplication));
    return std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
}

// Section "View" and name "Zoom" give "View/Zoom", the slash being QSettings' group separator.
QString keyOf(const QString &section, const QString &name)
{
    return section.isEmpty() ? name : section + u'/' + name;
}

// Values set in memory have types, while those read from an INI file come back as text; comparing
// as text makes the number 5 equal "5". Lists are joined because toString() gives an empty string
// for a list of several entries.
QString comparable(const QVariant &value)
{
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join(QChar(0x1F))
                                                    : value.toString();
}

QMap<QString, QString> contents(QSettings &s)
{
    QMap<QString, QString> out;
    const QStringList keys = s.allKeys();
    for (const QString &key : keys)
        out.insert(key, comparable(s.value(key)));
    return out;
}

// QSettings writes its file with a buffered save that loses a short write (a full disk, a file
// size limit) and still reports success. So a change is made on a copy of the file, the copy is
// read back from a name QSettings has not cached, and only a copy that holds every value is
// put in place, by the atomic writer; the old file stays until then.
bool change(const QString &iniPath, const std::function<void(QSettings &)> &apply)
{
    const QString file = open(iniPath)->fileName();
    QByteArray old;
    QFile current(file);
    // An existing file that cannot be read stops the change, since taking it as empty would lose
    // its other values. A file that does not exist starts from empty content, once its folder has
    // been made.
    if (current.exists()) {
        if (!current.open(QIODevice::ReadOnly))
            return false;
        old = current.readAll();
        if (current.error() != QFileDevice::NoError)
            return false;
        current.close();
    } else if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
        return false;
    }
    const QString copy = AtomicFile::createTemporary(file, old);
    const QString check = AtomicFile::createTemporary(file);
    // Set up before the test below so that if only one temporary was created, it is still removed.
    // The .lock name is the one QSettings uses while writing the copy.
    const auto cleanUp = qScopeGuard([&] {
        for (const QString &name : {copy, check, copy + QStringLiteral(".lock")})
            if (!name.isEmpty())
                QFile::remove(name);
    });
    if (copy.isEmpty() || check.isEmpty())
        return false;
    QMap<QString, QString> expected;
    {
        QSettings s(copy, QSettings::IniFormat);
        apply(s);
        s.sync();
        if (s.status() != QSettings::NoError)
            return false;
        expected = contents(s);
    }
    // link() refuses a name that exists, so the reserved name is freed first. The link is a second
    // name for the copy's own bytes.
    QFile::remove(check);
    if (::link(QFile::encodeName(copy).constData(), QFile::encodeName(check).constData()) != 0)
        return false;
    {
        QSettings reread(check, QSettings::IniFormat);
        if (reread.status() != QSettings::NoError || contents(reread) != expected)
            return false;
    }
    // A file of the same size and time stamp would be taken for the old one by the readers'
    // cache: give it a later time.
    struct stat before
    {
    }, after {};
    if (::stat(QFile::encodeName(file).constData(), &before) == 0
        && ::stat(QFile::encodeName(copy).constData(), &after) == 0
        && before.st_size == after.st_size && before.st_mtim.tv_sec == after.st_mtim.tv_sec
        && before.st_mtim.tv_nsec / 1'000'000 == after.st_mtim.tv_nsec / 1'000'000) {
        // The new time is the old file's plus one millisecond, the resolution compared above. At
        // 10 s and 999,400,000 ns the sum is 1,000,400,000 ns, which must carry to 11 s and
        // 400,000 ns because tv_nsec has to stay below a full second.
        timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
        times[1].tv_nsec += 1'000'000;
        if (times[1].tv_nsec >= 1'000'000'000) {
            times[1].tv_nsec -= 1'000'000'000;
            ++times[1].tv_sec;
        }
        ::utimensat(AT_FDCWD, QFile::encodeName(copy).constData(), times, 0);
    }
    return AtomicFile::commitTemporary(copy, file);
}

} // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(const QString &iniPath)
    : m_iniPath(iniPath)
{
}

const QVariant *SettingsStore::pending(const QString &section, const QString &name) const
{
    if (!m_batch)
        return nullptr;
    const QString key = keyOf(section, name);
    // Searched from the back so that the latest write to a key wins. The pointer leads into the
    // batch and is good only until the batch changes.
    for (auto it = m_batch->crbegin(); it != m_batch->crend(); ++it)
        if (it->first == key)
            return &it->second;
    return nullptr;
}

bool SettingsStore::write(const QString &section, const QString &name, const QVariant &value)
{
    if (m_batch) {
        m_batch->emplace_back(keyOf(section, name), value);
        // True here means gathered only; commit() tells whether the file took the value.
        return true;
    }
    return change(m_iniPath, [&](QSettings &s) { s.setValue(keyOf(section, name), value); });
}

SettingsStore::Batch::Batch(SettingsStore &store)
    : m_store(store)
{
    if (!m_store.m_batch)
        m_store.m_batch = std::make_unique<std::vector<std::pair<QString, QVariant>>>();
    else
        m_done = true; // inside another batch: that one writes
}

SettingsStore::Batch::~Batch()
{
    commit();
}

bool SettingsStore::Batch::commit()
{
    // Also the answer of an inner batch, whose values still wait for the outer one.
    if (m_done)
        return true;
    m_done = true;
    // Moving the list out ends the batch, so the store writes directly again even when change()
    // fails; the gathered values are then gone and are not tried again.
    const auto values = std::move(m_store.m_batch);
    if (values->empty())
        return true;
    return change(m_store.m_iniPath, [&](QSettings &s) {
        for (const auto &[key, value] : *values)
            s.setValue(key, value);
    });
}

QString SettingsStore::readText(const QString &section, const QString &name,
                                const QString &def) const
{
    if (const QVariant *v = pending(section, name))
        return v->toString();
    return open(m_iniPath)->value(keyOf(section, name), def).toString();
}

int SettingsStore::readNumber(const QString &section, const QString &name, int def) const
{
    bool ok = false;
    const QVariant *p = pending(section, name);
    // Text that is no whole number, such as "12px", gives the default.
    const int v = (p ? *p : open(m_iniPath)->value(keyOf(section, name), def)).toInt(&ok);
    return ok ? v : def;
}

bool SettingsStore::readFlag(const QString &section, const QString &name, bool def) const
{
    const QVariant *p = pending(section, name);
    const QVariant v = p ? *p : open(m_iniPath)->value(keyOf(section, name));
    if (!v.isValid())
        return def;
    // Trimming and lower case make " Yes " true; an unknown word such as "on" gives the default.
    const QString text = v.toString().trimmed().toLower();
    if (text == u"true" || text == u"1" || text == u"yes")
        return true;
    if (text == u"false" || text == u"0" || text == u"no")
        return false;
    return def;
}

bool SettingsStore::contains(const QString &section, const QString &name) const
{
    return pending(section, name) || open(m_iniPath)->contains(keyOf(section, name));
}

bool SettingsStore::writeText(const QString &section, const QString &name, const QString &value)
{
    return write(section, name, value);
}

bool SettingsStore::writeNumber(const QString &section, const QString &name, int value)
{
    return write(section, name, value);
}

bool SettingsStore::writeFlag(const QString &section, const QString &name, bool value)
{
    return write(section, name, value);
}

bool SettingsStore::remove(const QString &section, const QString &name)
{
    // A removal is written at once; what a batch gathered for the value goes with it.
    if (m_batch)
        std::erase_if(*m_batch, [&](const auto &p) { return p.first == keyOf(section, name); });
    // Nothing to remove counts as success and leaves the file untouched.
    if (!open(m_iniPath)->contains(keyOf(section, name)))
        return true;
    return change(m_iniPath, [&](QSettings &s) { s.remove(keyOf(section, name)); });
}

QString SettingsStore::location() const
{
    return open(m_iniPath)->fileName();
}
