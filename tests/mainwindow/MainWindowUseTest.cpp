// The main window as a new user meets it: keys, looks, and what damaged settings or notes do.
#include "ScriptedPrompts.h"
#include "TempFolder.h"
#include "TestDoubles.h"
#include "mainwindow/LinkMemo.h"
#include "mainwindow/MainIcons.h"
#include "mainwindow/TaskListView.h"
#include "mainwindow/TextSearch.h"
#include "mainwindow/TfrmFind.h"
#include "mainwindow/TfrmHelp.h"
#include "mainwindow/TfrmMain.h"
#include "settings/SettingsStore.h"
#include "store/GridFile.h"
#include "store/TaskStore.h"
#include "widgets/ShadowLabel.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Writes a table as store text: a "columns,rows" line, then a "column,row,text" line for each cell
// that has text. Empty cells are left out. A line break inside a cell becomes tab plus backspace,
// because a real one would end the cell's line early. With the default to-do row, gridFile(3, ...)
// starts "3,2" and holds "1,1,Buy milk".
QByteArray gridFile(int columns, const QList<QStringList> &rows)
{
    // The row count takes in the title row, so one task gives 2.
    QByteArray out = QByteArray::number(columns) + ',' + QByteArray::number(rows.size()) + "\r\n";
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].isEmpty())
                out += QByteArray::number(c) + ',' + QByteArray::number(r) + ','
                    + QString(rows[r][c]).replace(u"\r\n"_s, u"\t\b"_s).toUtf8() + "\r\n";
    return out;
}

// Scripted answers, with something done to the world just before a choice is answered.
class UsePrompts : public ScriptedPrompts
{
public:
    std::function<void()> beforeChoice; // once
    int choose(const QString &message, const QStringList &buttons) override
    {
        // The member is emptied before the stored function runs, so the action happens for one
        // question and not again for a later one, even if it leads to another question itself.
        if (beforeChoice)
            std::exchange(beforeChoice, nullptr)();
        return ScriptedPrompts::choose(message, buttons);
    }
};

// Row 0 of the day store. Tasks therefore start at row 1, and the text of the first one is cell(3,
// 1): column first, then row.
const QStringList kStoreTitles {u"Key"_s,  u"Time"_s,  u"Category"_s,
                                u"What"_s, u"Done?"_s, u"Alarm?"_s};
const QStringList kTodoTitles {u"Category"_s, u"What"_s, u"Done?"_s};

class MainWindowUseTest : public ::testing::Test
{
protected:
    // Writes both store files, then builds, loads and starts the window, in that order. Settings
    // that should shape the window have to be written before this call. Both files are written
    // anew on each call, so a test can call it again in a loop and begin from the same tasks.
    std::unique_ptr<TfrmMain> startWindow(const QList<QStringList> &tasks,
                                          const QList<QStringList> &todos
                                          = {{u"Home"_s, u"Buy milk"_s, u"No"_s}})
    {
        data.write(u"grid.grd"_s, gridFile(6, QList<QStringList> {kStoreTitles} + tasks));
        data.write(u"gridNon.grd"_s, gridFile(3, QList<QStringList> {kTodoTitles} + todos));
        auto w = std::make_unique<TfrmMain>(AppContext {prompts, sound, clock, desktop, settings,
                                                        printer, data.path(), data.path()});
        EXPECT_TRUE(w->loadData());
        w->start();
        return w;
    }
    // Reads the store back from disk, so a test checks what was really saved and not what the
    // window holds in memory. The table begins as 1 by 1, and the tests read cell(3, 1) from it,
    // so the load has to resize it.
    GridTable savedStore() const
    {
        GridTable saved(1, 1);
        GridFile::load(saved, data.file(u"grid.grd"_s));
        return saved;
    }

