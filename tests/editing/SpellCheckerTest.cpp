/*
 * Checks spelling with an installed en_US dictionary and a user dictionary in a temporary folder.
 * The dictionary is looked up first and handed to the checker with the user file's path; a text is
 * then walked by calling nextMisspelling with a growing offset. Words are let through by ignoreAll
 * or by adding them to the user file, which a later checker reads.
 */
#include "editing/SpellChecker.h"

#include "TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QStringList misspelt(const SpellChecker &checker, const QString &text)
{
    QStringList words;
    int from = 0;
    while (const auto w = checker.nextMisspelling(text, from)) {
        EXPECT_EQ(text.mid(w->start, w->length), w->text);
        words << w->text;
        // The search goes on behind the word; from its start the same word would be found again
        // and the loop would not end.
        from = w->start + w->length;
    }
    return words;
}

// Skips its tests where no dictionary is found; a skip in SetUp keeps the test body from running.
class SpellCheckerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!SpellChecker::findDictionary(data.path()).isFound())
            GTEST_SKIP() << "no en_US dictionary installed";
    }
    QString userFile() const { return data.file(SpellChecker::userDictionaryName()); }
    TempFolder data;
};

} // namespace

TEST_F(SpellCheckerTest, FindsMisspeltWordsInOrderAndSkipsNumbersAndAddresses)
{
    SpellChecker checker(SpellChecker::findDictionary(data.path()), userFile());
    ASSERT_TRUE(checker.isReady());
    const QString text
        = u"Meet Zorblax tomorow, don't be late.\nRoom 12b at www.exmple.com, mail jo@exmple.com"_s;
    // "12b" is passed over for its digit, and "exmple" is not reported because it stands inside
    // addresses.
    EXPECT_EQ(misspelt(checker, text), (QStringList {u"Zorblax"_s, u"tomorow"_s}));
    // Starting inside a word skips it.
    EXPECT_EQ(checker.nextMisspelling(text, 7)->text, u"tomorow"_s);
    EXPECT_TRUE(checker.suggestions(u"tomorow"_s).contains(u"tomorrow"_s));
    checker.ignoreAll(u"tomorow"_s);
    EXPECT_EQ(misspelt(checker, text), QStringList {u"Zorblax"_s});
}

TEST_F(SpellCheckerTest, AddedWordsGoToTheUserDictionaryAndAreKnownNextTime)
{
    // The blank line is kept when a word is appended.
    data.write(SpellChecker::userDictionaryName(), "Quillon\r\n\r\n");
    {
        SpellChecker checker(SpellChecker::findDictionary(data.path()), userFile());
        EXPECT_TRUE(checker.isCorrect(u"Quillon"_s));
        EXPECT_FALSE(checker.isCorrect(u"Zorblax"_s));
        EXPECT_TRUE(checker.addToUserDictionary(u"Zorblax"_s));
        EXPECT_TRUE(checker.isCorrect(u"Zorblax"_s));
        EXPECT_TRUE(checker.addToUserDictionary(u"Zorblax"_s)); // not written twice
    }
    EXPECT_EQ(data.read(SpellChecker::userDictionaryName()), "Quillon\r\n\r\nZorblax\r\n");
    // This checker is made after the first one is gone, so it can know "Zorblax" only from the
    // file.
    SpellChecker again(SpellChecker::findDictionary(data.path()), userFile());
    EXPECT_TRUE(again.isCorrect(u"Zorblax"_s));
}

TEST_F(SpellCheckerTest, ADictionaryInTheDataFolderWinsAndNoneMeansNoChecker)
{
    const SpellChecker::Dictionary system = SpellChecker::findDictionary(data.path());
    // The affix rules are borrowed from the installed dictionary, while the word list holds just
    // two words, which shows whose list is in use.
    ASSERT_TRUE(QFile::copy(system.aff, data.file(u"en_US.aff"_s)));
    data.write(u"en_US.dic"_s, "2\nzorblax\nhello\n");
    const SpellChecker::Dictionary own = SpellChecker::findDictionary(data.path());
    EXPECT_EQ(own.dic, data.file(u"en_US.dic"_s));
    SpellChecker checker(own, userFile());
    EXPECT_TRUE(checker.isCorrect(u"zorblax"_s));
    EXPECT_FALSE(checker.isCorrect(u"tomorrow"_s));

    TempFolder empty;
    // Passing the search folders explicitly keeps the installed dictionary from being found.
    const auto none = SpellChecker::findDictionary(empty.path(), {empty.path()});
    EXPECT_FALSE(none.isFound());
    SpellChecker nothing(none, empty.file(u"default.udt"_s));
    EXPECT_FALSE(nothing.isReady());
    // Without a dictionary nothing is reported, rather than every word.
    EXPECT_FALSE(nothing.nextMisspelling(u"Zorblax"_s, 0).has_value());
}
