#include "categories/CategoryEdits.h"

#include "Libraries.h"
#include "MemoryManagerView.h"
#include "categories/CategoryList.h"
#include "formats/CategoryFile.h"
#include "formats/LibraryFile.h"

#include <gtest/gtest.h>

namespace kestrane::test {
namespace {

std::string categoryFileBytes(const TestSession &t)
{
    return readFileBytes(t.state.categoryFilePath);
}

TEST(CategoryStore, AddAppendsRecordsAndCountsThemInRecordOne)
{
    TestSession t;
    openNewLibrary(t, "Lib", {});
    std::string bytes = categoryFileBytes(t);
    ASSERT_EQ(bytes.size(), 35u);
    EXPECT_EQ(bytes.substr(0, 30), "Bmm!Sfdpset" + std::string(19, ' '));
    EXPECT_EQ(readInt16(bytes.data() + 30), 1);

    addCategory(t.ctx, "Work");
    addCategory(t.ctx, std::string(45, 'x'));
    bytes = categoryFileBytes(t);
    ASSERT_EQ(bytes.size(), 3u * 35);
    EXPECT_EQ(readInt16(bytes.data() + 30), 3);
    EXPECT_EQ(bytes.substr(35, 30), "Xpsl" + std::string(26, ' '));
    EXPECT_EQ(readInt16(bytes.data() + 35 + 30), 0);
    const auto &nodes = t.session.navigator.categoryNodes;
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[1].key, "r1-2");
    EXPECT_EQ(nodes[1].text, "Work");
    EXPECT_EQ(nodes[2].text, std::string(30, 'x'));
}

TEST(CategoryStore, RemoveAtMovesTheLaterCategoriesUp)
{
    TestSession t;
    openNewLibrary(t, "Lib", {});
    addCategories(t, { "B", "C", "D" });
    EXPECT_EQ(removeCategoryAt(t.ctx, 2, "B"), CategoryEdit::Written);
    EXPECT_EQ(readCategoryNames(t.state.categoryFilePath), (Names { "All Records", "C", "D" }));
    const std::string bytes = categoryFileBytes(t);
    ASSERT_EQ(bytes.size(), 4u * 35); // the file never shrinks
    EXPECT_EQ(readInt16(bytes.data() + 30), 3);
    EXPECT_EQ(bytes.substr(3 * 35, 30), std::string(30, '\0')); // read past the old end
    EXPECT_EQ(t.state.categoryCount, 3);

    const std::string before = categoryFileBytes(t);
    EXPECT_EQ(removeCategoryAt(t.ctx, 4, "B"), CategoryEdit::Unchanged); // no such one now
    EXPECT_EQ(removeCategoryAt(t.ctx, 1, "All Records"), CategoryEdit::Unchanged);
    EXPECT_EQ(categoryFileBytes(t), before);
}

TEST(CategoryStore, DeleteClearsExactlyTheNotesOfTheCategory)
{
    TestSession t;
    // The table sorts them Alpha(3), Beta(5), Mid(4), Zeta(2): not the order of the file.
    const std::string library = openNewLibrary(
        t, "Lib",
        { { "Zeta", "", "C" }, { "Alpha", "", "C" }, { "Mid", "", "c" }, { "Beta", "", "Cx" } });
    addCategories(t, { "B", "C", "D" });
    MemoryManagerView manager;
    deleteCategory(t.ctx, manager, 3, "C");

    EXPECT_EQ(nodeTexts(manager.nodes), (Names { "All Records", "B", "D" }));
    EXPECT_EQ(nodeTexts(t.session.navigator.categoryNodes), (Names { "All Records", "B", "D" }));
    EXPECT_FALSE(manager.assignEnabled);
    EXPECT_EQ(t.state.selectedCategoryIndex, 0);
    const Names expected = { "", "", "c", "Cx" }; // records 2 to 5
    for (int n = 2; n <= 5; ++n)
        EXPECT_EQ(storedCategory(library, n), expected[size_t(n - 2)]) << n;
    // Record 2 starts at byte 12400, its category field 12062 bytes into it.
    EXPECT_EQ(readFileBytes(library).substr(12400 + 12062, 60), std::string(60, ' '));
    for (const RecordRow &row : t.state.recordTable)
        EXPECT_EQ(row.category, expected[size_t(row.recordNumber - 2)]) << row.title;
}

TEST(CategoryStore, RenameMovesTheCategoryToTheEndAndRewritesItsNotes)
{
    TestSession t;
    const std::string library = openNewLibrary(
        t, "Lib",
        { { "One", "", "B" }, { "Two", "", "b" }, { "Three", "", "B" }, { "Four", "", "" } });
    addCategories(t, { "B", "C" });
    MemoryManagerView manager;
    const std::string longName(45, 'n');
    renameCategory(t.ctx, manager, 2, "B", "  " + longName + " ");

    EXPECT_EQ(nodeTexts(manager.nodes), (Names { "All Records", "C", std::string(30, 'n') }));
    EXPECT_EQ(nodeTexts(t.session.navigator.categoryNodes), nodeTexts(manager.nodes));
    const Names expected = { longName, "b", longName, "" };
    for (int n = 2; n <= 5; ++n)
        EXPECT_EQ(storedCategory(library, n), expected[size_t(n - 2)]) << n;
    for (const RecordRow &row : t.state.recordTable) // reloaded from the file
        EXPECT_EQ(row.category, expected[size_t(row.recordNumber - 2)]) << row.title;
}

TEST(CategoryStore, DeleteAndRenameWithoutNotesChangeOnlyTheCategoryFile)
{
    TestSession t;
    openNewLibrary(t, "Lib", {});
    addCategories(t, { "B", "C" });
    const std::string library = readFileBytes(t.state.currentFilePath);
    MemoryManagerView manager;
    renameCategory(t.ctx, manager, 2, "B", "X");
    deleteCategory(t.ctx, manager, 2, "C");
    EXPECT_EQ(readCategoryNames(t.state.categoryFilePath), (Names { "All Records", "X" }));
    EXPECT_EQ(readFileBytes(t.state.currentFilePath), library);
}

TEST(CategoryCount, AFullCategoryListRefusesOneMore)
{
    TestSession t;
    openNewLibrary(t, "Full", { { "A", "one" } });
    std::string bytes = readFileBytes(t.state.categoryFilePath);
    bytes.resize(size_t(MAX_CATEGORIES) * CATEGORY_RECORD_LENGTH, ' ');
    writeInt16(bytes.data() + CATEGORY_NAME_WIDTH, MAX_CATEGORIES);
    writeFileBytes(t.state.categoryFilePath, bytes);
    EXPECT_FALSE(addCategory(t.ctx, "One more"));
    ASSERT_EQ(t.prompter.shown.size(), 1u);
    EXPECT_EQ(t.prompter.shown[0].text, "This library cannot hold more categories.");
    EXPECT_EQ(readFileBytes(t.state.categoryFilePath), bytes);
}

TEST(CategoryCount, ACountBeyondTheFileAddsAfterTheRecordsItHolds)
{
    TestSession t;
    openNewLibrary(t, "Short", {});
    addCategories(t, { "B" });
    std::string bytes = readFileBytes(t.state.categoryFilePath);
    writeInt16(bytes.data() + CATEGORY_NAME_WIDTH, MAX_CATEGORIES);
    writeFileBytes(t.state.categoryFilePath, bytes);
    EXPECT_TRUE(addCategory(t.ctx, "C"));
    EXPECT_EQ(readCategoryNames(t.state.categoryFilePath), (Names { "All Records", "B", "C" }));
    EXPECT_EQ(readFileBytes(t.state.categoryFilePath).size(), 3u * CATEGORY_RECORD_LENGTH);
}

} // namespace
} // namespace kestrane::test
