// The category manager inside the program's frame.
#include "ShellWindowFixture.h"
#include "categories/ui/CategoryMgr.h"
#include "categories/ui/Rename.h"
#include "shell/ModuleBars.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>

namespace kestrane::test {
namespace {

// manager() reaches the category manager that the frame owns, so these tests drive it as the shell
// shows it rather than as a standalone window.
class CategoryMgrInFrame : public ShellWindows
{
protected:
    CategoryMgr &manager() { return *frame().categoryManager(); }

    // Clicking the centre of the row's rectangle on the viewport sends selection through normal
    // mouse handling; the ASSERT stops only this helper when no tree has that object name.
    void clickItem(const char *view, int row)
    {
        auto *tree = manager().findChild<QTreeWidget *>(view);
        ASSERT_NE(tree, nullptr) << view;
        const QRect place = tree->visualItemRect(tree->topLevelItem(row));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, place.center());
    }

    // The manager stands in front with its own menu and the toolbar of a module.
    void expectManagerShown(const char *after)
    {
        EXPECT_TRUE(manager().isVisible()) << after;
        EXPECT_FALSE(editor().isVisible()) << after;
        // The after text names the step being checked, so a failure shows which step left the
        // manager hidden or the module switched.
        EXPECT_EQ(state().selectedModule, CategoryModule) << after;
        EXPECT_FALSE(frame().searchBox()->isEnabled()) << after;
        EXPECT_TRUE(manager().fileMenu()->menuAction()->isVisible()) << after;
    }
};

TEST_F(CategoryMgrInFrame, ChoosingACategoryMovesNothingAndTheColumnsNeedNoScrolling)
{
    frame().switchModule(CategoryModule);
    auto *records = manager().findChild<QTreeWidget *>("ListView1");
    auto *categories = manager().findChild<QTreeWidget *>("TreeView1");
    // The geometries are taken before the click, so any relayout caused by selecting a category
    // shows up as a changed rectangle.
    const QRect recordsBefore = records->geometry();
    const QRect categoriesBefore = categories->geometry();
    clickItem("TreeView1", 1);
    // Queued layout and scroll bar updates have to run before the comparison, or a change would
    // not be visible yet.
    QApplication::processEvents();
    EXPECT_EQ(records->geometry(), recordsBefore);
    EXPECT_EQ(categories->geometry(), categoriesBefore);
    EXPECT_FALSE(records->horizontalScrollBar()->isVisible());
}

TEST_F(CategoryMgrInFrame, SaveAndRenameKeepTheManagerInFront)
{
    frame().switchModule(CategoryModule);
    expectManagerShown("opening");

    // This selects All Records and the first record, Command3 queues the assignment, and Command2
    // saves it, which is why the first table row ends up with the category "All Records".
    clickItem("TreeView1", 0);
    clickItem("ListView1", 0);
    manager().findChild<QToolButton *>("Command3")->click();
    manager().findChild<QPushButton *>("Command2")->click();
    expectManagerShown("Save");
    EXPECT_EQ(library().table().front().category, "All Records");

    // Clicking Label1 enables the name box; Command4 then adds the typed category, and the popup
    // rename runs on the newly selected row.
    QTest::mouseClick(manager().findChild<QLabel *>("Label1"), Qt::LeftButton);
    QTest::keyClicks(manager().findChild<QLineEdit *>("Text1"), "Work");
    manager().findChild<QToolButton *>("Command4")->click();
    clickItem("TreeView1", 1);
    manager().findChild<QAction *>("MnuPopUpRename")->trigger();
    Rename *rename = manager().renameDialog();
    rename->findChild<QLineEdit *>("Text1")->setText("Office");
    rename->findChild<QPushButton *>("Command1")->click();
    expectManagerShown("rename");
}

} // namespace
} // namespace kestrane::test