    // The order of these members matters. The folder comes first because the settings file lies in
    // it, and as members are destroyed in reverse, it also outlives the settings and the doubles.
    TempFolder data;
    UsePrompts prompts;
    RecordingSound sound;
    FixedClock clock {QDateTime(QDate(2005, 1, 1), QTime(9, 0))};
    RecordingDesktop desktop;
    RecordingPrinter printer;
    SettingsStore settings {data.file(u"Task.ini"_s)};
    // A member only so that its initialiser runs the write before each test body. It must stay
    // below settings, which it uses. The number is the whole part of the key in kNine.
    bool primed = settings.writeNumber(u"Options"_s, u"Days"_s, 38353);
};

// One task in the column order of kStoreTitles. Tests copy it and change a single field, such as
// [1] for the time or [3] for the text.
const QStringList kNine {u"38353.101"_s, u"9:00 AM"_s, u"Work"_s, u"first"_s, u"No"_s, u"No"_s};

} // namespace

TEST_F(MainWindowUseTest, TabLeavesTheNotesMemoAndCtrlTabTypesATab)
{
    auto w = startWindow({kNine});
    LinkMemo *memo = w->memo();
    ASSERT_TRUE(memo->isVisible());
    memo->setFocus();
    // Focus changes need the event loop. Without this the check below could look too early.
    QApplication::processEvents();
    ASSERT_TRUE(memo->hasFocus());
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_FALSE(memo->hasFocus());
    // The text is unchanged, so the key moved the focus and typed nothing.
    EXPECT_EQ(memo->toPlainText(), u"first"_s);

    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, so handling Key_Tab alone would not
    // cover it.
    QTest::keyClick(memo, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(memo->hasFocus());

    memo->setFocus();
    // The cursor goes to the end so that the typed tab has one possible place, after "first".
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(memo->hasFocus());
    EXPECT_EQ(memo->toPlainText(), u"first\t"_s);
}

TEST_F(MainWindowUseTest, AHugeOneLineNoteIsShownInPartAndKeptWhole)
{
    // 200,000 times five characters plus a 23-character link: 1,000,023 in all. The link at the
    // very end would be the first thing lost if a shortened text were written back.
    const QString huge = QString(u"word "_s).repeated(200'000) + u"https://example.org/end"_s;
    QStringList task = kNine;
    task[3] = huge;
    {
        // The window lives in this block only, so it is closed and destroyed before the store is
        // read back.
        auto w = startWindow({task});
        LinkMemo *memo = w->memo();
        ASSERT_TRUE(memo->isVisible());
        // Laying out a megabyte line takes minutes; the memo holds no more than it can show.
        EXPECT_LE(memo->document()->characterCount(), LinkMemo::kLongestShown + 16);
        EXPECT_TRUE(memo->isReadOnly());
        memo->setFocus();
        // Typing must leave no trace. The comparison with the saved cell at the end would show
        // both an added letter and a cut-off tail.
        QTest::keyClicks(memo, u"typed"_s);
        w->dayView()->setFocus(); // leaving the memo writes it back
        QApplication::processEvents();
        EXPECT_TRUE(w->close());
    }
    EXPECT_EQ(savedStore().cell(3, 1), huge);
}

TEST_F(MainWindowUseTest, ListColumnsFillEachListAfterEveryResize)
{
    auto w = startWindow({kNine});
    // A header's length is the sum of its visible columns. When it equals the viewport's width
    // there is neither an empty strip on the right nor anything to scroll sideways. Pending
    // resizes are handled first, as the columns can only follow them afterwards.
    const auto filled = [&](const char *when) {
        QApplication::processEvents();
        for (QTableView *view :
             {static_cast<QTableView *>(w->dayView()), static_cast<QTableView *>(w->todoView())})
            EXPECT_EQ(view->horizontalHeader()->length(), view->viewport()->width())
                << when << " " << view->objectName().toStdString();
    };
    w->resize(1280, 800);
    filled("grown");
    w->resize(800, 600);
    filled("shrunk");
    // Maximising one list changes the room of both without the window itself being resized, so the
    // columns have to follow that too.
    w->action(u"Maximizetodotasks1"_s)->trigger();
    filled("to-do maximised");
    w->action(u"Maximizedailytasks1"_s)->trigger();
    filled("day list maximised");
}

TEST_F(MainWindowUseTest, FixedColumnsFitALargerGridFont)
{
    // Written before the window is started, so that it comes up with the larger font.
    settings.writeText(u"Options"_s, u"GridFontName"_s, u"DejaVu Sans"_s);
    settings.writeNumber(u"Options"_s, u"GridFontSize"_s, 14);
    QStringList late = kNine;
    late[1] = u"12:59 PM"_s;
    auto w = startWindow({late});
    w->resize(800, 600);
    QApplication::processEvents();
    TaskListView *day = w->dayView();
    // Measured with the font the list really has, so the test holds even where the named font is
    // missing and another takes its place.
    const QFontMetrics metrics(day->font());
    EXPECT_GE(day->columnWidth(0), metrics.horizontalAdvance(u"12:59 PM"_s));
    // These columns are measured against their titles, in the header's own font, which may differ
    // from that of the rows.
    for (int column : {3, 4})
        EXPECT_GE(
            day->columnWidth(column),
            QFontMetrics(day->horizontalHeader()->font())
                .horizontalAdvance(day->model()->headerData(column, Qt::Horizontal).toString()));
    EXPECT_GE(day->verticalHeader()->defaultSectionSize(), metrics.height());
}

TEST_F(MainWindowUseTest, AltHHidesTheWindowAndOpensNoMenu)
{
    auto w = startWindow({kNine});
    // Window shortcuts answer only in the active window, so it is activated before the key is
    // sent.
    w->activateWindow();
    QApplication::processEvents();
    QTest::keyClick(w.get(), Qt::Key_H, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Either way of going out of sight will do: hidden altogether or minimised.
    EXPECT_TRUE(!w->isVisible() || w->isMinimized());
}

TEST_F(MainWindowUseTest, PrintButtonsWorkAndADisabledButtonLooksIt)
{
    auto w = startWindow({kNine});
    // Printing is there, so its buttons are enabled (they were the ones that only looked it).
    for (const QString &name : {u"btPrintDay"_s, u"btPrintTodo"_s, u"btPrint"_s}) {
        auto *button = w->findChild<QToolButton *>(name);
        // Stops the test here if the name is not found, since the next line uses the pointer.
        ASSERT_NE(button, nullptr) << name.toStdString();
        EXPECT_TRUE(button->isEnabled()) << name.toStdString();
    }
    // The picture of a disabled button is faint next to the enabled one.
    const QIcon icon = MainIcons::tool(MainIcons::Glyph::Print);
    // Adds up the alpha of every pixel as a measure of how much ink a picture has. A fully opaque
    // 20 by 20 picture gives 400 * 255 = 102,000, a transparent one 0.
    const auto opacity = [](const QPixmap &pm) {
        const QImage image = pm.toImage().convertToFormat(QImage::Format_ARGB32);
        qint64 sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                sum += qAlpha(image.pixel(x, y));
        return sum;
    };
    const qint64 normal = opacity(icon.pixmap(QSize(20, 20)));
    const qint64 disabled = opacity(icon.pixmap(QSize(20, 20), QIcon::Disabled));
    EXPECT_GT(normal, 0);
    // Faint means less than half the ink: a normal sum of 40,000 asks for a disabled one below
    // 20,000.
    EXPECT_LT(disabled * 2, normal);
}

namespace {

// A message box gives the focus back to the window it was opened over.
class FocusTakingPrompts : public ScriptedPrompts
{
public:
    // Must be set before the first error, which uses it unchecked.
    QWidget *owner = nullptr;
    // Records the message first, then moves the focus to the owner and lets the events run. When
    // the call returns, the Find dialog has already lost the focus and must take it back itself.
    void error(const QString &message) override
    {
        ScriptedPrompts::error(message);
        owner->activateWindow();
        owner->setFocus();
        QApplication::processEvents();
    }
};

} // namespace

TEST(FindUse, CouldNotFindGivesTheFocusBackToTheFindDialog)
{
    TaskStore store;
    TextSearch search;
    FocusTakingPrompts prompts;
    QWidget window;
    window.setFocusPolicy(Qt::StrongFocus);
    window.show();
    prompts.owner = &window;
    // Declared last, so the dialog is destroyed before the window, prompts, store and search it
    // was given.
    TfrmFind find(search, store, prompts, &window);
    find.openAt(QPoint(50, 50));
    auto *text = find.findChild<QLineEdit *>(u"edFind"_s);
    // The store has no tasks, so whatever is typed here cannot be found and the error must come.
    QTest::keyClicks(text, u"nowhere"_s);
    find.findChild<QPushButton *>(u"btFindNext"_s)->click();
    QApplication::processEvents();
    ASSERT_EQ(prompts.texts(u"error"_s).size(), 1);
    EXPECT_EQ(QApplication::activeWindow(), &find);
    EXPECT_EQ(QApplication::focusWidget(), text);
}

TEST_F(MainWindowUseTest, StoredPlacesAndFontSizesAreBoundedByTheScreen)
{
    settings.writeFlag(u"Memorize"_s, u"Done"_s, true);
    settings.writeNumber(u"Memorize"_s, u"Left"_s, 50000);
    settings.writeNumber(u"Memorize"_s, u"Top"_s, 40000);
    // The largest 32-bit signed number. Adding the stored Left of 50000 to it would overflow an
    // int, so the width has to be bounded before any such sum.
    settings.writeNumber(u"Memorize"_s, u"Width"_s, 2147483647);
    settings.writeNumber(u"Memorize"_s, u"Height"_s, 700);
    for (const QString &name : {u"GridFontSize"_s, u"TitleFontSize"_s, u"CalFontSize"_s})
        settings.writeNumber(u"Options"_s, name, 100000);
    settings.writeNumber(u"Options"_s, u"PrintFontSize"_s, 100000);
    auto w = startWindow({kNine});
    // The available area leaves out task bars and docks, which is stricter than the whole screen.
    const QRect screen = w->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(w->geometry().topLeft())) << w->x() << "," << w->y();
    EXPECT_LE(w->width(), screen.width());
    EXPECT_LE(w->options().gridFont.size, 72);
    EXPECT_LE(w->options().titleFont.size, 72);
    EXPECT_LE(w->options().calFont.size, 72);
    // The options may be bounded while the list is not, so the font in use is checked as well.
    EXPECT_LE(w->dayView()->font().pointSize(), 72);
    // Closing writes the settings, so the reads below must come after it.
    w->close();
    // What the window saves is its bounded place, so the next start is on screen as well.
    EXPECT_LE(settings.readNumber(u"Memorize"_s, u"Left"_s, 0), screen.right());
    EXPECT_LE(settings.readNumber(u"Options"_s, u"PrintFontSize"_s, 0), 72);
}

TEST_F(MainWindowUseTest, AFailedSaveAtTheEndIsToldAndCanBeTriedAgainOrMadeElsewhere)
{
    const QString folder = data.path();
    const QString grid = data.file(u"grid.grd"_s);
    enum class Then { TryAgain, Elsewhere, GiveUp };
    for (Then then : {Then::TryAgain, Then::Elsewhere, Then::GiveUp}) {
        // The prompts belong to the fixture and are shared by the three rounds. Old answers and
        // recorded questions would upset the counts below.
        prompts.clear();
        TempFolder other;
        auto w = startWindow({kNine});
        // Something takes the store's name under the running program: saving it fails.
        QFile::remove(grid);
        // A folder with the file's name makes the save fail whatever rights the user has, which a
        // read-only file would not do for an administrator.
        QDir().mkdir(grid);
        // Runs when the question comes up, after the first save has failed. Only for TryAgain does
        // it clear the way, so the second attempt succeeds; in the other rounds the folder stays.
        prompts.beforeChoice = [&] {
            if (then == Then::TryAgain)
                QDir(grid).removeRecursively();
        };
        if (then == Then::TryAgain) {
            // Answers are button positions: 0 tries again, 1 saves elsewhere and then needs a
            // folder as a second answer, 2 gives up.
            prompts.answer(0);
        } else if (then == Then::Elsewhere) {
            prompts.answer(1);
            prompts.answer(other.path());
        } else {
            prompts.answer(2);
        }
        w->action(u"Exit1"_s)->trigger();
        EXPECT_TRUE(prompts.allAnswersUsed());
        const QStringList asked = prompts.texts(u"choose"_s);
        // One question only: neither the retry nor the save in the other folder may fail and ask
        // again.
        ASSERT_EQ(asked.size(), 1);
        const QStringList lines = asked[0].split(u'\n');
        EXPECT_EQ(lines[0], u"Cannot Create "_s + grid);
        // value(1) gives an empty string when there is no second line, so a missing reason fails
        // the check instead of reading past the end.
        EXPECT_FALSE(lines.value(1).trimmed().isEmpty()) << "the system's reason";
        const QString savedIn = then == Then::TryAgain ? folder
            : then == Then::Elsewhere                  ? other.path()
                                                       : QString();
        // After giving up there is no folder to look in, so nothing is read back.
        if (!savedIn.isEmpty()) {
            GridTable saved(1, 1);
            GridFile::load(saved, savedIn + u"/grid.grd"_s);
            EXPECT_EQ(saved.cell(3, 1), u"first"_s);
            EXPECT_TRUE(QFile::exists(savedIn + u"/gridNon.grd"_s));
        }
        w.reset();
        // The name has to be free again, or the next round's startWindow could not write its
        // store. The window goes first, so that it no longer works with the path.
        QDir(grid).removeRecursively();
    }
}

TEST_F(MainWindowUseTest, OnlyTheListACommandActsOnShowsItsRowHighlighted)
{
    auto w = startWindow({kNine});
    QApplication::setActiveWindow(w.get());
    w->todoView()->setFocus();
    w->todoView()->setCurrentIndex(w->todoView()->model()->index(0, 0));
    QApplication::processEvents();
    // What is on screen, not a fresh painting: a list left unpainted is the fault.
    const auto highlighted = [&](QTableView *view) {
        // The colour of the active group is looked for, so a row painted in a different inactive
        // colour does not count as highlighted.
        const QColor highlight
            = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
        const QImage shown = w->screen()->grabWindow(w->winId()).toImage();
        const QRect area(view->viewport()->mapTo(w.get(), QPoint(0, 0)), view->viewport()->size());
        int count = 0;
        // Every second pixel in both directions is enough. A filled row of 200 by 20 pixels gives
        // about 1,000 hits, while 20 or fewer are taken as stray matches.
        for (int y = area.top(); y <= area.bottom(); y += 2)
            for (int x = area.left(); x <= area.right(); x += 2)
                count += QColor(shown.pixel(x, y)) == highlight;
        return count > 20;
    };
    // Painting reaches the screen some time after the events, so the picture is taken again until
    // it fits or two seconds pass.
    EXPECT_TRUE(QTest::qWaitFor([&] { return highlighted(w->todoView()); }, 2000))
        << "highlighted(w->todoView())";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !highlighted(w->dayView()); }, 2000))
        << "!highlighted(w->dayView())";

    // A search hit is shown from the Find window, in front of the main window.
    QWidget find;
    find.show();
    QApplication::setActiveWindow(&find);
    // The main window is not active now, so this only settles which of its widgets gets the focus
    // when it is activated again. The hasFocus check further down relies on that.
    w->dayView()->setFocus();
    w->dayView()->setCurrentIndex(w->dayView()->model()->index(0, 0));
    QApplication::processEvents();
    EXPECT_TRUE(QTest::qWaitFor([&] { return highlighted(w->dayView()); }, 2000))
        << "highlighted(w->dayView())";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !highlighted(w->todoView()); }, 2000))
        << "!highlighted(w->todoView())";

    find.close();
    QApplication::setActiveWindow(w.get());
    QApplication::processEvents();
    EXPECT_TRUE(w->dayView()->hasFocus());
    EXPECT_TRUE(QTest::qWaitFor([&] { return highlighted(w->dayView()); }, 2000))
        << "highlighted(w->dayView())";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !highlighted(w->todoView()); }, 2000))
        << "!highlighted(w->todoView())";
}

