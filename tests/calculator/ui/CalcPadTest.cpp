// The calculator window driven as a user drives it: typed characters, key clicks, the
// history list's popup commands, and what lands on the clipboard.
#include "calculator/ui/CalcPad.h"
#include "platform/QtClipboard.h"

#include "TryExpect.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace kestrane {
namespace {

class CalcPadTest : public ::testing::Test
{
protected:
    CalcPadTest()
        : pad(desktopClipboard)
    {
        pad.openCalculator();
        QApplication::clipboard()->setText("before");
    }

    QLineEdit *field() { return pad.findChild<QLineEdit *>("CalcText1"); }
    QString display() { return pad.findChild<QLabel *>("Label70")->text(); }
    QLabel *memoryLabel() { return pad.findChild<QLabel *>("Label1"); }
    QListWidget *list() { return pad.findChild<QListWidget *>("List1"); }
    QString clipboard() { return QApplication::clipboard()->text(); }

    void type(const QString &keys)
    {
        for (QChar c : keys) {
            if (c == '\n')
                QTest::keyClick(field(), Qt::Key_Return);
            else
                QTest::keyClicks(field(), QString(c));
        }
    }

    void click(int key)
    {
        QTest::mouseClick(pad.findChild<QWidget *>(QString("Image1_%1").arg(key)), Qt::LeftButton);
    }

    void popup(const char *action)
    {
        pad.findChild<QMenu *>("MnuPopup")->findChild<QAction *>(action)->trigger();
    }

    QStringList lines()
    {
        QStringList texts;
        for (int i = 0; i < list()->count(); ++i)
            texts << list()->item(i)->text();
        return texts;
    }

