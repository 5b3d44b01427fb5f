// Another program (here a second session on the same library) changes the category list or
// the notes between this window's load and its category write: the write goes by what the
// files hold under their locks, never by a stale position or record number.
#include "Libraries.h"
#include "MemoryManagerView.h"
#include "categories/CategoryEdits.h"
#include "categories/CategoryList.h"
#include "categories/CategoryManager.h"
#include "formats/CategoryFile.h"
#include "formats/LibraryFile.h"
#include "store/Notes.h"

#include <gtest/gtest.h>

namespace kestrane::test {
namespace {

constexpr const char *kBusy = "The library is in use by another program.";

// Records 2..4 hold Apple (C), Bean (D), Corn (C); the tables sort them so too.
class CategoryWritersTest : public ::testing::Test
{
protected:
    CategoryWritersTest()
    {
        library = openNewLibrary(
            t, "Shared", { { "Apple", "a", "C" }, { "Bean", "b", "D" }, { "Corn", "c", "C" } });
        addCategories(t, { "B", "C", "D" });
        openPath(other, library);
    }

    Names categories() const { return readCategoryNames(t.state.categoryFilePath); }
    Names storedCategories() const
    {
        Names found;
        for (int n = 2; n <= storedHeaderCount(library); ++n)
            found.push_back(storedTitle(library, n) + ":" + storedCategory(library, n));
        return found;
    }
    void deleteFirstNoteElsewhere()
    {
        other.session.navigator.selectNote(0);
        ASSERT_TRUE(deleteNote(other.ctx));
    }

    TestSession t;
    TestSession other;
    std::string library;
    MemoryManagerView view;
};

TEST_F(CategoryWritersTest, CategoriesAddedByTwoProgramsAreBothKept)
{
    ASSERT_TRUE(addCategory(other.ctx, "X"));
    ASSERT_TRUE(addCategory(t.ctx, "Y"));
    EXPECT_EQ(categories(), (Names { "All Records", "B", "C", "D", "X", "Y" }));
    EXPECT_EQ(nodeTexts(t.session.navigator.categoryNodes), categories());
}

TEST_F(CategoryWritersTest, AStalePositionStillRemovesOrRenamesTheNamedCategory)
{
    ASSERT_EQ(removeCategoryAt(other.ctx, 2, "B"), CategoryEdit::Written);
    // This window still lists C at 3 and D at 4.
    deleteCategory(t.ctx, view, 3, "C");
    EXPECT_EQ(categories(), (Names { "All Records", "D" }));
    ASSERT_TRUE(renameCategory(t.ctx, view, 4, "D", "E"));
    EXPECT_EQ(categories(), (Names { "All Records", "E" }));
    EXPECT_FALSE(renameCategory(t.ctx, view, 2, "Gone", "F"));
    EXPECT_EQ(categories(), (Names { "All Records", "E" }));
}

TEST_F(CategoryWritersTest, ClearingACategoryFindsItsNotesWhereTheFileHoldsThem)
{
    t.session.navigator.selectNote(1);
    ASSERT_EQ(t.session.editor.titleText, "Bean");
    t.session.editor.setBody("b, unsaved");
    deleteFirstNoteElsewhere();
    other.state.newNoteCategory = "C";
    ASSERT_TRUE(addNote(other.ctx));
    other.session.editor.setTitle("Dill");
    ASSERT_TRUE(saveCurrentNote(other.ctx));

    ASSERT_TRUE(deleteCategory(t.ctx, view, 3, "C"));
    EXPECT_EQ(storedCategories(), (Names { "Bean:D", "Corn:", "Dill:" }));
    // The table is the file's, and the unsaved edit is still on show in its note.
    ASSERT_EQ(t.state.recordTable.size(), 3u);
    EXPECT_EQ(t.state.recordTable[2].title, "Dill");
    EXPECT_EQ(t.state.recordTable[2].category, "");
    EXPECT_EQ(t.session.editor.bodyText, "b, unsaved");
    EXPECT_TRUE(t.state.noteDirty);
    ASSERT_TRUE(saveCurrentNote(t.ctx));
    EXPECT_EQ(storedBody(library, 2), "b, unsaved");
    EXPECT_EQ(storedCategory(library, 2), "D");
}

TEST_F(CategoryWritersTest, AnAssignmentLandsInItsNoteAfterAnotherProgramMovedIt)
{
    CategoryManager manager(t.ctx, view);
    manager.open();
    manager.selectCategory(4, "D");
    manager.chooseRecord("3"); // Corn, record 4 when listed
    manager.assign();
    deleteFirstNoteElsewhere();
    manager.save();
    EXPECT_EQ(storedCategories(), (Names { "Bean:D", "Corn:D" }));
    EXPECT_TRUE(t.prompter.shown.empty());
}

TEST_F(CategoryWritersTest, AnAssignmentToANoteChangedElsewhereIsNotWrittenAndSaid)
{
    CategoryManager manager(t.ctx, view);
    manager.open();
    manager.selectCategory(2, "B");
    manager.chooseRecord("2"); // Bean
    manager.assign();
    other.session.navigator.selectNote(1);
    other.session.editor.setTitle("Bean, renamed");
    ASSERT_TRUE(saveCurrentNote(other.ctx));
    manager.save();
    EXPECT_EQ(storedCategories(), (Names { "Apple:C", "Bean, renamed:D", "Corn:C" }));
    ASSERT_EQ(t.prompter.shown.size(), 1u);
    EXPECT_EQ(t.prompter.shown[0].text,
              "Another program changed or deleted some of the notes being assigned; their "
              "assignments were not saved.");
}

TEST_F(CategoryWritersTest, AFileHeldByAnotherProgramIsReportedAndLeftAlone)
{
    const std::string list = readFileBytes(t.state.categoryFilePath);
    const std::string notes = readFileBytes(library);
    {
        CategoryFile held(t.state.categoryFilePath);
        EXPECT_FALSE(addCategory(t.ctx, "Y"));
        // A category the list keeps keeps its notes.
        EXPECT_FALSE(deleteCategory(t.ctx, view, 3, "C"));
    }
    {
        LibraryFile held(library, LibraryFile::Mode::ReadWrite);
        EXPECT_FALSE(recategorizeNotes(t.ctx, "C", "Z"));
    }
    EXPECT_EQ(t.prompter.shown.size(), 3u);
    for (const auto &shown : t.prompter.shown)
        EXPECT_EQ(shown.text, kBusy);
    EXPECT_EQ(readFileBytes(t.state.categoryFilePath), list);
    EXPECT_EQ(readFileBytes(library), notes);
}

} // namespace
} // namespace kestrane::test
