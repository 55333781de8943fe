#include "SettingsStore.h"

#include <QSettings>
#include <QVariant>

#include <memory>

namespace {

std::unique_ptr<QSettings> open(const QString &iniPath)
{
    if (iniPath.isEmpty())
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                           QString::fromLatin1(SettingsStore::kOrganization),
                                           QString::fromLatin1(SettingsStore::kApplication));
    return std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
}

QString keyOf(const QString &section, const QString &name)
{
    return section.isEmpty() ? name : section + u'/' + name;
}

bool write(const QString &iniPath, const QString &key, const QVariant &value)
{
    auto s = open(iniPath);
    s->setValue(key, value);
    s->sync();
    return s->status() == QSettings::NoError;
}

} // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(const QString &iniPath)
    : m_iniPath(iniPath)
{}

QString SettingsStore::readText(const QString &section, const QString &name,
                                const QString &def) const
{
    return open(m_iniPath)->value(keyOf(section, name), def).toString();
}

int SettingsStore::readNumber(const QString &section, const QString &name, int def) const
{
    bool ok = false;
    const int v = open(m_iniPath)->value(keyOf(section, name), def).toInt(&ok);
    return ok ? v : def;
}

bool SettingsStore::readFlag(const QString &section, const QString &name, bool def) const
{
    const QVariant v = open(m_iniPath)->value(keyOf(section, name));
    if (!v.isValid())
        return def;
    const QString text = v.toString().trimmed().toLower();
    if (text == u"true" || text == u"1" || text == u"yes")
        return true;
    if (text == u"false" || text == u"0" || text == u"no")
        return false;
    return def;
}

bool SettingsStore::contains(const QString &section, const QString &name) const
{
    return open(m_iniPath)->contains(keyOf(section, name));
}

bool SettingsStore::writeText(const QString &section, const QString &name, const QString &value)
{
    return write(m_iniPath, keyOf(section, name), value);
}

bool SettingsStore::writeNumber(const QString &section, const QString &name, int value)
{
    return write(m_iniPath, keyOf(section, name), value);
}

bool SettingsStore::writeFlag(const QString &section, const QString &name, bool value)
{
    return write(m_iniPath, keyOf(section, name), value);
}

bool SettingsStore::remove(const QString &section, const QString &name)
{
    auto s = open(m_iniPath);
    s->remove(keyOf(section, name));
    s->sync();
    return s->status() == QSettings::NoError;
}

QString SettingsStore::location() const
{
    return open(m_iniPath)->fileName();
}
