/*
 * Drives the category manager window with simulated clicks and typing over a library of three
 * notes, checking both the widgets and what the files end up holding. Each window is attached to a
 * CategoryManager built on the test session's context, so button clicks reach the library through
 * it and prompts land in t.prompter instead of on screen. Controls are found by their object
 * names. The last test builds its own library to check that the category column is wide enough for
 * a long name.
 */
#include "categories/ui/CategoryMgr.h"

#include "categories/CategoryList.h"

#include "Libraries.h"
#include "categories/ui/Rename.h"
#include "shell/CategoryManager.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace kestrane::test {
namespace {

// Records 2..4; the record list sorts them Apple(3), Kiwi(4), Pear(2).
class CategoryMgrTest : public ::testing::Test
{
protected:
    // The library and its categories must exist before openCategoryManager fills the tree, and
    // attach comes first so the window has its steps when it opens.
    void SetUp() override
    {
        library = openNewLibrary(
            t, "Lib", { { "Pear", "", "Work" }, { "Apple", "", "" }, { "Kiwi", "", "Work" } });
        addCategories(t, { "Work", "H\xF6he" });
        window.attach(steps);
        window.openCategoryManager();
    }

    // A missing widget is recorded as a failure that names it, but the helper still returns, so
    // the caller then gets nullptr.
    template <typename T> T *child(const char *name) const
    {
        T *found = window.findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QTreeWidget *tree() const { return child<QTreeWidget>("TreeView1"); }
    QTreeWidget *records() const { return child<QTreeWidget>("ListView1"); }

    // Unlike child, a missing row stops this helper through ASSERT_NE before any rectangle is
    // asked for.
    void clickItem(QTreeWidget *view, int row)
    {
        QTreeWidgetItem *item = view->topLevelItem(row);
        ASSERT_NE(item, nullptr);
        const QRect place = view->visualItemRect(item);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, place.center());
    }

    // Rows are read in the view's display order, so column 2 of the record list gives "1", "2",
    // "3" whatever the record numbers are.
    QStringList texts(QTreeWidget *view, int column) const
    {
        QStringList list;
        for (int k = 0; k < view->topLevelItemCount(); ++k)
            list << view->topLevelItem(k)->text(column);
        return list;
    }

    // The pending list shows queued assignments in the order they were queued and keeps
    // duplicates: assigning Apple to two categories lists it twice.
    QStringList pendingTitles() const
    {
        QStringList list;
        auto *pending = child<QListWidget>("List2");
        for (int k = 0; k < pending->count(); ++k)
            list << pending->item(k)->text();
        return list;
    }

