// The frame's commands: menus and toolbar show one action per command, buttons look and
// read as buttons, and a command's status tip borrows the messages panel.
#include "ShellWindowFixture.h"
#include "shell/Toolbar.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStatusTipEvent>

namespace kestrane::test {
namespace {

// Returns true as soon as any object the action is attached to is a QMenu; toolbar buttons
// attached to the same action are skipped, so only menu membership counts.
bool inAMenu(QAction *action)
{
    for (QObject *user : action->associatedObjects())
        if (qobject_cast<QMenu *>(user))
            return true;
    return false;
}

TEST_F(ShellWindows, MenuItemAndToolbarButtonAreOneAction)
{
    // Each pair is a toolbar button index and the name the frame gives its action.
    const std::pair<int, const char *> shared[] = { { OpenButton, "openFile" },
                                                    { SaveButton, "saveNote" },
                                                    { AddButton, "addNote" },
                                                    { CopyButton, "copy" },
                                                    { PasteButton, "paste" } };
    for (const auto &[button, name] : shared) {
        QAction *action = frame().action(name);
        // The button's defaultAction must be the very QAction the frame names, so one enabled
        // state and one trigger serve both places.
        EXPECT_EQ(frame().toolbarButton(button)->defaultAction(), action) << name;
        EXPECT_TRUE(inAMenu(action)) << name;
    }
    // Typing makes the note one to save: the button and the menu item turn on together.
    QTest::keyClicks(editor().bodyBox(), "x");
    // The fixture starts on a clean note with Save off, so one typed character has to turn on both
    // the button and the menu item through the shared action.
    EXPECT_TRUE(frame().toolbarButton(SaveButton)->isEnabled());
    EXPECT_TRUE(frame().action("saveNote")->isEnabled());
}

TEST_F(ShellWindows, ButtonsThatActDifferentlyFromTheirMenuItemsAreTheirOwn)
{
    const std::pair<int, const char *> apart[] = { { DeleteButton, "deleteNote" },
                                                   { ResetSearchButton, "resetSearch" },
                                                   { PrintButton, "printRecord" } };
    for (const auto &[button, name] : apart) {
        // The button's own action must be neither the frame's named action nor attached to any
        // menu.
        QAction *own = frame().toolbarButton(button)->defaultAction();
        EXPECT_NE(own, frame().action(name)) << name;
        EXPECT_FALSE(inAMenu(own)) << name;
    }
}

TEST_F(ShellWindows, ADisabledButtonShowsItsDisabledPictureAndIsNamed)
{
    QToolButton *save = frame().toolbarButton(SaveButton);
    // The check on the picture below needs Save to start off; otherwise both grabs would show the
    // enabled picture.
    ASSERT_FALSE(save->isEnabled());
    const QImage off = save->grab().toImage();
    QTest::keyClicks(editor().bodyBox(), "x");
    ASSERT_TRUE(save->isEnabled());
    // Any pixel difference between the enabled and disabled grabs passes.
    EXPECT_NE(save->grab().toImage(), off);

    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(save);
    ASSERT_NE(reader, nullptr);
    // The name a screen reader gets ("Save Note") differs from the tooltip ("Save Changes"), so
    // both are checked.
    EXPECT_EQ(reader->text(QAccessible::Name), "Save Note");
    EXPECT_EQ(save->toolTip(), "Save Changes");
    // With NoFocus, clicking a button leaves keyboard focus in the editor.
    EXPECT_EQ(save->focusPolicy(), Qt::NoFocus);
}

TEST_F(ShellWindows, AStatusTipStandsInTheMessagesPanelAndGivesItBack)
{
    frame().setNotesPanel("All records are displayed.");
    QStatusTipEvent tip("Save Changes");
    QApplication::sendEvent(&frame(), &tip);
    EXPECT_EQ(frame().statusPanel(0)->text(), "Save Changes");
    // While the tip is shown, panel 2 must stay visible.
    EXPECT_FALSE(frame().statusPanel(2)->isHidden());
    // An empty tip ends the tip and restores the text set before it.
    QStatusTipEvent gone("");
    QApplication::sendEvent(&frame(), &gone);
    EXPECT_EQ(frame().statusPanel(0)->text(), "All records are displayed.");
}

} // namespace
} // namespace kestrane::test
