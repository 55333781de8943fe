/*
 * Exercises the password list from its table to its file and back, then the views on it and the
 * master password. Saving turns the table into lines of text, enciphers them in zero-padded blocks
 * and replaces the file; loading reverses this and keeps what it read before the first bad line.
 * Cells are addressed as column, then row, and row 0 holds the column titles, so entries start at
 * row 1. Most tests begin with the same two-entry sample and work in a temporary folder. The
 * master password tests share one settings file through a fixture.
 */
#include "passwords/PasswordList.h"
#include "passwords/MasterPassword.h"
#include "passwords/PasswordListModel.h"
#include "passwords/TVexEncryption.h"
#include "settings/SettingsStore.h"

#include "FileSizeLimit.h"
#include "TempFolder.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Builds a list with two entries. The first fills all six columns, including a note with a line
// break; the second has no note, date or user ID, which the link tests rely on.
PasswordList sample()
{
    PasswordList list;
    GridTable &t = list.table();
    t.setRowCount(3);
    const QStringList a {QStringLiteral("Bank"),           QStringLiteral("https://bank.example"),
                         QStringLiteral("s3cret"),         QStringLiteral("first\r\nsecond"),
                         QStringLiteral("1/2/2005 12:00"), QStringLiteral("me")};
    const QStringList b {
        QStringLiteral("Mail"), QStringLiteral("mail.example"), QStringLiteral("pw"), {}, {}, {}};
    for (int c = 0; c < 6; ++c) {
        t.setCell(c, 1, a[c]);
        t.setCell(c, 2, b[c]);
    }
    return list;
}

// Returns the nine permission bits, or -1 when the file cannot be examined, a value no real mode
// can equal.
int modeOf(const QString &path)
{
    // Defines a zeroed variable, not a new type. The word struct is needed because stat is also
    // the name of the function called below.
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

} // namespace

TEST(PasswordListTest, SavesEncipheredAndReadsBack)
{
    TempFolder dir;
    const QString path = dir.file(PasswordList::fileName());
    const PasswordList list = sample();
    QString error;
    ASSERT_TRUE(list.save(path, &error)) << error.toStdString();

    const QByteArray plain = PasswordList::plainText(list.table());
    // The file is the enciphered text and nothing more, with no header; its size is the text's,
    // rounded up to 16.
    EXPECT_EQ(QFileInfo(path).size(), (plain.size() + 15) / 16 * 16);
    EXPECT_FALSE(dir.read(PasswordList::fileName()).contains("s3cret"));
    // The note's CR LF travel as TAB and backspace.
    EXPECT_TRUE(plain.contains("3,1,first\t\bsecond\r\n"));

    PasswordList back;
    EXPECT_EQ(back.load(path), PasswordList::Load::Whole);
    EXPECT_EQ(back.table(), list.table());
    EXPECT_EQ(back.table().cell(3, 1), QStringLiteral("first\r\nsecond"));
}

TEST(PasswordListTest, ATextOfWholeBlocksGetsNoPadding)
{
    PasswordList list;
    // Grow the description until the text form is a whole number of blocks.
    QString text = QStringLiteral("x");
    // The first pass fills the cell and each later one lengthens the text by one byte, so a
    // multiple of 16 turns up within 16 passes.
    while (PasswordList::plainText(list.table()).size() % 16 != 0) {
        list.table().setCell(0, 1, text);
        text += u'x';
    }
    const QByteArray plain = PasswordList::plainText(list.table());
    EXPECT_EQ(list.fileBytes().size(), plain.size());
}

TEST(PasswordListTest, FilesAreForTheOwnerOnly)
{
    TempFolder dir;
    const QString path = dir.file(PasswordList::fileName());
    // The error pointer is optional; null means the caller does not want the reason.
    ASSERT_TRUE(sample().save(path, nullptr));
    EXPECT_EQ(modeOf(path), 0600);
    // An older file that others could read is replaced by one they cannot.
    ::chmod(QFile::encodeName(path).constData(), 0644);
    // Saving again must reset the mode as well as the contents, so the 0644 set above may not
    // survive.
    ASSERT_TRUE(sample().save(path, nullptr));
    EXPECT_EQ(modeOf(path), 0600);
}