TEST_F(MainWindowUseTest, TheDateTitleStaysReadableInANarrowWindow)
{
    auto w = startWindow({kNine});
    w->resize(800, 600);
    auto *tasks = w->findChild<QSplitter *>(u"pnlTasks"_s);
    auto *title = w->findChild<ShadowLabel *>(u"lblDate"_s);
    auto *bar = w->findChild<QToolBar *>(u"ToolBarDay"_s);
    ASSERT_TRUE(tasks && title && bar);
    for (int day : {520, 380, 240}) {
        // The second pane gets the width under test and the first the rest of the 800, for example
        // 280 and 520.
        tasks->setSizes({800 - day, day});
        for (int settle = 0; settle < 3; ++settle) // the row's own layout follows its resize
            QApplication::processEvents();
        SCOPED_TRACE(day);
        EXPECT_GE(title->font().pointSize(), 9);
        EXPECT_GE(title->width(), 60);
        EXPECT_FALSE(title->geometry().intersects(bar->geometry()))
            << "the tool bar shares its room";
        // The whole title shows, or the room is the whole row and the end is elided.
        const int needed = QFontMetrics(title->font()).horizontalAdvance(title->text());
        // The font must shrink before the text is cut: a title that does not fit is accepted only
        // at 9 points, the smallest size allowed above.
        if (needed > title->contentsRect().width()) {
            EXPECT_EQ(title->font().pointSize(), 9);
        }
    }
}

