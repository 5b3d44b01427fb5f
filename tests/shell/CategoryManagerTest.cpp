/*
 * Tests for CategoryManager that run against a MemoryManagerView fake and a TestSession. SetUp
 * writes a three-note library with the categories Work and Home, then opens the manager. Each test
 * calls manager actions such as clickNode (which calls selectCategory), chooseRecord, assign,
 * save, delete and rename, in the order a user would. It then checks the view fields, the session
 * state, the prompts shown and what the library file now stores. Assignments stay pending in the
 * manager until save writes them.
 */
#include "shell/CategoryManager.h"

#include "Libraries.h"
#include "MemoryManagerView.h"
#include "categories/CategoryList.h"
#include "formats/CategoryFile.h"

#include <gtest/gtest.h>

namespace kestrane::test {
namespace {

// Records 2..4; the table sorts them Apple(3), Kiwi(4), Pear(2).
class CategoryManagerTest : public ::testing::Test
{
protected:
    // The library and category file must exist before manager.open(), because open reads both to
    // fill view.nodes and view.items.
    void SetUp() override
    {
        // Pear and Kiwi are given the category Work and Apple none. The returned path is what
        // storedCategory reads back.
        library = openNewLibrary(
            t, "Lib", { { "Pear", "", "Work" }, { "Apple", "", "" }, { "Kiwi", "", "Work" } });
        // These names come after the "All Records" node, so the tree shows All Records, Work, Home
        // at positions 1 to 3.
        addCategories(t, { "Work", "Home" });
        manager.open();
    }

    // Clicks the node at a position (from 1) as the tree shows it.
    void clickNode(int position)
    {
        // The position also goes in as the category index, so clickNode(3) sends 3 with
        // view.nodes[2].text, "Home". This is why selectedCategoryIndex reads 3 afterwards.
        manager.selectCategory(static_cast<int16_t>(position),
                               view.nodes[size_t(position - 1)].text);
    }

    // Text and caption are joined with " | ", so one string comparison checks both, as in "Please
    // select a category. | Error".
    std::vector<std::string> prompts() const
    {
        std::vector<std::string> texts;
        for (const Prompt &p : t.prompter.shown)
            texts.push_back(p.text + " | " + p.caption);
        return texts;
    }

