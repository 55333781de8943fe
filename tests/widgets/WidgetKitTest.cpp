/*
 * Exercises the Insert and Delete keys of list windows, the remembering of window places and the
 * shadow rule of a label, all on real widgets. The placement tests write settings to an ini file
 * in a temporary folder, restore a window from them and compare its geometry. Where a place
 * depends on the screen, the expected value is computed from the primary screen's available area,
 * so no screen size is assumed.
 */
#include "TempFolder.h"
#include "settings/SettingsStore.h"
#include "widgets/ListWindowKeys.h"
#include "widgets/ShadowLabel.h"
#include "widgets/WindowPlacement.h"

#include <QDialog>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

TEST(ListWindowKeys, InsertAndDeleteWithoutModifiersWhereverTheFocusIs)
{
    QDialog window;
    auto *list = new QListWidget(&window);
    list->addItems({u"a"_s, u"b"_s});
    auto *button = new QPushButton(u"OK"_s, &window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(list);
    layout->addWidget(button);
    QStringList ran;
    // Both callbacks append to one list, so the final comparison checks which ran, how often and
    // in what order.
    ListWindowKeys::install(
        &window, list, [&] { ran << u"add"_s; }, [&] { ran << u"remove"_s; });
    window.show();

    QTest::keyClick(list, Qt::Key_Insert);
    QTest::keyClick(list, Qt::Key_Delete, Qt::KeypadModifier);
    // A push button ignores Delete, and Qt then offers the key to its parent, the dialog, where
    // the filter catches it.
    QTest::keyClick(button, Qt::Key_Delete); // the button leaves it to the window
    // This press and the next carry a modifier and must run nothing, which is why five presses
    // give only three entries.
    QTest::keyClick(list, Qt::Key_Delete, Qt::ShiftModifier);
    QTest::keyClick(list, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(ran, (QStringList {u"add"_s, u"remove"_s, u"remove"_s}));
}

namespace {

// Under the root, as text, at a fixed place by default; or in a section with a "Maximized"
// flag, centred and 200 pixels smaller than the screen by default.
const WindowPlacement kRooted {.leftKey = "L",
                               .topKey = "T",
                               .widthKey = "W",
                               .heightKey = "H",
                               .defaultPlace = QPoint(100, 100),
                               .defaultSize = QSize(500, 400)};
// No names are given for the place and size keys; the cases below store them as Left, Top, Width
// and Height.
const WindowPlacement kSectioned {
    .section = u"Mem"_s, .maximizedKey = "Maximized", .defaultMargin = 200};

} // namespace

TEST(WindowPlacement, TheRememberedPlaceIsUsedOnlyOnTheScreensThereAre)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize least(200, 150);
    struct Case
    {
        const char *what;
        // Refers to one of the constants above, which outlive the cases.
        const WindowPlacement &placement;
        std::vector<std::pair<QString, QString>> stored;
        QRect expected;
        bool maximized;
    };
    // Values a case does not store come from the placement's defaults, which is why kRooted cases
    // expect 100 for the top and 400 for the height. For the title bar case the stored left is
    // right() - 50 with a width of 320; the expected left of right() + 1 - 320 puts the window's
    // last column exactly on right(). The text "wide" gives the default width 500, and the height
    // 20 is raised to the least height, 150.
    const std::vector<Case> cases {
        {"on a screen",
         kRooted,
         {{u"L"_s, u"150"_s}, {u"T"_s, u"120"_s}, {u"W"_s, u"320"_s}, {u"H"_s, u"240"_s}},
         QRect(150, 120, 320, 240),
         false},
        {"off every screen: the default place",
         kRooted,
         {{u"L"_s, u"-20000"_s}, {u"T"_s, u"120"_s}, {u"W"_s, u"320"_s}},
         QRect(100, 100, 320, 400),
         false},
        {"title bar on the screen, the rest beyond it",
         kRooted,
         {{u"L"_s, QString::number(screen.right() - 50)}, {u"W"_s, u"320"_s}},
         QRect(screen.right() + 1 - 320, 100, 320, 400),
         false},
        {"no number, below the minimum",
         kRooted,
         {{u"W"_s, u"wide"_s}, {u"H"_s, u"20"_s}},
         QRect(100, 100, 500, 150),
         false},
        {"larger than the screen",
         kRooted,
         {{u"L"_s, u"0"_s}, {u"W"_s, u"2147483647"_s}},
         QRect(0, 100, screen.width(), 400),
         false},
        {"nothing remembered: centred",
         kSectioned,
         {},
         QRect(screen.topLeft() + QPoint(100, 100), screen.size() - QSize(200, 200)),
         false},
        {"a size only: centred at that size",
         kSectioned,
         {{u"Width"_s, u"400"_s}, {u"Height"_s, u"300"_s}},
         QRect(screen.left() + (screen.width() - 400) / 2,
               screen.top() + (screen.height() - 300) / 2, 400, 300),
         false},
        {"maximized, over its remembered place",
         kSectioned,
         {{u"Left"_s, u"-9000"_s},
          {u"Top"_s, u"30"_s},
          {u"Width"_s, u"400"_s},
          {u"Height"_s, u"300"_s},
          {u"Maximized"_s, u"true"_s}},
         QRect(screen.left() + (screen.width() - 400) / 2,
               screen.top() + (screen.height() - 300) / 2, 400, 300),
         true},
    };
    for (const Case &c : cases) {
        // Each case gets a folder and a store of its own, so keys left by an earlier case cannot
        // fill in for ones that are not stored.
        TempFolder dir;
        SettingsStore settings(dir.file(u"Task.ini"_s));
        for (const auto &[key, value] : c.stored)
            settings.writeText(c.placement.section, key, value);
        QWidget window;
        c.placement.restore(&window, settings, least);
        EXPECT_EQ(QRect(window.pos(), window.size()), c.expected) << c.what;
        EXPECT_EQ(window.isMaximized(), c.maximized) << c.what;
    }
}

TEST(WindowPlacement, SavesTheSameKeysItReadsAndSaysWhenItCannot)
{
    TempFolder dir;
    SettingsStore settings(dir.file(u"Task.ini"_s));
    // Starts as true, and is read back below with true as the fallback, so only a false really
    // written by save() passes.
    settings.writeFlag(u"Mem"_s, u"Maximized"_s, true);
    QWidget window;
    window.move(150, 120);
    window.resize(320, 240);
    ASSERT_TRUE(kSectioned.save(&window, settings));
    ASSERT_TRUE(kRooted.save(&window, settings));
    // The fallback 0 differs from the saved 150, so a missing key fails the check.
    EXPECT_EQ(settings.readNumber(u"Mem"_s, u"Left"_s, 0), 150);
    EXPECT_EQ(settings.readNumber(u"Mem"_s, u"Height"_s, 0), 240);
    EXPECT_FALSE(settings.readFlag(u"Mem"_s, u"Maximized"_s, true)); // always written as no
    EXPECT_EQ(settings.readText(QString(), u"T"_s, QString()), u"120"_s);
    EXPECT_EQ(settings.readText(QString(), u"W"_s, QString()), u"320"_s);
    QWidget again;
    kSectioned.restore(&again, settings, QSize(200, 150));
    EXPECT_EQ(QRect(again.pos(), again.size()), QRect(150, 120, 320, 240));
    EXPECT_FALSE(again.isMaximized());

    // A plain file takes the name the folder would need, so folder/Task.ini cannot be created and
    // both saves have to report failure.
    dir.write(u"folder"_s, "a file where the settings folder would be");
    SettingsStore unwritable(dir.file(u"folder/Task.ini"_s));
    EXPECT_FALSE(kSectioned.save(&window, unwritable));
    EXPECT_FALSE(kRooted.save(&window, unwritable));
}

TEST(ShadowLabel, TheShadowsOptionDecidesDepthAndColour)
{
    ShadowLabel label(u"Title"_s);
    label.applyShadowRule(true);
    EXPECT_EQ(label.shadowDepth(), 4);
    EXPECT_EQ(label.textColour(), QColor(0, 0, 255));
    // The same label is switched back, so the second call must undo both effects of the first.
    label.applyShadowRule(false);
    EXPECT_EQ(label.shadowDepth(), 1);
    EXPECT_EQ(label.textColour(), QColor(0, 0, 128));
}
