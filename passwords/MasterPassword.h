#pragma once

#include <QString>

#include <cstddef>
#include <optional>

class SettingsStore;

// The optional master password of section "Master". It is kept as a salted slow hash
// (Argon2id); a value in the older reversible hexadecimal form is still accepted and replaced
// by a hash the next time the password is entered correctly. The object also counts the
// wrong entries of the whole run.
class MasterPassword
{
public:
    // How slow a hash is made; tests use the least the library allows.
    struct Cost
    {
        unsigned long long operations;
        std::size_t memory;
    };
    static Cost interactive();
    static Cost minimal();

    explicit MasterPassword(SettingsStore &settings, Cost cost = interactive());

    SettingsStore &settings() const { return m_settings; }
    // The stored form ("Passwd"): empty when there is no master password.
    QString stored() const;
    bool isSet() const { return !stored().isEmpty(); }
    QString hint() const;

    // Whether the typed text is the master password, exactly. A damaged old-form value
    // throws ConversionError.
    bool matches(const QString &typed) const;
    // matches(), and on success an old-form value is replaced by the hash.
    bool enter(const QString &typed);

    // The stored form of a new password; empty when the library could not make one.
    QString hashOf(const QString &password) const;
    // Writes "Passwd" and "Hint"; false when the settings could not be written.
    bool store(const QString &storedForm, const QString &hint);

    // Wrong entries in any prompt: starts at 1, raised by each, never reset.
    int failureCount() const { return m_failures; }
    void addFailure() { ++m_failures; }

    // The options: "Startup" and "PassList"; missing reads as no.
    bool promptOnStartup() const;
    bool promptForList() const;
    // What the options dialog shows: a missing "Startup" shows ticked.
    bool startupOptionShown() const;
    bool writeOptions(bool startup, bool list);

    static bool isHash(const QString &storedForm);

private:
    SettingsStore &m_settings;
    Cost m_cost;
    int m_failures = 1;
};
