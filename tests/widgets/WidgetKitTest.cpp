#include "TempFolder.h"
#include "settings/SettingsStore.h"
#include "widgets/ListWindowKeys.h"
#include "widgets/ShadowLabel.h"
#include "widgets/WindowPlacement.h"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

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
    ListWindowKeys::install(
        &window, list, [&] { ran << u"add"_s; }, [&] { ran << u"remove"_s; });
    window.show();

    QTest::keyClick(list, Qt::Key_Insert);
    QTest::keyClick(list, Qt::Key_Delete, Qt::KeypadModifier);
    QTest::keyClick(button, Qt::Key_Delete); // the button leaves it to the window
    QTest::keyClick(list, Qt::Key_Delete, Qt::ShiftModifier);
    QTest::keyClick(list, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(ran, (QStringList {u"add"_s, u"remove"_s, u"remove"_s}));
}

TEST(WindowPlacement, ComesBackWhereItWasUnlessThatIsOffEveryScreen)
{
    TempFolder dir;
    SettingsStore settings(dir.file(u"Task.ini"_s));
    const WindowPlacement place {"L", "T", "W", "H", QPoint(100, 100), QSize(500, 400)};
    QWidget window;
    place.restore(&window, settings, QSize(200, 150));
    EXPECT_EQ(window.size(), QSize(500, 400));
    EXPECT_EQ(window.pos(), QPoint(100, 100));

    window.move(150, 120);
    window.resize(320, 240);
    place.save(&window, settings);
    QWidget again;
    place.restore(&again, settings, QSize(400, 150)); // never below the minimum
    EXPECT_EQ(again.pos(), QPoint(150, 120));
    EXPECT_EQ(again.size(), QSize(400, 240));

    settings.writeText(QString(), u"L"_s, u"-20000"_s);
    settings.writeText(QString(), u"W"_s, u"wide"_s);
    QWidget lost;
    place.restore(&lost, settings, QSize(200, 150));
    EXPECT_EQ(lost.pos(), QPoint(100, 100));
    EXPECT_EQ(lost.width(), 500);
}

TEST(ShadowLabel, TheShadowsOptionDecidesDepthAndColour)
{
    ShadowLabel label(u"Title"_s);
    label.applyShadowRule(true);
    EXPECT_EQ(label.shadowDepth(), 4);
    EXPECT_EQ(label.textColour(), QColor(0, 0, 255));
    label.applyShadowRule(false);
    EXPECT_EQ(label.shadowDepth(), 1);
    EXPECT_EQ(label.textColour(), QColor(0, 0, 128));
}