    QtClipboard desktopClipboard;
    CalcPad pad;
};

TEST_F(CalcPadTest, TypedCalculationShowsInDisplayFieldAndList)
{
    EXPECT_EQ(display(), "0  ");
    EXPECT_EQ(lines(), QStringList({ "      Calculation History", "" }));

    type("2+3\n");
    EXPECT_EQ(display(), "5  ");
    EXPECT_EQ(field()->text(), "5 ");
    EXPECT_EQ(lines(),
              QStringList({ "      Calculation History", "", "   +              2",
                            "   +                     3", "   -----------------------",
                            "   =                     5", "" }));

    QTest::keyClick(field(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard(), "5");

    type("x9");
    EXPECT_EQ(display(), "9  "); // a character that is no key does nothing
    QTest::keyClick(field(), Qt::Key_Backspace);
    EXPECT_EQ(display(), "0  ");
    type("7");
    QTest::keyClick(field(), Qt::Key_Escape);
    EXPECT_EQ(field()->text(), "0 ");
}

TEST_F(CalcPadTest, KeysCalculateAndCopy)
{
    click(6); // 1
    click(9); // 0
    click(13); // multiply
    click(7); // 2
    click(11); // equals
    EXPECT_EQ(display(), "20  ");
    click(24); // Copy Result
    EXPECT_EQ(clipboard(), "20");

    click(22); // Copy M+ with an empty memory
    EXPECT_EQ(clipboard(), "Empty");

    click(31); // 1/x
    click(31);
    EXPECT_EQ(display(), "20  ");
    click(16); // CE
    click(28); // ln of 0 fails
    EXPECT_EQ(display(), "System limit exceeded    ");
    click(24);
    EXPECT_EQ(clipboard(), "System limit exceeded");
}

TEST_F(CalcPadTest, MemoryKeysAndLabel)
{
    type("53");
    click(20); // M +
    EXPECT_EQ(memoryLabel()->text(), "53");
    EXPECT_EQ(memoryLabel()->toolTip(), "53");
    click(22);
    EXPECT_EQ(clipboard(), "53");
    click(16);
    click(21); // MR
    EXPECT_EQ(display(), "53  ");
    click(19); // M -
    EXPECT_EQ(memoryLabel()->text(), "Empty");
    EXPECT_EQ(memoryLabel()->toolTip(), "53");
}

TEST_F(CalcPadTest, PickingCopyingAndTransferringLines)
{
    type("5-8\n");
    click(25); // Copy Item with no line selected
    EXPECT_EQ(clipboard(), "0");

    list()->setCurrentRow(5); // the result line, -3
    click(25);
    EXPECT_EQ(clipboard(), "-3");

    // A right click on another line opens the popup but leaves the selection alone.
    QWidget *viewport = list()->viewport();
    const QPoint line2 = list()->visualItemRect(list()->item(2)).center();
    QTest::mouseClick(pad.windowHandle(), Qt::RightButton, {}, viewport->mapTo(&pad, line2));
    auto *menu = pad.findChild<QMenu *>("MnuPopup");
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    EXPECT_EQ(list()->currentRow(), 5);
    popup("MnuPopupCopy");
    EXPECT_EQ(clipboard(), "-3");

    click(23); // the arrow: with nothing typed the picked number becomes the entry
    EXPECT_EQ(display(), "-3  ");
    type("1");
    EXPECT_EQ(display(), "-31  ");

    QTest::keyClick(field(), Qt::Key_Escape);
    list()->setCurrentRow(2); // the key line, 5
    popup("MnuPopupTransfer");
    EXPECT_EQ(display(), "5  ");
}

TEST_F(CalcPadTest, CopyAllAndResetList)
{
    type("5-8\n");
    popup("MnuPopupAll");
    // The desktop's clipboard takes the lines with its own line breaks.
    EXPECT_EQ(clipboard(),
              "      Calculation History\n\n   -              5\n"
              "   -                     8\n   -----------------------\n"
              "   =                    -3\n\n");
    EXPECT_EQ(list()->currentRow(), list()->count() - 1);

    popup("MnuPopupReset");
    EXPECT_EQ(lines(), QStringList({ "    Calculation History", "" }));
    click(27); // the Reset key does the same
    EXPECT_EQ(lines(), QStringList({ "    Calculation History", "" }));
}

TEST_F(CalcPadTest, HoverFrameMarksTheKeyUnderThePointer)
{
    auto *frame = pad.findChild<QWidget *>("Shape1");
    QWidget *five = pad.findChild<QWidget *>("Image1_4");
    EXPECT_FALSE(frame->isVisible());
    QTest::mouseMove(five);
    ASSERT_TRUE(frame->isVisible());
    // The key's rectangle less 22 twips at the left and top and 36 in width and height.
    EXPECT_EQ(frame->geometry(), five->geometry().adjusted(1, 1, -1, -1));
    QTest::mouseMove(&pad, QPoint(2, 2));
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(CalcPadTest, TypedEqualsWorksAsEnter)
{
    type("12.5*4=");
    EXPECT_EQ(display(), "50  ");
}

TEST_F(CalcPadTest, ClickedKeysLeaveTheKeyboardWithTheCalculator)
{
    pad.activateWindow();
    TRY_EXPECT_TRUE(pad.isActiveWindow());
    click(4); // 5
    QWidget *typedInto = QApplication::focusWidget();
    ASSERT_NE(typedInto, nullptr);
    QTest::keyClicks(typedInto, "3*2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(display(), "106  ");
}

TEST_F(CalcPadTest, PrintListAndThePopupItemAskTheFrameToPrint)
{
    QSignalSpy asked(&pad, &CalcPad::printRequested);
    click(26);
    pad.findChild<QMenu *>("MnuPopup")->findChild<QAction *>("MnuPopupPrint")->trigger();
    EXPECT_EQ(asked.count(), 2);
    EXPECT_EQ(pad.findChild<QMenu *>("MnuPopup")->findChild<QAction *>("MnuPopupPrint")->text(),
              "&Print calculation history");
}

TEST_F(CalcPadTest, CloseFromFileMenuHidesAndTellsTheFrame)
{
    QMenu *file = pad.fileMenu();
    EXPECT_EQ(file->title(), "File");
    QSignalSpy closed(&pad, &CalcPad::closed);
    ASSERT_EQ(file->actions().size(), 1);
    EXPECT_EQ(file->actions().front()->text(), "Close Calculator");
    file->actions().front()->trigger();
    EXPECT_FALSE(pad.isVisible());
    EXPECT_EQ(closed.count(), 1);

    type("4"); // the engine keeps its state while hidden
    pad.openCalculator();
    EXPECT_EQ(display(), "4  ");
}

TEST_F(CalcPadTest, PlacementCentresTheCalculatorRightOfTheNavigator)
{
    pad.placeCalculator(600, 3000, 13800);
    // 3000 - 120 + (13800 - 7800) / 2 = 5880 twips
    EXPECT_EQ(pad.pos(), QPoint(392, 40));
}

} // namespace
} // namespace kestrane

namespace kestrane {
namespace {

// A style sheet makes widgets polish themselves while the window is still being built.
TEST(CalcPadBuilding, WorksUnderAnApplicationStyleSheet)
{
    qApp->setStyleSheet("QLabel { color: black; }");
    QtClipboard clipboard;
    CalcPad pad(clipboard);
    pad.openCalculator();
    qApp->setStyleSheet(QString());
    EXPECT_TRUE(pad.isVisible());
}

} // namespace
} // namespace kestrane
