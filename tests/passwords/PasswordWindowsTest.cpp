/*
 * Drives the password dialogs and the password list window as a user would, by typing into fields
 * and calling accept, reject or the button methods, then checks what reached the settings, files,
 * prompts, clipboard and desktop. The base fixture holds one settings file and one MasterPassword
 * for the whole test, so a later window meets what an earlier one left behind. A command that
 * opens a dialog modally does not return until the dialog ends, so the callback that works the
 * dialog is registered with whenModal before the command is called. The derived fixture first
 * saves a list of two entries for the window to load.
 */
#include "mainwindow/PartWindows.h"
#include "mainwindow/TfrmMain.h"
#include "passwords/MasterPassword.h"
#include "passwords/PasswordCommands.h"
#include "passwords/PasswordDelegate.h"
#include "passwords/PasswordField.h"
#include "passwords/TVexEncryption.h"
#include "passwords/TfrmGetPassword.h"
#include "passwords/TfrmNewPassword.h"
#include "passwords/TfrmPasswordOptions.h"
#include "passwords/TfrmPasswords.h"
#include "settings/SettingsStore.h"

#include "DialogDriver.h"
#include "FileSizeLimit.h"
#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "TestDoubles.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Settings section of the master password. Tests write to it directly when they need a state that
// store() would not produce.
const QString kMaster = QStringLiteral("Master");

// The order of the members matters, as C++ initialises them as declared: settings needs the path
// of data, context is built from the doubles and folders above it, and master works on settings.
// Destruction runs the other way round.
class PasswordWindows : public ::testing::Test
{
protected:
    TempFolder data, program;
    ScriptedPrompts prompts;
    RecordingSound sound;
    FixedClock clock;
    RecordingDesktop desktop;
    SettingsStore settings {data.file(QStringLiteral("settings.ini"))};
    RecordingPrinter printer;
    AppContext context {prompts,  sound,   clock,       desktop,
                        settings, printer, data.path(), program.path()};
    MasterPassword master {settings, MasterPassword::minimal()};

    // Stores the hash, not the plain text, just as the password change does. ASSERT_TRUE leaves
    // this helper alone when it fails; the calling test goes on.
    void setPassword(const QString &password, const QString &hint = {})
    {
        ASSERT_TRUE(master.store(master.hashOf(password), hint));
    }
    // Clears the field first because key clicks add to the text already there. Sending keys rather
    // than calling setText lets the field handle each typed character, which the lower-case test
    // depends on.
    static void type(QLineEdit *field, const QString &text)
    {
        field->clear();
        QTest::keyClicks(field, text);
    }
};

// The count of wrong entries must outlive the dialog object: two misses in the first prompt and
// one in the second make three, so the second prompt closes at its very first miss.
TEST_F(PasswordWindows, TheThirdWrongEntryOfTheRunClosesThePrompt)
{
    setPassword(QStringLiteral("abc"), QStringLiteral("letters"));
    {
        TfrmGetPassword prompt(master, prompts);
        EXPECT_EQ(prompt.lblHint()->text(), QStringLiteral("letters"));
        prompt.show();
        for (int i = 0; i < 2; ++i) {
            type(prompt.edPassword(), QStringLiteral("nope"));
            prompt.accept();
            EXPECT_TRUE(prompt.isVisible());
            EXPECT_TRUE(prompt.edPassword()->text().isEmpty());
        }
        // Leaves the first prompt by cancelling, so that the count stands at two when the next
        // prompt opens.
        prompt.reject();
    }
    EXPECT_EQ(prompts.texts(QStringLiteral("error")),
              QStringList(2, QStringLiteral("Invalid password")));
    TfrmGetPassword later(master, prompts);
    later.show();
    type(later.edPassword(), QStringLiteral("still wrong"));
    later.accept();
    EXPECT_FALSE(later.isVisible());
    // Closing after the third miss has to count as a refusal, since a caller goes by the result
    // and not by the visibility.
    EXPECT_EQ(later.result(), QDialog::Rejected);
}

