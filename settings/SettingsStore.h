#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

// The per-user settings: sections of named text, number and flag values. Every call opens
// the store, reads or writes, and closes it again, so nothing is held open between calls and
// a write is on disk when the call returns. An empty section names a value directly under
// the root.
class SettingsStore
{
public:
    // The INI file under the user's configuration folder (XDG_CONFIG_HOME).
    SettingsStore();
    // A store in a file of its own, for tests and tools.
    explicit SettingsStore(const QString &iniPath);

    QString readText(const QString &section, const QString &name, const QString &def) const;
    int readNumber(const QString &section, const QString &name, int def) const;
    bool readFlag(const QString &section, const QString &name, bool def) const;
    bool contains(const QString &section, const QString &name) const;

    // False when the value could not be written; the file then stays as it was.
    bool writeText(const QString &section, const QString &name, const QString &value);
    bool writeNumber(const QString &section, const QString &name, int value);
    bool writeFlag(const QString &section, const QString &name, bool value);
    bool remove(const QString &section, const QString &name);

    // Where the values live, for messages that must name it.
    QString location() const;

    // While a batch lives, writes are gathered (and read back as written) and put in the file
    // together by commit(): a group of values costs one replacement of the file, not one each.
    // A batch ended without commit() writes what it gathered all the same.
    class Batch
    {
    public:
        explicit Batch(SettingsStore &store);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;
        // False when the values could not be written; the file then stays as it was.
        bool commit();

    private:
        SettingsStore &m_store;
        bool m_done = false;
    };

    static constexpr const char *kOrganization = "Quillon Corporation";
    static constexpr const char *kApplication = "Task";

private:
    bool write(const QString &section, const QString &name, const QVariant &value);
    const QVariant *pending(const QString &section, const QString &name) const;

    QString m_iniPath;
    // The open batch's values, in the order written.
    std::unique_ptr<std::vector<std::pair<QString, QVariant>>> m_batch;
};
