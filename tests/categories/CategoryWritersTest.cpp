// Another program (here a second model of the same library) changes the category list or
// the notes between this one's load and its category write: the write goes by what the
// files hold under their locks, never by a stale position or record number.
#include "Libraries.h"
#include "MemoryManagerView.h"
#include "categories/CategoryEdits.h"
#include "categories/CategoryList.h"
#include "formats/CategoryFile.h"
#include "formats/LibraryFile.h"

#include <gtest/gtest.h>

namespace kestrane::test {
namespace {

constexpr const char *kBusy = "The library is in use by another program.";

// Records 2..4 hold Apple (C), Bean (D), Corn (C); the tables sort them so too.
class CategoryWritersTest : public ::testing::Test
{
protected:
    CategoryWritersTest()
        : path(writeLibrary(dir.path(), "Shared",
                            { { "Apple", "a", "C" }, { "Bean", "b", "D" }, { "Corn", "c", "C" } }))
    {
        for (const char *name : { "B", "C", "D" })
            addCategory(LibraryPaths::ofFile(path).categoryFile, name);
        mine = openModel(path);
        other = openModel(path);
    }

    const std::string &categoryFile() const { return mine.paths().categoryFile; }
    Names categories() const { return readCategoryNames(categoryFile()); }
    Names storedCategories() const
    {
        Names found;
        for (int n = 2; n <= storedHeaderCount(path); ++n)
            found.push_back(storedTitle(path, n) + ":" + storedCategory(path, n));
        return found;
    }
    void deleteFirstNoteElsewhere()
    {
        ASSERT_FALSE(other.deleteNote(other.table()[0].recordNumber).failure);
    }

    TempDir dir;
    std::string path;
    Library mine;
    Library other;
};

TEST_F(CategoryWritersTest, CategoriesAddedByTwoProgramsAreBothKept)
{
    ASSERT_EQ(addCategory(other.paths().categoryFile, "X").outcome, CategoryEdit::Written);
    ASSERT_EQ(addCategory(categoryFile(), "Y").outcome, CategoryEdit::Written);
    EXPECT_EQ(categories(), (Names { "All Records", "B", "C", "D", "X", "Y" }));
}

TEST_F(CategoryWritersTest, AStalePositionStillRemovesOrRenamesTheNamedCategory)
{
    ASSERT_TRUE(deleteCategory(other, {}, 2, "B").done());
    // This model still lists C at 3 and D at 4.
    EXPECT_TRUE(deleteCategory(mine, {}, 3, "C").done());
    EXPECT_EQ(categories(), (Names { "All Records", "D" }));
    EXPECT_TRUE(renameCategory(mine, {}, 4, "D", "E").done());
    EXPECT_EQ(categories(), (Names { "All Records", "E" }));
    EXPECT_FALSE(renameCategory(mine, {}, 2, "Gone", "F").done());
    EXPECT_EQ(categories(), (Names { "All Records", "E" }));
}

TEST_F(CategoryWritersTest, ClearingACategoryFindsItsNotesWhereTheFileHoldsThem)
{
    // Bean (record 3) is shown here with unsaved text.
    const ShownNote bean { 3, true };
    deleteFirstNoteElsewhere();
    const AddedNote added = other.addNote("C");
    ASSERT_FALSE(added.failure);
    ASSERT_FALSE(other.saveNote({ added.record, "Dill", "", true }).failure);

    const CategoryChange change = deleteCategory(mine, bean, 3, "C");
    ASSERT_TRUE(change.done());
    EXPECT_EQ(storedCategories(), (Names { "Bean:D", "Corn:", "Dill:" }));
    // The table is the file's, and the unsaved edit's note is found where it is now.
    EXPECT_TRUE(change.notes.reloaded.reloaded);
    EXPECT_EQ(change.notes.reloaded.record, 2);
    ASSERT_EQ(mine.table().size(), 3u);
    EXPECT_EQ(mine.table()[2].title, "Dill");
    EXPECT_EQ(mine.table()[2].category, "");
    ASSERT_FALSE(mine.saveNote({ 2, "Bean", "b, unsaved", false }).failure);
    EXPECT_EQ(storedBody(path, 2), "b, unsaved");
    EXPECT_EQ(storedCategory(path, 2), "D");
}

TEST_F(CategoryWritersTest, AnAssignmentLandsInItsNoteAfterAnotherProgramMovedIt)
{
    deleteFirstNoteElsewhere();
    const NotesChanged changed = assignCategories(mine, {}, { { 4, "D" } }); // Corn as listed
    EXPECT_FALSE(changed.failure);
    EXPECT_FALSE(changed.notice);
    EXPECT_EQ(storedCategories(), (Names { "Bean:D", "Corn:D" }));
}

TEST_F(CategoryWritersTest, AnAssignmentToANoteChangedElsewhereIsNotWrittenAndSaid)
{
    ASSERT_FALSE(other.saveNote({ 3, "Bean, renamed", "b", true }).failure);
    const NotesChanged changed = assignCategories(mine, {}, { { 3, "B" } });
    EXPECT_EQ(storedCategories(), (Names { "Apple:C", "Bean, renamed:D", "Corn:C" }));
    ASSERT_TRUE(changed.notice);
    EXPECT_EQ(changed.notice->text,
              "Another program changed or deleted some of the notes being assigned; their "
              "assignments were not saved.");
}

TEST_F(CategoryWritersTest, AFileHeldByAnotherProgramIsReportedAndLeftAlone)
{
    const std::string list = readFileBytes(categoryFile());
    const std::string notes = readFileBytes(path);
    std::vector<std::optional<Notice>> failures;
    {
        CategoryFile held(categoryFile());
        failures.push_back(addCategory(categoryFile(), "Y").failure);
        // A category the list keeps keeps its notes.
        const CategoryChange change = deleteCategory(mine, {}, 3, "C");
        EXPECT_FALSE(change.done());
        failures.push_back(change.list.failure);
    }
    {
        // Neither file changes while the notes cannot follow.
        LibraryFile held(path, LibraryFile::Mode::ReadWrite);
        const CategoryChange change = renameCategory(mine, {}, 3, "C", "Z");
        EXPECT_FALSE(change.done());
        failures.push_back(change.list.failure);
    }
    for (const auto &failure : failures) {
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->text, kBusy);
    }
    EXPECT_EQ(readFileBytes(categoryFile()), list);
    EXPECT_EQ(readFileBytes(path), notes);
}

} // namespace
} // namespace kestrane::test
