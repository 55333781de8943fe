#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class Hunspell;

// Spelling of the notes with Hunspell: the en_US dictionary of the data folder or of the
// system, and the user's own words in default.udt of the data folder (one word a line).
class SpellChecker
{
public:
    struct Dictionary
    {
        QString aff, dic;
        bool isFound() const { return !aff.isEmpty(); }
    };

    static QString userDictionaryName() { return QStringLiteral("default.udt"); }
    static QStringList systemFolders() { return {QStringLiteral("/usr/share/hunspell")}; }
    // A dictionary in the data folder wins over the system's, so a user can bring another.
    static Dictionary findDictionary(const QString &dataFolder,
                                     const QStringList &folders = systemFolders());

    // Loads the dictionary and the user's words; isReady() is false when Hunspell could not
    // read the dictionary.
    SpellChecker(const Dictionary &dictionary, const QString &userDictionaryPath);
    ~SpellChecker();
    SpellChecker(const SpellChecker &) = delete;
    SpellChecker &operator=(const SpellChecker &) = delete;

    bool isReady() const { return m_hunspell != nullptr; }
    bool isCorrect(const QString &word) const;
    QStringList suggestions(const QString &word) const;

    // For the rest of this check only.
    void ignoreAll(const QString &word);
    // Known from now on and written to default.udt; false when the file could not be written
    // (the word is still known for this session).
    bool addToUserDictionary(const QString &word);

    struct Word
    {
        int start = 0;
        int length = 0;
        QString text;
    };
    // The first misspelt word that starts at or after from. Words with digits and the parts
    // of web and mail addresses are not checked.
    std::optional<Word> nextMisspelling(const QString &text, int from) const;

private:
    std::string encode(const QString &word) const;
    QString decode(const std::string &bytes) const;

    std::unique_ptr<Hunspell> m_hunspell;
    bool m_utf8 = true;
    QString m_userPath;
    QSet<QString> m_ignored;
};
