/*
 * Checks text against a Hunspell dictionary and the user's own word list, and reports no mistakes
 * when no dictionary could be loaded. findDictionary gives the pair of files that the constructor
 * loads. nextMisspelling then walks the text word by word and asks isCorrect, which looks at the
 * ignored words before it asks Hunspell. ignoreAll and addToUserDictionary widen what later calls
 * accept. Words go to Hunspell through encode, in the encoding chosen when the dictionary was
 * loaded.
 */
#include "SpellChecker.h"

#include "filters/CategoryFiles.h"
#include "store/Utility.h"

#include <QFile>
#include <QFileInfo>
#include <QTextBoundaryFinder>

#include <hunspell.hxx>

namespace {

// A word needs a letter and may hold no digit or underscore: "don't" is checked, "x2" and "..."
// are not.
bool isCheckedWord(QStringView word)
{
    bool letter = false;
    for (QChar c : word) {
        if (c.isDigit() || c == u'_')
            return false;
        letter = letter || c.isLetter();
    }
    return letter;
}

// Web and mail addresses are not words: a run without blanks that holds '@', '/', or a full
// stop with a letter on both sides.
bool isInAddress(const QString &text, qsizetype start, qsizetype end)
{
    // Widen the word to the whole run between blanks, since the mark that makes it an address can
    // lie outside the word itself.
    while (start > 0 && !text[start - 1].isSpace())
        --start;
    while (end < text.size() && !text[end].isSpace())
        ++end;
    for (qsizetype i = start; i < end; ++i) {
        const QChar c = text[i];
        if (c == u'@' || c == u'/')
            return true;
        // A full stop at either end of the run is plain punctuation: "notes.txt" counts as an
        // address, "done." does not. The bounds tests come first so that both neighbours can be
        // read.
        if (c == u'.' && i > start && i + 1 < end && text[i - 1].isLetterOrNumber()
            && text[i + 1].isLetterOrNumber())
            return true;
    }
    return false;
}

} // namespace

SpellChecker::Dictionary SpellChecker::findDictionary(const QString &dataFolder,
                                                      const QStringList &folders)
{
    QStringList candidates {dataFolder};
    candidates += folders;
    for (const QString &folder : std::as_const(candidates)) {
        if (folder.isEmpty())
            continue;
        const QString aff = pathJoin(folder, QStringLiteral("en_US.aff"));
        const QString dic = pathJoin(folder, QStringLiteral("en_US.dic"));
        // Hunspell needs both files, so a folder with only one of them is passed over.
        if (QFileInfo(aff).isFile() && QFileInfo(dic).isFile())
            return {aff, dic};
    }
    return {};
}

SpellChecker::SpellChecker(const Dictionary &dictionary, const QString &userDictionaryPath)
    : m_userPath(userDictionaryPath)
{
    // Hunspell takes a dictionary it cannot open for an empty one, so look first.
    if (!dictionary.isFound() || !QFileInfo(dictionary.aff).isReadable()
        || !QFileInfo(dictionary.dic).isReadable())
        return;
    const QByteArray aff = QFile::encodeName(dictionary.aff);
    const QByteArray dic = QFile::encodeName(dictionary.dic);
    auto hunspell = std::make_unique<Hunspell>(aff.constData(), dic.constData());
    // The encoding must be known before the first add() below, because encode() depends on it.
    m_utf8 = QString::fromStdString(hunspell->get_dict_encoding())
                 .compare(QLatin1String("UTF-8"), Qt::CaseInsensitive)
        == 0;
    m_hunspell = std::move(hunspell);
    if (const auto words = CategoryFiles::read(m_userPath)) {
        for (const QString &w : *words) {
            const QString word = w.trimmed();
            if (!word.isEmpty())
                m_hunspell->add(encode(word));
        }
    }
}

// Defined here, where Hunspell is a complete type, because the unique_ptr has to delete it.
SpellChecker::~SpellChecker() = default;

std::string SpellChecker::encode(const QString &word) const
{
    const QByteArray bytes = m_utf8 ? word.toUtf8() : word.toLatin1();
    return bytes.toStdString();
}

QString SpellChecker::decode(const std::string &bytes) const
{
    return m_utf8 ? QString::fromStdString(bytes)
                  : QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

bool SpellChecker::isCorrect(const QString &word) const
{
    // Without a dictionary every word passes. Ignored words match exactly, case included.
    if (!m_hunspell || m_ignored.contains(word))
        return true;
    return m_hunspell->spell(encode(word));
}

QStringList SpellChecker::suggestions(const QString &word) const
{
    QStringList out;
    if (!m_hunspell)
        return out;
    for (const std::string &s : m_hunspell->suggest(encode(word)))
        out << decode(s);
    return out;
}

void SpellChecker::ignoreAll(const QString &word)
{
    m_ignored.insert(word);
}

bool SpellChecker::addToUserDictionary(const QString &word)
{
    const QString w = word.trimmed();
    if (w.isEmpty())
        return true;
    // This comes before the file work, whose early returns would otherwise skip it.
    if (m_hunspell)
        m_hunspell->add(encode(w));
    const std::optional<QStringList> read = CategoryFiles::read(m_userPath);
    // A dictionary that exists but cannot be read is not replaced by the one new word.
    if (!read && QFileInfo::exists(m_userPath))
        return false;
    // A file that does not exist yet counts as an empty list.
    QStringList words = read.value_or(QStringList());
    if (words.contains(w))
        return true;
    words << w;
    return CategoryFiles::write(m_userPath, words);
}

std::optional<SpellChecker::Word> SpellChecker::nextMisspelling(const QString &text, int from) const
{
    if (!m_hunspell)
        return std::nullopt;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    finder.setPosition(std::max(0, from));
    // From the middle of a word, go back to its start so that the boundaries stay in step; the
    // start >= from test below then drops that word. With "teh cat" and from 1 the walk begins at
    // 0, skips "teh" and goes on to "cat" at 4.
    if (!finder.isAtBoundary())
        finder.toPreviousBoundary();
    qsizetype start = finder.position();
    while (start >= 0 && start < text.size()) {
        const qsizetype end = finder.toNextBoundary();
        if (end < 0)
            break;
        // The finder also stops after blanks and punctuation; EndOfItem marks the stops that end a
        // word.
        const bool endsWord = finder.boundaryReasons() & QTextBoundaryFinder::EndOfItem;
        const QStringView word = QStringView(text).mid(start, end - start);
        if (endsWord && start >= from && isCheckedWord(word) && !isInAddress(text, start, end)
            && !isCorrect(word.toString()))
            return Word {static_cast<int>(start), static_cast<int>(word.size()), word.toString()};
        start = end;
    }
    return std::nullopt;
}