TEST_F(MainWindowUseTest, HelpFromAModalDialogComesUpOverItAtItsPage)
{
    auto w = startWindow({kNine});
    {
        QDialog options(w.get());
        options.setModal(true);
        options.show();
        QApplication::setActiveWindow(&options);
        ASSERT_EQ(QApplication::activeModalWidget(), &options);
        // Asked for while the dialog is modal, when a window belonging only to the main window
        // would get no input.
        w->showHelp(400);
        TfrmHelp *help = w->helpWindow();
        ASSERT_TRUE(help);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->currentAnchor(), u"topic400"_s);
        EXPECT_EQ(help->currentPage(), u"qrc:/help/options.html"_s);
        // One of the dialog's own windows: kept in front of it and not blocked by it.
        ASSERT_TRUE(help->windowHandle());
        EXPECT_EQ(help->windowHandle()->transientParent(), options.windowHandle());
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == help; }, 2000));
        // At the end of this block the dialog is destroyed, and its child widgets with it. The
        // help must have moved to the main window by then.
        options.hide();
    }
    // The dialog has gone; the help stays with the main window.
    ASSERT_TRUE(w->helpWindow());
    EXPECT_TRUE(w->helpWindow()->isVisible());
    EXPECT_EQ(w->helpWindow()->parentWidget(), w.get());
    EXPECT_EQ(w->helpWindow()->windowHandle()->transientParent(), w->windowHandle());
}

TEST(HelpPages, EveryTopicHasAPageOfItsOwnWithItsKeys)
{
    for (int topic : {100, 150, 200, 300, 400, 500, 600}) {
        // A new window for each topic, so a page left from the topic before cannot pass for this
        // one.
        TfrmHelp help;
        help.showTopic(topic);
        const QString page = help.currentPage();
        EXPECT_NE(page, u"qrc:/help/contents.html"_s) << topic;
        // QFile does not open qrc: addresses. Dropping the first four characters turns
        // "qrc:/help/options.html" into ":/help/options.html", the resource path it does open.
        QFile file(u":"_s + page.mid(4));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
        const QString html = QString::fromUtf8(file.readAll());
        // The anchor must exist in the page itself, as showTopic could otherwise name a place that
        // is not there.
        EXPECT_TRUE(html.contains(u"name=\"topic%1\""_s.arg(topic))) << page.toStdString();
        EXPECT_GT(html.size(), 400) << page.toStdString();
        help.close();
    }
}
