// The calculator inside the frame: opened from the Options menu, its place, the toolbar and
// menus while it shows, and closing back to the note window.
#include "ShellWindowFixture.h"
#include "TryExpect.h"
#include "calculator/ui/CalcPad.h"
#include "platform/Twips.h"
#include "shell/Toolbar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace kestrane::test {
namespace {

QStringList visibleMenus(MDIForm1 &frame)
{
    QStringList titles;
    for (QAction *menu : frame.menuBar()->actions()) {
        if (menu->isVisible())
            titles << menu->text();
    }
    return titles;
}

TEST_F(ShellWindows, OptionsMenuOpensTheCalculatorAndItsFileMenuClosesIt)
{
    frame().resize(640, 600);
    CalcPad &pad = *frame().calculator();
    // A frame 640 pixels wide gives the navigator 2520 twips; the module windows centre a
    // 4800-wide area right of it, the resize 40 twips further left than the menu.
    TRY_EXPECT_EQ(navigator().width(), twipsToPixels(2520));
    const int centred = (pixelsToTwips(frame().frameGeometry().width()) - (2520 + 4800)) / 2;
    EXPECT_EQ(pad.pos(), twipsPoint(2520 - 160 + centred, 0));

    frame().action("calculator")->trigger();
    EXPECT_TRUE(pad.isVisible());
    EXPECT_FALSE(editor().isVisible());
    EXPECT_EQ(pad.pos(), twipsPoint(2520 - 120 + centred, 0));
    EXPECT_TRUE(frame().toolbarButtonEnabled(OpenButton));
    for (int button = SaveButton; button < PrintButton; ++button)
        EXPECT_FALSE(frame().toolbarButtonEnabled(button)) << button;
    EXPECT_FALSE(frame().searchBox()->isEnabled());
    EXPECT_EQ(visibleMenus(frame()), QStringList({ "File" }));

    QTest::keyClicks(pad.findChild<QLineEdit *>("CalcText1"), "7*6");
    QTest::keyClick(pad.findChild<QLineEdit *>("CalcText1"), Qt::Key_Return);
    EXPECT_EQ(pad.engine().shownText(), "42 ");

    pad.fileMenu()->actions().front()->trigger();
    EXPECT_FALSE(pad.isVisible());
    EXPECT_TRUE(editor().isVisible());
    EXPECT_TRUE(frame().searchBox()->isEnabled());
    EXPECT_TRUE(frame().toolbarButtonEnabled(AddButton));
    EXPECT_EQ(visibleMenus(frame()).front(), "&File");
}

} // namespace
} // namespace kestrane::test