TEST_F(PasswordWindows, CapitalsAreTypedAsLowerCase)
{
    setPassword(QStringLiteral("abc"));
    TfrmGetPassword prompt(master, prompts);
    prompt.show();
    // The stored password is "abc", so the prompt can accept "ABC" just because the field has
    // turned it into lower case. The echo mode hides the characters on screen alone; text() still
    // gives the real ones.
    type(prompt.edPassword(), QStringLiteral("ABC"));
    EXPECT_EQ(prompt.edPassword()->text(), QStringLiteral("abc"));
    EXPECT_EQ(prompt.edPassword()->echoMode(), QLineEdit::Password);
    prompt.accept();
    EXPECT_EQ(prompt.result(), QDialog::Accepted);
}

TEST_F(PasswordWindows, AnOldHexadecimalPasswordPassesThePromptAndBecomesAHash)
{
    // Bypasses store() and puts the older, reversible form straight into the settings, so the
    // prompt meets a value that is not a hash.
    settings.writeText(kMaster, QStringLiteral("Passwd"),
                       TVexEncryption::encrypt(QStringLiteral("old")));
    TfrmGetPassword prompt(master, prompts);
    prompt.show();
    type(prompt.edPassword(), QStringLiteral("old"));
    prompt.accept();
    EXPECT_EQ(prompt.result(), QDialog::Accepted);
    // The successful entry is the moment of conversion: the prompt then knows the plain text from
    // which a hash can be made.
    EXPECT_TRUE(MasterPassword::isHash(master.stored()));
}

