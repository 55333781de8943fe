/*
 * Keeps the master password, its hint and two yes/no options in one settings section, reading them
 * afresh on each call. Checking goes through matches(), which tells an empty, an old-form and a
 * hashed value apart; enter() adds the change from the old form to a hash. New passwords go
 * through hashOf() first, and store() then takes the finished string, not the password.
 */
#include "passwords/MasterPassword.h"

#include "passwords/TVexEncryption.h"
#include "settings/SettingsStore.h"

#include <sodium.h>

namespace {

const QString kSection = QStringLiteral("Master");

bool sodiumReady()
{
    // sodium_init() returns 0 the first time, 1 when already initialised and -1 on failure. The
    // static keeps the first answer for the whole run.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

MasterPassword::Cost MasterPassword::interactive()
{
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

MasterPassword::Cost MasterPassword::minimal()
{
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

MasterPassword::MasterPassword(SettingsStore &settings, Cost cost)
    : m_settings(settings)
    , m_cost(cost)
{
}

QString MasterPassword::stored() const
{
    return m_settings.readText(kSection, QStringLiteral("Passwd"), QString());
}

QString MasterPassword::hint() const
{
    return m_settings.readText(kSection, QStringLiteral("Hint"), QString());
}

bool MasterPassword::isHash(const QString &storedForm)
{
    return storedForm.startsWith(QLatin1String("$argon2"));
}

bool MasterPassword::matches(const QString &typed) const
{
    const QString value = stored();
    // With nothing stored, only empty input matches.
    if (value.isEmpty())
        return typed.isEmpty();
    if (!isHash(value))
        return TVexEncryption::decrypt(value) == typed;
    if (!sodiumReady())
        return false;
    const QByteArray hash = value.toLatin1();
    const QByteArray password = typed.toUtf8();
    // The stored string carries its own salt and cost, so m_cost plays no part here and hashes
    // made at another cost still verify.
    return crypto_pwhash_str_verify(hash.constData(), password.constData(),
                                    static_cast<unsigned long long>(password.size()))
        == 0;
}

bool MasterPassword::enter(const QString &typed)
{
    if (!matches(typed))
        return false;
    const QString value = stored();
    if (!value.isEmpty() && !isHash(value)) {
        // The old form goes; should the settings refuse the write it still works next time.
        const QString hash = hashOf(typed);
        // An empty hash means hashing failed; writing it would remove the master password.
        if (!hash.isEmpty())
            m_settings.writeText(kSection, QStringLiteral("Passwd"), hash);
    }
    return true;
}

QString MasterPassword::hashOf(const QString &password) const
{
    if (!sodiumReady())
        return {};
    char out[crypto_pwhash_STRBYTES];
    const QByteArray bytes = password.toUtf8();
    // Each call draws a new salt, so hashing one password twice gives different strings. Compare
    // through matches(), not by text.
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          m_cost.operations, m_cost.memory)
        != 0)
        return {};
    return QString::fromLatin1(out);
}

bool MasterPassword::store(const QString &storedForm, const QString &hint)
{
    // The hint is written only once the password was.
    return m_settings.writeText(kSection, QStringLiteral("Passwd"), storedForm)
        && m_settings.writeText(kSection, QStringLiteral("Hint"), hint);
}

bool MasterPassword::promptOnStartup() const
{
    return m_settings.readFlag(kSection, QStringLiteral("Startup"), false);
}

bool MasterPassword::promptForList() const
{
    return m_settings.readFlag(kSection, QStringLiteral("PassList"), false);
}

bool MasterPassword::startupOptionShown() const
{
    return m_settings.readFlag(kSection, QStringLiteral("Startup"), true);
}

bool MasterPassword::writeOptions(bool startup, bool list)
{
    return m_settings.writeFlag(kSection, QStringLiteral("Startup"), startup)
        && m_settings.writeFlag(kSection, QStringLiteral("PassList"), list);
}