TEST(PasswordListTest, AFailedSaveKeepsTheOldFileAndSaysWhy)
{
    TempFolder dir;
    const QString path = dir.file(PasswordList::fileName());
    ASSERT_TRUE(sample().save(path, nullptr));
    const QByteArray before = dir.read(PasswordList::fileName());
    PasswordList big;
    // 5000 characters take the file well past the 1024 bytes allowed below, so the write has to
    // fail partway.
    big.table().setCell(3, 1, QString(5000, u'x'));
    QString error;
    bool saved = true;
    {
        // The limit applies to the whole process, so it lives in its own block and is lifted
        // before the checks read files or report failures. The first save has to come before it.
        const FileSizeLimit limit(1024);
        saved = big.save(path, &error);
    }
    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(dir.read(PasswordList::fileName()), before);
    // The old file is the only one left, so the failed attempt leaves no partial or temporary file
    // behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {PasswordList::fileName()});
}

TEST(PasswordListTest, ADamagedFileLoadsWhatComesBeforeTheDamage)
{
    TempFolder dir;
    const QString path = dir.file(PasswordList::fileName());
    QByteArray plain = PasswordList::plainText(sample().table());
    // Damage the line of the second entry's description.
    plain.replace("0,2,Mail", "zz,2,Mail");
    dir.write(PasswordList::fileName(), PasswordList::encipher(plain));

    PasswordList list;
    // Gives the list more rows and a leftover cell, to show that loading replaces the old contents
    // instead of merging into them.
    list.table().setRowCount(5);
    list.table().setCell(0, 4, QStringLiteral("stale"));
    EXPECT_EQ(list.load(path), PasswordList::Load::Damaged);
    // The size line comes before the damage, so the table already has its three rows when reading
    // stops.
    EXPECT_EQ(list.table().rowCount(), 3);
    // Cells are written row by row, so all of row 1 precedes the damaged line for column 0 of row
    // 2. That cell and those after it stay empty.
    EXPECT_EQ(list.table().cell(5, 1), QStringLiteral("me")); // before the damage
    EXPECT_TRUE(list.table().cell(0, 2).isEmpty());
    EXPECT_TRUE(list.table().cell(1, 2).isEmpty()); // after it
}

TEST(PasswordListTest, AFileOfAnotherKeyReadsAsNothing)
{
    TempFolder dir;
    const QString path = dir.file(PasswordList::fileName());
    // Bytes that decipher to noise with our key.
    QByteArray noise;
    // 160 bytes are ten whole blocks, so the length gives no hint and the damage shows only in the
    // deciphered text.
    for (int i = 0; i < 160; ++i)
        noise.append(static_cast<char>(i * 37 + 11));
    dir.write(PasswordList::fileName(), noise);
    PasswordList list = sample();
    EXPECT_EQ(list.load(path), PasswordList::Load::Damaged);
    // The titles remain while the entries held before are emptied, so a failed read leaves a
    // usable blank list, not the previous one.
    EXPECT_EQ(list.table().cell(0, 0), QStringLiteral("Description"));
    EXPECT_TRUE(list.table().cell(0, 1).isEmpty());
    EXPECT_EQ(dir.read(PasswordList::fileName()), noise); // reading leaves it alone

    PasswordList none = sample();
    EXPECT_EQ(none.load(dir.file(QStringLiteral("missing.grd"))), PasswordList::Load::NoFile);
    // A missing file is different from a damaged one: the list keeps what it had.
    EXPECT_EQ(none.table(), sample().table());
}

TEST(PasswordListTest, ASizeLineAskingForTooMuchIsDamage)
{
    GridTable t(6, 2);
    // The size line gives columns, then rows. These three ask for too many rows, too many of both,
    // and too many columns.
    EXPECT_FALSE(PasswordList::readPlainText("6,999999999\r\n0,1,x\r\n", t));
    EXPECT_FALSE(PasswordList::readPlainText("60000,60000\r\n", t));
    EXPECT_FALSE(PasswordList::readPlainText("300,2\r\n", t));
    // The refused sizes were not applied to the table, which still has its two rows.
    EXPECT_EQ(t.rowCount(), 2);
    // A good text with a width line, a cell containing a comma, and zero bytes as padding. Reading
    // ends at the first zero, so the junk after it is no damage.
    EXPECT_TRUE(PasswordList::readPlainText(
        QByteArray("2,2\r\ncw 0,5\r\n1,1,a,b\r\n") + QByteArray(7, '\0') + "junk", t));
    EXPECT_EQ(t.cell(1, 1), QStringLiteral("a,b")); // only the first two commas separate
    EXPECT_EQ(t.columnWidth(0), 5);
}