// Walks through original, new and repeated entry, with one mistake at the first and one at the
// last. Each accept() moves one step on or reports an error and falls back; the dialog ends only
// when the repeated entry agrees.
TEST_F(PasswordWindows, ChangingThePasswordTakesThreeSteps)
{
    setPassword(QStringLiteral("old"), QStringLiteral("old hint"));
    TfrmNewPassword dialog(master, master.hint(), prompts);
    dialog.show();
    EXPECT_EQ(dialog.step(), TfrmNewPassword::Step::Original);
    EXPECT_FALSE(dialog.lblNote()->isVisible());
    type(dialog.edPassword(), QStringLiteral("bad"));
    dialog.accept();
    EXPECT_EQ(prompts.last(), QStringLiteral("Invalid original password.  Try again."));
    EXPECT_EQ(dialog.step(), TfrmNewPassword::Step::Original);
    type(dialog.edPassword(), QStringLiteral("old"));
    dialog.accept();
    EXPECT_EQ(dialog.step(), TfrmNewPassword::Step::New);
    EXPECT_EQ(dialog.lblPrompt()->text(), QStringLiteral("Type in your new password"));
    EXPECT_TRUE(dialog.lblNote()->isVisible());

    // The first new entry is merely remembered. The changed label shows that the dialog now waits
    // for the repetition.
    type(dialog.edPassword(), QStringLiteral("one"));
    dialog.accept();
    EXPECT_EQ(dialog.lblPrompt()->text(), QStringLiteral("Type it in again"));
    type(dialog.edPassword(), QStringLiteral("two"));
    dialog.accept();
    EXPECT_EQ(prompts.last(), QStringLiteral("Passwords did not match.  Try again."));
    // A mismatch returns to the new password and not to the original one, so both new entries have
    // to be typed again but the old password does not.
    EXPECT_EQ(dialog.step(), TfrmNewPassword::Step::New);

    // Blanks around an entry do not count in the comparison; the confirmation is kept as typed.
    type(dialog.edPassword(), QStringLiteral(" new"));
    dialog.accept();
    type(dialog.edPassword(), QStringLiteral("new"));
    // The hint is asked for within the accept() that follows, so its answer must be queued
    // beforehand.
    prompts.answer(QStringLiteral("my hint"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.hint(), QStringLiteral("my hint"));
    // The dialog only hands over the new value and the hint; nothing is in the settings until the
    // caller stores them.
    ASSERT_TRUE(master.store(dialog.newStored(), dialog.hint()));
    EXPECT_TRUE(master.matches(QStringLiteral("new")));
    // The first entry was " new" and the confirmation "new". As the confirmation is what gets
    // hashed, the form with the blank must not match.
    EXPECT_FALSE(master.matches(QStringLiteral(" new")));
}

// An entry of blanks alone counts as no password. The callback calls accept() just twice, once for
// the old password and once for the blanks, because there is nothing to repeat in that case. The
// hint stays as it was.
TEST_F(PasswordWindows, ABlankNewPasswordRemovesItAndKeepsTheHint)
{
    setPassword(QStringLiteral("old"), QStringLiteral("kept"));
    whenModal<TfrmNewPassword>([this](TfrmNewPassword *d) {
        type(d->edPassword(), QStringLiteral("old"));
        d->accept();
        type(d->edPassword(), QStringLiteral("   "));
        d->accept();
    });
    PasswordCommands::Setaccesspassword1Click(master, prompts, nullptr);
    EXPECT_FALSE(master.isSet());
    EXPECT_EQ(master.hint(), QStringLiteral("kept"));
}

// The number of accepted entries before the cancel runs from 0 to 2: at 0 the dialog is left at
// the original password, at 1 at the new one, and at 2 after "old" and "new", while it waits for
// the repetition.
TEST_F(PasswordWindows, CancellingAtAnyStepChangesNothing)
{
    for (int steps = 0; steps < 3; ++steps) {
        SCOPED_TRACE(steps);
        // Set afresh in each pass, so that a pass does not build on the outcome of the one before.
        setPassword(QStringLiteral("old"), QStringLiteral("hint"));
        const QString before = master.stored();
        whenModal<TfrmNewPassword>([steps](TfrmNewPassword *d) {
            const QString entries[] = {QStringLiteral("old"), QStringLiteral("new")};
            for (int i = 0; i < steps; ++i) {
                type(d->edPassword(), entries[i]);
                d->accept();
            }
            d->reject();
        });
        PasswordCommands::Setaccesspassword1Click(master, prompts, nullptr);
        EXPECT_EQ(master.stored(), before);
        EXPECT_EQ(master.hint(), QStringLiteral("hint"));
    }
}

// With no password there is nothing to verify, so the dialog skips the original step. The options
// command answers with a message, which is why no callback is registered for it.
TEST_F(PasswordWindows, WithoutAPasswordTheDialogStartsAtTheNewOneAndOptionsRefuse)
{
    TfrmNewPassword dialog(master, QString(), prompts);
    dialog.show();
    EXPECT_EQ(dialog.step(), TfrmNewPassword::Step::New);
    EXPECT_EQ(dialog.lblPrompt()->text(), QStringLiteral("Type in your new password"));
    dialog.reject();

    PasswordCommands::Setpasswordoptinos1Click(master, prompts, nullptr);
    EXPECT_EQ(prompts.last(), QStringLiteral("Set the master password before setting the options"));

    // The list opens without a prompt even when the options ask for one.
    settings.writeFlag(kMaster, QStringLiteral("PassList"), true);
    TfrmPasswords window(context, &master);
    bool shown = false;
    // The flag turns true only if a modal TfrmPasswords really comes up. With no password stored,
    // a prompt in its place could never be answered.
    whenModal<TfrmPasswords>([&shown](TfrmPasswords *) { shown = true; });
    PasswordCommands::Passwordlist1Click(window, prompts);
    EXPECT_TRUE(shown);
}

TEST_F(PasswordWindows, OptionsAreSetAfterThePasswordWasGiven)
{
    setPassword(QStringLiteral("abc"));
    // The options dialog opens only after the prompt has been accepted and the command has gone
    // on. Its callback is therefore registered from inside the first one, while the command is
    // still running.
    whenModal<TfrmGetPassword>([this](TfrmGetPassword *d) {
        type(d->edPassword(), QStringLiteral("abc"));
        d->accept();
        whenModal<TfrmPasswordOptions>([](TfrmPasswordOptions *o) {
            EXPECT_TRUE(o->cbStartup()->isChecked()); // a missing value shows ticked
            EXPECT_FALSE(o->cbPasswordList()->isChecked());
            o->cbPasswordList()->setChecked(true);
            o->accept();
        });
    });
    PasswordCommands::Setpasswordoptinos1Click(master, prompts, nullptr);
    // The startup box was never touched: it was ticked for want of a stored value, and accepting
    // keeps it on. The list box was ticked by the callback, so both now read true.
    EXPECT_TRUE(master.promptOnStartup());
    EXPECT_TRUE(master.promptForList());
}

TEST_F(PasswordWindows, TheMainWindowOffersTheCommands)
{
    TfrmMain window(context);
    // Declared after the main window, so it is destroyed first, while that window still exists.
    TfrmPasswords passwords(context, &master, &window); // as the program makes it
    window.windows().setPasswords(&passwords);
    for (const char *name :
         {"PasswordList1", "trayPasswords", "Setmasterpassword1", "Setpasswordoptions1"}) {
        QAction *item = window.action(QLatin1String(name));
        // The pointer is used on the next line, so a missing action has to end the test here. The
        // name tells which one it was.
        ASSERT_TRUE(item) << name;
        EXPECT_TRUE(item->isEnabled()) << name;
    }
    // No master password is set in this test, so the triggered action must end in the refusal and
    // open no dialog.
    window.action(QStringLiteral("Setpasswordoptions1"))->trigger();
    EXPECT_EQ(prompts.last(), QStringLiteral("Set the master password before setting the options"));
    bool listShown = false;
    whenModal<TfrmPasswords>([&listShown](TfrmPasswords *) { listShown = true; });
    window.action(QStringLiteral("trayPasswords"))->trigger();
    EXPECT_TRUE(listShown);
}

// Saves a list with two entries before each test. Table row 0 is left alone and the entries are in
// rows 1 and 2, whereas the grid's model counts from 0: model row 0 shows table row 1. Mixing up
// the two numberings picks the wrong entry.
class PasswordListWindow : public PasswordWindows
{
protected:
    void SetUp() override
    {
        PasswordList list;
        GridTable &t = list.table();
        t.setRowCount(3);
        // Columns 0, 1, 2 and 5 hold the name, address, password and user ID. This entry has a
        // user ID and a full address; the next has no user ID and an address without a scheme, and
        // the link test needs both kinds.
        const QStringList a {QStringLiteral("Bank"),
                             QStringLiteral("https://bank.example"),
                             QStringLiteral("s3cret"),
                             {},
                             {},
                             QStringLiteral("me")};
        const QStringList b {QStringLiteral("Mail"),
                             QStringLiteral("mail.example"),
                             QStringLiteral("pw"),
                             {},
                             {},
                             {}};
        for (int c = 0; c < 6; ++c) {
            t.setCell(c, 1, a[c]);
            t.setCell(c, 2, b[c]);
        }
        // A fatal failure in SetUp keeps the test body from running, so no test works on a list
        // that was not written.
        ASSERT_TRUE(list.save(path(), nullptr));
    }
    QString path() const { return data.file(PasswordList::fileName()); }
};

// Masking has to follow the logical column, which a drag does not change, and not the place on
// screen.
TEST_F(PasswordListWindow, PasswordsStayMaskedWhereverTheirColumnIsDragged)
{
    TfrmPasswords window(context, &master);
    window.show();
    ASSERT_TRUE(window.cbMask()->isChecked()); // "MaskPass" is on by default
    QHeaderView *header = window.grid()->horizontalHeader();
    // moveSection takes places on screen, so logical column 2, the password, is first turned into
    // its visual index. After the move logicalIndex(0) gives 2 and the name column has slid to
    // place 1, where "Bank" is expected.
    header->moveSection(header->visualIndex(2), 0);
    const QAbstractItemModel *model = window.grid()->model();
    const int shownFirst = header->logicalIndex(0);
    EXPECT_EQ(window.delegate()->shownText(model->index(0, shownFirst)), PasswordList::maskText());
    EXPECT_EQ(window.delegate()->shownText(model->index(0, header->logicalIndex(1))),
              QStringLiteral("Bank"));
    window.cbMask()->setChecked(false);
    EXPECT_EQ(window.delegate()->shownText(model->index(0, shownFirst)), QStringLiteral("s3cret"));
    window.btSaveClick();
    // The default passed here is true, so false proves that saving the list also wrote the state
    // of the box.
    EXPECT_FALSE(settings.readFlag(QStringLiteral("Options"), QStringLiteral("MaskPass"), true));
}

TEST_F(PasswordListWindow, ALinkWithoutUserIdCopiesThePasswordAndStartsNoCompanion)
{
    // Puts an executable file of the companion's name into the program folder. Without it, an
    // empty list of started programs for the first link would prove nothing.
    QFile paste(program.file(QStringLiteral("orielpaste")));
    ASSERT_TRUE(paste.open(QIODevice::WriteOnly));
    paste.close();
    paste.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    TfrmPasswords window(context, &master);
    window.show();
    window.gridAnchorClick(2);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("pw"));
    EXPECT_TRUE(desktop.started.isEmpty());
    EXPECT_EQ(desktop.opened, QStringList {QStringLiteral("http://mail.example")});

    // Table row 1 is "Bank". Here the clipboard takes the user ID, while the password goes to the
    // companion's standard input with a line end.
    window.gridAnchorClick(1);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("me"));
    EXPECT_EQ(desktop.started, QStringList {paste.fileName()});
    EXPECT_EQ(desktop.inputs, QList<QByteArray> {"s3cret\n"}); // never on a command line

    // The clipboard forgets it later, unless the user has copied something else meanwhile.
    EXPECT_TRUE(window.clipboardTimer()->isActive());
    // The interval is in milliseconds, so 30 seconds. The test calls clearClipboard() itself
    // instead of waiting that long.
    EXPECT_EQ(window.clipboardTimer()->interval(), 30'000);
    window.clearClipboard();
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
    // Copies "me" once more and then overwrites it. The clearing must compare the clipboard with
    // what the window put there and leave "other" alone.
    window.gridAnchorClick(1);
    QApplication::clipboard()->setText(QStringLiteral("other"));
    window.clearClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("other"));
}