    TestSession t;
    std::string library;
    CategoryMgr window;
    // Members are built in declaration order, so t and window already exist when steps takes t.ctx
    // and window.view().
    CategoryManager steps { t.ctx, window.view() };
};

TEST_F(CategoryMgrTest, ShowsCategoriesAndNotesAndTheSelection)
{
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Category Control Panel");
    EXPECT_EQ(texts(tree(), 0), (QStringList { "All Records", "Work", "Höhe" }));
    EXPECT_EQ(records()->headerItem()->text(0), "Subject");
    EXPECT_EQ(records()->headerItem()->text(1), "Category");
    EXPECT_EQ(records()->headerItem()->text(2), "Index");
    EXPECT_EQ(texts(records(), 0), (QStringList { "Apple", "Kiwi", "Pear" }));
    EXPECT_EQ(texts(records(), 1), (QStringList { "", "Work", "Work" }));
    // The Index column numbers rows by position: Apple, which is record 3, shows index 1.
    EXPECT_EQ(texts(records(), 2), (QStringList { "1", "2", "3" }));
    EXPECT_FALSE(child<QGroupBox>("Frame2")->isEnabled());
    EXPECT_FALSE(child<QLabel>("Label3")->isVisible());

    // Row 2 is Höhe; selecting a non-default category fills the disabled name box and enables the
    // assign frame under that name.
    clickItem(tree(), 2);
    EXPECT_EQ(child<QLineEdit>("Text1")->text(), "Höhe");
    EXPECT_FALSE(child<QLineEdit>("Text1")->isEnabled());
    EXPECT_EQ(child<QGroupBox>("Frame2")->title(), "Assign records to Höhe");
    EXPECT_TRUE(child<QGroupBox>("Frame2")->isEnabled());
    EXPECT_TRUE(child<QLabel>("Label3")->isVisible());
    EXPECT_EQ(child<QLabel>("Label3")->text(), "Höhe");
}

TEST_F(CategoryMgrTest, AssignsClickedNotesAndSavesThem)
{
    clickItem(tree(), 1);
    child<QToolButton>("Command3")->click();
    // With no record selected, Command3 only prompts and queues nothing.
    EXPECT_EQ(t.prompter.shown.size(), 1u);
    EXPECT_EQ(t.prompter.shown.back().text, "Please select a record.");

    clickItem(records(), 0); // Apple, record 3
    child<QToolButton>("Command3")->click();
    clickItem(tree(), 2);
    child<QToolButton>("Command3")->click();
    // Apple was queued for Work and then for Höhe; after saving, record 3 holds Höhe, the later of
    // the two.
    EXPECT_EQ(pendingTitles(), (QStringList { "Apple", "Apple" }));

    child<QPushButton>("Command2")->click();
    EXPECT_EQ(storedCategory(library, 3), "H\xF6he");
    EXPECT_EQ(texts(records(), 1), (QStringList { "Höhe", "Work", "Work" }));
    EXPECT_TRUE(pendingTitles().isEmpty());
    EXPECT_EQ(child<QGroupBox>("Frame2")->title(), "Assign Record");
    EXPECT_EQ(child<QLabel>("Label3")->text(), "");
}

TEST_F(CategoryMgrTest, NewCategoryAddAndDelete)
{
    QTest::mouseClick(child<QLabel>("Label1"), Qt::LeftButton);
    auto *name = child<QLineEdit>("Text1");
    EXPECT_TRUE(name->isEnabled());
    // The surrounding spaces are trimmed, and the new category is added at the end of the tree
    // rather than in sorted position.
    QTest::keyClicks(name, " Garden ");
    child<QToolButton>("Command4")->click();
    EXPECT_EQ(texts(tree(), 0), (QStringList { "All Records", "Work", "Höhe", "Garden" }));
    EXPECT_FALSE(name->isEnabled());
    EXPECT_EQ(name->text(), "");

    clickItem(tree(), 1);
    // Image4 deletes the selected Work category: Kiwi and Pear lose it in the list, Pear's record
    // 2 is stored empty, and the busy cursor is gone afterwards.
    QTest::mouseClick(child<QLabel>("Image4"), Qt::LeftButton);
    EXPECT_EQ(texts(tree(), 0), (QStringList { "All Records", "Höhe", "Garden" }));
    EXPECT_EQ(texts(records(), 1), (QStringList { "", "", "" }));
    EXPECT_EQ(storedCategory(library, 2), "");
    EXPECT_FALSE(child<QGroupBox>("Frame2")->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    clickItem(tree(), 0);
    // Label2 on the default row only shows the refusal, with "Error" as its caption.
    QTest::mouseClick(child<QLabel>("Label2"), Qt::LeftButton);
    ASSERT_EQ(t.prompter.shown.size(), 1u);
    EXPECT_EQ(t.prompter.shown[0].text, "You cannot delete this default category.");
    EXPECT_EQ(t.prompter.shown[0].caption, "Error");
}

// A name beyond Windows-1252 is kept in the tree and the category file as typed; the name
// box takes 60 stored characters and cuts what is pasted between whole characters.
TEST_F(CategoryMgrTest, ANameBeyondWindows1252IsKept)
{
    QTest::mouseClick(child<QLabel>("Label1"), Qt::LeftButton);
    auto *name = child<QLineEdit>("Text1");
    name->setText(QString::fromUtf8("Ωμ ✓"));
    child<QToolButton>("Command4")->click();
    EXPECT_EQ(texts(tree(), 0),
              (QStringList { "All Records", "Work", "Höhe", QString::fromUtf8("Ωμ ✓") }));
    // The tree shows the name as typed, while the category file keeps characters beyond
    // Windows-1252 as numeric character references.
    EXPECT_EQ(categoryNamesOr(t.library.paths().categoryFile).back(), "&#937;&#956; &#10003;");

    QTest::mouseClick(child<QLabel>("Label1"), Qt::LeftButton);
    // After 55 characters there are 5 stored positions left; the stored reference for the first
    // inserted character is longer than that, so the insert is cut before it and the y after it is
    // dropped too.
    name->setText(QString(55, 'x'));
    name->insert(QString::fromUtf8("日y"));
    EXPECT_EQ(name->text(), QString(55, 'x'));
}

TEST_F(CategoryMgrTest, RenamesThroughThePopupAndTheDialog)
{
    auto *rename = window.findChild<QAction *>("MnuPopUpRename");
    ASSERT_NE(rename, nullptr);
    EXPECT_EQ(rename->text(), "Rename Category");
    clickItem(tree(), 1);
    rename->trigger();
    Rename *dialog = window.renameDialog();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Rename Category");
    EXPECT_EQ(dialog->text(), "Work");
    auto *box = dialog->findChild<QLineEdit *>("Text1");
    box->setText("Office");
    dialog->findChild<QPushButton *>("Command1")->click();
    EXPECT_FALSE(dialog->isVisible());
    // The renamed category moves to the end of the tree, and both notes that were in Work now show
    // Office.
    EXPECT_EQ(texts(tree(), 0), (QStringList { "All Records", "Höhe", "Office" }));
    EXPECT_EQ(texts(records(), 1), (QStringList { "", "Office", "Office" }));

    clickItem(tree(), 0);
    // Renaming the default category gives the same refusal text as deleting it, and the dialog
    // stays closed.
    rename->trigger();
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_EQ(t.prompter.shown.size(), 1u);
    EXPECT_EQ(t.prompter.shown[0].text, "You cannot delete this default category.");
}

TEST_F(CategoryMgrTest, CloseHidesTheWindowAndTellsTheFrame)
{
    QSignalSpy closed(&window, &CategoryMgr::closed);
    auto *close = window.findChild<QAction *>("MnuFileClose");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), "Close Category Manager");
    EXPECT_EQ(window.fileMenu()->title(), "File");
    // Closing hides the window and emits closed exactly once, which is how the frame learns of it.
    close->trigger();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(closed.count(), 1);
}

} // namespace
} // namespace kestrane::test

namespace kestrane::test {
namespace {

// The column width must exceed the text's advance, so the whole name fits without being cut off.
TEST(CategoryMgrLooks, TheCategoryColumnShowsWholeNames)
{
    TestSession t;
    openNewLibrary(t, "Trips", { { "Lisbon", "", "Reisen & Urlaub 2024" } });
    addCategories(t, { "Reisen & Urlaub 2024" });
    CategoryMgr window;
    CategoryManager steps(t.ctx, window.view());
    window.attach(steps);
    window.openCategoryManager();
    auto *records = window.findChild<QTreeWidget *>("ListView1");
    ASSERT_EQ(records->topLevelItemCount(), 1);
    const QString name = records->topLevelItem(0)->text(1);
    EXPECT_EQ(name, "Reisen & Urlaub 2024");
    EXPECT_GT(records->columnWidth(1), records->fontMetrics().horizontalAdvance(name));
}

} // namespace
} // namespace kestrane::test