TEST(PasswordListTest, RowsAreAddedAndTheLastEntryIsEmptiedNotRemoved)
{
    PasswordList list;
    // A new list has the title row and one empty entry. Inserting at 1 pushes that entry down and
    // returns the row of the new one.
    const int row = list.insertRow(1, QDateTime(QDate(2005, 1, 2), QTime(9, 5)));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(list.table().rowCount(), 3);
    // The date column is looked up by its title, not by a fixed number.
    EXPECT_FALSE(list.table().cell(list.columnOf(PasswordList::dateAddedTitle()), 1).isEmpty());
    list.deleteRow(1);
    EXPECT_EQ(list.table().rowCount(), 2);
    list.table().setCell(0, 1, QStringLiteral("only"));
    // Row 1 is now the only entry, so it is cleared and the count stays at 2; the table always
    // keeps a row to type in.
    list.deleteRow(1);
    EXPECT_EQ(list.table().rowCount(), 2);
    EXPECT_TRUE(list.table().isRowEmpty(1));
}

TEST(PasswordListTest, ALinkCopiesTheUserIdOrElseThePassword)
{
    PasswordList list = sample();
    // With a user ID, that goes to the clipboard and the password is handed back separately for
    // pasting next.
    const PasswordList::LinkAction withUser = list.linkClicked(1);
    EXPECT_EQ(withUser.clipboard, QStringLiteral("me"));
    EXPECT_EQ(withUser.password, QStringLiteral("s3cret"));
    const PasswordList::LinkAction withoutUser = list.linkClicked(2);
    // Without a user ID the password itself takes the clipboard.
    EXPECT_EQ(withoutUser.clipboard, QStringLiteral("pw"));
    EXPECT_TRUE(withoutUser.password.isEmpty()); // no paste companion without a user ID

    // Found by title even after the columns changed places.
    GridTable &t = list.table();
    // Swaps columns 0 and 5 in every row. Starting at row 0 matters, because the titles must move
    // with their cells for the lookup to find them.
    for (int r = 0; r < t.rowCount(); ++r) {
        const QString user = t.cell(5, r);
        t.setCell(5, r, t.cell(0, r));
        t.setCell(0, r, user);
    }
    EXPECT_EQ(list.linkClicked(1).clipboard, QStringLiteral("me"));
}