TEST_F(PasswordListWindow, AddDeleteAndCancel)
{
    TfrmPasswords window(context, &master);
    window.show();
    EXPECT_FALSE(window.changed());
    // Model row 1 is table row 2, "Mail". The new row goes in at that place and pushes "Mail" to
    // table row 3, so the table grows from 3 rows to 4 and the selection rests on the new row.
    window.grid()->setCurrentIndex(window.grid()->model()->index(1, 0));
    window.btAddClick();
    EXPECT_TRUE(window.changed());
    EXPECT_EQ(window.list().table().rowCount(), 4);
    EXPECT_EQ(window.list().table().cell(0, 3), QStringLiteral("Mail"));
    EXPECT_FALSE(window.list().table().cell(4, 2).isEmpty()); // "Date added"
    EXPECT_EQ(window.grid()->currentIndex().row(), 1);

    // The first cancel is answered with no and must leave the window open. Only the yes to the
    // second one closes it and discards the added row.
    prompts.answerNo();
    window.btCancelClick();
    EXPECT_TRUE(window.isVisible());
    prompts.answerYes();
    window.btCancelClick();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(prompts.texts(QStringLiteral("confirm")),
              QStringList(2, QStringLiteral("Really cancel changes?")));
    EXPECT_EQ(window.list().table().rowCount(), 3); // read again from the file

    window.show();
    window.btCancelClick(); // nothing changed: no question
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(prompts.allAnswersUsed());
}