    TestSession t;
    std::string library;
    MemoryManagerView view;
    // Members are built in declaration order, so t and view already exist when manager is
    // constructed from t.ctx and view.
    CategoryManager manager { t.ctx, view };
};

TEST_F(CategoryManagerTest, OpenListsCategoriesAndNotes)
{
    EXPECT_EQ(nodeTexts(view.nodes), (Names { "All Records", "Work", "Home" }));
    EXPECT_EQ(view.nodes[2].key, "r1-3");
    EXPECT_FALSE(view.assignEnabled);
    ASSERT_EQ(view.items.size(), 3u);
    EXPECT_EQ(view.items[0].subject, "Apple");
    EXPECT_EQ(view.items[0].category, "");
    EXPECT_EQ(view.items[2].subject, "Pear");
    EXPECT_EQ(view.items[2].category, "Work");
    // Item indexes are table rows counted from 1, not record numbers: Pear is row "3" but record
    // 2. chooseRecord takes these row strings.
    EXPECT_EQ(view.items[2].index, "3");

    // Clicking Home shows its name in a read-only name box and enables assign with a caption
    // naming the category.
    clickNode(3);
    EXPECT_EQ(view.nameBox, "Home");
    EXPECT_FALSE(view.nameBoxEnabled);
    EXPECT_EQ(t.state.selectedCategoryIndex, 3);
    EXPECT_EQ(t.state.selectedCategoryName, "Home");
    EXPECT_EQ(view.assignCaption, "Assign records to Home");
    EXPECT_EQ(view.label, "Home");
    EXPECT_TRUE(view.labelVisible);
    EXPECT_TRUE(view.assignEnabled);
}

TEST_F(CategoryManagerTest, SavedAssignmentsLetTheLastEntryForANoteWin)
{
    clickNode(2);
    manager.chooseRecord("1"); // Apple, record 3
    // This queues Apple under Work.
    manager.assign();
    clickNode(3);
    // No record is chosen again, so Apple is queued a second time, now under Home.
    manager.assign();
    manager.chooseRecord("3"); // Pear, record 2
    manager.assign();
    EXPECT_EQ(view.pendingTitles, (Names { "Apple", "Apple", "Pear" }));

    // Save applies the queue in order, so Apple (record 3) ends in Home. Kiwi (record 4) was never
    // queued and keeps Work. Save then clears the queue and the selection shown.
    manager.save();
    EXPECT_EQ(storedCategory(library, 3), "Home");
    EXPECT_EQ(storedCategory(library, 2), "Home");
    EXPECT_EQ(storedCategory(library, 4), "Work");
    EXPECT_EQ(view.items[0].category, "Home");
    EXPECT_TRUE(view.pendingTitles.empty());
    EXPECT_TRUE(manager.pending().empty());
    EXPECT_EQ(view.label, "");
    EXPECT_EQ(view.assignCaption, "Assign Record");
    EXPECT_EQ(t.state.selectedCategoryName, "");
    EXPECT_TRUE(prompts().empty());
}

TEST_F(CategoryManagerTest, AssignNeedsACategoryAndAClickedNote)
{
    // No category has been clicked yet, which gives the first prompt.
    manager.chooseRecord("2");
    manager.assign();
    clickNode(2);
    // Reopening forgets the chosen record but keeps the clicked category, so this assign gives the
    // second prompt instead.
    manager.open(); // a fresh list: no note is clicked any more
    manager.assign();
    EXPECT_EQ(prompts(),
              (Names { "Please select a category. | Error", "Please select a record. | Error" }));
    EXPECT_TRUE(manager.pending().empty());

    // The file bytes are compared whole to show that a save with an empty queue rewrites nothing.
    const std::string before = readFileBytes(t.library.paths().file);
    manager.save(); // nothing pending: no note rewritten
    EXPECT_EQ(readFileBytes(t.library.paths().file), before);
    EXPECT_EQ(view.assignCaption, "Assign Record");
}

TEST_F(CategoryManagerTest, DeleteClearsTheCategoryFromTheNotesAndTheSelection)
{
    clickNode(2);
    // Deleting Work also clears it from Pear (record 2) and Kiwi (record 4) in the file and in the
    // table. The selection resets to index 0 with an empty caption, and busy is off again at the
    // end.
    manager.deleteSelectedCategory();
    EXPECT_EQ(nodeTexts(view.nodes), (Names { "All Records", "Home" }));
    EXPECT_EQ(storedCategory(library, 2), "");
    EXPECT_EQ(storedCategory(library, 4), "");
    EXPECT_EQ(view.items[2].category, "");
    EXPECT_EQ(view.nameBox, "");
    EXPECT_FALSE(view.nameBoxEnabled);
    EXPECT_EQ(view.assignCaption, "");
    EXPECT_FALSE(view.busy);
    EXPECT_EQ(t.state.selectedCategoryIndex, 0);

    // The selection went with the deleted category, so a second delete only prompts.
    manager.deleteSelectedCategory();
    EXPECT_EQ(prompts(), Names { "Please select a category. | Error" });
}

TEST_F(CategoryManagerTest, TheDefaultCategoryIsProtectedByName)
{
    // A second "All Records" entry at position 4 shows that protection goes by the name, not by
    // position 1.
    addCategories(t, { "All Records" });
    manager.open();
    for (int position : { 1, 4 }) {
        t.prompter.shown.clear();
        clickNode(position);
        // Delete and rename each give the same refusal, so each position yields two identical
        // prompts. Neither the category file nor the rename dialog is touched.
        manager.deleteSelectedCategory();
        manager.requestRename();
        EXPECT_EQ(prompts(),
                  (Names { "You cannot delete this default category. | Error",
                           "You cannot delete this default category. | Error" }))
            << position;
    }
    EXPECT_EQ(readCategoryNames(t.library.paths().categoryFile),
              (Names { "All Records", "Work", "Home", "All Records" }));
    EXPECT_EQ(view.renameDialogText, "");
}

TEST_F(CategoryManagerTest, ANameTypedOverTheSelectionIsNoSelection)
{
    clickNode(2);
    // New makes the name box editable and focused over the clicked category.
    manager.startNewCategory();
    EXPECT_TRUE(view.newPressed);
    EXPECT_TRUE(view.nameBoxEnabled);
    EXPECT_TRUE(view.nameBoxFocused);
    // Typing a name into the box, even that of an existing category, means nothing counts as
    // selected, so delete refuses and the file keeps all three names.
    view.nameBox = "Home";
    manager.deleteSelectedCategory();
    EXPECT_EQ(prompts(), Names { "Please select a category. | Error" });
    EXPECT_EQ(readCategoryNames(t.library.paths().categoryFile),
              (Names { "All Records", "Work", "Home" }));

    manager.startNewCategory();
    // Surrounding spaces are trimmed, so "Garden" is appended at the end, then the box is cleared
    // and New released.
    view.nameBox = " Garden ";
    manager.addCategoryFromNameBox();
    EXPECT_EQ(nodeTexts(view.nodes), (Names { "All Records", "Work", "Home", "Garden" }));
    EXPECT_EQ(view.nameBox, "");
    EXPECT_FALSE(view.newPressed);
}

TEST_F(CategoryManagerTest, RenameThroughTheDialog)
{
    // Rename with nothing selected gives the one prompt checked at the end of this part.
    manager.requestRename();
    clickNode(2);
    manager.requestRename();
    EXPECT_EQ(view.renameDialogText, "Work");
    // The new name is trimmed to "Office", which replaces Work in the tree, in record 2 and in the
    // table. The selection is cleared, so assign is disabled.
    manager.finishRename(" Office ");
    EXPECT_EQ(nodeTexts(view.nodes), (Names { "All Records", "Home", "Office" }));
    EXPECT_EQ(storedCategory(library, 2), "Office");
    EXPECT_EQ(view.items[2].category, "Office");
    EXPECT_FALSE(view.assignEnabled);
    EXPECT_EQ(prompts(), Names { "Please select a category. | Error" });

    // OK after the selection went away renames nothing.
    clickNode(2);
    manager.requestRename();
    // Pressing New between the request and OK drops the selection, so finishRename has nothing to
    // rename.
    manager.startNewCategory();
    manager.finishRename("Garden");
    EXPECT_EQ(readCategoryNames(t.library.paths().categoryFile),
              (Names { "All Records", "Home", "Office" }));
}

// The note the user was on stays shown, with its unsaved text, after a rename and a save
// of assignments that changed its category.
TEST_F(CategoryManagerTest, TheNoteShownStaysShownAfterARenameAndAnAssignment)
{
    // The unsaved body is set after the note is shown, so the checks below prove that neither the
    // rename nor the save reloaded the editor.
    t.session.navigator.selectNote(2); // Pear, in Work
    t.session.editor.setBody("still typing");
    clickNode(2);
    manager.requestRename();
    manager.finishRename("Office");
    EXPECT_EQ(t.session.editor.titleText, "Pear");
    EXPECT_EQ(t.session.editor.bodyText, "still typing");
    EXPECT_EQ(t.session.navigator.noteSelection, 2);

    clickNode(2); // Home, now second
    manager.chooseRecord("3"); // Pear
    manager.assign();
    manager.save();
    EXPECT_EQ(storedCategory(library, 2), "Home");
    EXPECT_EQ(t.session.editor.titleText, "Pear");
    EXPECT_EQ(t.session.editor.bodyText, "still typing");
    EXPECT_EQ(t.session.navigator.noteSelection, 2);
    // The current record stays 2 even though save rewrote record 2's category.
    EXPECT_EQ(t.state.currentRecordNumber, 2);
}

} // namespace
} // namespace kestrane::test