TEST(PasswordListTest, OnlyWebAndMailAddressesAreLinks)
{
    struct Case
    {
        const char *cell, *target;
    };
    const Case cases[] = {
        {"https://bank.example/login", "https://bank.example/login"},
        {"www.example.com", "http://www.example.com"},
        {"mailto:me@example.com", "mailto:me@example.com"},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"two words", ""},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PasswordList::linkTarget(QLatin1String(c.cell)), QLatin1String(c.target))
            << c.cell;
    PasswordList list = sample();
    // A cell with markup characters must come out escaped, so it shows as typed and cannot be
    // confused with the bold tags around the titles.
    list.table().setCell(0, 2, QStringLiteral("<b>&"));
    const QString html = list.toHtml();
    EXPECT_TRUE(html.contains(QStringLiteral("<b>Description</b>")));
    EXPECT_TRUE(
        html.contains(QStringLiteral("<a href=\"https://bank.example\">https://bank.example</a>")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;&amp;")));
    EXPECT_TRUE(html.contains(QStringLiteral("s3cret")));
}

TEST(PasswordListTest, TheModelEditsTheListAndKeepsLineBreaks)
{
    PasswordList list = sample();
    // The model works on the list itself, not on a copy, as the checks on list.table() below show.
    // The list therefore has to outlive the model.
    PasswordListModel model(list);
    // Watches the model during all the calls below and aborts the program if it breaks the item
    // model rules.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    int edits = 0;
    QObject::connect(&model, &PasswordListModel::edited, [&edits] { ++edits; });
    // Model row 0 is table row 1, since the titles become the header. The view gets plain LF where
    // the table stores CR LF.
    EXPECT_EQ(model.data(model.index(0, 3)).toString(), QStringLiteral("first\nsecond"));
    EXPECT_TRUE(model.setData(model.index(1, 3), QStringLiteral("a\nb")));
    // Writing goes the other way: model row 1 lands in table row 2, and LF becomes CR LF again.
    EXPECT_EQ(list.table().cell(3, 2), QStringLiteral("a\r\nb"));
    EXPECT_EQ(edits, 1);
    EXPECT_TRUE(model.setData(model.index(1, 3), QStringLiteral("a\nb")));
    EXPECT_EQ(edits, 1); // the same text again changes nothing
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Password"));
}

// The members are built in the order declared, and each needs the one before: the folder holds the
// settings file, and the master password reads and writes it. Reordering them would break the
// construction.
class MasterPasswordTest : public ::testing::Test
{
protected:
    TempFolder dir;
    SettingsStore settings {dir.file(QStringLiteral("settings.ini"))};
    MasterPassword master {settings, MasterPassword::minimal()};
};

TEST_F(MasterPasswordTest, KeepsASaltedHashNotThePassword)
{
    EXPECT_FALSE(master.isSet());
    // With no password set, empty text matches, so nobody is locked out.
    EXPECT_TRUE(master.matches(QString()));
    const QString hash = master.hashOf(QStringLiteral("open, sesame"));
    ASSERT_TRUE(MasterPassword::isHash(hash));
    // Two hashes of one password differ, so a check must go through matches and not compare
    // hashes.
    EXPECT_NE(hash, master.hashOf(QStringLiteral("open, sesame"))); // salted
    ASSERT_TRUE(master.store(hash, QStringLiteral("the cave")));
    EXPECT_EQ(master.stored(), hash); // the settings file keeps the text whole
    EXPECT_FALSE(dir.read(QStringLiteral("settings.ini")).contains("sesame"));
    EXPECT_TRUE(master.matches(QStringLiteral("open, sesame")));
    // Spaces count: the entry is not trimmed before it is compared.
    EXPECT_FALSE(master.matches(QStringLiteral("open, sesame ")));
    // Empty text stops matching once a password is stored.
    EXPECT_FALSE(master.matches(QString()));
    EXPECT_EQ(master.hint(), QStringLiteral("the cave"));
}

TEST_F(MasterPasswordTest, AnOldHexadecimalValueIsAcceptedAndUpgraded)
{
    // Puts the older form in place directly: the password as hexadecimal digits instead of a hash.
    settings.writeText(QStringLiteral("Master"), QStringLiteral("Passwd"),
                       TVexEncryption::encrypt(QStringLiteral("old")));
    EXPECT_FALSE(master.enter(QStringLiteral("wrong")));
    EXPECT_FALSE(MasterPassword::isHash(master.stored())); // a wrong entry changes nothing
    // The right entry both succeeds and replaces the digits with a hash, after which the same
    // password still matches.
    EXPECT_TRUE(master.enter(QStringLiteral("old")));
    EXPECT_TRUE(MasterPassword::isHash(master.stored()));
    EXPECT_TRUE(master.matches(QStringLiteral("old")));

    // This is not a hash, so it is read as the older digits. 5A is valid but XY is not, and the
    // caller gets an exception instead of a plain false.
    settings.writeText(QStringLiteral("Master"), QStringLiteral("Passwd"), QStringLiteral("5AXY"));
    EXPECT_THROW(master.matches(QStringLiteral("old")), ConversionError);
}

TEST_F(MasterPasswordTest, OptionsReadMissingAsNoButShowStartupTicked)
{
    EXPECT_FALSE(master.promptOnStartup());
    EXPECT_FALSE(master.promptForList());
    // Nothing has been written yet. The stored answer reads as no, yet the option is offered
    // ticked until the user has chosen.
    EXPECT_TRUE(master.startupOptionShown());
    // The startup choice comes first and the list choice second. Once written, the stored no
    // replaces the ticked default.
    ASSERT_TRUE(master.writeOptions(false, true));
    EXPECT_FALSE(master.startupOptionShown());
    EXPECT_TRUE(master.promptForList());
}