// A save that fails must leave three things as they were: the open window, the edited list in
// memory and the old file on disk. The user can then simply try again.
TEST_F(PasswordListWindow, AFailedSaveKeepsTheWindowAndTheList)
{
    TfrmPasswords window(context, &master);
    window.show();
    // 5000 characters cannot fit into the 1024 bytes allowed below, so the save is bound to fail
    // while writing.
    window.list().table().setCell(3, 1, QString(5000, u'x'));
    const QByteArray before = data.read(PasswordList::fileName());
    {
        // The limit holds for this block only; the second save, after it, has to succeed.
        const FileSizeLimit limit(1024);
        window.btSaveClick();
    }
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(prompts.texts(QStringLiteral("error")).size(), 1);
    EXPECT_TRUE(prompts.last().startsWith(QStringLiteral("The password list could not be saved")));
    EXPECT_EQ(window.list().table().cell(3, 1).size(), 5000);
    // Equal bytes show that the failed attempt did not cut short or overwrite the existing file.
    EXPECT_EQ(data.read(PasswordList::fileName()), before);
    window.btSaveClick();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(PasswordListWindow, ADamagedFileIsKeptAsideBeforeItIsReplaced)
{
    QByteArray plain = PasswordList::plainText([] {
        PasswordList l;
        l.table().setCell(0, 1, QStringLiteral("kept"));
        return l.table();
    }());
    // Adds a line that cannot be parsed and after it a well-formed one for the same cell. If the
    // latter were applied, the cell would read "lost", so "kept" shows that nothing after the
    // damage counts.
    plain += "not a line\r\n0,1,lost\r\n";
    const QByteArray damaged = PasswordList::encipher(plain);
    data.write(PasswordList::fileName(), damaged);

    TfrmPasswords window(context, &master);
    window.show();
    ASSERT_EQ(prompts.texts(QStringLiteral("error")).size(), 1);
    EXPECT_EQ(window.list().table().cell(0, 1), QStringLiteral("kept"));
    // Opening and cancelling must not write anything, or the damaged file would be gone before the
    // user decided.
    window.btCancelClick();
    EXPECT_EQ(data.read(PasswordList::fileName()), damaged);

    window.show();
    window.btSaveClick();
    EXPECT_FALSE(window.isVisible());
    // The copy holds the damaged bytes exactly as found, while the file itself now loads as whole,
    // with the part that could be read.
    EXPECT_EQ(data.read(PasswordList::fileName() + QStringLiteral(".bak")), damaged);
    PasswordList back;
    EXPECT_EQ(back.load(path()), PasswordList::Load::Whole);
    EXPECT_EQ(back.table().cell(0, 1), QStringLiteral("kept"));
}

TEST_F(PasswordListWindow, HtmlIsWrittenForTheOwnerAndOpened)
{
    TfrmPasswords window(context, &master);
    window.show();
    // The answer is the file name, given without an extension; the window adds ".htm".
    prompts.answer(data.file(QStringLiteral("passwd")));
    window.btHtmlClick();
    const QString file = data.file(QStringLiteral("passwd.htm"));
    EXPECT_EQ(desktop.opened, QStringList {file});
    // Masks out all but the read bits for group and others. An empty result means that neither may
    // read the page, which contains the passwords in full.
    EXPECT_EQ(QFile(file).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
    EXPECT_TRUE(data.read(QStringLiteral("passwd.htm")).contains("s3cret"));

    window.printList();
    ASSERT_EQ(printer.documents.size(), 1);
    EXPECT_FALSE(printer.documents[0].contains(QStringLiteral("s3cret"))); // masked as shown
}

TEST_F(PasswordListWindow, PlacementIsRemembered)
{
    {
        // The block ends the first window before the second is built, so the size can only come
        // from the settings.
        TfrmPasswords window(context, &master);
        window.show();
        window.resize(700, 430);
        window.move(40, 50);
        window.btCancelClick();
    }
    EXPECT_EQ(settings.readNumber(QStringLiteral("MemPass"), QStringLiteral("Width"), 0), 700);
    // The defaults, 0 for the width and true here, differ from what is expected, so a value that
    // was never written would be noticed.
    EXPECT_FALSE(settings.readFlag(QStringLiteral("MemPass"), QStringLiteral("Maximized"), true));
    TfrmPasswords again(context, &master);
    // Checked without show(): the constructor alone restores the size.
    EXPECT_EQ(again.width(), 700);
    EXPECT_EQ(again.height(), 430);
}

TEST_F(PasswordListWindow, AStoredPlaceOffEveryScreenComesBackOnTheScreen)
{
    // As left by a second screen that is no longer attached.
    settings.writeNumber(QStringLiteral("MemPass"), QStringLiteral("Left"), 3000);
    settings.writeNumber(QStringLiteral("MemPass"), QStringLiteral("Top"), -2500);
    settings.writeNumber(QStringLiteral("MemPass"), QStringLiteral("Width"), 700);
    settings.writeNumber(QStringLiteral("MemPass"), QStringLiteral("Height"), 300);
    TfrmPasswords window(context, &master);
    window.show();
    const QRect screen = window.screen()->availableGeometry();
    // The frame is tested and not just the client area, so the title bar must be on the screen
    // too. Only the position is corrected; 700 by 300 stays as stored.
    EXPECT_TRUE(screen.contains(window.frameGeometry())) << window.x() << "," << window.y();
    EXPECT_EQ(window.size(), QSize(700, 300));
}

TEST_F(PasswordListWindow, SettingsThatCannotBeSavedAtTheCloseAreTold)
{
    TfrmPasswords window(context, &master);
    window.show();
    {
        // 16 bytes are too few for the settings file, so writing the placement fails. Unlike a
        // failed save of the list, this does not hold the window open; the message names the
        // settings' location.
        const FileSizeLimit limit(16);
        window.btCancelClick();
    }
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(prompts.texts(QStringLiteral("error")),
              QStringList {QStringLiteral("The password list settings could not be saved in %1.")
                               .arg(settings.location())});
}

} // namespace
