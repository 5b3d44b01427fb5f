// The frame as a new user meets it: message boxes in front of the dialog they belong to,
// the size kept from one start to the next, leaving a module window by any path, and the
// looks at the default size.
#include "ShellWindowFixture.h"
#include "categories/ui/CategoryMgr.h"
#include "platform/QtPrompter.h"
#include "shell/ModuleBars.h"
#include "shell/NoteWindow.h"
#include "shell/ResultList.h"
#include "shell/Toolbar.h"
#include "shell/ui/FrameToolbar.h"
#include "shell/ui/Libname.h"

#include <QLabel>
#include <QMenuBar>

namespace kestrane::test {
namespace {

TEST_F(ShellWindows, AMessageBoxBelongsToTheDialogTheUserIsIn)
{
    QtPrompter prompter;
    prompter.setParentWindow(&frame());
    frame().show();
    Libname *dialog = frame().libnameDialog();
    dialog->showDialog();
    QTRY_VERIFY(dialog->isActiveWindow());
    EXPECT_EQ(prompter.boxParent(), dialog);
    dialog->close();
    frame().activateWindow();
    QTRY_VERIFY(frame().isActiveWindow());
    EXPECT_EQ(prompter.boxParent(), &frame());
}

// A window manager adds a title bar around the frame; the size stored at exit is the one
// the next start gives back. The offscreen platform has no window manager: run this case
// under X with one (QT_QPA_PLATFORM=xcb) to see it.
TEST_F(ShellWindows, StartAndExitLeaveTheStoredSizeAsItWas)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X display with a window manager";
    std::vector<int> heights;
    for (int start = 0; start < 3; ++start) {
        frame().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame()));
        QTRY_VERIFY(frame().frameGeometry().height() > frame().height());
        prompter.answers.push_back(Answer::No);
        frame().close();
        heights.push_back(
            std::get<int>(*settings.value("Software\\Orvilon\\Kestrane\\Options", "Op2")));
        app = std::make_unique<KestraneApp>(prompter, files, desktop, desktop, desktop, clipboard,
                                            settings, printer, colours);
        app->start("");
    }
    EXPECT_EQ(heights, (std::vector<int> { 8380, 8380, 8380 }));
}

TEST_F(ShellWindows, LeavingTheCategoryManagerByAFilterGivesBackTheFramesControls)
{
    frame().switchModule(CategoryModule);
    ASSERT_FALSE(frame().toolbarButtonEnabled(AddButton));
    // A filter that finds notes shows the first of them in the note window.
    state().categoryFilter = "";
    filterByCategory(app->ctx);
    EXPECT_FALSE(frame().categoryManager()->isVisible());
    EXPECT_EQ(state().selectedModule, NotepadModule);
    EXPECT_TRUE(frame().toolbarButtonEnabled(AddButton));
    EXPECT_TRUE(frame().toolbarButtonEnabled(DeleteButton));
    EXPECT_TRUE(frame().searchBox()->isEnabled());
    EXPECT_TRUE(frame().action("search")->isEnabled());
    EXPECT_TRUE(frame().menuBar()->actions().first()->isVisible());
    QTest::keyClicks(editor().bodyBox(), "x");
    EXPECT_TRUE(frame().toolbarButtonEnabled(SaveButton));
}

TEST_F(ShellWindows, TheHoverFrameLeavesWithThePointer)
{
    QWidget *hover = frame().toolbar()->hoverFrame();
    frame().show();
    QTest::mouseMove(frame().toolbarButton(PrintButton));
    QTRY_VERIFY(hover->isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(frame().toolbarButton(PrintButton), &leave);
    EXPECT_FALSE(hover->isVisible());
}

TEST_F(ShellWindows, AtTheDefaultSizeTheLongestMessagesShowWhole)
{
    frame().setNormalSize(7780, 8380);
    frame().show();
    QLabel *panel = frame().statusPanel(0);
    for (const std::string &text : { counterText(12000, BODY_LIMIT),
                                     std::string("The search found 32766 matching records.") }) {
        frame().setNotesPanel(text);
        QTRY_VERIFY(panel->contentsRect().width()
                    >= panel->fontMetrics().horizontalAdvance(panel->text()));
    }
}

TEST_F(ShellWindows, TheResultListReadsLikeTheNoteList)
{
    EXPECT_EQ(navigator().resultListView()->font(), navigator().noteListView()->font());
}

} // namespace
} // namespace kestrane::test
